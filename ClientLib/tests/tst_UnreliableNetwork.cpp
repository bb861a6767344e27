// The real engine and the test server across a network of the test's own (PacketWire): a server far
// away, a link that loses SYNs, and one connection that dies without a reset while the server and its
// other connections stay up. Runs in a network namespace of its own; skipped where the system gives
// none (the test says why).
#include "ConnectionTestSupport.h"
#include "PacketWire.h"

#include "ClientLib/TestSupport/EngineAnswers.h"

#include "ClientLib/Sources/ConnectionTimings.h"
#include "ClientLib/Sources/ServerProxy.h"
#include "ClientLib/Sources/SubmitPointRecord.h"
#include "ClientLib/Sources/TransferProgressor.h"
#include "ClientLib/Sources/TransferedFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using ClientLib09::ServerProxy;
using TorvexTestServer::TestServer;

namespace {

// Why the test has no network of its own; empty when it has one.
QString s_noNetwork;

constexpr int kWaitMs = 60000;
const QString kQuery = QStringLiteral("select count(id) from logmessages");

ConnectionInfo connectAcross(const TestServer& server)
{
    return ServerProxy::instance()->addConnection(
        QStringLiteral("operator"), QStringLiteral("secret"), PacketWire::farAddress(), server.port(), false, true);
}

// The product's bounds, checked often so that a test sees a change soon.
void useProductBounds()
{
    useFastTimings();
    ClientLib09::ConnectionTimings timings = ClientLib09::ConnectionTimings::current();
    const ClientLib09::ConnectionTimings defaults;
    timings.connectTimeoutSeconds = defaults.connectTimeoutSeconds;
    timings.notRespondingSeconds = defaults.notRespondingSeconds;
    timings.probeIntervalMs = defaults.probeIntervalMs;
    timings.checkIntervalMs = 500;
    ClientLib09::ConnectionTimings::setCurrent(timings);
}

} // namespace

class tst_UnreliableNetwork : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        if (!s_noNetwork.isEmpty())
            QSKIP(qPrintable(QStringLiteral("Needs a network of its own: ") + s_noNetwork));
        ServerProxy::destroyInstance();
        QString why;
        m_wire = std::make_unique<PacketWire>();
        QVERIFY2(m_wire->start(&why), qPrintable(why));
    }
    void cleanup()
    {
        ServerProxy::destroyInstance();
        m_wire.reset();
    }

    void aFarServerConnects();
    void lostSynsNeverMakeALiveServerNotResponding();
    void aCallOnADeadConnectionEnds_data();
    void aCallOnADeadConnectionEnds();

private:
    std::unique_ptr<PacketWire> m_wire;
    ClientLib09::ResultEventRecorder m_receiver;
};

// 600 ms each way: every connect's answer comes 1.2 s after it went out, above the connect bound.
void tst_UnreliableNetwork::aFarServerConnects()
{
    useProductBounds();
    m_wire->setDelayMs(600);
    TestServer server;
    addTestUsers(server);
    QVERIFY(server.start());
    const ConnectionInfo connection = connectAcross(server);
    QTRY_VERIFY_WITH_TIMEOUT(connection.isConnected(), kWaitMs);
    QCOMPARE(connection.statusText(), QStringLiteral("Connected"));
    const ClientLib09::LogQueryAnswer count
        = ClientLib09::waitForLogAnswer(connection.id(), ClientLib09::LogQueryKind::Count, kQuery, kWaitMs);
    QVERIFY(count.answered);
    QVERIFY(connection.isConnected());
}

// Every connection loses its first SYN, and its second: each connect takes 3 s, the probe's too.
void tst_UnreliableNetwork::lostSynsNeverMakeALiveServerNotResponding()
{
    useProductBounds();
    TestServer server;
    addTestUsers(server);
    QVERIFY(server.start());
    m_wire->dropFirstSyns(2);
    const ConnectionInfo connection = connectAcross(server);
    QStringList shown;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            shown << connection.statusText();
            return connection.isConnected();
        }(),
        kWaitMs);
    QCOMPARE(connection.statusText(), QStringLiteral("Connected"));
    QVERIFY2(!shown.contains(QStringLiteral("Server not responding")), qPrintable(shown.join(QLatin1Char(','))));
}

