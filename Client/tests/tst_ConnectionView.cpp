// The connection list over the fake engine: reading and writing the group "Connections", the
// default connection, removing, enabling and disabling rows, and the rows' tool tips. Runs in a
// keyring session: the list keeps the passwords in the credential store.
#include "ConnectionsBench.h"

#include "Client/Connections/ConnectionItem.h"
#include "Client/Connections/ConnectionView.h"
#include "ClientLib/TestSupport/FakeServerProxy.h"
#include "tests/GuiTestSupport/ModalDialogDriver.h"

#include <QMessageBox>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>

using Client09::ConnectionItem;
using Client09::ConnectionView;
using ClientLib09::FakeServerProxy;
using ConnectionsTest::Stored;

namespace {

// QIcon has no comparison of its own, so both icons are rendered at the same size and compared
// pixel by pixel. The path must name an existing image: a missing one renders to a null image,
// which equals that of a row without an icon.
bool showsIcon(const ConnectionItem& item, const QString& path)
{
    return item.icon(0).pixmap(24).toImage() == QIcon(path).pixmap(24).toImage();
}

const QString kDisabledIcon = QStringLiteral(":/PxClient/Images/img_ConnectItemDisabled.png");
const QString kIncompleteIcon = QStringLiteral(":/PxClient/Images/img_ConnectItemIncomplete.png");

} // namespace

// Every test starts with empty settings and a fresh fake engine, while the bench lasts for the
// whole run. Tests that need to watch a list before or without its restore build a local one; the
// others take m_list through restoredList(), which connectionOf() and doubleClick() rely on.
class tst_ConnectionView : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ConnectionsTest::Bench> m_bench;
    // Usable from init() to cleanup() only. It is a plain pointer because the engine is ended
    // through ServerProxy::destroyInstance().
    FakeServerProxy* m_engine = nullptr;
    std::unique_ptr<ConnectionView> m_list;

    // Stored groups must be written before this call, since the new list restores from the
    // settings as they are then.
    ConnectionView& restoredList()
    {
        m_list = std::make_unique<ConnectionView>();
        // On failure QVERIFY executes a return without a value, which a function returning a
        // reference can't contain, so the lambda takes it. A failed wait is therefore recorded,
        // but the list is still returned and the test goes on.
        [&] { QVERIFY(ConnectionsTest::waitForRestore(*m_list)); }();
        return *m_list;
    }
    // Finds the engine's side of a row by the connection's id. The row must exist and its
    // connection must still be in the engine, because the result is dereferenced unchecked.
    ClientLib09::FakeConnection& connectionOf(int row)
    {
        return *m_engine->connection(m_list->connectionItem(row)->info().id());
    }
    // Item views take mouse events on their viewport, and visualItemRect() answers in viewport
    // coordinates, so the click goes there.
    void doubleClick(int row)
    {
        const QRect rect = m_list->visualItemRect(m_list->topLevelItem(row));
        QTest::mouseDClick(m_list->viewport(), Qt::LeftButton, {}, rect.center());
    }

private slots:
    void initTestCase() { m_bench = std::make_unique<ConnectionsTest::Bench>(); }
    void init()
    {
        QSettings().clear();
        m_engine = new FakeServerProxy;
        ClientLib09::ServerProxy::install(m_engine);
    }
    void cleanup()
    {
        // The list goes before the engine because its end saves the connections. Where a test used
        // a local list, m_list is empty and this does nothing.
        m_list.reset();
        ClientLib09::ServerProxy::destroyInstance();
    }
    void cleanupTestCase() { m_bench.reset(); }

    void firstStartMakesOneAdministratorConnection();
    void storedConnectionsComeBackInOrderAndAreRenumbered();
    void listEndedBeforeItReadTheGroupLeavesItAlone();
    void removingSeveralRowsAsksFirst();
    void doubleClickDisablesAndDropsTransfers();
    void addButtonMakesIncompleteConnections();
    void selectionNamesTheOnlySelectedConnection();
    void toolTipShowsOutsideTextsAsText();
};

