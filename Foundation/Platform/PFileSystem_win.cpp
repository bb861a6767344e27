// The file handler's moves, copies and entry queries, and the private temporary folder on Windows.
#include "Foundation/Platform/PFileSystem.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <windows.h>

namespace PFileSystem {

namespace {

bool isUncForm(const QString& path)
{
    return (path.startsWith(QStringLiteral("//")) || path.startsWith(QStringLiteral("\\\\")))
        && path.size() > 2 && path.at(2) != QLatin1Char('.');
}

std::wstring wide(const QString& path)
{
    return longPath(path).toStdWString();
}

bool fileId(const QString& path, BY_HANDLE_FILE_INFORMATION& info)
{
    HANDLE handle = CreateFileW(wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT,
                                nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    const bool ok = GetFileInformationByHandle(handle, &info) != 0;
    CloseHandle(handle);
    return ok;
}

} // namespace

std::uint32_t renameNoReplace(const QString& source, const QString& destination)
{
    // Without MOVEFILE_REPLACE_EXISTING the move fails when the destination exists, except for
    // another spelling of the source's own name.
    return MoveFileExW(wide(source).c_str(), wide(destination).c_str(), 0) ? 0 : GetLastError();
}

bool isSameEntry(const QString& a, const QString& b)
{
    BY_HANDLE_FILE_INFORMATION first;
    BY_HANDLE_FILE_INFORMATION second;
    return fileId(a, first) && fileId(b, second)
        && first.dwVolumeSerialNumber == second.dwVolumeSerialNumber
        && first.nFileIndexHigh == second.nFileIndexHigh && first.nFileIndexLow == second.nFileIndexLow;
}

bool isSameVolume(const QString& a, const QString& b)
{
    static const QRegularExpression drive(QStringLiteral("^(\\w\\:).*$"));
    const QRegularExpressionMatch first = drive.match(a);
    const QRegularExpressionMatch second = drive.match(b);
    return first.hasMatch() && second.hasMatch()
        && first.captured(1).toLower() == second.captured(1).toLower();
}

EntryKind entryKind(const QString& path, bool followLinks)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(wide(path).c_str(), GetFileExInfoStandard, &data))
        return EntryKind::Missing;
    DWORD attributes = data.dwFileAttributes;
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        if (!followLinks)
            return EntryKind::Link;
        // The target decides; a link whose target is gone is missing.
        HANDLE handle = CreateFileW(wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (handle == INVALID_HANDLE_VALUE)
            return EntryKind::Missing;
        BY_HANDLE_FILE_INFORMATION info;
        const bool known = GetFileInformationByHandle(handle, &info) != 0;
        CloseHandle(handle);
        if (!known)
            return EntryKind::Missing;
        attributes = info.dwFileAttributes;
    }
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? EntryKind::Folder : EntryKind::File;
}

Protection protection(const QString& path)
{
    const DWORD attributes = GetFileAttributesW(wide(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return Protection::None;
    return (attributes & FILE_ATTRIBUTE_READONLY) ? Protection::ReadOnly : Protection::None;
}

bool hasAccess(const QString& path, bool read, bool write)
{
    const DWORD access = (read ? GENERIC_READ : 0) | (write ? GENERIC_WRITE : 0);
    HANDLE handle = CreateFileW(wide(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(handle);
    return true;
}

std::uint32_t copyFile(const QString& source, const QString& destination, bool overwrite)
{
    // The system's copy follows a link at the source and carries the read-only attribute along;
    // failing if anything exists at the destination, it never writes through a link there.
    const std::wstring target = wide(destination);
    if (CopyFileExW(wide(source).c_str(), target.c_str(), nullptr, nullptr, nullptr,
                    overwrite ? 0 : COPY_FILE_FAIL_IF_EXISTS))
        return 0;
    const DWORD error = GetLastError();
    // A file this call created is never left half written.
    if (!overwrite && error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
        DeleteFileW(target.c_str());
    return error;
}

QString longPath(const QString& path)
{
    const QString native = QDir::toNativeSeparators(path);
    if (native.startsWith(QStringLiteral("\\\\.\\")) || QFileInfo(path).isRelative())
        return native;
    if (isUncForm(native))
        return QStringLiteral("\\\\?\\UNC\\") + native.mid(2);
    return QStringLiteral("\\\\?\\") + native;
}

QString privateTempFolder()
{
    // The temporary folder is per user on Windows.
    return QDir::tempPath();
}

} // namespace PFileSystem
