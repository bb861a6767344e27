// The connections dialog over the fake engine: the editor's delayed hand-over, the status line, the
// check of who may see messages, the remembered row, OK and Cancel, and discovery with a responder
// on 127.0.0.1. Runs in a keyring session: the list keeps the passwords in the credential store.
#include "ConnectionsBench.h"
#include "DiscoveryResponder.h"

#include "Client/Connections/ConnectInfoWidget.h"
#include "Client/Connections/ConnectionDialog.h"
#include "Client/Connections/ConnectionItem.h"
#include "Client/Connections/ConnectionView.h"
#include "Client/Shell/Messanger.h"
#include "ClientLib/TestSupport/FakeServerProxy.h"
#include "tests/GuiTestSupport/ModalDialogDriver.h"

#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUdpSocket>

using Client09::ConnectionDialog;
using Client09::ConnectionView;
using ClientLib09::FakeServerProxy;

namespace {

const QString kLastSelectedIndexKey = QStringLiteral("Workspace/ConnectionDialog/LastSelectedIndex");
const QString kViewHasAdminKey = QStringLiteral("Workspace/ViewHasAdmin");
const QColor kRejectedBase(255, 151, 151);

// How the user answers the question before a removal, or that none comes.
enum class RemovalAnswer { NoQuestion, Yes, No, Return };
// How the user finishes an edit.
enum class Finish { Tab, ClickAnotherField, AnotherRow, Ok, Cancel, Escape, WindowX };

} // namespace

Q_DECLARE_METATYPE(RemovalAnswer)
Q_DECLARE_METATYPE(Finish)

class tst_ConnectionDialog : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ConnectionsTest::Bench> m_bench;
    std::unique_ptr<DiscoveryTest::Responder> m_responder;
    FakeServerProxy* m_engine = nullptr;
    std::unique_ptr<ConnectionDialog> m_dialog;

    // Answers to discovery come to `replyPort` (0: one the system chooses).
    ConnectionDialog& restoredDialog(quint16 replyPort = 0)
    {
        const QHostAddress here(QHostAddress::LocalHost);
        m_dialog = std::make_unique<ConnectionDialog>(
            nullptr, Client09::DiscoveryEndpoints{m_responder->port(), replyPort, here});
        [&] { QVERIFY(ConnectionsTest::waitForRestore(*m_dialog->connectionView())); }();
        return *m_dialog;
    }
    ConnectionView& list() const { return *m_dialog->connectionView(); }
    ClientLib09::FakeConnection& connectionOf(int row) const
    {
        return *m_engine->connection(list().connectionItem(row)->info().id());
    }
    template <typename Widget>
    Widget* child(const char* name) const
    {
        return m_dialog->findChild<Widget*>(QLatin1String(name));
    }
    QString statusText() const { return child<QLabel>("statusText")->text(); }
    // Types at the end of the field and leaves it with Tab, as a user finishes an edit (the dialog
    // shown and active).
    static void typeAndLeave(QLineEdit* field, const QString& text)
    {
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClick(field, Qt::Key_End);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Tab);
    }
    void clickRow(int row) const
    {
        QTest::mouseClick(list().viewport(), Qt::LeftButton, {}, list().visualItemRect(list().topLevelItem(row)).center());
    }
    // The note under "Discover" while it shows, else empty.
    QString discoveryNote() const
    {
        const auto* note = child<QLabel>("discoveryNote");
        return note && note->isVisibleTo(m_dialog.get()) ? note->text() : QString();
    }
    bool statusPictureIs(const QString& path) const
    {
        const QPixmap shown = child<QLabel>("statusIcon")->pixmap();
        const QPixmap expected = QPixmap(path).scaledToHeight(shown.height(), Qt::FastTransformation);
        return !shown.isNull() && shown.toImage() == expected.toImage();
    }
    int callsOf(const QString& operation) const
    {
        const QStringList calls = m_engine->calls();
        return int(std::count_if(calls.begin(), calls.end(),
                                 [&](const QString& call) { return call.startsWith(operation + QLatin1Char('(')); }));
    }
    int selectedRowOnOpen()
    {
        int row = -2;
        GuiTest::ModalDialogDriver driver;
        driver.onNextModal([&](QWidget* modal) {
            row = list().indexOfTopLevelItem(list().currentItem());
            static_cast<QDialog*>(modal)->reject();
        });
        m_dialog->executeDialog();
        [&] { GUITEST_VERIFY_DRIVER(driver); }();
        return row;
    }