void tst_UnreliableNetwork::aCallOnADeadConnectionEnds_data()
{
    QTest::addColumn<QString>("operation");
    QTest::newRow("a log query waiting for its answer") << QStringLiteral("GetLogData09");
    QTest::newRow("an upload waiting for its answer") << QStringLiteral("SubmitFile08");
}

// The server holds the call (its worker is busy), and the call's own connection dies without a reset
// (a firewall that forgot it): the server answers its probe on new connections throughout.
void tst_UnreliableNetwork::aCallOnADeadConnectionEnds()
{
    QFETCH(QString, operation);
    // A dead connection is found within a keep-alive interval and the bound: 3 s here.
    useHungServerTimings(200, 2, 200);
    TestServer server;
    addTestUsers(server);
    QVERIFY(server.start());
    const ConnectionInfo connection = connectAcross(server);
    QTRY_VERIFY_WITH_TIMEOUT(connection.isConnected(), kWaitMs);
    server.faults().holdNext(operation, 1);

    QSignalSpy logAnswers(ServerProxy::instance(), &ServerProxy::logQueried);
    QTemporaryDir folder;
    TransferProgressor progressor;
    std::unique_ptr<TransferedFile> upload;
    if (operation == QLatin1String("GetLogData09")) {
        ServerProxy::instance()->queryLog(connection.id(), ClientLib09::LogQueryKind::Count, kQuery);
    } else {
        const QString path = folder.filePath(QStringLiteral("held.pdf"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(incompressibleBytes(300 * 1024)) > 0);
        file.close();
        ClientLib09::SubmitPointRecord point;
        point.serverId = int(connection.id());
        point.flowId = QStringLiteral("F1");
        point.pointId = QStringLiteral("P1");
        upload = std::make_unique<TransferedFile>(path, &progressor);
        ServerProxy::instance()->submitFiles(point, {ServerProxy::makeSubmitJobInfo(point, upload.get(), &progressor)});
    }
    QTRY_COMPARE_WITH_TIMEOUT(server.faults().heldCalls(), 1, kWaitMs);
    m_wire->cutConnection(server.faults().heldClientPorts().constLast());

    if (upload) {
        // Its call ended with every byte gone and no answer: the server, asked, has no job of it yet (its
        // worker still holds it), and it is not sent again on its own.
        QTRY_VERIFY_WITH_TIMEOUT(upload->awaitsChoice(), kWaitMs);
        QCOMPARE(server.journal().callCount(QStringLiteral("SubmitFile08")), 1);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(logAnswers.count(), 1, kWaitMs);
        QVERIFY(!logAnswers.first().first().value<ClientLib09::LogQueryAnswer>().answered);
    }
    // The server itself answered throughout.
    QTRY_VERIFY_WITH_TIMEOUT(connection.isConnected(), kWaitMs);
    QVERIFY(connection.statusText() != QStringLiteral("Server not responding"));
    server.faults().releaseHeld();
    if (upload) {
        // The job its worker makes once it goes on settles the upload: sent, and once.
        QTRY_COMPARE_WITH_TIMEOUT(upload->status(), TransferedFile::Sent, kWaitMs);
        QCOMPARE(server.journal().callCount(QStringLiteral("SubmitFile08")), 1);
        const QList<TorvexTestServer::JobFixture> jobs = server.fixture().jobs;
        QCOMPARE(std::count_if(jobs.cbegin(), jobs.cend(),
                     [](const TorvexTestServer::JobFixture& job) { return job.name == QLatin1String("held.pdf"); }),
            1);
    }
    ServerProxy::destroyInstance();
}

int main(int argc, char** argv)
{
    // Before any thread: every thread of the process is in its network.
    if (!PacketWire::enterOwnNetwork(&s_noNetwork) && s_noNetwork.isEmpty())
        s_noNetwork = QStringLiteral("unknown");
    QCoreApplication app(argc, argv);
    tst_UnreliableNetwork test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_UnreliableNetwork.moc"
