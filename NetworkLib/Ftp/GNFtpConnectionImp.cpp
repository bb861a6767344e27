#include "NetworkLib/Ftp/GNFtpConnectionImp.h"

#include "NetworkLib/Ftp/GNFtpItem.h"
#include "NetworkLib/Ftp/GNRemotePath.h"
#include "NetworkLib/Kit/GNKit.h"
#include "NetworkLib/Messages/GNKitErrors.h"
#include "NetworkLib/Messages/GNListingCutException.h"

#include "Foundation/Exceptions/GSimpleExceptions.h"
#include "Foundation/Files/GFileUtils.h"
#include "Foundation/Files/GPathName.h"
#include "Foundation/QtBridge/GflConversions.h"

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryFile>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

constexpr std::uint32_t kInvalidFileName = 10111037;
constexpr std::uint32_t kCannotCreateLocalFile = 10111022;
constexpr std::uint32_t kCannotWriteLocalFile = 10111025;

std::filesystem::path fileSystemPath(const QString& path)
{
#ifdef _WIN32
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(path.toStdString());
#endif
}

// Puts the received file in the target's place in one step, replacing what was there.
bool replaceFile(const QString& received, const QString& target)
{
    std::error_code failure;
    std::filesystem::rename(fileSystemPath(received), fileSystemPath(target), failure);
    return !failure;
}

// Attaches a progressor for one transfer and detaches it (advanced to its total) in every case.
struct AttachedProgressor
{
    AttachedProgressor(GNFtpConnectionImp& connection, GProgressor* progressor) : self(connection)
    {
        self.setProgressor(progressor);
    }
    ~AttachedProgressor() { self.clearProgressor(); }
    GNFtpConnectionImp& self;
};

} // namespace

GNFtpConnectionLog::~GNFtpConnectionLog() = default;

GNFtpConnectionImp::~GNFtpConnectionImp() = default;

void GNFtpConnectionImp::setProxy(int type, const GBuffer& host, const GBuffer& user, const GBuffer& password,
                                  int port)
{
    startOperation();
    GNKit::Ftp& component = kit();
    check(component.setText(GNKit::FtpRole::ProxyHost, host));
    check(component.setNumber(GNKit::FtpRole::ProxyType, type & 0xff));
    check(component.setText(GNKit::FtpRole::ProxyUser, user));
    check(component.setText(GNKit::FtpRole::ProxyPassword, password));
    check(component.setNumber(GNKit::FtpRole::ProxyPort, port & 0xffff));
}

void GNFtpConnectionImp::listWhole(const GBuffer& path, GNFtpItemTable& entries)
{
    listFolder(path, &entries);
    refuseCut(path, entries);
}

void GNFtpConnectionImp::refuseCut(const GBuffer& path, const GNFtpItemTable& entries)
{
    if (entries.isCut())
        throw GNListingCutException(GNRemotePath::resolve(currentFolder(), path), entries.cutWords());
}

std::int64_t GNFtpConnectionImp::totalSize(const GBuffer& path)
{
    GNFtpItemTable entries;
    listWhole(path, entries);
    std::int64_t total = 0;
    for (int i = 0; i < entries.count(); ++i) {
        const GNFtpItem& entry = entries[i];
        total += entry.isFolder && !entry.isLink ? totalSize(entry.fullPath()) : entry.size;
    }
    return total;
}

void GNFtpConnectionImp::remove(const GBuffer& path, bool withCompanion)
{
    if (path.isEmpty())
        return;
    // A link to a folder goes as itself, never with what it leads to.
    if (isFile(path) || (isFolder(path) && isFolderLink(path)))
        deleteFile(path, withCompanion);
    else if (isFolder(path))
        deleteFolder(path, withCompanion);
}

bool GNFtpConnectionImp::isFolderLink(const GBuffer&)
{
    return false;
}

bool GNFtpConnectionImp::isEmptyFolder(const GBuffer& path)
{
    if (!isFolder(path))
        return false;
    GNFtpItemTable entries;
    listFolder(path, &entries);
    if (!entries.isEmpty())
        return false;
    refuseCut(path, entries);
    return true;
}

