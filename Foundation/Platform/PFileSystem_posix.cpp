/*
 * Carries out the file calls with POSIX system calls. Paths are turned into the file system's byte
 * encoding first, and failures come back as errno values, read straight after the failing call
 * because a later call may overwrite them. A handle is a plain file descriptor: openFile fills it,
 * reads and writes advance its one position, which seekFile sets, and closeFile ends it. The calls
 * that take a path keep nothing open once they return, whereas FolderReader holds a directory
 * stream from construction to destruction.
 */
#include "Foundation/Platform/PFileSystem.h"

#include <QFile>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef __linux__
#include <linux/fs.h>
#include <sys/ioctl.h>
#endif

namespace PFileSystem {

namespace {

std::uint32_t lastError()
{
    return static_cast<std::uint32_t>(errno);
}

std::uint32_t resultOf(int result)
{
    return result == 0 ? 0 : lastError();
}

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

int descriptorOf(Handle handle)
{
    return static_cast<int>(handle);
}

// Whatever is neither folder nor link counts as a file, devices, pipes and sockets included. Link
// can only come from an lstat mode, since stat has already followed the link.
EntryKind kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return EntryKind::Folder;
    if (S_ISLNK(mode))
        return EntryKind::Link;
    return EntryKind::File;
}

std::int64_t birthTime(const QByteArray& path, bool followLinks, std::int64_t fallback)
{
    struct statx extended;
    const int flags = followLinks ? 0 : AT_SYMLINK_NOFOLLOW;
    // statx can succeed without supplying a birth time, so the returned mask has to be checked
    // before the field is used.
    if (::statx(AT_FDCWD, path.constData(), flags, STATX_BTIME, &extended) == 0 && (extended.stx_mask & STATX_BTIME))
        return extended.stx_btime.tv_sec;
    return fallback;
}

// O_CREAT alone keeps the contents of an existing file; O_TRUNC empties it. With neither, a
// missing file makes open fail with ENOENT.
int createFlags(Disposition disposition)
{
    switch (disposition) {
    case Disposition::OpenAlways:
        return O_CREAT;
    case Disposition::CreateAlways:
        return O_CREAT | O_TRUNC;
    case Disposition::OpenExisting:
        break;
    }
    return 0;
}

} // namespace

std::uint32_t openFile(const QString& path, const OpenRequest& request, Handle& handle)
{
    int flags = O_CLOEXEC | createFlags(request.disposition);
    flags |= request.write ? (request.read ? O_RDWR : O_WRONLY) : O_RDONLY;
    if (request.writeThrough)
        flags |= O_DSYNC;
    const int descriptor = ::open(native(path).constData(), flags, 0666);
    if (descriptor < 0)
        return lastError();
    // A read-only open of a folder succeeds on POSIX, so folders are turned away here, and the
    // descriptor is closed because the caller gets no handle.
    struct stat info;
    if (::fstat(descriptor, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(descriptor);
        return EISDIR;
    }
    handle = descriptor;
    return 0;
}

std::uint32_t closeFile(Handle handle)
{
    return resultOf(::close(descriptorOf(handle)));
}

std::uint32_t readFile(Handle handle, char* data, int count, int& done)
{
    done = 0;
    // One read may return less than asked, so the loop runs until count is reached or the file
    // ends. With 10 bytes asked and 6 left, the first read gives 6, the next gives 0, and the call
    // answers 0 with done at 6. After an error, done still counts the bytes read before it.
    while (done < count) {
        const ssize_t got = ::read(descriptorOf(handle), data + done, static_cast<size_t>(count - done));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return lastError();
        }
        if (got == 0)
            break;
        done += static_cast<int>(got);
    }
    return 0;
}

std::uint32_t writeFile(Handle handle, const char* data, int count)
{
    int done = 0;
    // A write may take only part of the data; the next round goes on from the first byte not yet
    // written. After an error, the part already written stays in the file.
    while (done < count) {
        const ssize_t put = ::write(descriptorOf(handle), data + done, static_cast<size_t>(count - done));
        if (put < 0) {
            if (errno == EINTR)
                continue;
            return lastError();
        }
        done += static_cast<int>(put);
    }
    return 0;
}

std::uint32_t tellFile(Handle handle, std::int64_t& position)
{
    const off_t at = ::lseek(descriptorOf(handle), 0, SEEK_CUR);
    if (at < 0)
        return lastError();
    position = at;
    return 0;
}

std::uint32_t seekFile(Handle handle, std::int64_t position)
{
    return ::lseek(descriptorOf(handle), static_cast<off_t>(position), SEEK_SET) < 0 ? lastError() : 0;
}

std::uint32_t fileSize(Handle handle, std::int64_t& size)
{
    struct stat info;
    if (::fstat(descriptorOf(handle), &info) != 0)
        return lastError();
    size = info.st_size;
    return 0;
}

std::uint32_t entryInfo(const QString& path, bool followLinks, EntryInfo& info)
{
    const QByteArray name = native(path);
    struct stat status;
    const int result = followLinks ? ::stat(name.constData(), &status) : ::lstat(name.constData(), &status);
    info = EntryInfo();
    // Only a missing entry becomes result 0 with the default kind Missing; other failures, such as
    // a folder that may not be searched, return their error.
    if (result != 0)
        return isNotFound(lastError()) ? 0 : lastError();
    info.kind = kindOf(status.st_mode);
    info.readOnly = (status.st_mode & S_IWUSR) == 0;
    info.size = status.st_size;
    info.modified = status.st_mtime;
    info.created = birthTime(name, followLinks, info.modified);
    return 0;
}

