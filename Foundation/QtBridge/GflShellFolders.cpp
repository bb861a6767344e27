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

#include "Foundation/Platform/PExecutablePath.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString nativeFolder(const QString& path)
{
    return path.isEmpty() ? QString() : QDir::toNativeSeparators(QDir::cleanPath(path));
}

} // namespace

QString gflInstalledPrefix(const QString& programPath)
{
    // By name alone: the folders need not exist.
    if (!QFileInfo(programPath).isAbsolute())
        return QString();
    const QFileInfo folder(QFileInfo(QDir::cleanPath(programPath)).path());
    if (folder.fileName() != QLatin1String(TORVEX_INSTALL_BINDIR))
        return QString();
    return nativeFolder(folder.path());
}

QString gflProgramFilesFolder()
{
    const QString overridden = qEnvironmentVariable("TORVEX_PROGRAM_FILES");
    if (!overridden.isEmpty())
        return nativeFolder(overridden);
    const QString installed = gflInstalledPrefix(PExecutablePath::get());
    return installed.isEmpty() ? nativeFolder(QStringLiteral(TORVEX_INSTALL_PREFIX)) : installed;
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
