#include "NetworkLib/Ftp/GNIPWorksFTPConnectionImp.h"

#include "NetworkLib/Ftp/GNFtpItem.h"
#include "NetworkLib/Ftp/GNIPWorksMyFTP.h"
#include "NetworkLib/Ftp/GNRemotePath.h"
#include "NetworkLib/Kit/GNCurlFtp.h"
#include "NetworkLib/Library/GNNetworkLibrary.h"
#include "NetworkLib/Messages/GNKitErrors.h"
#include "NetworkLib/Messages/GNListingCutException.h"
#include "NetworkLib/Messages/GNListingTooLongException.h"
#include "NetworkLib/Messages/GNMessages.h"

#include "Foundation/Exceptions/GSimpleExceptions.h"
#include "Foundation/Files/GFileUtils.h"
#include "Foundation/Files/GPathName.h"
#include "Foundation/QtBridge/GflConversions.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstring>

using GNKit::FtpMethod;
using GNKit::FtpRole;

namespace {

constexpr std::uint32_t kRemoteFileUnavailable = 10111027;

std::unique_ptr<GNKit::Ftp> curlKit()
{
    gnRequireNetworkLibrary();
    return std::make_unique<GNCurlFtp>();
}

bool startsWith(const GBuffer& text, const char* prefix)
{
    const int n = int(std::strlen(prefix));
    return text.length() >= n && std::memcmp(text.constData(), prefix, std::size_t(n)) == 0;
}

// Everything but the timeout survives a call, which abort and disconnect shorten for a moment.
struct ShortTimeout
{
    GNKit::Ftp& kit;
    std::int64_t saved;
    explicit ShortTimeout(GNKit::Ftp& k) : kit(k), saved(k.number(FtpRole::Timeout))
    {
        kit.setNumber(FtpRole::Timeout, 1);
    }
    ~ShortTimeout() { kit.setNumber(FtpRole::Timeout, saved); }
};

} // namespace

GNIPWorksFTPConnectionImp::GNIPWorksFTPConnectionImp() : GNIPWorksFTPConnectionImp(curlKit()) {}

GNIPWorksFTPConnectionImp::GNIPWorksFTPConnectionImp(std::unique_ptr<GNKit::Ftp> kit)
    : m_kit(std::move(kit)), m_lister(std::make_unique<GNIPWorksMyFTP>(*m_kit, *this))
{
    m_kit->setListener(m_lister.get());
    m_kit->configure(GBuffer("CalculatePercentDone=False"));
}

GNIPWorksFTPConnectionImp::~GNIPWorksFTPConnectionImp()
{
    disconnect();
    m_kit->setListener(nullptr);
}

GNKit::Ftp& GNIPWorksFTPConnectionImp::kit()
{
    return *m_kit;
}

void GNIPWorksFTPConnectionImp::startOperation()
{
    m_aborted = false;
    m_kit->resume();
}

void GNIPWorksFTPConnectionImp::check(int result, int callSite)
{
    GNKitErrors::checkFtp(result, callSite, *m_kit, m_aborted);
}

bool GNIPWorksFTPConnectionImp::retryable(int code) const
{
    return code != 0 && !m_aborted && code != 118 && code != 142 && code != 144 && code != 145 && code != 302;
}

int GNIPWorksFTPConnectionImp::recognise(const GBuffer& greeting)
{
    const QByteArray text = QByteArray(greeting.constData() + 3, greeting.length() - 3).toLower();
    if (text.contains("pure-ftpd"))
        return 1;
    if (text.contains("cerberus"))
        return 0;
    if (text.contains("rumpus"))
        return 2;
    if (text.contains("microsoft ftp service"))
        return 3;
    return -1;
}

void GNIPWorksFTPConnectionImp::trailLine(const GBuffer& line)
{
    if (line.isEmpty())
        return;
    if (m_tracking == -2 && startsWith(line, "220"))
        m_tracking = recognise(line);
    if (m_logs.empty())
        return;
    // Neither the password nor the proxy's credentials (sent with a tunnel's CONNECT) reach a
    // listener.
    const GBuffer shown = startsWith(line, "PASS")                   ? GBuffer("PASS ********")
                          : QByteArray(line.constData(), line.length()).toLower().startsWith("proxy-authorization:")
                              ? GBuffer("Proxy-Authorization: ********")
                              : line;
    for (GNFtpConnectionLog* log : m_logs)
        log->line(shown);
}

void GNIPWorksFTPConnectionImp::transferred(std::int64_t bytesSoFar)
{
    m_progress.advanceByBytes(bytesSoFar);
}

bool GNIPWorksFTPConnectionImp::isConnected() const
{
    return m_connected;
}