private slots:
    void initTestCase() { m_bench = std::make_unique<ConnectionsTest::Bench>(); }
    void init()
    {
        QSettings().clear();
        m_responder = std::make_unique<DiscoveryTest::Responder>();
        m_engine = new FakeServerProxy;
        ClientLib09::ServerProxy::install(m_engine);
    }
    void cleanup()
    {
        m_dialog.reset();
        ClientLib09::ServerProxy::destroyInstance();
        QVERIFY2(m_responder->problems.isEmpty(), qPrintable(m_responder->problems.join(QLatin1Char('\n'))));
        m_responder.reset();
    }
    void cleanupTestCase() { m_bench.reset(); }

    void anEditReachesTheEngineWhenFinished_data();
    void anEditReachesTheEngineWhenFinished();
    void rejectedPortTurnsTheFieldRedAndAsksNoCheck();
    void refusedPortNeverReachesTheConnectionOrTheStoredList();
    void duplicateShowsItsStatusAndAsksNoCheck();
    void statusLineFollowsTheSelectedConnection();
    void severalSelectedRowsEmptyTheEditor();
    void disablingTheLastNonCustomerConnectionSignalsOnce();
    void rememberedRowIsSelectedOnOpen_data();
    void rememberedRowIsSelectedOnOpen();
    void okRemembersTheRowAndCancelKeepsEdits();
    void editsJustTypedStayWithTheirRow();
    void layoutSignalsFollowTheList();
    void editsSignalTheLayout();
    void refusedDuplicateIsNotWritten();
    void discoveredServersBecomeConnections();
    void discoveredServerAlreadyRegisteredAddsNothing();
    void discoverySaysWhatItFound_data();
    void discoverySaysWhatItFound();
    void destructionKeepsPendingActionsFirst();
    void removingQueuedWorkAsksFirst_data();
    void removingQueuedWorkAsksFirst();
};

void tst_ConnectionDialog::anEditReachesTheEngineWhenFinished_data()
{
    QTest::addColumn<Finish>("finish");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("handedOver");
    QTest::newRow("Tab to the next field") << Finish::Tab << "5038" << true;
    QTest::newRow("a click into another field") << Finish::ClickAnotherField << "5038" << true;
    QTest::newRow("a click on another row") << Finish::AnotherRow << "5038" << true;
    QTest::newRow("OK") << Finish::Ok << "5038" << true;
    QTest::newRow("Cancel") << Finish::Cancel << "5038" << true;
    QTest::newRow("Escape") << Finish::Escape << "5038" << true;
    QTest::newRow("the window's X") << Finish::WindowX << "5038" << true;
    QTest::newRow("the port typed back as it was, Tab") << Finish::Tab << "51008" << false;
}

// Typed key by key, with pauses longer than any typing delay and another window taking the focus
// in between (the user fetching the rest), the port reaches the engine only when the user finishes
// the edit, once: so no half-typed value is ever tried. An edit that ends where it began asks
// nothing.
void tst_ConnectionDialog::anEditReachesTheEngineWhenFinished()
{
    QFETCH(Finish, finish);
    QFETCH(QString, typed);
    QFETCH(bool, handedOver);
    restoredDialog();
    list().addBtnClicked();
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowActive(m_dialog.get()));
    clickRow(0);
    const ulong id = list().connectionItem(0)->info().id();
    auto* port = child<QLineEdit>("portEdit");
    QCOMPARE(port->text(), QStringLiteral("51008"));
    m_engine->clearCalls();

    QTest::mouseClick(port, Qt::LeftButton);
    QTest::keyClick(port, Qt::Key_A, Qt::ControlModifier);
    QWidget elsewhere;
    for (int key = 0; key < typed.size(); ++key) {
        QTest::keyClicks(port, typed.mid(key, 1));
        QTest::qWait(400);
        if (key == 1) {
            elsewhere.show();
            elsewhere.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
            m_dialog->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(m_dialog.get()));
        }
    }
    QCOMPARE(port->text(), typed);
    QCOMPARE(connectionOf(0).editedSettings().port, 51008);
    QCOMPARE(m_engine->calls(), QStringList());

    switch (finish) {
    case Finish::Tab:
        QTest::keyClick(port, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>("userNameEdit"));
        break;
    case Finish::ClickAnotherField:
        QTest::mouseClick(child<QLineEdit>("addressEdit"), Qt::LeftButton);
        break;
    case Finish::AnotherRow:
        clickRow(1);
        break;
    case Finish::Ok:
        QTest::mouseClick(child<QPushButton>("okButton"), Qt::LeftButton);
        break;
    case Finish::Cancel:
        QTest::mouseClick(child<QPushButton>("cancelButton"), Qt::LeftButton);
        break;
    case Finish::Escape:
        QTest::keyClick(port, Qt::Key_Escape);
        break;
    case Finish::WindowX:
        m_dialog->close();
        break;
    }
    const QStringList handOver {QStringLiteral("checkDuplicateConnection(localhost, %1, Administrator, %2)").arg(typed).arg(id),
        QStringLiteral("checkConnection(%1)").arg(id)};
    QCOMPARE(m_engine->calls().filter(QStringLiteral("check")), handedOver ? handOver : QStringList());
    QCOMPARE(connectionOf(0).editedSettings().port, typed.toInt());
    // Closing the dialog is no second hand-over.
    m_dialog->reject();
    QCOMPARE(m_engine->calls().filter(QStringLiteral("check")), handedOver ? handOver : QStringList());
}

