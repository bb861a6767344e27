/*
 * Settles by a lock file which process of a user listens, then carries texts from the others to it
 * over a local socket. The first isRunning() or sendMessage() runs decideRole(): a process that
 * gets the lock listens, and one that finds it held sends. A sender connects, writes one frame and
 * blocks until the acknowledgement byte; the listener gives each connection to an IncomingMessage,
 * whose received signal goes out as messageReceived. Once decided, the role stays fixed for the
 * object's life.
 */
#include "Client/Startup/SingleInstanceChannel.h"

#include "Client/Startup/IncomingMessage.h"
#include "Client/Startup/LocalUserId.h"
#include "Client/Startup/SingleInstanceFrame.h"
#include "Foundation/Files/GFileUtils.h"
#include "Foundation/Files/GNativePath.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>

namespace Client09 {

namespace {

// Pause between attempts to reach a listener that is not listening yet (it may have just taken the
// lock).
constexpr int kConnectRetryMs = 25;

QString channelFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return QDir::fromNativeSeparators(runtime);
    GPathName temporary;
    GFileUtils::getSpecialFolder(temporary, GFileUtils::TempFolder);
    return QDir::fromNativeSeparators(gNativePath(temporary));
}

// For the application id "TorvexClient" and the user id 1000 this gives "TorvexClient-1000"; the
// socket's and the lock file's names build on it.
QString channelName(const QString& applicationId)
{
    return applicationId + QLatin1Char('-') + localUserId();
}

int remainingMs(const QDeadlineTimer& deadline)
{
    // Kept from going negative, because Qt's waitFor functions take -1 as no time limit.
    return int(qMax<qint64>(0, deadline.remainingTime()));
}

bool connectBefore(QLocalSocket& socket, const QString& serverName, const QDeadlineTimer& deadline)
{
    for (;;) {
        socket.connectToServer(serverName);
        if (socket.waitForConnected(remainingMs(deadline)))
            return true;
        // Resets the socket so that the next connectToServer() starts from the unconnected state.
        socket.abort();
        if (deadline.hasExpired())
            return false;
        // The pause is cut to the time left: with 10 ms to go it sleeps 10, not 25.
        QThread::msleep(qMin(kConnectRetryMs, remainingMs(deadline)));
    }
}

} // namespace

SingleInstanceChannel::SingleInstanceChannel(const QString& applicationId, QObject* parent)
    : QObject(parent)
{
#ifdef Q_OS_WIN
    // A pipe name, not a path.
    m_serverName = channelName(applicationId);
#else
    m_serverName = channelFolder() + QLatin1Char('/') + channelName(applicationId);
#endif
    m_lock = std::make_unique<QLockFile>(channelFolder() + QLatin1Char('/') + channelName(applicationId)
                                         + QStringLiteral(".lock"));
    // The lock is held for the life of the client: only a holder that died leaves it stale.
    m_lock->setStaleLockTime(0);
}

SingleInstanceChannel::~SingleInstanceChannel() = default;

QString SingleInstanceChannel::lockFilePath() const
{
    return m_lock->fileName();
}

bool SingleInstanceChannel::isRunning()
{
    decideRole();
    return m_role == Role::Sender;
}

bool SingleInstanceChannel::sendMessage(const QString& text, int timeoutMs)
{
    if (!isRunning())
        return false;
    const QByteArray frame = SingleInstanceFrame::encode(text);
    // Empty only for a text over the size limit: even an empty text gives a four-byte frame.
    if (frame.isEmpty())
        return false;

    // One deadline covers connecting, writing and waiting for the answer. A negative timeout
    // counts as 0.
    const QDeadlineTimer deadline(qMax(0, timeoutMs));
    QLocalSocket socket;
    if (!connectBefore(socket, m_serverName, deadline))
        return false;
    socket.write(frame);
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(remainingMs(deadline)))
            return false;
    }
    // The byte may have come in during the write, and waitForReadyRead() waits for new data only.
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(remainingMs(deadline)))
            return false;
    }
    char answer = 0;
    return socket.getChar(&answer) && answer == SingleInstanceFrame::kAcknowledgement;
}

void SingleInstanceChannel::decideRole()
{
    if (m_role != Role::Undecided)
        return;
    if (m_lock->tryLock(0)) {
        m_role = Role::Listener;
        listen();
    } else {
        // A lock that cannot be made at all (an unwritable folder) leaves the process on its own.
        m_role = m_lock->error() == QLockFile::LockFailedError ? Role::Sender : Role::Alone;
    }
}

void SingleInstanceChannel::listen()
{
    // Holding the lock, whatever socket is there was left by a client that is gone.
    QLocalServer::removeServer(m_serverName);
    m_server = new QLocalServer(this);
    // Must be set before listen() to take effect.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstanceChannel::acceptConnections);
    if (!m_server->listen(m_serverName))
        qWarning("The single-instance channel cannot listen at %s: %s", qPrintable(m_serverName),
                 qPrintable(m_server->errorString()));
}

void SingleInstanceChannel::acceptConnections()
{
    // One signal may stand for several waiting connections.
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        auto* message = new IncomingMessage(socket, kReadBoundMs, this);
        // Connected before start(), which can read a whole frame and emit received at once.
        connect(message, &IncomingMessage::received, this, &SingleInstanceChannel::messageReceived);
        message->start();
    }
}

} // namespace Client09
