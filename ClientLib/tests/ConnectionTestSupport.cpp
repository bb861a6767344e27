#include "ConnectionTestSupport.h"

#include "ClientLib/Sources/ConnectionTimings.h"
#include "ClientLib/Sources/HostAddressCache.h"
#include "ClientLib/Sources/ResultEvents.h"
#include "ClientLib/Sources/TlsClientFiles.h"
#include "ClientLib/Sources/TransferProgressor.h"
#include "ClientLib/Sources/TransferedFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QTextStream>

namespace {

constexpr int kKilledRunWaitMs = 30000;
// What the killed run prints once bytes of its upload are on their way.
const QByteArray kSendingLine = "SENDING";

} // namespace

bool PaneStandIn::event(QEvent* event)
{
    using namespace ClientLib09;
    switch (int(event->type())) {
    case AvailablePrefixListArrivedEventType: {
        const auto* prefixes = static_cast<AvailablePrefixListArrivedEvent*>(event);
        ++prefixLists;
        ServerProxy::instance()->requestUserJobs(
            prefixes->serverId(), prefixes->availablePrefixes(), prefixes->alertPrefixes());
        return true;
    }
    case UserJobsArrivedEventType: {
        const auto* arrived = static_cast<UserJobsArrivedEvent*>(event);
        for (const JobInfo09& job : arrived->jobs())
            jobs[arrived->serverId()].insert(job.id, job);
        return true;
    }
    case SubmitPointsArrivedEventType:
        for (const SubmitPointRecord& point : static_cast<SubmitPointsArrivedEvent*>(event)->submitPoints())
            submitPoints[ulong(point.serverId)] = point;
        return true;
    default:
        return QObject::event(event);
    }
}

void PaneStandIn::clear()
{
    prefixLists = 0;
    jobs.clear();
    submitPoints.clear();
}

void addTestUsers(TorvexTestServer::TestServer& server)
{
    server.addUser(QStringLiteral("operator"), QStringLiteral("secret"));
    server.addUser(QStringLiteral("manager"), QStringLiteral("secret"), TorvexTestServer::Role::JobManager);
}

