#include "ClientRunSupport.h"

#include "Client/Startup/RunClient.h"
#include "Client/Startup/SingleInstanceChannel.h"
#include "Client/Startup/SingleInstanceFrame.h"

#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QMutexLocker>
#include <QThread>
#include <QTimer>

#include <vector>

namespace ClientRunTest {

RunObserver::RunObserver()
{
    Client09::StartupObserver::install(this);
}

RunObserver::~RunObserver()
{
    Client09::StartupObserver::install(nullptr);
}

void RunObserver::applicationBuilt(Client09::Application& application)
{
    if (onApplicationBuilt)
        onApplicationBuilt(application);
}

void RunObserver::eventLoopStarting(Client09::ClientCore& core)
{
    if (onEventLoopStarting)
        onEventLoopStarting(core);
}

int runClient(const QStringList& arguments)
{
    std::vector<QByteArray> texts{QByteArrayLiteral("TorvexClient")};
    for (const QString& argument : arguments)
        texts.push_back(argument.toLocal8Bit());
    // These pointers lead into the buffers of texts, which must be complete by now and live
    // through the call. One argument gives an argc of 2 and three entries in argv, the last null.
    std::vector<char*> argv;
    for (QByteArray& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    return Client09::runClient(int(texts.size()), argv.data());
}

void quitSoon()
{
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
}

RunningClient::RunningClient(const QStringList& refused)
    : m_refused(refused)
{
    const Client09::SingleInstanceChannel channel(QStringLiteral("TorvexClient"));
    m_lock = std::make_unique<QLockFile>(channel.lockFilePath());
    // Zero keeps the lock from going stale by age, however long the test runs.
    m_lock->setStaleLockTime(0);
    m_lock->tryLock(0);
    const QString serverName = channel.serverName();
    // On Unix, a socket file left by a crashed process would make listen fail.
    QLocalServer::removeServer(serverName);
    m_thread.reset(QThread::create([this, serverName] { serve(serverName); }));
    m_thread->start();
}

RunningClient::~RunningClient()
{
    m_stop = true;
    // serve uses the members, so the thread has to end before they are destroyed.
    m_thread->wait();
}

QStringList RunningClient::received() const
{
    const QMutexLocker locker(&m_mutex);
    return m_received;
}

void RunningClient::serve(const QString& serverName)
{
    QLocalServer server;
    server.listen(serverName);
    while (!m_stop) {
        if (!server.waitForNewConnection(20))
            continue;
        std::unique_ptr<QLocalSocket> peer(server.nextPendingConnection());
        Client09::SingleInstanceFrame::Reader reader;
        while (reader.state() == Client09::SingleInstanceFrame::Reader::Incomplete && peer->waitForReadyRead(2000))
            reader.append(peer->readAll());
        // Each wait above covers one more chunk; after 2 seconds of silence or a closed connection
        // the frame stays incomplete and is dropped unrecorded.
        if (reader.state() != Client09::SingleInstanceFrame::Reader::Complete)
            continue;
        {
            const QMutexLocker locker(&m_mutex);
            m_received << reader.text();
        }
        if (m_refused.contains(reader.text())) {
            // The message is already recorded; the peer just loses its connection without an
            // acknowledgement.
            peer->abort();
            continue;
        }
        peer->write(&Client09::SingleInstanceFrame::kAcknowledgement, 1);
        peer->waitForBytesWritten(2000);
        peer->disconnectFromServer();
    }
}

} // namespace ClientRunTest
