// A route chosen in the tray's menu, through the real processing dialog and engine to the test
// server: the job is routed once, however often the menu was rebuilt before, and leaves the menu;
// a route the server refuses says so.
#include "ClientCoreFixture.h"
#include "JobsPaneTestSupport.h"
#include "ProcessingTestSupport.h"
#include "TrayTestSupport.h"

#include "Client/JobsPane/JobItem.h"
#include "Client/JobsPane/JobModel.h"
#include "Client/JobsPane/JobsPane.h"
#include "Client/Processing/ProcessingDialog.h"
#include "Client/Shell/ClientCore.h"
#include "Client/Shell/Messanger.h"
#include "Client/Tray/ActionSubmenu.h"
#include "Client/Tray/SystemTray.h"
#include "ClientLib/tests/ConnectionTestSupport.h"
#include "tests/GuiTestSupport/ModalDialogDriver.h"
#include "tests/TorvexTestServer/DemoMode.h"

#include <QAction>
#include <QDateTime>
#include <QMenu>
#include <QMessageBox>
#include <QTest>

namespace {

constexpr int kWaitMs = 60000;

} // namespace

class tst_TrayRouting : public QObject
{
    Q_OBJECT

private:
    TrayTest::TrayFakes m_fakes;
    std::unique_ptr<ClientCoreTest::Fixture> m_fixture;

private slots:
    void initTestCase()
    {
        useFastTimings();
        m_fixture = std::make_unique<ClientCoreTest::Fixture>();
        ClientCoreTest::clearSettings();
        m_fixture->startOverRealEngine();
    }
    void cleanupTestCase() { m_fixture.reset(); }

    void chosenRouteIsPushedOnce();
    void aRouteTheServerRefusesSaysSo();
};

void tst_TrayRouting::chosenRouteIsPushedOnce()
{
    ProcessingTest::ConnectedServer server(QStringLiteral("Routing"),
        {ProcessingTest::alertJob(QStringLiteral("J1"), {QStringLiteral("Approved"), QStringLiteral("Rejected")}, false)});
    QString error;
    QVERIFY2(server.start(&error), qPrintable(error));

    Client09::SystemTray* tray = Client09::SystemTray::instance();
    for (int rebuild = 0; rebuild < 3; ++rebuild) {
        QList<JobInfo09> jobs {server.job(QStringLiteral("J1"))};
        emit Client09::Messanger::instance()->alertJobsList(&jobs);
        emit m_fakes.backend()->activated(QSystemTrayIcon::Context);
    }
    QMenu* routes = tray->alertSubmenu(0)->routesMenu();
    QCOMPARE(routes->actions().size(), 2);
    QAction* rejected = routes->actions().at(1);
    QCOMPARE(rejected->text(), QStringLiteral("Rejected"));
    rejected->trigger();

    QTRY_COMPARE_WITH_TIMEOUT(server.server().journal().pushes().size(), 1, kWaitMs);
    // Nothing more follows.
    QTest::qWait(500);
    QCOMPARE(server.server().journal().pushes().size(), 1);
    const TorvexTestServer::PushRecord push = server.server().journal().pushes().first();
    QCOMPARE(push.jobId, QStringLiteral("J1"));
    QCOMPARE(push.checkPointId, QStringLiteral("CP1"));
    QCOMPARE(push.connectionIds, QStringList {QStringLiteral("J1-2")});
}

// As the demo server does: a job routed from the tray leaves the menu as soon as its server said
// nobody else holds its lock; once the server has moved it on, a route from a copy that still shows
// it waiting (a card or menu not refreshed yet) is refused, and the user is told.
void tst_TrayRouting::aRouteTheServerRefusesSaysSo()
{
    ProcessingTest::ConnectedServer server(QStringLiteral("Demo"),
        {ProcessingTest::alertJob(QStringLiteral("J9"), {QStringLiteral("Approved"), QStringLiteral("Rejected")}, false)});
    QString error;
    QVERIFY2(server.start(&error), qPrintable(error));
    TorvexTestServer::DemoSetup setup;
    setup.enabled = true;
    setup.routes = {{QStringLiteral("Approved"), QStringLiteral("Completed")},
                    {QStringLiteral("Rejected"), QStringLiteral("On hold")}};
    TorvexTestServer::DemoMode demo(server.server(), setup);

    // The job's submenu in the tray's menu; null while the menu does not list it.
    Client09::SystemTray* tray = Client09::SystemTray::instance();
    const auto listed = [tray]() -> Client09::ActionSubmenu* {
        for (int i = 0; i < Client09::SystemTray::kMaxAlertSubmenus; ++i) {
            Client09::ActionSubmenu* submenu = tray->alertSubmenu(i);
            if (submenu->title() == QLatin1String("j9.pdf") && tray->contextMenu()->actions().contains(submenu->menuAction()))
                return submenu;
        }
        return nullptr;
    };
    QTRY_VERIFY_WITH_TIMEOUT(listed(), kWaitMs);
    const JobInfo09 stale = server.job(QStringLiteral("J9"));
    listed()->routesMenu()->actions().at(1)->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!listed(), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(server.server().journal().pushes().size(), 1, kWaitMs);
    demo.advance(QDateTime::currentDateTime());

    GuiTest::ModalDialogDriver driver(kWaitMs);
    driver.onNextModal(JobsPaneTest::expectBox(QStringLiteral("TorvexClient"),
        QStringLiteral("Job(s) 'j9.pdf' was deleted or processed"), QMessageBox::Ok));
    m_fixture->core()->processingDialog()->pushJobHandler(stale, {QStringLiteral("J9-1")});
    QTRY_COMPARE_WITH_TIMEOUT(driver.actedCount(), 1, kWaitMs);
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(server.server().journal().pushes().size(), 2);
    // The client's picture was out of date: the server's comes, and the job stays out of the menu.
    QTRY_COMPARE_WITH_TIMEOUT(Client09::ClientCore::jobsPane()->jobModel()->findItem(stale.id)->job().status,
        int(JobStatusOnHold), kWaitMs);
    QVERIFY(!listed());
}

QTEST_MAIN(tst_TrayRouting)
#include "tst_TrayRouting.moc"