void GNIPWorksFTPConnectionImp::connect(const GBuffer& host, const GBuffer& user, const GBuffer& password,
                                        int timeoutSeconds, int port)
{
    startOperation();
    m_tracking = -2;
    struct StopTracking
    {
        int& tracking;
        ~StopTracking() { tracking = -1; }
    } stop{m_tracking};
    check(m_kit->setNumber(FtpRole::RemotePort, port));
    check(m_kit->setNumber(FtpRole::Timeout, timeoutSeconds));
    check(m_kit->setText(FtpRole::RemoteHost, host), GNKitErrors::SettingHost);
    check(m_kit->setText(FtpRole::User, user));
    check(m_kit->setText(FtpRole::Password, password));
    check(m_kit->setText(FtpRole::RemotePath, GBuffer("")));
    check(m_kit->run(FtpMethod::LogOn), GNKitErrors::LogOn);
    check(m_kit->setNumber(FtpRole::TransferMode, int(GNKit::TransferMode::Binary)), GNKitErrors::SettingBinaryMode);
    m_current = m_kit->text(FtpRole::RemotePath);
    m_connected = true;
    m_serverType = m_tracking == -2 ? -1 : m_tracking;
}

void GNIPWorksFTPConnectionImp::disconnect()
{
    {
        ShortTimeout shortly(*m_kit);
        m_kit->run(FtpMethod::LogOff);
        m_kit->setFlag(FtpRole::Connected, false);
    }
    m_connected = false;
    m_serverType = -1;
}

void GNIPWorksFTPConnectionImp::setPassive(bool passive)
{
    m_kit->setFlag(FtpRole::Passive, passive);
}

void GNIPWorksFTPConnectionImp::abort()
{
    m_aborted = true;
    m_kit->interrupt();
}

void GNIPWorksFTPConnectionImp::listInto(const GBuffer& path, GNFtpItemCallback* callback)
{
    GNRemotePath::requireCommandSafe(path);
    check(m_kit->setNumber(FtpRole::TransferMode, int(GNKit::TransferMode::Text)));
    check(m_kit->setText(FtpRole::RemotePath, GNRemotePath::resolve(m_current, path)));
    check(m_kit->setText(FtpRole::RemoteFile, GBuffer("")));
    runListing(callback);
}

void GNIPWorksFTPConnectionImp::runListing(GNFtpItemCallback* callback)
{
    const int code = m_lister->list(GBuffer(""), callback);
    if (code == GNKit::Code::ListingTooLong && !m_aborted)
        throw GNListingTooLongException(m_kit->text(FtpRole::RemotePath));
    check(code);
}

void GNIPWorksFTPConnectionImp::listFolder(const GBuffer& path, GNFtpItemCallback* callback)
{
    startOperation();
    listInto(path, callback);
}

bool GNIPWorksFTPConnectionImp::lookUp(const GBuffer& path, bool& isFolder, bool* isLink)
{
    GNRemotePath::requireCommandSafe(path);
    const GBuffer full = GNRemotePath::resolve(m_current, path);
    if (full == GBuffer("/")) {
        isFolder = true;
        return true;
    }
    const int parent = m_kit->setText(FtpRole::RemotePath, GNRemotePath::parent(full, false));
    if (parent != GNKit::Code::Success) {
        if (isNoAnswer(parent))
            check(parent);
        isFolder = changesInto(full);
        return isFolder;
    }
    check(m_kit->setNumber(FtpRole::TransferMode, int(GNKit::TransferMode::Text)));
    check(m_kit->setText(FtpRole::RemoteFile, GBuffer("")));
    GNFtpItemTable entries;
    runListing(&entries);
    for (int i = 0; i < entries.count(); ++i) {
        if (entries[i].fullPath() == full) {
            isFolder = entries[i].isFolder;
            if (isLink)
                *isLink = entries[i].isLink;
            // A listing never learns where a link leads: a change of folder into it tells.
            if (entries[i].isLink)
                isFolder = changesInto(full);
            return true;
        }
    }
    if (!entries.isCut())
        return false;
    // Not among the entries the server sent: a folder tells by a change into it; else it is not known
    // whether it is a file beyond the cut or nothing.
    if (!changesInto(full))
        throw GNListingCutException(GNRemotePath::parent(full, false), entries.cutWords());
    isFolder = true;
    return true;
}

bool GNIPWorksFTPConnectionImp::changesInto(const GBuffer& full)
{
    const int into = m_kit->setText(FtpRole::RemotePath, full);
    if (isNoAnswer(into))
        check(into);
    return into == GNKit::Code::Success;
}

bool GNIPWorksFTPConnectionImp::isNoAnswer(int code) const
{
    // The name was refused before sending, or the call was aborted: no answer about the path.
    return m_aborted || code == GNKit::Code::BadName;
}