void tst_ConnectionView::firstStartMakesOneAdministratorConnection()
{
    ConnectionView list;
    // The spy must be attached before the wait: the restore runs later than the constructor, as
    // the count of 0 shows, and adds its row during the wait.
    QSignalSpy added(&list, &ConnectionView::connectionAdded);
    QCOMPARE(list.topLevelItemCount(), 0);
    QVERIFY(ConnectionsTest::waitForRestore(list));

    QCOMPARE(list.topLevelItemCount(), 1);
    QCOMPARE(added.size(), 1);
    // With nothing stored, the persisted actions are loaded before the default connection is
    // added; stored connections are added before that load.
    QCOMPARE(m_engine->calls(), (QStringList{QStringLiteral("loadPersistActions()"),
                                             QStringLiteral("addConnection(Administrator, localhost, 51008, false, true)")}));
    QCOMPARE(list.currentItem(), nullptr);
    QCOMPARE(list.connectionItem(0)->text(1), QStringLiteral("Administrator"));
}

void tst_ConnectionView::storedConnectionsComeBackInOrderAndAreRenumbered()
{
    {
        QSettings settings;
        ConnectionsTest::writeStored(settings, Stored{QStringLiteral("0"), QStringLiteral("North"), QStringLiteral("10.0.0.1"),
                                                      51008, QStringLiteral("anna"), true, false, {}});
        // The two values after the user are enabled and SSL, while the recorded call prints SSL
        // first. Here enabled is left open and comes back as false, giving "true, false" in the
        // call.
        ConnectionsTest::writeStored(settings, Stored{QStringLiteral("2"), QStringLiteral("Middle"), QStringLiteral("10.0.0.2"),
                                                      51009, QStringLiteral("bert"), {}, true, {}});
        ConnectionsTest::writeStored(settings, Stored{QStringLiteral("5"), QString(), QStringLiteral("10.0.0.3"), 51010,
                                                      QStringLiteral("cleo"), true, {}, {}});
    }
    ConnectionView& list = restoredList();

    // Only the first four calls are compared, so the restore may make others after them.
    QCOMPARE(m_engine->calls().mid(0, 4),
             (QStringList{QStringLiteral("addConnection(anna, 10.0.0.1, 51008, false, true)"),
                          QStringLiteral("addConnection(bert, 10.0.0.2, 51009, true, false)"),
                          QStringLiteral("addConnection(cleo, 10.0.0.3, 51010, false, true)"),
                          QStringLiteral("loadPersistActions()")}));
    QCOMPARE(list.topLevelItemCount(), 3);
    QCOMPARE(list.connectionItem(0)->text(0), QStringLiteral("North"));
    QCOMPARE(list.connectionItem(1)->text(0), QStringLiteral("Middle"));
    QVERIFY(!list.connectionItem(1)->info().isEnabled());
    QCOMPARE(list.connectionItem(2)->text(0), QStringLiteral("<UNKNOWN SERVER>"));
    QCOMPARE(connectionOf(0).applyCount(), 1);

    list.saveConnectionsLayout();
    // Saving numbers the groups by row: 0, 2 and 5 become 0, 1 and 2. Group 2, which held port
    // 51009, now holds the third row's 51010, and no group 5 is left behind.
    QCOMPARE(ConnectionsTest::storedGroups(), (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}));
    QSettings settings;
    QCOMPARE(settings.value(QStringLiteral("Connections/1/server")).toString(), QStringLiteral("Middle"));
    QCOMPARE(settings.value(QStringLiteral("Connections/1/enabled")).toBool(), false);
    QCOMPARE(settings.value(QStringLiteral("Connections/1/isSSLUsed")).toBool(), true);
    QCOMPARE(settings.value(QStringLiteral("Connections/2/port")).toInt(), 51010);
    QVERIFY(!settings.contains(QStringLiteral("Connections/0/pass")));
}