bool installTlsClientFiles(const TorvexTestServer::TlsFiles& files, ClientKey clientKey)
{
    const QDir folder(
        QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/ssl_client"));
    if (!folder.mkpath(QStringLiteral(".")))
        return false;
    QFile::remove(folder.filePath(QStringLiteral("cacert.pem")));
    QFile::remove(folder.filePath(QStringLiteral("client.pem")));
    return QFile::copy(files.caCertificate, folder.filePath(QStringLiteral("cacert.pem")))
        && (clientKey == ClientKey::None
            || QFile::copy(files.clientKeyAndCert, folder.filePath(QStringLiteral("client.pem"))));
}

ClientLib09::RealServerProxy& realEngine()
{
    return *qobject_cast<ClientLib09::RealServerProxy*>(ClientLib09::ServerProxy::instance());
}

void useHostLookup(std::function<QList<QHostAddress>(const QString& host)> lookup)
{
    ClientLib09::HostAddressCache::setLookup(std::move(lookup));
}

void forgetHostAddresses(const QString& host)
{
    ClientLib09::HostAddressCache::instance().forget(host);
}

void useFastTimings(int shutdownWaitMs)
{
    ClientLib09::ConnectionTimings timings;
    timings.checkIntervalMs = 100;
    timings.refreshSoonMs = 50;
    timings.shutdownWaitMs = shutdownWaitMs;
    timings.requestPollIntervalMs = 20;
    ClientLib09::ConnectionTimings::setCurrent(timings);
}

void useHungServerTimings(int checkMs, int notRespondingSeconds, int probeIntervalMs)
{
    useFastTimings();
    ClientLib09::ConnectionTimings timings = ClientLib09::ConnectionTimings::current();
    timings.checkIntervalMs = checkMs;
    timings.notRespondingSeconds = notRespondingSeconds;
    timings.probeIntervalMs = probeIntervalMs;
    ClientLib09::ConnectionTimings::setCurrent(timings);
}

UnansweredConnects::UnansweredConnects(quint16 port)
{
    // Far more than any test server's backlog.
    constexpr int kMostConnects = 1000;
    // Far longer than a loopback connect takes, however loaded the machine.
    constexpr int kAnsweredWithinMs = 500;
    while (!m_full && m_sockets.size() < kMostConnects) {
        auto* socket = new QTcpSocket;
        m_sockets << socket;
        socket->connectToHost(QHostAddress(QHostAddress::LocalHost), port);
        m_full = !socket->waitForConnected(kAnsweredWithinMs);
    }
}

UnansweredConnects::~UnansweredConnects()
{
    qDeleteAll(m_sockets);
}

ChunkHoldingRelay::ChunkHoldingRelay(quint16 targetPort, int holdMs)
    : m_targetPort(targetPort), m_holdMs(holdMs)
{
    start();
    m_listening.acquire();
}

ChunkHoldingRelay::~ChunkHoldingRelay()
{
    quit();
    wait();
}

void ChunkHoldingRelay::run()
{
    QTcpServer listener;
    listener.listen(QHostAddress::LocalHost, 0);
    m_port = listener.serverPort();
    m_listening.release();
    // Each chunk goes on holdMs after it came; the ends close once what they sent went on.
    const auto carry = [this](QTcpSocket* from, QTcpSocket* to) {
        QObject::connect(from, &QTcpSocket::readyRead, to, [this, from, to] {
            const QByteArray chunk = from->readAll();
            QTimer::singleShot(m_holdMs, to, [to, chunk] { to->write(chunk); });
        });
        QObject::connect(from, &QTcpSocket::disconnected, to,
            [this, to] { QTimer::singleShot(m_holdMs, to, [to] { to->disconnectFromHost(); }); });
    };
    QObject::connect(&listener, &QTcpServer::newConnection, &listener, [&] {
        while (QTcpSocket* client = listener.nextPendingConnection()) {
            auto* server = new QTcpSocket(client);
            server->connectToHost(QHostAddress::LocalHost, m_targetPort);
            carry(client, server);
            carry(server, client);
        }
    });
    exec();
}

void takeDown(TorvexTestServer::TestServer& server)
{
    // More calls than any test makes.
    const int everyCall = 1000000;
    server.faults().failNext(QStringLiteral("CheckConnect"), everyCall, TorvexTestServer::FaultKind::Drop);
    server.faults().failNext(QStringLiteral("GetStatus"), everyCall, TorvexTestServer::FaultKind::Drop);
}

QStringList storedSubmissionPaths()
{
    QStringList paths;
    QSettings settings;
    for (const QString& key : settings.allKeys()) {
        if (key.startsWith(QLatin1String("PersistActions/")) && key.endsWith(QLatin1String("/path")))
            paths << settings.value(key).toString();
    }
    return paths;
}

QByteArray incompressibleBytes(qint64 size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(57);
    generator.fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / qsizetype(sizeof(quint32)));
    return bytes;
}

int submitUntilKilled(int port, const QString& path, ClientLib09::SubmitPointRecord point, bool allSent)
{
    useFastTimings();
    ClientLib09::ResultEventRecorder receiver;
    ClientLib09::RealServerProxy* proxy = &realEngine();
    const ConnectionInfo connection = proxy->addConnection(
        QStringLiteral("operator"), QStringLiteral("secret"), QStringLiteral("127.0.0.1"), port, false, true);
    point.serverId = int(connection.id());
    // As the interface keeps them; the kill ends the run before anything is let go.
    TransferProgressor progressor;
    TransferedFile file(path, &progressor);
    proxy->submitFiles(point, {ClientLib09::ServerProxy::makeSubmitJobInfo(point, &file, &progressor)});
    // Every byte went out: its answer is awaited, or was lost already.
    const auto told = [&file, allSent] {
        return allSent ? file.status() == TransferedFile::ReadCompletely || file.status() == TransferedFile::Unconfirmed
                       : file.bytesRead() > 0;
    };
    if (!QTest::qWaitFor(told, kKilledRunWaitMs))
        return 2;
    QTextStream(stdout) << kSendingLine << Qt::endl;
    QTest::qWait(10 * kKilledRunWaitMs);
    return 3;
}

bool killedMidUpload(const QProcessEnvironment& environment)
{
    QProcess killed;
    killed.setProcessEnvironment(environment);
    killed.setReadChannel(QProcess::StandardOutput);
    killed.start(QCoreApplication::applicationFilePath(), {});
    const bool sending = QTest::qWaitFor(
        [&killed] {
            killed.waitForReadyRead(100);
            return killed.canReadLine() && killed.readLine().trimmed() == kSendingLine;
        },
        kKilledRunWaitMs);
    killed.kill();
    return killed.waitForFinished(kKilledRunWaitMs) && sending && killed.exitStatus() == QProcess::CrashExit;
}
