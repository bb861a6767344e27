// A route chosen in the tray's menu, through the real processing dialog and engine to the test
// server: the job is routed once, however often the menu was rebuilt before.
#include "ClientCoreFixture.h"
#include "ProcessingTestSupport.h"
#include "TrayTestSupport.h"

#include "Client/Shell/Messanger.h"
#include "Client/Tray/ActionSubmenu.h"
#include "Client/Tray/SystemTray.h"
#include "ClientLib/tests/ConnectionTestSupport.h"

#include <QAction>
#include <QMenu>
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

QTEST_MAIN(tst_TrayRouting)
#include "tst_TrayRouting.moc"
