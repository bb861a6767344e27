#include "NetworkViewLayer/Sources/GnvFtpBrowseTool.h"

#include "NetworkViewLayer/Sources/GnvFtpBrowseEvents.h"
#include "NetworkViewLayer/Sources/GnvFtpBrowseToolListener.h"
#include "NetworkViewLayer/Sources/GnvFtpBrowseToolThread.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMetaType>
#include <QMutexLocker>
#include <QThread>

namespace {

constexpr int kBrowseReadyPollMs = 50;
constexpr int kBrowseStopWaitMs = 5000;
constexpr int kBrowseAbortAgainMs = 100;

} // namespace

GnvFtpBrowseTool::GnvFtpBrowseTool(int kind) : m_worker(new GnvFtpBrowseToolThread(kind)), m_listener(nullptr)
{
    m_worker->start();
    while (!m_worker->isReady())
        QThread::msleep(kBrowseReadyPollMs);
    m_listener = m_worker->listener();
    qRegisterMetaType<QVariant>("QVariant");
    connect(m_listener, &GnvFtpBrowseToolListener::commandFinished, this, &GnvFtpBrowseTool::commandFinished,
            Qt::QueuedConnection);
    connect(m_listener, &GnvFtpBrowseToolListener::signalFtpItem, this, &GnvFtpBrowseTool::signalFtpItem,
            Qt::QueuedConnection);
    connect(m_listener, &GnvFtpBrowseToolListener::signalFolderItem, this, &GnvFtpBrowseTool::signalFolderItem,
            Qt::QueuedConnection);
    connect(m_listener, &GnvFtpBrowseToolListener::listingCut, this, &GnvFtpBrowseTool::listingCut,
            Qt::QueuedConnection);
}

GnvFtpBrowseTool::~GnvFtpBrowseTool()
{
    if (!m_worker->isFinished())
        stop();
    // Never ended by force: a worker blocked in the network library could leave it locked.
    if (m_worker->isFinished())
        delete m_worker;
    else
        m_worker->deleteWhenFinished();
}

void GnvFtpBrowseTool::open(const QString& host, int port, const QString& user, const QString& password,
                            bool passive, const QString& proxyHost, int proxyType, const QString& proxyUser,
                            const QString& proxyPassword, int proxyPort)
{
    auto* command = new FtpOpenEvent;
    command->host = host;
    command->port = port;
    command->user = user;
    command->password = password;
    command->passive = passive;
    command->proxyHost = proxyHost;
    command->proxyType = proxyType;
    command->proxyUser = proxyUser;
    command->proxyPassword = proxyPassword;
    command->proxyPort = proxyPort;
    post(command);
}

void GnvFtpBrowseTool::list()
{
    post(new FtpListEvent);
}

void GnvFtpBrowseTool::listFolder(const QString& folder)
{
    auto* command = new FtpListEvent(folder);
    command->number = ++*m_folderListingsPosted;
    command->folderListingsPosted = m_folderListingsPosted;
    post(command);
}

void GnvFtpBrowseTool::cd(const QString& folder)
{
    post(new FtpCdEvent(folder));
}

void GnvFtpBrowseTool::stop()
{
    m_worker->quit();
    // Aborted again until the worker ends: a command that began just after an abort cleared it.
    QElapsedTimer waited;
    waited.start();
    do
        m_worker->abortConnection();
    while (!m_worker->wait(kBrowseAbortAgainMs) && waited.elapsed() < kBrowseStopWaitMs);
}

void GnvFtpBrowseTool::post(QEvent* command)
{
    const QMutexLocker locked(&m_postLock);
    QCoreApplication::postEvent(m_listener, command);
}
