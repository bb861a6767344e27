// The file handler's moves and the private temporary folder on Windows.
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
