#include "NetworkLib/Ftp/GNIPWorksSFtpConnectionImp.h"

#include "NetworkLib/Ftp/GNFtpItem.h"
#include "NetworkLib/Ftp/GNRemotePath.h"
#include "NetworkLib/Kit/GNKnownHosts.h"
#include "NetworkLib/Kit/GNSsh2Sftp.h"
#include "NetworkLib/Messages/GNHostKeyException.h"
#include "NetworkLib/Messages/GNKitErrors.h"
#include "NetworkLib/Messages/GNListingTooLongException.h"
#include "NetworkLib/Messages/GNMessages.h"

#include "Foundation/Exceptions/GSimpleExceptions.h"
#include "Foundation/Files/GFileUtils.h"
#include "Foundation/Files/GPathName.h"
#include "Foundation/QtBridge/GflConversions.h"

#include <QDateTime>
#include <QFileInfo>

using GNKit::FtpMethod;
using GNKit::FtpRole;

namespace {

constexpr std::uint32_t kExistsAsFile = 10111171;
const char kTimeFormat[] = "HH:mm:ss dd/MM/yyyy";

GString text(const QByteArray& bytes)
{
    return gflToGString(QString::fromUtf8(bytes));
}

} // namespace

GNIPWorksSFtpConnectionImp::GNIPWorksSFtpConnectionImp() : GNIPWorksSFtpConnectionImp(std::make_unique<GNSsh2Sftp>())
{
}

GNIPWorksSFtpConnectionImp::GNIPWorksSFtpConnectionImp(std::unique_ptr<GNKit::Sftp> kit) : m_kit(std::move(kit))
{
    m_kit->setListener(this);
    m_kit->configure(GBuffer("TranferMode=0"));
    m_kit->configure(GBuffer((QByteArray("FiletimeFormat=") + kTimeFormat).constData()));
    setKnownHostsFile(GNSsh2Sftp::defaultKnownHostsFile());
}

GNIPWorksSFtpConnectionImp::~GNIPWorksSFtpConnectionImp()
{
    disconnect();
    m_kit->setListener(nullptr);
}

void GNIPWorksSFtpConnectionImp::setKnownHostsFile(const QString& path)
{
    m_knownHostsFile = path;
    m_kit->configure(gflQByteArrayToGBuffer("KnownHostsFile=" + path.toUtf8()));
}

GNKit::Ftp& GNIPWorksSFtpConnectionImp::kit()
{
    return *m_kit;
}

void GNIPWorksSFtpConnectionImp::startOperation()
{
    m_aborted = false;
    m_kit->resume();
}

void GNIPWorksSFtpConnectionImp::check(int result, int callSite)
{
    GNKitErrors::checkSftp(result, callSite, m_aborted);
}

bool GNIPWorksSFtpConnectionImp::isConnected() const
{
    return m_connected;
}

void GNIPWorksSFtpConnectionImp::connect(const GBuffer& host, const GBuffer& user, const GBuffer& password,
                                         int timeoutSeconds, int port)
{
    startOperation();
    m_hostKeyNotice = GBuffer();
    check(m_kit->setNumber(FtpRole::AuthMode, 2));
    check(m_kit->setNumber(FtpRole::Timeout, timeoutSeconds));
    check(m_kit->setText(FtpRole::User, user));
    check(m_kit->setText(FtpRole::Password, password));
    check(m_kit->setText(FtpRole::RemotePath, GBuffer("")));
    const int result = m_kit->logOn(host, port);
    if (result == GNKit::Code::ServerKeyUnchecked)
        m_hostKeyNotice = GBuffer(); // offered, but not stored
    if (!m_aborted && (result == GNKit::Code::ServerKeyChanged || result == GNKit::Code::ServerKeyUnchecked)) {
        const QByteArray server = GNKnownHosts::entryName(gflToQByteArray(host), port);
        const GString fingerprint = result == GNKit::Code::ServerKeyChanged
                                        ? text(gflToQByteArray(m_kit->lastError()))
                                        : GString();
        throw GNHostKeyException(result == GNKit::Code::ServerKeyChanged ? GNMessages::ServerKeyChanged
                                                                          : GNMessages::ServerKeyUnchecked,
                                 text(server), fingerprint, gflToGString(m_knownHostsFile));
    }
    check(result, GNKitErrors::LogOn);
    m_connected = true;
}

void GNIPWorksSFtpConnectionImp::disconnect()
{
    m_kit->run(FtpMethod::LogOff);
    m_connected = false;
}

void GNIPWorksSFtpConnectionImp::setPassive(bool)
{
}

void GNIPWorksSFtpConnectionImp::abort()
{
    m_aborted = true;
    m_kit->interrupt();
}

void GNIPWorksSFtpConnectionImp::listFolder(const GBuffer& path, GNFtpItemCallback* callback)
{
    startOperation();
    GNRemotePath::requireCommandSafe(path);
    const GBuffer saved = m_kit->text(FtpRole::RemotePath);
    // In every case the kit's folder, the callback and the listed folder come back.
    struct Restore
    {
        GNIPWorksSFtpConnectionImp& self;
        GBuffer folder;
        GNFtpItemCallback* callback;
        ~Restore()
        {
            self.m_kit->setText(FtpRole::RemotePath, folder);
            self.m_callback = callback;
            self.m_listed = GBuffer();
        }
    } restore{*this, saved, m_callback};
    m_listed = GNRemotePath::join(saved, path);
    m_callback = callback;
    check(m_kit->setText(FtpRole::RemotePath, m_listed));
    check(m_kit->setText(FtpRole::RemoteFile, GBuffer("")));
    const int code = m_kit->run(FtpMethod::ListLong);
    if (code == GNKit::Code::ListingTooLong && !m_aborted)
        throw GNListingTooLongException(m_listed);
    check(code);
}