void tst_ConnectionDialog::rejectedPortTurnsTheFieldRedAndAsksNoCheck()
{
    restoredDialog();
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowActive(m_dialog.get()));
    list().setCurrentItem(list().topLevelItem(0));
    auto* port = child<QLineEdit>("portEdit");
    QTest::mouseClick(port, Qt::LeftButton);
    port->clear();
    m_engine->clearCalls();

    // A refused port reaches nothing when the field is left: the connection keeps its last valid
    // port, no check is asked.
    QTest::keyClicks(port, QStringLiteral("0"));
    QCOMPARE(port->palette().color(QPalette::Active, QPalette::Base), kRejectedBase);
    QCOMPARE(port->palette().color(QPalette::Inactive, QPalette::Base), kRejectedBase);
    QTest::keyClick(port, Qt::Key_Tab);
    QCOMPARE(connectionOf(0).editedSettings().port, 51008);
    QCOMPARE(m_engine->calls(), QStringList());

    // Letters never get in; a port past 65535 is red and leaves the last valid one in place.
    QTest::mouseClick(port, Qt::LeftButton);
    QTest::keyClicks(port, QStringLiteral("x"));
    QCOMPARE(port->text(), QStringLiteral("0"));
    port->clear();
    QTest::keyClicks(port, QStringLiteral("6553"));
    QCOMPARE(port->palette().color(QPalette::Active, QPalette::Base) == kRejectedBase, false);
    QTest::keyClick(port, Qt::Key_Tab);
    QCOMPARE(connectionOf(0).editedSettings().port, 6553);
    QTest::mouseClick(port, Qt::LeftButton);
    QTest::keyClick(port, Qt::Key_End);
    QTest::keyClicks(port, QStringLiteral("6"));
    QCOMPARE(port->palette().color(QPalette::Active, QPalette::Base), kRejectedBase);
    QTest::keyClick(port, Qt::Key_Tab);
    QCOMPARE(connectionOf(0).editedSettings().port, 6553);
}

