#include "GuiLib/Help/PackInstaller.h"

#include "Foundation/QtBridge/GflFlavorData.h"
#include "Foundation/QtBridge/GflShellFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace GuiLib {

namespace {

QString hostApplicationName(int hostApplication)
{
    switch (hostApplication) {
    case 0:
    case 4: return QStringLiteral("Orbanex");
    case 1: return QStringLiteral("Quodrel");
    case 2: return QStringLiteral("Pellimar");
    case 3: return QStringLiteral("TorvexClient");
    default: return QString();
    }
}

QString programFileName()
{
#ifdef Q_OS_WIN
    return QStringLiteral("Kitwrangler.exe");
#else
    return QStringLiteral("Kitwrangler");
#endif
}

int majorVersion()
{
    const GflFlavorData* data = gflFlavorData();
    return data ? data->getMajorVersion() : 0;
}

} // namespace

PackInstallerCommand packInstallerCommand(int hostApplication, const QString& language, const QString& page)
{
    const QString folder = packInstallerFolder();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return PackInstallerCommand();
    return {QDir::toNativeSeparators(QDir(folder).filePath(programFileName())),
            {QStringLiteral("--app=") + hostApplicationName(hostApplication),
             QStringLiteral("--appversion=%1").arg(majorVersion(), 2, 10, QLatin1Char('0')),
             QStringLiteral("--lang=") + language, QStringLiteral("--showonly=") + page}};
}

QString packInstallerFolder()
{
    const QString programFiles = gflProgramFilesFolder();
    if (programFiles.isEmpty())
        return QString();
    return QDir::toNativeSeparators(QDir(programFiles).filePath(QStringLiteral("Korvane/Kitwrangler")));
}

bool startPackInstaller(const PackInstallerCommand& command)
{
    return !command.program.isEmpty() && QProcess::startDetached(command.program, command.arguments);
}

} // namespace GuiLib
