// A route button of a job card, through the real engine to the Torvex test server: the card's
// text reaches the processing dialog's push, over the connection the button names, also when the
// connection's id holds ':'.
#include "Client/JobsPane/JobModel.h"
#include "Client/JobsPane/JobView.h"
#include "Client/Shell/Messanger.h"
#include "ClientCoreFixture.h"
#include "ClientLib/tests/ConnectionTestSupport.h"
#include "ProcessingTestSupport.h"

#include <QTest>

namespace {

// An upper limit rather than a fixed delay: the wait ends as soon as the journal holds the push,
// so only a failing run takes the full ten seconds.
constexpr int kPushWaitMs = 10000;

} // namespace

// Both data rows share one fixture over the real engine, while each row builds its own server,
// model and view.
class tst_JobCardRouting : public QObject
{
    Q_OBJECT

private:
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

    void routeButtonPushesOverItsConnection_data();
    void routeButtonPushesOverItsConnection();
};

// The second id contains the separator of the clicked text: "Push to:J1:route:B:2" has to yield
// job J1 and connection "route:B:2", not "route".
void tst_JobCardRouting::routeButtonPushesOverItsConnection_data()
{
    QTest::addColumn<QString>("connectionId");
    QTest::newRow("plain") << QStringLiteral("J1-2");
    QTest::newRow("with colons") << QStringLiteral("route:B:2");
}

void tst_JobCardRouting::routeButtonPushesOverItsConnection()
{
    QFETCH(QString, connectionId);
    TorvexTestServer::JobFixture fixture =
        ProcessingTest::alertJob(QStringLiteral("J1"), {QStringLiteral("Approved"), QStringLiteral("Rejected")}, false);
    // Set before the fixture is copied into the server's list; a later change would not reach the
    // server.
    fixture.pushConnections[1].id = connectionId;
    ProcessingTest::ConnectedServer server(QStringLiteral("Routing"), {fixture});
    QString error;
    QVERIFY2(server.start(&error), qPrintable(error));

    Client09::JobModel model;
    Client09::JobView view;
    view.setJobModel(&model);
    view.setProcessingDialog(m_fixture->core()->processingDialog());
    const JobInfo09 job = server.job(QStringLiteral("J1"));
    model.addJobs({job});
    // Emitting the signal stands in for the mouse click, so no card has to be painted first.
    emit Client09::Messanger::instance()->clicked(QStringLiteral("Push to:%1:%2").arg(job.id, connectionId));

    // The push arrives asynchronously. A timeout leaves the test here, so first() below is not
    // called on an empty list.
    QTRY_COMPARE_WITH_TIMEOUT(server.server().journal().pushes().size(), 1, kPushWaitMs);
    const TorvexTestServer::PushRecord push = server.server().journal().pushes().first();
    QCOMPARE(push.jobId, QStringLiteral("J1"));
    QCOMPARE(push.connectionIds, QStringList {connectionId});
}

QTEST_MAIN(tst_JobCardRouting)
#include "tst_JobCardRouting.moc"