// A refused port with a change of the user name, closed with the window's X: the user name reaches
// the connection with its last valid port, never port 0; the stored list keeps that port, and the
// dialog opened again shows it, OK on.
void tst_ConnectionDialog::refusedPortNeverReachesTheConnectionOrTheStoredList()
{
    restoredDialog();
    const ulong id = list().connectionItem(0)->info().id();
    auto* port = child<QLineEdit>("portEdit");
    auto* user = child<QLineEdit>("userNameEdit");
    auto* ok = child<QPushButton>("okButton");
    GuiTest::ModalDialogDriver driver;
    driver.onNextModal([&](QWidget* modal) {
        QCOMPARE(port->text(), QStringLiteral("51008"));
        QTest::mouseClick(port, Qt::LeftButton);
        QTest::keyClick(port, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(port, QStringLiteral("99999"));
        QCOMPARE(port->palette().color(QPalette::Active, QPalette::Base), kRejectedBase);
        QVERIFY(!ok->isEnabled());
        QCOMPARE(ok->toolTip(), QStringLiteral("A port is a whole number from 1 to 65535."));
        QTest::mouseClick(user, Qt::LeftButton);
        QTest::keyClick(user, Qt::Key_End);
        QTest::keyClicks(user, QStringLiteral("x"));
        // The window's X, the user name still being typed.
        modal->close();
    });
    m_engine->clearCalls();
    QCOMPARE(m_dialog->executeDialog(), int(QDialog::Rejected));
    GUITEST_VERIFY_DRIVER(driver);
    const ConnectionSettings edited = connectionOf(0).editedSettings();
    QCOMPARE(edited.userName, QStringLiteral("Administratorx"));
    QCOMPARE(edited.port, 51008);
    QVERIFY2(m_engine->calls().contains(QStringLiteral("checkConnection(%1)").arg(id)), qPrintable(m_engine->calls().join(", ")));

    QString portOnOpen;
    bool refusedOnOpen = true;
    bool okOnOpen = false;
    driver.onNextModal([&](QWidget* modal) {
        portOnOpen = port->text();
        refusedOnOpen = port->palette().color(QPalette::Active, QPalette::Base) == kRejectedBase;
        okOnOpen = ok->isEnabled();
        modal->close();
    });
    m_dialog->executeDialog();
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(portOnOpen, QStringLiteral("51008"));
    QVERIFY(!refusedOnOpen);
    QVERIFY(okOnOpen);

    // The quit writes the list.
    m_dialog.reset();
    QCOMPARE(QSettings().value(QStringLiteral("Connections/0/port")).toInt(), 51008);
    QCOMPARE(QSettings().value(QStringLiteral("Connections/0/user")).toString(), QStringLiteral("Administratorx"));
}

void tst_ConnectionDialog::duplicateShowsItsStatusAndAsksNoCheck()
{
    restoredDialog();
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowActive(m_dialog.get()));
    list().setCurrentItem(list().topLevelItem(0));
    m_engine->setAnswer(QStringLiteral("checkDuplicateConnection"), true);
    connectionOf(0).setDuplicate(true);
    m_engine->clearCalls();

    typeAndLeave(child<QLineEdit>("userNameEdit"), QStringLiteral("x"));
    QCOMPARE(callsOf(QStringLiteral("checkDuplicateConnection")), 1);
    QTRY_COMPARE(statusText(), QStringLiteral("Same address and port are already used in other connection"));
    QVERIFY(statusPictureIs(QStringLiteral(":/PxClient/Images/img_ConnectFailed.png")));
    QVERIFY(list().connectionItem(0)->icon(0).pixmap(24).toImage()
            == QIcon(QStringLiteral(":/PxClient/Images/img_ConnectItemFailed.png")).pixmap(24).toImage());
    QCOMPARE(callsOf(QStringLiteral("checkConnection")), 0);
}

void tst_ConnectionDialog::statusLineFollowsTheSelectedConnection()
{
    restoredDialog();
    m_dialog->show();
    list().setCurrentItem(list().topLevelItem(0));
    ClientLib09::FakeConnection& connection = connectionOf(0);

    // Never connected yet: the engine's text with the failed picture.
    QCOMPARE(statusText(), QStringLiteral("Never connected"));
    QVERIFY(statusPictureIs(QStringLiteral(":/PxClient/Images/img_ConnectFailed.png")));

    connection.setConnecting(true);
    QTRY_COMPARE(statusText(), QStringLiteral("Trying to connect..."));
    QVERIFY(statusPictureIs(QStringLiteral(":/PxClient/Images/img_ReConnect.png")));

    connection.setConnecting(false);
    connection.setConnected(true);
    connection.setStatusText(QStringLiteral("Connected"));
    QTRY_COMPARE(statusText(), QStringLiteral("Connected"));
    QVERIFY(statusPictureIs(QStringLiteral(":/PxClient/Images/img_ConnectOk.png")));

    // Disabled wins over the engine's state.
    connection.setEnabled(false);
    QTRY_COMPARE(statusText(), QStringLiteral("Disabled"));
    QVERIFY(statusPictureIs(QStringLiteral(":/PxClient/Images/img_Warning.png")));

    connection.setEnabled(true);
    connection.setUserName(QString());
    QTRY_COMPARE(statusText(), QStringLiteral("Incomplete information"));
    QVERIFY(statusPictureIs(QStringLiteral(":/PxClient/Images/img_ConnectIncomplete.png")));

    // A status text from a server is text.
    connection.setUserName(QStringLiteral("Administrator"));
    connection.setStatusText(QStringLiteral("<b>Connected</b>"));
    QTRY_COMPARE(statusText(), QStringLiteral("<b>Connected</b>"));
    QCOMPARE(child<QLabel>("statusText")->textFormat(), Qt::PlainText);
}

void tst_ConnectionDialog::severalSelectedRowsEmptyTheEditor()
{
    restoredDialog();
    m_dialog->show();
    list().addBtnClicked();
    list().selectAll();
    auto* address = child<QLineEdit>("addressEdit");
    QVERIFY(!address->isEnabled());
    QVERIFY(address->text().isEmpty());
    QVERIFY(child<QLabel>("statusText")->isHidden());
    QVERIFY(child<QLabel>("titleLabel")->text().isEmpty());
    // The next status step shows the status of a selected row.
    QTRY_VERIFY(!child<QLabel>("statusText")->isHidden());
}

