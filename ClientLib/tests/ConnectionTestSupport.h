#pragma once

#include "ClientLib/Sources/JobInfo09.h"
#include "ClientLib/Sources/RealServerProxy.h"
#include "ClientLib/Sources/SubmitPointRecord.h"
#include "ClientLib/TestSupport/ResultEventRecorder.h"

#include "tests/TorvexTestServer/TestServer.h"

#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QObject>
#include <QProcessEnvironment>
#include <QSemaphore>
#include <QThread>

#include <atomic>

#include <functional>

class QTcpSocket;

// What the panes of the client would do with the engine's results, as a ResultEventRecorder's target:
// ask for the user jobs of each prefix list, keep the jobs (by server, then job key) and each server's
// last submit point.
class PaneStandIn : public QObject
{
public:
    bool event(QEvent* event) override;
    void clear();

    int prefixLists = 0;
    QMap<ulong, QMap<QString, JobInfo09>> jobs;
    QMap<ulong, ClientLib09::SubmitPointRecord> submitPoints;
};

// A test server with the user "operator"/"secret" (and "manager"/"secret" as JobManager).
void addTestUsers(TorvexTestServer::TestServer& server);

// Writes the CA (and, when asked, the client key and certificate) of files into the user's
// configuration folder, where the engine looks for "ssl_client". The test server cannot verify
// client certificates, so connecting tests install none.
enum class ClientKey { None, Installed };
bool installTlsClientFiles(const TorvexTestServer::TlsFiles& files, ClientKey clientKey = ClientKey::None);

// The real engine, made when none is installed.
ClientLib09::RealServerProxy& realEngine();

// Intervals short enough for tests.
void useFastTimings(int shutdownWaitMs = 10000);
// The fast intervals, with a server that stops answering found out within a test's patience: the
// checks every checkMs, the server's probe sent every probeIntervalMs while a call waits, and a
// probe left unanswered notRespondingSeconds making it not responding.
void useHungServerTimings(int checkMs, int notRespondingSeconds, int probeIntervalMs);

// The engine looks host names up with this from now on (null: with the system's look-up), for tests
// that make a name of their own slow, or resolve it.
void useHostLookup(std::function<QList<QHostAddress>(const QString& host)> lookup);
// The engine looks the name up again at its next connect, as after a connect that no address took.
void forgetHostAddresses(const QString& host);

// The server answers nothing: every probe and status call is dropped.
void takeDown(TorvexTestServer::TestServer& server);

// As a paused machine, or a network that drops packets: no connect to the port is answered at all.
// Made for a paused test server (TestServer::pause), whose backlog it fills with connections of its
// own, beyond which the system drops connects (as Linux does; full() tells whether it came about).
// They go with it.
class UnansweredConnects
{
public:
    explicit UnansweredConnects(quint16 port);
    ~UnansweredConnects();
    bool full() const { return m_full; }

private:
    QList<QTcpSocket*> m_sockets;
    bool m_full = false;
};

// A relay on 127.0.0.1 to a port there that holds each chunk it reads for holdMs before it passes it
// on, both ways: a far server's flights (a TLS handshake's included), as a test makes them. Its own
// thread, so it carries while the test's thread waits in a call.
class ChunkHoldingRelay : public QThread
{
public:
    ChunkHoldingRelay(quint16 targetPort, int holdMs);
    ~ChunkHoldingRelay() override;
    quint16 port() const { return m_port; }

protected:
    void run() override;

private:
    const quint16 m_targetPort;
    const int m_holdMs;
    std::atomic<quint16> m_port {0};
    QSemaphore m_listening;
};

// An upload of kSlowUploadSize incompressible bytes to a server that waits kSlowUploadReadMs between
// the pieces it reads (FaultPlan::setSlowRead) stays on the wire long enough for a test to act.
constexpr int kSlowUploadReadMs = 250;
constexpr qint64 kSlowUploadSize = 8 * 1024 * 1024;
// Bytes that no compression shrinks.
QByteArray incompressibleBytes(qint64 size);

// The paths of the submission files the settings keep for the next start.
QStringList storedSubmissionPaths();

// A client killed while it uploads, for the tests of what a later start finds. The killed client
// is another run of the test program, whose main calls submitUntilKilled when the environment it
// was started with says so: it registers the connection of "operator" ("secret") to the test
// server on 127.0.0.1 at the port, submits the path to the point (its server id filled in) with
// the engine alone, tells once the upload's bytes are on their way (once all of them went out, with
// allSent) and waits to be killed; its exit code when that does not come about. Settings names are
// the caller's.
int submitUntilKilled(int port, const QString& path, ClientLib09::SubmitPointRecord point, bool allSent = false);
// Starts the test program again with the environment, and kills it once its upload is on its way:
// true when it ended killed so.
bool killedMidUpload(const QProcessEnvironment& environment);