bool GNIPWorksFTPConnectionImp::isFile(const GBuffer& path)
{
    startOperation();
    bool folder = false;
    return lookUp(path, folder) && !folder;
}

bool GNIPWorksFTPConnectionImp::isFolder(const GBuffer& path)
{
    startOperation();
    if (path.isEmpty())
        return true;
    bool folder = false;
    return lookUp(path, folder) && folder;
}

bool GNIPWorksFTPConnectionImp::isFolderLink(const GBuffer& path)
{
    startOperation();
    bool folder = false;
    bool link = false;
    return !path.isEmpty() && lookUp(path, folder, &link) && folder && link;
}

void GNIPWorksFTPConnectionImp::onPath(const GBuffer& path, FtpMethod method)
{
    GNRemotePath::requireCommandSafe(path);
    const GBuffer full = GNRemotePath::resolve(m_current, path);
    if (m_kit->setText(FtpRole::RemotePath, GNRemotePath::parent(full, true)) != GNKit::Code::Success) {
        check(m_kit->setText(FtpRole::RemoteFile, full));
        check(m_kit->run(method));
        return;
    }
    check(m_kit->setText(FtpRole::RemoteFile, GNRemotePath::lastComponent(full)));
    const int first = m_kit->run(method);
    if (first == GNKit::Code::Success || !retryable(first)) {
        check(first);
        return;
    }
    // Some servers take only the full path.
    const GBuffer firstError = m_kit->lastError();
    check(m_kit->setText(FtpRole::RemoteFile, full));
    if (m_kit->run(method) != GNKit::Code::Success)
        throw GNException(GNKitErrors::mapFtp(first, 0, m_kit->flag(FtpRole::Passive), firstError, m_aborted));
    check(GNKit::Code::Success);
}

void GNIPWorksFTPConnectionImp::deleteFile(const GBuffer& path, bool withCompanion)
{
    startOperation();
    onPath(path, FtpMethod::DeleteFile);
    if (!withCompanion)
        return;
    const GBuffer companion = GNRemotePath::companion(path);
    // Listings never show "._" names, so the companion cannot be looked up first: it is deleted
    // when it is there, and a server answering that it is not there is no failure.
    try {
        deleteFile(companion, false);
    } catch (const GNException& failure) {
        if (failure.getCode() != kRemoteFileUnavailable)
            throw;
    }
}

void GNIPWorksFTPConnectionImp::removeFolder(const GBuffer& path)
{
    startOperation();
    if (path.isEmpty())
        return;
    onPath(path, FtpMethod::RemoveFolder);
}

void GNIPWorksFTPConnectionImp::makeFolder(const GBuffer& path)
{
    startOperation();
    if (path.isEmpty() || isFolder(path))
        return;
    onPath(path, FtpMethod::MakeFolder);
}

void GNIPWorksFTPConnectionImp::upload(const GBuffer& remote, const GPathName& local)
{
    startOperation();
    GNRemotePath::requireCommandSafe(remote);
    const GBuffer full = GNRemotePath::resolve(m_current, remote);
    check(m_kit->setNumber(FtpRole::TransferMode, int(GNKit::TransferMode::Binary)));
    check(m_kit->setText(FtpRole::RemoteFile, full));
    check(m_kit->setText(FtpRole::LocalFile, localBytes(local)));
    check(m_kit->run(FtpMethod::Upload), GNKitErrors::Upload);
}

void GNIPWorksFTPConnectionImp::fetch(const GBuffer& remote, const GPathName& local, bool overwrite, bool clearAbort)
{
    if (clearAbort)
        startOperation();
    GNRemotePath::requireCommandSafe(remote);
    const GBuffer full = GNRemotePath::resolve(m_current, remote);
    check(m_kit->setNumber(FtpRole::TransferMode, int(GNKit::TransferMode::Binary)));
    check(m_kit->setText(FtpRole::RemoteFile, full));
    downloadSteps(*m_kit, local, overwrite, [this](int result, int callSite) { check(result, callSite); });
}

void GNIPWorksFTPConnectionImp::changeFolder(const GBuffer& path)
{
    startOperation();
    GNRemotePath::requireCommandSafe(path);
    m_current = GNRemotePath::resolve(m_current, path);
}

GBuffer GNIPWorksFTPConnectionImp::currentFolder()
{
    return m_current;
}

void GNIPWorksFTPConnectionImp::addLogListener(GNFtpConnectionLog* listener)
{
    m_logs.push_back(listener);
}

void GNIPWorksFTPConnectionImp::removeLogListener(GNFtpConnectionLog* listener)
{
    const auto at = std::find(m_logs.begin(), m_logs.end(), listener);
    if (at != m_logs.end())
        m_logs.erase(at);
}

int GNIPWorksFTPConnectionImp::serverType()
{
    return m_serverType;
}