void tst_ConnectionDialog::disablingTheLastNonCustomerConnectionSignalsOnce()
{
    QSettings().setValue(kViewHasAdminKey, true);
    restoredDialog();
    m_dialog->show();
    QSignalSpy usersLayout(m_dialog.get(), &ConnectionDialog::usersLayoutChanged);
    QTest::qWait(2500);
    QCOMPARE(usersLayout.size(), 0);

    const QRect row = list().visualItemRect(list().topLevelItem(0));
    QTest::mouseDClick(list().viewport(), Qt::LeftButton, {}, row.center());
    QTRY_COMPARE_WITH_TIMEOUT(usersLayout.size(), 1, 3000);
    QCOMPARE(QSettings().value(kViewHasAdminKey).toBool(), false);
    QTest::qWait(2500);
    QCOMPARE(usersLayout.size(), 1);
}

void tst_ConnectionDialog::rememberedRowIsSelectedOnOpen_data()
{
    QTest::addColumn<int>("remembered");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("selected");
    QTest::newRow("index 3 of 3 rows") << 3 << 3 << 0;
    QTest::newRow("index 3 of 4 rows") << 3 << 4 << 3;
    QTest::newRow("index -1") << -1 << 3 << 0;
    QTest::newRow("index 1") << 1 << 3 << 1;
}

void tst_ConnectionDialog::rememberedRowIsSelectedOnOpen()
{
    QFETCH(int, remembered);
    QFETCH(int, rows);
    QFETCH(int, selected);
    restoredDialog();
    while (list().topLevelItemCount() < rows)
        list().addBtnClicked();
    list().clearSelection();
    m_bench->appProxy().setValue(kLastSelectedIndexKey, remembered);
    QCOMPARE(selectedRowOnOpen(), selected);
}

void tst_ConnectionDialog::okRemembersTheRowAndCancelKeepsEdits()
{
    restoredDialog();
    list().addBtnClicked();
    QCOMPARE(list().currentItem(), list().topLevelItem(1));
    auto* user = child<QLineEdit>("userNameEdit");

    // Cancel: the edit stays in the engine, and in the stored list with it.
    GuiTest::ModalDialogDriver driver;
    driver.onNextModal([&](QWidget*) {
        QTest::keyClicks(user, QStringLiteral("bert"));
        QTest::mouseClick(child<QPushButton>("cancelButton"), Qt::LeftButton);
    });
    m_bench->appProxy().setValue(kLastSelectedIndexKey, 1);
    QCOMPARE(m_dialog->executeDialog(), int(QDialog::Rejected));
    GUITEST_VERIFY_DRIVER(driver);
    QTRY_COMPARE(connectionOf(1).editedSettings().userName, QStringLiteral("bert"));
    QTRY_COMPARE(QSettings().value(QStringLiteral("Connections/1/user")).toString(), QStringLiteral("bert"));

    // OK: the connections are written and the current row is remembered.
    driver.onNextModal([&](QWidget*) {
        list().setCurrentItem(list().topLevelItem(0));
        QTest::mouseClick(child<QPushButton>("okButton"), Qt::LeftButton);
    });
    QCOMPARE(m_dialog->executeDialog(), int(QDialog::Accepted));
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(m_bench->appProxy().value(kLastSelectedIndexKey, -5).toInt(), 0);
    QCOMPARE(ConnectionsTest::storedGroups(), (QStringList{QStringLiteral("0"), QStringLiteral("1")}));
    QCOMPARE(QSettings().value(QStringLiteral("Connections/1/user")).toString(), QStringLiteral("bert"));
}

// What was typed goes to the row it was typed for, however soon the user moves on: Ok right after
// the last key writes it, and a click on another row hands it to its own connection first.
void tst_ConnectionDialog::editsJustTypedStayWithTheirRow()
{
    restoredDialog();
    list().addBtnClicked();
    auto* user = child<QLineEdit>("userNameEdit");
    GuiTest::ModalDialogDriver driver;
    driver.onNextModal([&](QWidget*) {
        QTest::mouseClick(list().viewport(), Qt::LeftButton, {}, list().visualItemRect(list().topLevelItem(1)).center());
        QTest::mouseClick(user, Qt::LeftButton);
        QTest::keyClicks(user, QStringLiteral("bert"));
        QTest::mouseClick(list().viewport(), Qt::LeftButton, {}, list().visualItemRect(list().topLevelItem(0)).center());
        QCOMPARE(user->text(), QStringLiteral("Administrator"));
        QTest::keyClick(user, Qt::Key_End);
        QTest::keyClicks(user, QStringLiteral("2"));
        QTest::mouseClick(child<QPushButton>("okButton"), Qt::LeftButton);
    });
    QCOMPARE(m_dialog->executeDialog(), int(QDialog::Accepted));
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(QSettings().value(QStringLiteral("Connections/0/user")).toString(), QStringLiteral("Administrator2"));
    QCOMPARE(QSettings().value(QStringLiteral("Connections/1/user")).toString(), QStringLiteral("bert"));
    QCOMPARE(connectionOf(1).editedSettings().userName, QStringLiteral("bert"));
}

