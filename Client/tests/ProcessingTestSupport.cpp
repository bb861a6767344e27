/*
 * Builds alert jobs in two shapes and keeps a running server that holds them, so a dialog can be
 * tested over a real connection. One half fills the job as the server stores it, and the other
 * translates that into the record a client works with. ConnectedServer takes the fixtures at
 * construction, connects in start, and reads the server's current fixture each time a record is
 * asked for, so a lock set in between shows in the next record. Call start first: until then the
 * connection id in those records is 0.
 */
#include "ProcessingTestSupport.h"

#include "ClientLib/Sources/ServerProxy.h"
#include "tests/TorvexTestServer/FixtureBuilder.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QTest>
#include <QWidget>

namespace ProcessingTest {

namespace {

// The server is built with this account and the connection logs in with it, so both sides must
// keep using the same pair.
const QString kUser = QStringLiteral("operator");
const QString kPassword = QStringLiteral("secret");
constexpr int kConnectWaitMs = 30000;

} // namespace

QString customerMetadata(const QString& value)
{
    return TorvexTestServer::metadataFieldSetXml({{QStringLiteral("Customer"), QStringLiteral("Customer"), value, true}});
}

TorvexTestServer::JobFixture alertJob(const QString& prefix, const QStringList& connectionNames,
    bool multipleOutputs, const QString& metadataXml)
{
    TorvexTestServer::JobFixture job;
    job.prefix = prefix;
    job.type = JobStatusAlert;
    job.alert = true;
    job.flowId = QStringLiteral("1");
    job.flowName = QStringLiteral("Flow 1");
    job.pointId = QStringLiteral("CP1");
    job.pointName = QStringLiteral("Check point 1");
    job.checkPointName = job.pointName;
    job.name = prefix.toLower() + QStringLiteral(".pdf");
    job.fileType = QStringLiteral("pdf");
    job.fileSize = 4096;
    job.userName = kUser;
    job.state = QStringLiteral("Waiting");
    // A fixed UTC time, so jobRecord gives the same text on every machine: "04.03.2026 05:06".
    job.onAlertSince = QDateTime(QDate(2026, 3, 4), QTime(5, 6), Qt::UTC);
    job.isAllowMultipleOutputs = multipleOutputs;
    job.isAllowReplacingJob = true;
    job.metadataXml = metadataXml;
    // Ids count from 1 while the list counts from 0: prefix "AB" with two names gives "AB-1" and
    // "AB-2".
    for (int i = 0; i < connectionNames.size(); ++i)
        job.pushConnections << TorvexTestServer::PushConnectionFixture{QStringLiteral("%1-%2").arg(prefix).arg(i + 1),
                                                                       connectionNames.at(i)};
    return job;
}

JobInfo09 jobRecord(const TorvexTestServer::JobFixture& job, ulong connectionId, const QString& serverName)
{
    JobInfo09 record;
    record.serverName = serverName;
    // Connection 3 and prefix "AB" give "3_AB", which keeps equal prefixes on two connections
    // apart.
    record.id = QStringLiteral("%1_%2").arg(connectionId).arg(job.prefix);
    record.prefix = job.prefix;
    record.status = job.type;
    record.connectionId = uint(connectionId);
    record.flowId = job.flowId;
    record.flowName = job.flowName;
    record.pointId = job.pointId;
    record.pointName = job.pointName;
    record.checkpointName = job.checkPointName;
    record.name = job.name;
    record.userName = job.userName;
    record.state = job.state;
    record.fileInfo.fileType = job.fileType;
    record.fileInfo.setSize(job.fileSize);
    record.heavyInfo.pages = job.pages;
    record.heavyInfo.width = job.dimensionHor;
    record.heavyInfo.height = job.dimensionVer;
    record.onAlertSince = job.onAlertSince.toString(QStringLiteral("dd.MM.yyyy hh:mm"));
    record.clientLock = job.lockOwner;
    record.metadataXml = job.metadataXml;
    record.isAllowMultipleOutputs = job.isAllowMultipleOutputs;
    record.isAllowReplacingJob = job.isAllowReplacingJob;
    for (const TorvexTestServer::PushConnectionFixture& connection : job.pushConnections)
        record.pushConnections << PushConnection{connection.id, connection.name};
    return record;
}

ConnectedServer::ConnectedServer(const QString& serverName, const QList<TorvexTestServer::JobFixture>& jobs)
{
    TorvexTestServer::FixtureBuilder builder;
    builder.user(kUser, kPassword).serverName(serverName);
    for (const TorvexTestServer::JobFixture& job : jobs)
        builder.job(job);
    m_server = std::make_unique<TorvexTestServer::TestServer>(builder.build());
}

// Zero means that no connection was added. The body runs before the members are destroyed, so the
// engine drops the connection while the server object still exists.
ConnectedServer::~ConnectedServer()
{
    if (m_connectionId != 0)
        ClientLib09::ServerProxy::instance()->removeConnection(m_connectionId);
}

bool ConnectedServer::start(QString* error)
{
    if (!m_server->start(error))
        return false;
    ClientLib09::ServerProxy* engine = ClientLib09::ServerProxy::instance();
    // The id is kept before the connection is up, so the destructor also removes one that timed
    // out.
    m_connectionId = engine->addConnection(kUser, kPassword, QStringLiteral("127.0.0.1"), m_server->port(), false, true).id();
    QDeadlineTimer deadline(kConnectWaitMs);
    // qWait keeps the event loop running between the checks.
    while (!engine->isConnected(m_connectionId) && !deadline.hasExpired())
        QTest::qWait(20);
    // The engine is asked again instead of the deadline, so a connection made during the last wait
    // still counts.
    if (!engine->isConnected(m_connectionId)) {
        if (error)
            *error = QStringLiteral("no connection to %1").arg(m_server->url());
        return false;
    }
    return true;
}

JobInfo09 ConnectedServer::job(const QString& prefix) const
{
    // findJob points into this local fixture, which therefore has to live until the record is
    // made. An unknown prefix gives a default record.
    const TorvexTestServer::Fixture fixture = m_server->fixture();
    const TorvexTestServer::JobFixture* job = fixture.findJob(prefix);
    return job ? jobRecord(*job, m_connectionId, fixture.status.serverName) : JobInfo09();
}

void ConnectedServer::setLockOwner(const QString& prefix, const QString& owner)
{
    m_server->updateFixture([&](TorvexTestServer::Fixture& fixture) {
        // An unknown prefix leaves the fixture as it was.
        if (TorvexTestServer::JobFixture* job = fixture.findJob(prefix))
            job->lockOwner = owner;
    });
}

} // namespace ProcessingTest