void GNIPWorksSFtpConnectionImp::lookUp(const GBuffer& path)
{
    GNRemotePath::requireCommandSafe(path);
    check(m_kit->setText(FtpRole::RemoteFile, path));
}

void GNIPWorksSFtpConnectionImp::deleteFile(const GBuffer& path, bool withCompanion)
{
    startOperation();
    if (path.isEmpty())
        return;
    lookUp(path);
    check(m_kit->run(FtpMethod::DeleteFile));
    if (!withCompanion)
        return;
    const GBuffer companion = GNRemotePath::companion(path);
    if (isFile(companion))
        deleteFile(companion, false);
}

void GNIPWorksSFtpConnectionImp::removeFolder(const GBuffer& path)
{
    startOperation();
    if (path.isEmpty())
        return;
    lookUp(path);
    check(m_kit->run(FtpMethod::RemoveFolder));
}

void GNIPWorksSFtpConnectionImp::makeFolder(const GBuffer& path)
{
    startOperation();
    lookUp(path);
    if (m_kit->flag(FtpRole::FileExists)) {
        if (m_kit->flag(FtpRole::FileIsFolder))
            return;
        throw GNException(kExistsAsFile);
    }
    check(m_kit->run(FtpMethod::MakeFolder));
}

bool GNIPWorksSFtpConnectionImp::isFile(const GBuffer& path)
{
    startOperation();
    lookUp(path);
    return m_kit->flag(FtpRole::FileExists) && !m_kit->flag(FtpRole::FileIsFolder);
}

bool GNIPWorksSFtpConnectionImp::isFolder(const GBuffer& path)
{
    startOperation();
    lookUp(path);
    return m_kit->flag(FtpRole::FileExists) && m_kit->flag(FtpRole::FileIsFolder);
}

bool GNIPWorksSFtpConnectionImp::isFolderLink(const GBuffer& path)
{
    startOperation();
    lookUp(path);
    return m_kit->flag(FtpRole::FileExists) && m_kit->flag(FtpRole::FileIsFolder) && m_kit->flag(FtpRole::FileIsLink);
}

void GNIPWorksSFtpConnectionImp::upload(const GBuffer& remote, const GPathName& local)
{
    startOperation();
    m_transferSize = QFileInfo(localText(local)).size();
    lookUp(remote);
    check(m_kit->setText(FtpRole::LocalFile, localBytes(local)));
    check(m_kit->setFlag(FtpRole::Overwrite, true));
    check(m_kit->run(FtpMethod::Upload), GNKitErrors::Upload);
}

void GNIPWorksSFtpConnectionImp::fetch(const GBuffer& remote, const GPathName& local, bool overwrite,
                                       bool clearAbort)
{
    if (clearAbort)
        startOperation();
    lookUp(remote);
    m_transferSize = m_kit->number(FtpRole::FileSize);
    downloadSteps(*m_kit, local, overwrite, [this](int result, int callSite) { check(result, callSite); });
}

void GNIPWorksSFtpConnectionImp::changeFolder(const GBuffer& path)
{
    startOperation();
    if (path.isEmpty())
        return;
    GNRemotePath::requireCommandSafe(path);
    check(m_kit->setText(FtpRole::RemotePath, GNRemotePath::resolve(currentFolder(), path)));
}

GBuffer GNIPWorksSFtpConnectionImp::currentFolder()
{
    return m_kit->text(FtpRole::RemotePath);
}

void GNIPWorksSFtpConnectionImp::addLogListener(GNFtpConnectionLog*)
{
}

void GNIPWorksSFtpConnectionImp::removeLogListener(GNFtpConnectionLog*)
{
}

int GNIPWorksSFtpConnectionImp::serverType()
{
    return -1;
}

GBuffer GNIPWorksSFtpConnectionImp::hostKeyNotice() const
{
    return m_hostKeyNotice;
}

void GNIPWorksSFtpConnectionImp::directoryEntry(const GNKit::DirEntry& entry)
{
    if (!m_callback || GNRemotePath::isHiddenName(entry.name))
        return;
    GNFtpItem item;
    item.isFolder = entry.isFolder;
    item.isLink = entry.isLink;
    item.name = entry.name;
    item.size = entry.size;
    item.path = m_listed;
    item.modified = QDateTime::fromString(QString::fromLatin1(entry.timeText.constData(), entry.timeText.length()),
                                          QLatin1String(kTimeFormat));
    m_callback->item(item);
}

void GNIPWorksSFtpConnectionImp::transferred(std::int64_t bytesSoFar)
{
    m_progress.advanceByShare(bytesSoFar, m_transferSize);
}

bool GNIPWorksSFtpConnectionImp::acceptServerKey(const GBuffer& fingerprint)
{
    m_hostKeyNotice = fingerprint;
    return true;
}

GBuffer GNIPWorksSFtpConnectionImp::answerPrompt(const GBuffer&)
{
    return m_kit->text(FtpRole::Password);
}
