// The connections dialog as X draws it under the client's style sheet, with a connected, a
// disabled and an incomplete connection, and after a search that found nothing, also in the demo's
// French while it searches and once it is over, and the question before a removal that discards
// queued work, for people to look at.
#include "ConnectionsBench.h"

#include "Client/Connections/ConnectionDialog.h"
#include "Client/Connections/ConnectionItem.h"
#include "ClientLib/TestSupport/FakeServerProxy.h"
#include "GuiLib/StyleSheets/StyleSheetLoader.h"
#include "tests/GuiTestSupport/GuiTestFont.h"
#include "tests/GuiTestSupport/ModalDialogDriver.h"
#include "tests/GuiTestSupport/Screenshots.h"
#include "tests/GuiTestSupport/TranslatedTexts.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTest>

using Client09::ConnectionDialog;

namespace {

// The bench with the fake engine over empty settings; the engine goes with the bench, also when a
// check fails.
class FakeEngineBench : public ConnectionsTest::Bench
{
public:
    FakeEngineBench()
        : m_engine(new ClientLib09::FakeServerProxy)
    {
        QSettings().clear();
        ClientLib09::ServerProxy::install(m_engine);
    }
    ~FakeEngineBench() { ClientLib09::ServerProxy::destroyInstance(); }

    ClientLib09::FakeServerProxy& engine() { return *m_engine; }

private:
    ClientLib09::FakeServerProxy* m_engine;
};

// Discovery asks port 1 of 127.0.0.1, where nothing answers.
Client09::DiscoveryEndpoints noDiscovery()
{
    return Client09::DiscoveryEndpoints{1, 0, QHostAddress(QHostAddress::LocalHost)};
}

} // namespace

class tst_ConnectionDialogScreenshots : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        GuiTest::useFixedFont();
        GuiLib::loadApplicationStyleSheet(qApp);
    }

    void dialogWithThreeStates();
    void longNamesShowWhole_data();
    void longNamesShowWhole();
    void refusedPassword();
    void refusedPort();
    void searchWithoutAnswer();
    void searchInFrench();
    void removalQuestion();
};

void tst_ConnectionDialogScreenshots::dialogWithThreeStates()
{
    FakeEngineBench bench;
    {
        ConnectionDialog dialog(nullptr, noDiscovery());
        Client09::ConnectionView& list = *dialog.connectionView();
        QVERIFY(ConnectionsTest::waitForRestore(list));

        ClientLib09::FakeConnection& connected = *bench.engine().connection(list.connectionItem(0)->info().id());
        connected.setServerName(QStringLiteral("Torvex Demo Server"));
        connected.applySettings();
        connected.setConnected(true);
        connected.setStatusText(QStringLiteral("Connected"));
        connected.setRole(ConnectionInfo::AdministratorRole);

        list.findServerHandler(QStringLiteral("192.168.1.20"), 51009, true);
        ConnectionInfo& disabled = list.connectionItem(1)->info();
        disabled.setServerName(QStringLiteral("Print Room"));
        disabled.applySettings();
        disabled.setEnabled(false);

        list.addBtnClicked();
        list.setCurrentItem(list.topLevelItem(0));

        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // One status step refreshes the rows.
        QTest::qWait(1200);
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("statusText"))->text(), QStringLiteral("Connected"));
        GUITEST_SCREENSHOT(&dialog, "connections-dialog");
    }
}

void tst_ConnectionDialogScreenshots::longNamesShowWhole_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("opened") << 0;
    QTest::newRow("widened") << 900;
}

// A server name longer than the list's least width shows whole while the editor has room.
void tst_ConnectionDialogScreenshots::longNamesShowWhole()
{
    QFETCH(int, width);
    FakeEngineBench bench;
    {
        ConnectionDialog dialog(nullptr, noDiscovery());
        Client09::ConnectionView& list = *dialog.connectionView();
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Widened as far as the screen lets a user drag its edge.
        if (width > 0)
            dialog.setGeometry(30, dialog.y(), width, dialog.height());
        QVERIFY(ConnectionsTest::waitForRestore(list));
        ConnectionInfo& info = list.connectionItem(0)->info();
        info.setServerName(QStringLiteral("prepress-server-building-2"));
        info.applySettings();
        list.setCurrentItem(list.topLevelItem(0));
        QTest::qWait(1200);
        GUITEST_SCREENSHOT(&dialog, QStringLiteral("connections-dialog-long-name-%1").arg(width > 0 ? "widened" : "opened"));
    }
}

