#pragma once

#include <QString>

#include <cstdint>

// The operating system's file calls behind the file objects and file utilities. Paths are native
// paths; every call answers 0 or the system's error number.
namespace PFileSystem {

using Handle = std::intptr_t;
constexpr Handle InvalidHandle = -1;

enum class Disposition { OpenExisting, OpenAlways, CreateAlways };

struct OpenRequest
{
    bool read = false;
    bool write = false;
    Disposition disposition = Disposition::OpenExisting;
    bool writeThrough = false;
};

std::uint32_t openFile(const QString& path, const OpenRequest& request, Handle& handle);
std::uint32_t closeFile(Handle handle);
// Reads up to count bytes at the handle's position; done holds the number read.
std::uint32_t readFile(Handle handle, char* data, int count, int& done);
// Writes every byte at the handle's position.
std::uint32_t writeFile(Handle handle, const char* data, int count);
std::uint32_t tellFile(Handle handle, std::int64_t& position);
std::uint32_t seekFile(Handle handle, std::int64_t position);
std::uint32_t fileSize(Handle handle, std::int64_t& size);

// A link counts as a link only when links are not followed; a link whose target is gone is missing
// when they are.
enum class EntryKind { Missing, File, Folder, Link };

struct EntryInfo
{
    EntryKind kind = EntryKind::Missing;
    bool readOnly = false;
    std::int64_t size = 0;
    // Seconds since 1970 (UTC); creation is the modification time where the file system keeps no
    // birth time.
    std::int64_t modified = 0;
    std::int64_t created = 0;
};

// A missing entry is an answer (kind Missing, result 0), not a failure.
std::uint32_t entryInfo(const QString& path, bool followLinks, EntryInfo& info);
// The kind alone, from one query; Missing also when the entry cannot be examined.
EntryKind entryKind(const QString& path, bool followLinks);
// The current user may open the entry for reading and/or writing, as asked (links are followed);
// asked for neither, whether it exists.
bool hasAccess(const QString& path, bool read, bool write);
// Hidden entries are those whose name starts with '.'.
bool isHidden(const QString& path);
// Read-only is the lack of the owner's write permission; links are followed.
std::uint32_t setReadOnly(const QString& path, bool readOnly);

// What marks the entry at path (a link is not followed) as one that no one may delete or rename until
// the mark is taken off: on Linux the immutable or append-only attribute of a file or folder (which
// bind the superuser too), on Windows the read-only attribute of a file. None where nothing says so,
// or the system cannot be asked.
enum class Protection { None, Immutable, AppendOnly, ReadOnly };
Protection protection(const QString& path);

// New entries never replace or follow an existing one; private entries are for the owner alone
// (files 0600, folders 0700).
std::uint32_t createFolder(const QString& path, bool privateEntry);
std::uint32_t createNewFile(const QString& path, bool privateEntry);
bool isAlreadyExists(std::uint32_t error);
bool isNotFound(std::uint32_t error);
// The error numbers of a missing entry and of an argument the system cannot take.
std::uint32_t notFoundError();
std::uint32_t invalidArgumentError();
// Removes the entry itself; a link is removed, never its target.
std::uint32_t removeFile(const QString& path);
std::uint32_t removeFolder(const QString& path);

// Renames without ever replacing an existing entry and without falling back to copying; renaming an
// entry onto another name of the same entry (a case-only rename) is allowed.
std::uint32_t renameNoReplace(const QString& source, const QString& destination);
// Both paths name the same entry (links are not followed).
bool isSameEntry(const QString& a, const QString& b);
// Both paths lie on the same volume, so an entry can be moved from one to the other by a rename.
// Relative paths and paths that cannot be examined are never on the same volume.
bool isSameVolume(const QString& a, const QString& b);
// The form of a path that the system's own calls accept at any length.
QString longPath(const QString& path);

// Copies contents and permissions, following a link at the source. Without overwrite an existing
// destination is an error, a link there included (it is never followed), and a failed copy leaves
// nothing behind. Nothing is flushed to the disk: the copy is as durable as any other write.
std::uint32_t copyFile(const QString& source, const QString& destination, bool overwrite);
// The file cannot be opened for reading.
bool isInUse(const QString& path);

// The names in a folder, without "." and "..", in the order the system lists them.
class FolderReader
{
public:
    explicit FolderReader(const QString& folder);
    ~FolderReader();
    FolderReader(const FolderReader&) = delete;
    FolderReader& operator=(const FolderReader&) = delete;

    bool isOpen() const { return m_stream != nullptr; }
    // False at the end; kind tells a link itself, not its target.
    bool next(QString& name, EntryKind& kind);

private:
    QString m_folder;
    void* m_stream = nullptr;
};

// A folder for temporary files that only the current user can enter, made on first use.
QString privateTempFolder();

// The Windows and system folders' stand-ins: TORVEX_WINDOWS_FOLDER (default "/usr") and
// TORVEX_SYSTEM_FOLDER (default "/usr/lib").
QString windowsFolder();
QString systemFolder();

} // namespace PFileSystem
