#include "tests/TorvexTestServer/TestServer.h"

#include "tests/TorvexTestServer/ClientRequestHandler.h"
#include "tests/TorvexTestServer/ListenerSocket.h"
#include "tests/TorvexTestServer/ServerState.h"
#include "tests/TorvexTestServer/ServiceHandler.h"

#include "ServiceBinding/BrokenPipe.h"
#include "ServiceBinding/ContextSettings.h"

#include <QDir>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <list>
#include <mutex>
#include <thread>

namespace TorvexTestServer {

// Holds a paused server's connection threads before each send and receive.
struct PauseGate
{
    std::mutex mutex;
    std::condition_variable changed;
    bool paused = false;
    bool stopping = false;

    void set(bool pausedNow, bool stoppingNow)
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            paused = pausedNow;
            stopping = stoppingNow;
        }
        changed.notify_all();
    }
    bool isPaused()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return paused && !stopping;
    }
    void waitWhilePaused()
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [this] { return !paused || stopping; });
    }
};

namespace {

// Accepting wakes up this often to notice a stop (negative: microseconds).
constexpr int kAcceptPollMicroseconds = 100000;

// The gate of the server a connection's thread serves, and the toolkit's own send and receive.
thread_local PauseGate *t_gate = nullptr;
thread_local int (*t_send)(struct soap *, const char *, size_t) = nullptr;
thread_local size_t (*t_receive)(struct soap *, char *, size_t) = nullptr;

int sendUnlessPaused(struct soap *context, const char *bytes, size_t length)
{
    t_gate->waitWhilePaused();
    return t_send(context, bytes, length);
}

size_t receiveUnlessPaused(struct soap *context, char *bytes, size_t length)
{
    t_gate->waitWhilePaused();
    return t_receive(context, bytes, length);
}

} // namespace

struct TestServer::Private
{
    struct Connection
    {
        std::thread thread;
        struct soap *context = nullptr; // null once the thread has finished with it
        std::atomic<bool> done{false};
    };

    ServerState state;
    ClientRequestHandler requests{state};
    QTemporaryDir defaultSinkFolder;

    struct soap *master = nullptr;
    bool tls = false;
    QByteArray address = "127.0.0.1";
    int port = 0;
    std::atomic<bool> stopping{false};
    PauseGate gate;
    std::thread acceptThread;
    std::mutex connectionsMutex;
    std::list<Connection> connections;

    bool listen(QString *error, quint16 wantedPort = 0);
    void acceptLoop();
    void serve(Connection *connection);
    void reapFinished();
};

bool TestServer::Private::listen(QString *error, quint16 wantedPort)
{
    // A client that goes away mid-answer must not end the process; set here rather than at
    // construction so that it also holds over a test framework's own signal handlers.
    sarvolt::ignoreBrokenPipe();
    if (!soap_valid_socket(soap_bind(master, address.constData(), wantedPort, 64))) {
        if (error)
            *error = QStringLiteral("Cannot listen on %1:%2 (gSOAP error %3)")
                         .arg(QString::fromLatin1(address))
                         .arg(wantedPort)
                         .arg(master->error);
        return false;
    }
    port = boundPort(master->master);
    master->accept_timeout = -kAcceptPollMicroseconds;
    stopping = false;
    acceptThread = std::thread([this] { acceptLoop(); });
    return true;
}

void TestServer::Private::acceptLoop()
{
    while (!stopping) {
        if (gate.isPaused()) {
            std::this_thread::sleep_for(std::chrono::microseconds(kAcceptPollMicroseconds));
            continue;
        }
        if (!soap_valid_socket(soap_accept(master)))
            continue; // time-out: look at the stop flag again
        state.journal.addAcceptedConnection();
        struct soap *context = soap_copy(master);
        master->socket = SOAP_INVALID_SOCKET;
        if (!context)
            continue;
        std::lock_guard<std::mutex> lock(connectionsMutex);
        reapFinished();
        connections.emplace_back();
        Connection &connection = connections.back();
        connection.context = context;
        connection.thread = std::thread([this, &connection] { serve(&connection); });
    }
}

void TestServer::Private::serve(Connection *connection)
{
    struct soap *context = connection->context;
    sarvolt::applyContextSettings(context, sarvolt::ContextUse::Transfer);
    t_gate = &gate;
    t_send = context->fsend;
    t_receive = context->frecv;
    context->fsend = sendUnlessPaused;
    context->frecv = receiveUnlessPaused;
    // The TLS handshake reads and writes the socket past those hooks.
    if (tls)
        gate.waitWhilePaused();
    if (state.faults.resetsEveryConnection()) {
        // As a relay that resets connections: once the client's first bytes are in, it aborts.
        constexpr int kFirstBytesWaitSeconds = 2;
        char first[4096];
        context->recv_timeout = kFirstBytesWaitSeconds;
        t_receive(context, first, sizeof first);
        resetConnection(context->socket);
        context->socket = SOAP_INVALID_SOCKET;
    } else if (!tls || soap_ssl_accept(context) == SOAP_OK) {
        ServiceHandler handler(context, state, requests);
        handler.serve();
    }
    {
        std::lock_guard<std::mutex> lock(connectionsMutex);
        connection->context = nullptr;
    }
    soap_destroy(context);
    soap_end(context);
    soap_free(context);
    connection->done = true;
}