void tst_ConnectionView::listEndedBeforeItReadTheGroupLeavesItAlone()
{
    {
        QSettings settings;
        ConnectionsTest::writeStored(settings, Stored{QStringLiteral("3"), QStringLiteral("North"), QStringLiteral("10.0.0.1"),
                                                      51008, QStringLiteral("anna"), true, false, {}});
    }
    {
        ConnectionView list;
        // A save before the restore must write nothing, or the still empty list would replace the
        // stored group. The end of the scope puts the list's own closing save to the same test,
        // and the group keeping its number 3 shows that neither rewrote it.
        list.saveConnectionsLayout();
    }
    QCOMPARE(ConnectionsTest::storedGroups(), QStringList{QStringLiteral("3")});
    QVERIFY(m_engine->calls().isEmpty());
}

void tst_ConnectionView::removingSeveralRowsAsksFirst()
{
    ConnectionView& list = restoredList();
    list.addBtnClicked();
    QCOMPARE(list.topLevelItemCount(), 2);
    QSignalSpy removed(&list, &ConnectionView::connectionRemoved);
    list.selectAll();

    GuiTest::ModalDialogDriver driver;
    // The answer has to be arranged before the click, because the question blocks
    // removeBtnClicked() until it is closed.
    driver.onNextModal(GuiTest::ModalDialogDriver::clickButton(QMessageBox::Cancel));
    list.removeBtnClicked();
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(list.topLevelItemCount(), 2);
    QCOMPARE(removed.size(), 0);

    // The ids are taken now because the rows are gone after the removal.
    const ulong first = list.connectionItem(0)->info().id();
    const ulong second = list.connectionItem(1)->info().id();
    driver.onNextModal(GuiTest::ModalDialogDriver::clickButton(QMessageBox::Ok));
    list.removeBtnClicked();
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(list.topLevelItemCount(), 0);
    // One removal sends one signal, however many rows it takes.
    QCOMPARE(removed.size(), 1);
    QVERIFY(m_engine->calls().contains(QStringLiteral("removeConnection(%1)").arg(first)));
    QVERIFY(m_engine->calls().contains(QStringLiteral("removeConnection(%1)").arg(second)));

    // One row goes without a question; with nothing selected nothing goes, but the signal comes.
    list.addBtnClicked();
    list.addBtnClicked();
    list.setCurrentItem(list.topLevelItem(1));
    list.removeBtnClicked();
    QCOMPARE(list.topLevelItemCount(), 1);
    QCOMPARE(list.currentItem(), list.topLevelItem(0));
    list.clearSelection();
    list.removeBtnClicked();
    QCOMPARE(list.topLevelItemCount(), 1);
    // One signal each for the confirmed pair, the single row and the empty selection; the
    // cancelled removal sent none.
    QCOMPARE(removed.size(), 3);
    // Only the two removals with both rows selected opened a question.
    QCOMPARE(driver.actedCount(), 2);
}

void tst_ConnectionView::doubleClickDisablesAndDropsTransfers()
{
    ConnectionView& list = restoredList();
    // The size leaves free space below the single row, where the last double click at (200, 280)
    // lands.
    list.resize(400, 300);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QSignalSpy toggled(&list, &ConnectionView::connectEnablingChanged);
    const ulong id = list.connectionItem(0)->info().id();
    // Drops the calls of the restore, so that the exact comparison below sees only what the double
    // click causes.
    m_engine->clearCalls();

    doubleClick(0);
    QVERIFY(!connectionOf(0).editedSettings().enabled);
    QCOMPARE(m_engine->calls(), QStringList{QStringLiteral("stopTransfers(%1)").arg(id)});
    QVERIFY(showsIcon(*list.connectionItem(0), kDisabledIcon));

    doubleClick(0);
    QVERIFY(connectionOf(0).editedSettings().enabled);
    // Still only the stopTransfers() from disabling: enabling again makes no recorded call.
    QCOMPARE(m_engine->calls().size(), 1);
    QCOMPARE(toggled.size(), 2);

    // Outside any row nothing happens.
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, QPoint(200, 280));
    QCOMPARE(toggled.size(), 2);
}

