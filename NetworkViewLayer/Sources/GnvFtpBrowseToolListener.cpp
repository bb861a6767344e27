#include "NetworkViewLayer/Sources/GnvFtpBrowseToolListener.h"

#include "NetworkViewLayer/Sources/GnvFtpBrowseEvents.h"
#include "NetworkViewLayer/Sources/GnvFtpBrowseTool.h"
#include "NetworkViewLayer/Sources/GnvFtpBrowseToolThread.h"
#include "NetworkViewLayer/Sources/GnvFtpFailureText.h"

#include "NetworkLib/Ftp/GNFtpConnectionQt.h"

#include "Foundation/Exceptions/GSimpleExceptions.h"

namespace {

constexpr int kBrowseConnectTimeoutSeconds = 60;

} // namespace

GnvFtpBrowseToolListener::GnvFtpBrowseToolListener(GnvFtpBrowseToolThread* worker) : m_worker(worker)
{
}

bool GnvFtpBrowseToolListener::event(QEvent* event)
{
    switch (int(event->type())) {
    case FtpOpenEvent::Kind:
        open(static_cast<const FtpOpenEvent&>(*event));
        return true;
    case FtpListEvent::Kind:
        list(static_cast<const FtpListEvent&>(*event));
        return true;
    case FtpCdEvent::Kind:
        changeFolder(static_cast<const FtpCdEvent&>(*event));
        return true;
    default:
        return QObject::event(event);
    }
}

void GnvFtpBrowseToolListener::open(const FtpOpenEvent& command)
{
    QString notice;
    const bool done = attempt([&](GNFtpConnectionQt& connection) {
        connection.setPassive(command.passive);
        if (!command.proxyHost.isEmpty())
            connection.setProxy(command.proxyType, command.proxyHost, command.proxyUser, command.proxyPassword,
                                quint16(command.proxyPort));
        connection.connect(command.host, command.user, command.password, kBrowseConnectTimeoutSeconds,
                           quint16(command.port));
        notice = connection.hostKeyNotice();
    });
    emit commandFinished(GnvFtpBrowseTool::kOpenId, !done, failureText(done), notice.isEmpty() ? QVariant() : QVariant(notice));
}

void GnvFtpBrowseToolListener::list(const FtpListEvent& command)
{
    const bool current = command.folder.isEmpty();
    if (command.folderListingsPosted && *command.folderListingsPosted != command.number) {
        // A later selection's listing follows: this one is no longer shown.
        emit commandFinished(GnvFtpBrowseTool::kListFolderId, false, QString(), command.folder);
        return;
    }
    const int id = current ? GnvFtpBrowseTool::kListId : GnvFtpBrowseTool::kListFolderId;
    GNFtpItemEmitter emitter;
    connect(&emitter, &GNFtpItemEmitter::signalFtpItem, this,
            current ? &GnvFtpBrowseToolListener::signalFtpItem : &GnvFtpBrowseToolListener::signalFolderItem,
            Qt::DirectConnection);
    connect(
        &emitter, &GNFtpItemEmitter::signalListingCut, this,
        [this, id](const QByteArray& serverWords) { emit listingCut(id, serverWords); }, Qt::DirectConnection);
    const bool done = attempt(
        [&](GNFtpConnectionQt& connection) { connection.listFolder(command.folder.toLatin1(), &emitter); });
    const QString failure = failureText(done);
    emit commandFinished(id, !done, failure, current ? currentFolderText() : command.folder);
}

void GnvFtpBrowseToolListener::changeFolder(const FtpCdEvent& command)
{
    const bool done
        = attempt([&](GNFtpConnectionQt& connection) { connection.changeFolder(command.folder.toLatin1()); });
    const QString failure = failureText(done);
    emit commandFinished(GnvFtpBrowseTool::kChangeFolderId, !done, failure, currentFolderText());
}

bool GnvFtpBrowseToolListener::attempt(const std::function<void(GNFtpConnectionQt&)>& call)
{
    GNFtpConnectionQt* connection = m_worker->connection();
    if (!connection)
        return false;
    try {
        call(*connection);
        return true;
    } catch (const GNException& failure) {
        m_worker->setLastError(gnvFailureText(failure));
        return false;
    }
}

QString GnvFtpBrowseToolListener::failureText(bool done) const
{
    return done ? QString() : m_worker->lastError();
}

QString GnvFtpBrowseToolListener::currentFolderText()
{
    GNFtpConnectionQt* connection = m_worker->connection();
    if (!connection)
        return QString();
    try {
        return QString::fromLatin1(connection->currentFolder());
    } catch (const GNException& failure) {
        m_worker->setLastError(gnvFailureText(failure));
        return QString();
    }
}