void TestServer::Private::reapFinished()
{
    for (auto it = connections.begin(); it != connections.end();) {
        if (it->done) {
            it->thread.join();
            it = connections.erase(it);
        } else {
            ++it;
        }
    }
}

TestServer::TestServer(const Fixture &fixture) : d(std::make_unique<Private>())
{
    d->state.fixture = fixture;
    d->state.sinkFolder = d->defaultSinkFolder.path();
}

TestServer::~TestServer()
{
    stop();
}

bool TestServer::start(QString *error)
{
    return startOn(QStringLiteral("127.0.0.1"), 0, error);
}

bool TestServer::startOn(const QString &address, quint16 port, QString *error)
{
    stop();
    d->master = soap_new();
    d->tls = false;
    d->address = address.toLatin1();
    const bool listening = d->listen(error, port);
    if (!listening)
        stop();
    return listening;
}

bool TestServer::startTls(const TlsFiles &files, QString *error)
{
    stop();
    soap_ssl_init();
    d->master = soap_new();
    d->tls = true;
    d->address = "127.0.0.1";
    const QByteArray keyFile = QFile::encodeName(files.serverKeyAndCert);
    if (soap_ssl_server_context(d->master, SOAP_SSL_DEFAULT, keyFile.constData(), nullptr, nullptr, nullptr,
                                nullptr, nullptr, "torvex-test-server")
        != SOAP_OK) {
        if (error)
            *error = QStringLiteral("Cannot set up TLS with %1").arg(files.serverKeyAndCert);
        return false;
    }
    return d->listen(error);
}

void TestServer::stop()
{
    if (!d->master)
        return;
    d->stopping = true;
    d->gate.set(false, true);
    d->state.faults.releaseHeld();
    d->state.submissions.stop();
    if (d->acceptThread.joinable())
        d->acceptThread.join();
    {
        std::lock_guard<std::mutex> lock(d->connectionsMutex);
        for (Private::Connection &connection : d->connections) {
            if (connection.context && soap_valid_socket(connection.context->socket))
                connection.context->fshutdownsocket(connection.context, connection.context->socket,
                                                     SOAP_SHUT_RDWR);
        }
    }
    for (Private::Connection &connection : d->connections)
        connection.thread.join();
    d->connections.clear();
    soap_destroy(d->master);
    soap_end(d->master);
    soap_free(d->master);
    d->master = nullptr;
    d->port = 0;
    d->gate.set(false, false);
}

void TestServer::pause()
{
    d->gate.set(true, false);
}

void TestServer::resume()
{
    d->gate.set(false, false);
}

bool TestServer::isRunning() const
{
    return d->master != nullptr;
}

quint16 TestServer::port() const
{
    return quint16(d->port);
}

QString TestServer::url() const
{
    return QStringLiteral("%1://%2:%3")
        .arg(d->tls ? QStringLiteral("https") : QStringLiteral("http"), QString::fromLatin1(d->address))
        .arg(d->port);
}

Fixture TestServer::fixture() const
{
    QMutexLocker lock(&d->state.fixtureMutex);
    return d->state.fixture;
}

void TestServer::setFixture(const Fixture &fixture)
{
    QMutexLocker lock(&d->state.fixtureMutex);
    d->state.fixture = fixture;
}

void TestServer::updateFixture(const std::function<void(Fixture &)> &change)
{
    QMutexLocker lock(&d->state.fixtureMutex);
    change(d->state.fixture);
}

void TestServer::addUser(const QString &name, const QString &password, Role role)
{
    updateFixture([&](Fixture &fixture) { fixture.users << UserAccount{name, password, role}; });
}

void TestServer::setReleaseVersion(int version)
{
    updateFixture([&](Fixture &fixture) { fixture.status.releaseVersion = version; });
}

void TestServer::setUploadSink(SinkMode mode, const QString &folder)
{
    QMutexLocker lock(&d->state.fixtureMutex);
    d->state.sinkMode = mode;
    d->state.sinkFolder = folder.isEmpty() ? d->defaultSinkFolder.path() : folder;
}

Journal &TestServer::journal()
{
    return d->state.journal;
}

FaultPlan &TestServer::faults()
{
    return d->state.faults;
}

SubmissionOutcomes &TestServer::submissions()
{
    return d->state.submissions;
}

} // namespace TorvexTestServer