EntryKind entryKind(const QString& path, bool followLinks)
{
    const QByteArray name = native(path);
    struct stat status;
    const int result = followLinks ? ::stat(name.constData(), &status) : ::lstat(name.constData(), &status);
    return result == 0 ? kindOf(status.st_mode) : EntryKind::Missing;
}

bool hasAccess(const QString& path, bool read, bool write)
{
    const int mode = (read ? R_OK : 0) | (write ? W_OK : 0);
    return ::access(native(path).constData(), mode == 0 ? F_OK : mode) == 0;
}

bool isHidden(const QString& path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    // Without a slash lastIndexOf gives -1, so mid(0) tests the whole path. For "/home/u/.cache"
    // the slash is at 7 and ".cache" is tested; a path ending in a slash leaves an empty name,
    // which is not hidden.
    return path.mid(slash + 1).startsWith(QLatin1Char('.'));
}

std::uint32_t setReadOnly(const QString& path, bool readOnly)
{
    const QByteArray name = native(path);
    struct stat status;
    if (::stat(name.constData(), &status) != 0)
        return lastError();
    // Only the owner's write bit changes: 0644 becomes 0444 when made read-only, and 0444 becomes
    // 0644 when made writable.
    const mode_t mode = readOnly ? (status.st_mode & ~S_IWUSR) : (status.st_mode | S_IWUSR);
    // Nothing to change means no chmod, which would fail for a user who does not own the entry.
    if ((mode & 07777) == (status.st_mode & 07777))
        return 0;
    return resultOf(::chmod(name.constData(), mode & 07777));
}

Protection protection(const QString& path)
{
#ifdef __linux__
    const QByteArray name = native(path);
    struct stat status;
    // Checked before the open, because opening a device or pipe can have effects of its own.
    if (::lstat(name.constData(), &status) != 0 || !(S_ISREG(status.st_mode) || S_ISDIR(status.st_mode)))
        return Protection::None;
    // Opened only to be asked: never through a link, never waiting.
    const int descriptor = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0)
        return Protection::None;
    int flags = 0;
    // File systems without these attributes fail the request, which ends in None. An entry
    // carrying both attributes is reported as Immutable.
    const bool known = ::ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0;
    ::close(descriptor);
    if (known && (flags & FS_IMMUTABLE_FL))
        return Protection::Immutable;
    if (known && (flags & FS_APPEND_FL))
        return Protection::AppendOnly;
#else
    (void)path;
#endif
    return Protection::None;
}

std::uint32_t createFolder(const QString& path, bool privateEntry)
{
    return resultOf(::mkdir(native(path).constData(), privateEntry ? 0700 : 0777));
}

std::uint32_t createNewFile(const QString& path, bool privateEntry)
{
    // O_EXCL makes the test for an existing entry and the creation one step, so two processes
    // cannot both create the name.
    const int descriptor = ::open(native(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                  privateEntry ? 0600 : 0666);
    if (descriptor < 0)
        return lastError();
    return closeFile(descriptor);
}

bool isAlreadyExists(std::uint32_t error)
{
    return error == EEXIST;
}

// ENOTDIR arises when a file stands where the path needs a folder, as in "/etc/passwd/x"; nothing
// can exist there either.
bool isNotFound(std::uint32_t error)
{
    return error == ENOENT || error == ENOTDIR;
}

std::uint32_t notFoundError()
{
    return ENOENT;
}

std::uint32_t invalidArgumentError()
{
    return EINVAL;
}

std::uint32_t removeFile(const QString& path)
{
    return resultOf(::unlink(native(path).constData()));
}

std::uint32_t removeFolder(const QString& path)
{
    return resultOf(::rmdir(native(path).constData()));
}

bool isInUse(const QString& path)
{
    // Any failure to open counts, a missing file or a lack of permission included.
    const int descriptor = ::open(native(path).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return true;
    ::close(descriptor);
    return false;
}

// When opendir fails the stream stays null: isOpen answers false and next ends at once.
FolderReader::FolderReader(const QString& folder) : m_folder(folder), m_stream(::opendir(native(folder).constData()))
{
}

FolderReader::~FolderReader()
{
    if (m_stream)
        ::closedir(static_cast<DIR*>(m_stream));
}

bool FolderReader::next(QString& name, EntryKind& kind)
{
    if (!m_stream)
        return false;
    while (const dirent* entry = ::readdir(static_cast<DIR*>(m_stream))) {
        const QByteArray bytes(entry->d_name);
        if (bytes == "." || bytes == "..")
            continue;
        name = QFile::decodeName(bytes);
        if (entry->d_type == DT_DIR)
            kind = EntryKind::Folder;
        else if (entry->d_type == DT_LNK)
            kind = EntryKind::Link;
        else if (entry->d_type != DT_UNKNOWN)
            kind = EntryKind::File;
        else {
            // Some file systems leave d_type unknown, so the entry is examined by its full path
            // without following a link. One that has vanished since it was listed, or cannot be
            // examined, is skipped.
            EntryInfo info;
            entryInfo(m_folder + QLatin1Char('/') + name, false, info);
            if (info.kind == EntryKind::Missing)
                continue;
            kind = info.kind;
        }
        return true;
    }
    return false;
}

namespace {

QString folderFromEnvironment(const char* variable, const char* fallback)
{
    const QString overridden = qEnvironmentVariable(variable);
    // A variable that is set but empty counts as unset.
    return overridden.isEmpty() ? QString::fromLatin1(fallback) : overridden;
}

} // namespace

QString windowsFolder()
{
    return folderFromEnvironment("TORVEX_WINDOWS_FOLDER", "/usr");
}

QString systemFolder()
{
    return folderFromEnvironment("TORVEX_SYSTEM_FOLDER", "/usr/lib");
}

} // namespace PFileSystem