void GNFtpConnectionImp::deleteFolder(const GBuffer& path, bool withCompanion)
{
    if (path.isEmpty())
        return;
    GNFtpItemTable entries;
    listWhole(path, entries);
    for (int i = 0; i < entries.count(); ++i) {
        GBuffer child = path;
        child.appendByte('/');
        child += entries[i].name;
        if (entries[i].isFolder && !entries[i].isLink)
            deleteFolder(child, withCompanion);
        else
            deleteFile(child, withCompanion);
    }
    removeFolder(path);
}

void GNFtpConnectionImp::uploadWithProgress(const GBuffer& remote, const GPathName& local, GProgressor* progressor)
{
    const AttachedProgressor attached(*this, progressor);
    GBuffer path = remote;
    const int colon = path.length() > 1 ? path.indexOf(':', 1) : -1;
    if (colon > 0) {
        path.remove(0, std::min(path.length(), colon + 3));
        const int slash = path.indexOf('/', 0);
        if (slash > 0)
            path.remove(0, slash + 1);
    }
    makeFolder(GNRemotePath::parent(path, false));
    upload(path, local);
}

void GNFtpConnectionImp::download(const GBuffer& remote, const GPathName& local, bool overwrite)
{
    fetchInPlace(remote, local, overwrite, true);
}

void GNFtpConnectionImp::fetchInPlace(const GBuffer& remote, const GPathName& local, bool overwrite, bool clearAbort)
{
    const QString target = gflToQString(local.pathString());
    const QFileInfo existing(target);
    if (!overwrite && existing.exists() && existing.size() > 0) {
        // The kit refuses as it always has, and touches nothing.
        fetch(remote, local, false, clearAbort);
        return;
    }
    // Received beside the target (the same volume, so the last step is a rename); removed with the
    // object when the transfer fails, so nothing partial is ever left and the target stays as it was.
    QTemporaryFile part(target + QStringLiteral(".XXXXXX.part"));
    if (!part.open())
        throw GNException(kCannotCreateLocalFile);
    part.close();
    fetch(remote, GPathName(gflToGString(part.fileName())), true, clearAbort);
    if (!replaceFile(part.fileName(), target))
        throw GNException(kCannotWriteLocalFile);
}

void GNFtpConnectionImp::downloadToFolder(const GBuffer& remote, const GPathName& folder, GPathName& localPath)
{
    // The local name must stay inside the folder.
    const GBuffer name = GNRemotePath::lastComponent(remote);
    if (name.isEmpty() || name == GBuffer(".") || name == GBuffer("..") || name.indexOf('/', 0) >= 0)
        throw GNException(kInvalidFileName);
    GPathName nameTemplate(folder);
    nameTemplate.appendText(gflToGString(QString::fromUtf8(name.constData(), name.length())));
    GFileUtils::makeUniqueFileName(nameTemplate, localPath, nullptr, false);
    try {
        fetchInPlace(remote, localPath, true, false);
    } catch (...) {
        // The name was made for this download only.
        GFileUtils::deleteFileSafe(localPath);
        throw;
    }
}

void GNFtpConnectionImp::downloadWithProgress(const GBuffer& remote, const GPathName& local, GProgressor* progressor)
{
    const AttachedProgressor attached(*this, progressor);
    download(remote, local, false);
}

QString GNFtpConnectionImp::localText(const GPathName& path)
{
    return gflToQString(path.pathString());
}

GBuffer GNFtpConnectionImp::localBytes(const GPathName& path)
{
    return gflQByteArrayToGBuffer(localText(path).toUtf8());
}

void GNFtpConnectionImp::downloadSteps(GNKit::Ftp& kit, const GPathName& local, bool overwrite,
                                       const std::function<void(int, int)>& check)
{
    check(kit.setText(GNKit::FtpRole::LocalFile, localBytes(local)), GNKitErrors::AnySite);
    check(kit.setFlag(GNKit::FtpRole::Overwrite, overwrite), GNKitErrors::AnySite);
    check(kit.run(GNKit::FtpMethod::Download), GNKitErrors::Download);
    if (!QFile::exists(localText(local)))
        check(kit.run(GNKit::FtpMethod::Download), GNKitErrors::Download);
}

GBuffer GNFtpConnectionImp::hostKeyNotice() const
{
    return GBuffer();
}

void GNFtpConnectionImp::setProgressor(GProgressor* progressor)
{
    m_progress.attach(progressor);
}

void GNFtpConnectionImp::clearProgressor()
{
    m_progress.detach();
}