// A connection to the test server, through the real engine, whose password the server refuses.
void tst_ConnectionDialogScreenshots::refusedPassword()
{
    ConnectionsTest::ServerBench bench(QStringLiteral("operator"), QStringLiteral("secret"));
    QVERIFY2(bench.started(), qPrintable(bench.error()));
    QSettings().clear();
    {
        ConnectionDialog dialog(nullptr, noDiscovery());
        Client09::ConnectionView& list = *dialog.connectionView();
        QVERIFY(ConnectionsTest::waitForRestore(list));
        ConnectionInfo& info = list.connectionItem(0)->info();
        info.setHost(QStringLiteral("127.0.0.1"));
        info.setPort(bench.server().port());
        info.setUserName(QStringLiteral("operator"));
        info.setPassword(QStringLiteral("wrong"));
        ClientLib09::ServerProxy::instance()->checkConnection(info.id());
        list.setCurrentItem(list.topLevelItem(0));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* status = dialog.findChild<QLabel*>(QStringLiteral("statusText"));
        QTRY_COMPARE_WITH_TIMEOUT(status->text(), QStringLiteral("Incorrect user information"), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(list.connectionItem(0)->text(0), QStringLiteral("Torvex Test Server"), 30000);
        QVERIFY(!info.isConnected());
        GUITEST_SCREENSHOT(&dialog, "connections-dialog-refused-password");
    }
}

// A port out of range typed: red, OK off with the reason beside it.
void tst_ConnectionDialogScreenshots::refusedPort()
{
    FakeEngineBench bench;
    {
        ConnectionDialog dialog(nullptr, noDiscovery());
        Client09::ConnectionView& list = *dialog.connectionView();
        QVERIFY(ConnectionsTest::waitForRestore(list));
        list.setCurrentItem(list.topLevelItem(0));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QApplication::setActiveWindow(&dialog);
        auto* port = dialog.findChild<QLineEdit*>(QStringLiteral("portEdit"));
        port->setFocus(Qt::MouseFocusReason);
        port->selectAll();
        QTest::keyClicks(port, QStringLiteral("65536"));
        QVERIFY(!dialog.findChild<QPushButton*>(QStringLiteral("okButton"))->isEnabled());
        GUITEST_SCREENSHOT(&dialog, "connections-dialog-refused-port");
    }
}

// The note under "Discover" once no server answered.
void tst_ConnectionDialogScreenshots::searchWithoutAnswer()
{
    FakeEngineBench bench;
    ConnectionDialog dialog(nullptr, noDiscovery());
    QVERIFY(ConnectionsTest::waitForRestore(*dialog.connectionView()));
    dialog.serverFinder()->setReplyWindow(100);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.startDiscovering();
    auto* note = dialog.findChild<QLabel*>(QStringLiteral("discoveryNote"));
    QTRY_COMPARE_WITH_TIMEOUT(note->text(), QStringLiteral("No server answered on the network."), 5000);
    GUITEST_SCREENSHOT(&dialog, "connections-search-without-answer");
}

// In French: "Discover" is off while the note says the search is on, and on again with its outcome.
void tst_ConnectionDialogScreenshots::searchInFrench()
{
    const GuiTest::PackLanguage french(QStringLiteral(TORVEX_TRANSLATION_SOURCES), QStringLiteral("frFR"));
    QVERIFY(french.isInstalled());
    FakeEngineBench bench;
    ConnectionDialog dialog(nullptr, noDiscovery());
    QVERIFY(ConnectionsTest::waitForRestore(*dialog.connectionView()));
    dialog.serverFinder()->setReplyWindow(300);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* discover = dialog.findChild<QPushButton*>(QStringLiteral("discoverButton"));
    QCOMPARE(discover->text(), QStringLiteral("Rechercher"));
    QTest::mouseClick(discover, Qt::LeftButton);
    auto* note = dialog.findChild<QLabel*>(QStringLiteral("discoveryNote"));
    QCOMPARE(note->text(), QStringLiteral("Recherche de serveurs sur le réseau..."));
    QVERIFY(!discover->isEnabled());
    GUITEST_SCREENSHOT(&dialog, "connections-searching-french");
    QTRY_VERIFY_WITH_TIMEOUT(discover->isEnabled(), 5000);
    QCOMPARE(note->text(), QStringLiteral("Aucun serveur n'a répondu sur le réseau."));
    GUITEST_SCREENSHOT(&dialog, "connections-search-without-answer-french");
}

// The question "-" asks when the server of the connection still has work queued.
void tst_ConnectionDialogScreenshots::removalQuestion()
{
    FakeEngineBench bench;
    ConnectionDialog dialog(nullptr, noDiscovery());
    Client09::ConnectionView& list = *dialog.connectionView();
    QVERIFY(ConnectionsTest::waitForRestore(list));
    ConnectionInfo& info = list.connectionItem(0)->info();
    info.setServerName(QStringLiteral("Torvex Demo Server"));
    info.applySettings();
    list.connectionItem(0)->refresh();
    bench.engine().setPendingWork(info.id(), 2);
    list.setCurrentItem(list.topLevelItem(0));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    GuiTest::ModalDialogDriver driver;
    driver.onNextModalOf("QMessageBox", [&](QWidget* modal) {
        QVERIFY(QTest::qWaitForWindowExposed(modal));
        GUITEST_SCREENSHOT(modal, "connections-removal-question");
        static_cast<QMessageBox*>(modal)->button(QMessageBox::No)->click();
    });
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("removeButton")), Qt::LeftButton);
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(list.topLevelItemCount(), 1);
}

QTEST_MAIN(tst_ConnectionDialogScreenshots)
#include "tst_ConnectionDialogScreenshots.moc"
