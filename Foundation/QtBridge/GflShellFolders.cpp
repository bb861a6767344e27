#include "Foundation/QtBridge/GflShellFolders.h"

#ifdef Q_OS_WIN

#include <shlobj.h>
#include <windows.h>

namespace {

QString shellFolder(int csidl)
{
    wchar_t buffer[MAX_PATH];
    if (FAILED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, buffer)))
        return QString();
    return QString::fromWCharArray(buffer);
}

} // namespace

QString gflProgramFilesFolder() { return shellFolder(CSIDL_PROGRAM_FILES); }
QString gflDocumentsFolder() { return shellFolder(CSIDL_PERSONAL); }
QString gflAppDataFolder() { return shellFolder(CSIDL_APPDATA); }
QString gflCommonAppDataFolder() { return shellFolder(CSIDL_COMMON_APPDATA); }

#else

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString nativeFolder(const QString& path)
{
    return path.isEmpty() ? QString() : QDir::toNativeSeparators(QDir::cleanPath(path));
}

} // namespace

QString gflProgramFilesFolder()
{
    const QString overridden = qEnvironmentVariable("TORVEX_PROGRAM_FILES");
    return nativeFolder(overridden.isEmpty() ? QStringLiteral(TORVEX_INSTALL_PREFIX) : overridden);
}

QString gflDocumentsFolder()
{
    return nativeFolder(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

QString gflAppDataFolder()
{
    return nativeFolder(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

QString gflCommonAppDataFolder()
{
    QString dataDirs = qEnvironmentVariable("XDG_DATA_DIRS");
    if (dataDirs.isEmpty())
        dataDirs = QStringLiteral("/usr/local/share:/usr/share");
    for (const QString& folder : dataDirs.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        const QFileInfo info(folder);
        if (info.isAbsolute() && info.isDir() && info.isWritable())
            return nativeFolder(folder);
    }
    return gflAppDataFolder();
}

#endif