void tst_ConnectionDialog::layoutSignalsFollowTheList()
{
    QSignalSpy hub(Client09::Messanger::instance(), &Client09::Messanger::connectionsChanged);
    m_dialog = std::make_unique<ConnectionDialog>(
        nullptr, Client09::DiscoveryEndpoints{m_responder->port(), 0, QHostAddress(QHostAddress::LocalHost)});
    QSignalSpy changed(m_dialog.get(), &ConnectionDialog::connectLayoutChanged);
    QSignalSpy decreased(m_dialog.get(), &ConnectionDialog::connectLayoutDecreased);
    // The default connection at 1 s, then the first signal at 1.5 s.
    QTRY_COMPARE(changed.size(), 2);
    QCOMPARE(decreased.size(), 0);

    list().addBtnClicked();
    QCOMPARE(changed.size(), 3);
    QCOMPARE(decreased.size(), 0);
    list().removeBtnClicked();
    QCOMPARE(changed.size(), 4);
    QCOMPARE(decreased.size(), 1);
    QCOMPARE(hub.size(), 4);
}

// The filters pane offers the engine's connections, which leave duplicates out: an edit that ends
// one being a duplicate must reach the pane.
void tst_ConnectionDialog::editsSignalTheLayout()
{
    restoredDialog();
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowActive(m_dialog.get()));
    list().addBtnClicked();
    // Past the signal of the dialog's start.
    QTest::qWait(ConnectionDialog::kFirstLayoutSignalMs);
    QSignalSpy changed(m_dialog.get(), &ConnectionDialog::connectLayoutChanged);
    typeAndLeave(child<QLineEdit>("userNameEdit"), QStringLiteral("x"));
    QCOMPARE(changed.size(), 1);
}

void tst_ConnectionDialog::refusedDuplicateIsNotWritten()
{
    restoredDialog();
    list().addBtnClicked();
    connectionOf(1).setDuplicate(true);
    GuiTest::ModalDialogDriver driver;
    driver.onNextModal([&](QWidget*) { QTest::mouseClick(child<QPushButton>("okButton"), Qt::LeftButton); });
    QCOMPARE(m_dialog->executeDialog(), int(QDialog::Accepted));
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(ConnectionsTest::storedGroups(), QStringList{QStringLiteral("0")});
}