void tst_ConnectionView::addButtonMakesIncompleteConnections()
{
    ConnectionView& list = restoredList();
    QSignalSpy added(&list, &ConnectionView::connectionAdded);
    list.addBtnClicked();
    list.addBtnClicked();
    // The spy was attached after the restore, so it counts the two added rows but not the default
    // one, which makes the third row.
    QCOMPARE(added.size(), 2);
    QCOMPARE(list.topLevelItemCount(), 3);
    QCOMPARE(list.currentItem(), list.topLevelItem(2));
    for (int row : {1, 2}) {
        const ConnectionItem& item = *list.connectionItem(row);
        QCOMPARE(item.info().host(), QStringLiteral("localhost"));
        QCOMPARE(item.info().port(), 51008);
        // Host and port are prefilled, so it is the empty user name that sets these rows apart
        // from the complete default connection.
        QVERIFY(item.text(1).isEmpty());
        QVERIFY(!item.info().isComplete());
        QVERIFY(showsIcon(item, kIncompleteIcon));
    }
}

void tst_ConnectionView::selectionNamesTheOnlySelectedConnection()
{
    ConnectionView& list = restoredList();
    list.addBtnClicked();
    // The overload must be named, since the item view base class has a selectionChanged() of its
    // own.
    QSignalSpy selection(&list, qOverload<const ConnectionInfo&>(&ConnectionView::selectionChanged));

    list.setCurrentItem(list.topLevelItem(0));
    // Only the latest signal is read, so the test holds even if one change of selection sends
    // several.
    QCOMPARE(selection.constLast().at(0).value<ConnectionInfo>().id(), list.connectionItem(0)->info().id());
    list.selectAll();
    // Two selected rows report an invalid connection, just as an empty selection does below.
    QVERIFY(!selection.constLast().at(0).value<ConnectionInfo>().isValid());
    list.clearSelection();
    QVERIFY(!selection.constLast().at(0).value<ConnectionInfo>().isValid());
}

void tst_ConnectionView::toolTipShowsOutsideTextsAsText()
{
    ConnectionView& list = restoredList();
    ConnectionItem& item = *list.connectionItem(0);
    ClientLib09::FakeConnection& connection = connectionOf(0);
    // The markup must not be rendered, and %2 and %4 look like the place markers of
    // QString::arg(): they would be swallowed if a text filled in earlier were searched again for
    // later arguments.
    connection.setServerName(QStringLiteral("<b>North</b> & %2"));
    connection.setUserName(QStringLiteral("<i>anna</i>"));
    connection.setHost(QStringLiteral("<img src=%4>"));
    connection.applySettings();
    connection.setStatusText(QStringLiteral("<a href='x'>Connected</a>"));
    connection.setRole(ConnectionInfo::AdministratorRole);
    QVERIFY(item.refresh());

    // Reads the tool tip as rich text, as a viewer would see it. Escaped markup comes back as the
    // literal characters, while unescaped tags would vanish from the plain text.
    QTextDocument shown;
    shown.setHtml(item.toolTip(0));
    QCOMPARE(shown.toPlainText(),
             QStringLiteral("Connected to:  <b>North</b> & %2\n\nAddress:  <img src=%4>\nPort:  51008\n"
                            "User name:  <i>anna</i>\nUser role:  Administrator\n\nSTATUS:  <a href='x'>Connected</a>"));
    QCOMPARE(item.text(0), QStringLiteral("<b>North</b> & %2"));

    // A row whose connection is gone.
    m_engine->removeConnection(item.info().id());
    // The connection is removed in the engine alone, so the row stays; refresh() reports the loss
    // and leaves a placeholder and an empty tool tip.
    QVERIFY(!item.refresh());
    QCOMPARE(item.text(0), QStringLiteral("<EMPTY ITEM>"));
    QVERIFY(item.toolTipText().isEmpty());
}

QTEST_MAIN(tst_ConnectionView)
#include "tst_ConnectionView.moc"