void tst_ConnectionDialog::discoveredServersBecomeConnections()
{
    restoredDialog();
    m_dialog->serverFinder()->setReplyWindow(500);
    m_responder->queueAnswer({DiscoveryTest::kTwoServers});
    auto* discover = child<QPushButton>("discoverButton");
    QTest::mouseClick(discover, Qt::LeftButton);
    QVERIFY(!discover->isEnabled());
    QTest::qWait(1500);
    QCOMPARE(m_responder->requests, 0);
    QTRY_VERIFY(discover->isEnabled());
    QCOMPARE(list().topLevelItemCount(), 3);
    QCOMPARE(m_responder->requests, 1);

    QStringList added;
    for (int row : {1, 2}) {
        const ConnectionInfo& info = list().connectionItem(row)->info();
        added << QStringLiteral("%1 %2:%3 %4 %5")
                     .arg(info.userName(), info.host())
                     .arg(info.port())
                     .arg(info.isSecure() ? QStringLiteral("secure") : QStringLiteral("plain"),
                          info.isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled"));
    }
    QCOMPARE(added, (QStringList{QStringLiteral("Administrator 127.0.0.1:51008 plain enabled"),
                                 QStringLiteral("Administrator 127.0.0.1:51009 secure enabled")}));
}

void tst_ConnectionDialog::discoveredServerAlreadyRegisteredAddsNothing()
{
    restoredDialog();
    m_responder->queueAnswer({DiscoveryTest::oneServer(51008)});
    m_engine->setAnswer(QStringLiteral("checkDuplicateConnection"), true);
    m_engine->clearCalls();
    m_dialog->startDiscovering();
    QTRY_COMPARE(callsOf(QStringLiteral("checkDuplicateConnection")), 1);
    QCOMPARE(m_engine->calls(), QStringList{QStringLiteral("checkDuplicateConnection(127.0.0.1, 51008, Administrator, 0)")});
    QCOMPARE(list().topLevelItemCount(), 1);

    // Registered only under another user: the engine does not call it the same, and a row comes.
    m_engine->setAnswer(QStringLiteral("checkDuplicateConnection"), false);
    m_dialog->startDiscovering();
    QTRY_COMPARE(list().topLevelItemCount(), 2);
    QCOMPARE(list().connectionItem(1)->info().userName(), QStringLiteral("Administrator"));
}

void tst_ConnectionDialog::discoverySaysWhatItFound_data()
{
    QTest::addColumn<QList<QByteArray>>("answers");
    QTest::addColumn<bool>("known");
    QTest::addColumn<bool>("replyPortTaken");
    QTest::addColumn<QString>("found");
    QTest::newRow("no answer") << QList<QByteArray>() << false << false << "No server answered on the network.";
    QTest::newRow("answers only of known servers") << QList<QByteArray>{DiscoveryTest::oneServer(51008)} << true
                                                   << false << "The servers that answered are in the list already.";
    QTest::newRow("new servers") << QList<QByteArray>{DiscoveryTest::kTwoServers} << false << false
                                 << "New servers found: 2.";
    QTest::newRow("port for answers taken") << QList<QByteArray>{DiscoveryTest::kTwoServers} << false << true
                                            << "No server's answer can arrive: UDP port %1 cannot be opened for them";
}

// Under "Discover" the dialog tells the search is on, then what it came to, once the time for
// answers is over: a search that finds nothing says so. The button comes on with the outcome.
void tst_ConnectionDialog::discoverySaysWhatItFound()
{
    QFETCH(QList<QByteArray>, answers);
    QFETCH(bool, known);
    QFETCH(bool, replyPortTaken);
    QFETCH(QString, found);
    // Another program holds the port, without sharing it.
    QUdpSocket holder;
    if (replyPortTaken) {
        QVERIFY(holder.bind(QHostAddress::Any, 0, QUdpSocket::DontShareAddress));
        found = found.arg(holder.localPort());
    }
    restoredDialog(holder.localPort());
    m_dialog->serverFinder()->setReplyWindow(500);
    m_responder->queueAnswer(answers);
    m_engine->setAnswer(QStringLiteral("checkDuplicateConnection"), known);
    QCOMPARE(discoveryNote(), QString());

    auto* discover = child<QPushButton>("discoverButton");
    QTest::mouseClick(discover, Qt::LeftButton);
    // A port for answers that cannot be opened is told at once.
    const QString atClick = replyPortTaken ? found : QStringLiteral("Looking for servers on the network...");
    QVERIFY2(discoveryNote().startsWith(atClick), qPrintable(discoveryNote()));
    // The button stays off while the search runs, after the request left too, and comes on together
    // with the outcome: never on while the note still says the search is on.
    const QDeadlineTimer deadline(8000);
    while (!discover->isEnabled() && !deadline.hasExpired())
        QTest::qWait(5);
    QVERIFY(discover->isEnabled());
    QVERIFY2(discoveryNote().startsWith(found), qPrintable(discoveryNote()));
    // Where no answer can arrive there is nothing to wait for; the request leaves all the same.
    QTRY_COMPARE_WITH_TIMEOUT(m_responder->requests, 1, 5000);
    // Nothing else is said after the round.
    QTest::qWait(700);
    QVERIFY2(discoveryNote().startsWith(found), qPrintable(discoveryNote()));

    // Opened again, the dialog holds no outcome of the earlier search.
    QString noteWhenOpened = QStringLiteral("not opened");
    QTimer::singleShot(0, m_dialog.get(), [&] {
        noteWhenOpened = discoveryNote();
        m_dialog->reject();
    });
    m_dialog->executeDialog();
    QCOMPARE(noteWhenOpened, QString());

    // A port for answers freed since is opened for the next search.
    if (replyPortTaken) {
        holder.close();
        QTest::mouseClick(child<QPushButton>("discoverButton"), Qt::LeftButton);
        QVERIFY2(discoveryNote().startsWith(QLatin1String("Looking for servers on the network...")),
                 qPrintable(discoveryNote()));
    }
}

void tst_ConnectionDialog::destructionKeepsPendingActionsFirst()
{
    restoredDialog();
    const ulong id = list().connectionItem(0)->info().id();
    m_engine->clearCalls();
    m_dialog.reset();
    // The connection stays with the engine: removing it would drop its stored pending actions.
    QCOMPARE(m_engine->calls(), QStringList{QStringLiteral("savePersistActions()")});
    QVERIFY(m_engine->connection(id));
    QCOMPARE(ConnectionsTest::storedGroups(), QStringList{QStringLiteral("0")});
}

void tst_ConnectionDialog::removingQueuedWorkAsksFirst_data()
{
    QTest::addColumn<QList<int>>("queued");
    QTest::addColumn<RemovalAnswer>("answer");
    QTest::addColumn<QString>("question");
    const QString one = QStringLiteral(
        "Files submitted and jobs routed to \"North\" that are not sent yet: %1. Removing the connection discards "
        "them for good. Remove it?");
    const QString several = QStringLiteral(
        "Files submitted and jobs routed to the selected servers that are not sent yet: %1. Removing the "
        "connections discards them for good. Remove them?");
    // One entry per row, all selected: the work queued for its server.
    QTest::newRow("nothing queued") << QList<int>{0} << RemovalAnswer::NoQuestion << QString();
    QTest::newRow("one queued, No") << QList<int>{1} << RemovalAnswer::No << one.arg(1);
    QTest::newRow("three queued, Yes") << QList<int>{3} << RemovalAnswer::Yes << one.arg(3);
    QTest::newRow("Return answers No") << QList<int>{2} << RemovalAnswer::Return << one.arg(2);
    QTest::newRow("two rows, one with work, No") << QList<int>{0, 2} << RemovalAnswer::No << several.arg(2);
    QTest::newRow("two rows, Yes") << QList<int>{4, 1} << RemovalAnswer::Yes << several.arg(5);
}

// "-" on rows whose servers still have queued submissions or pushes asks first, naming how many
// go; No keeps the rows and the work. The removal takes effect at once, so Cancel afterwards
// changes nothing, and the dialog opened again shows the same.
void tst_ConnectionDialog::removingQueuedWorkAsksFirst()
{
    QFETCH(QList<int>, queued);
    QFETCH(RemovalAnswer, answer);
    QFETCH(QString, question);
    restoredDialog();
    const QStringList names {QStringLiteral("North"), QStringLiteral("South")};
    QList<ulong> ids;
    for (int row = 0; row < queued.size(); ++row) {
        if (row > 0)
            list().addBtnClicked();
        ConnectionInfo& info = list().connectionItem(row)->info();
        info.setServerName(names.at(row));
        info.applySettings();
        list().connectionItem(row)->refresh();
        ids << info.id();
        m_engine->setPendingWork(info.id(), queued.at(row));
    }
    const bool removed = answer == RemovalAnswer::NoQuestion || answer == RemovalAnswer::Yes;

    QString asked;
    GuiTest::ModalDialogDriver driver;
    driver.onNextModal([&](QWidget*) {
        for (int row = 0; row < ids.size(); ++row) {
            const QRect rect = list().visualItemRect(list().topLevelItem(row));
            QTest::mouseClick(list().viewport(), Qt::LeftButton, row == 0 ? Qt::NoModifier : Qt::ControlModifier,
                              rect.center());
        }
        QCOMPARE(list().selectedItems().size(), ids.size());
        QTest::mouseClick(child<QPushButton>("removeButton"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>("cancelButton"), Qt::LeftButton);
    });
    if (answer != RemovalAnswer::NoQuestion) {
        driver.onNextModalOf("QMessageBox", [&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            asked = box->text();
            QCOMPARE(box->textFormat(), Qt::PlainText);
            if (answer == RemovalAnswer::Return)
                QTest::keyClick(box, Qt::Key_Return);
            else
                box->button(answer == RemovalAnswer::Yes ? QMessageBox::Yes : QMessageBox::No)->click();
        });
    }
    QCOMPARE(m_dialog->executeDialog(), int(QDialog::Rejected));
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(asked, question);

    for (int row = 0; row < ids.size(); ++row) {
        const bool gone = !m_engine->connection(ids.at(row));
        QCOMPARE(gone, removed);
        QCOMPARE(m_engine->calls().contains(QStringLiteral("removeConnection(%1)").arg(ids.at(row))), removed);
        QCOMPARE(m_engine->pendingWorkCount(ids.at(row)), removed ? 0 : queued.at(row));
    }
    // A removed row is not back when the dialog opens again; one kept is still there.
    const int rows = removed ? 0 : int(ids.size());
    int rowsOnOpen = -1;
    driver.onNextModal([&](QWidget* modal) {
        rowsOnOpen = list().topLevelItemCount();
        static_cast<QDialog*>(modal)->reject();
    });
    m_dialog->executeDialog();
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(rowsOnOpen, rows);
}

QTEST_MAIN(tst_ConnectionDialog)
#include "tst_ConnectionDialog.moc"
