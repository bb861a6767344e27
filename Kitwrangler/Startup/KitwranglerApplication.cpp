#include "Kitwrangler/Startup/KitwranglerApplication.h"

#include "BasicQtGui/Widgets/ReadableTexts.h"
#include "BasicQtGui/Widgets/WindowPlacement.h"
#include "Kitwrangler/Catalogue/FileDownloader.h"
#include "Kitwrangler/Disk/CommonAppDataFolder.h"
#include "Kitwrangler/Disk/PackLayout.h"
#include "Kitwrangler/Disk/WorkFolder.h"
#include "Kitwrangler/Install/ApplicationFlows.h"
#include "Kitwrangler/Install/PackDecisions.h"
#include "Kitwrangler/Journal/EndedRuns.h"
#include "Kitwrangler/Startup/KitwranglerSettings.h"
#include "Kitwrangler/Startup/LogInterface.h"
#include "Kitwrangler/Startup/RunOptions.h"
#include "Kitwrangler/Startup/Termination.h"
#include "Kitwrangler/Startup/Translations.h"
#include "Kitwrangler/Window/KitwranglerMain.h"

#include <QFile>
#include <QFileOpenEvent>

#include <exception>

namespace Korvane {

namespace {

void endRunOnRequest()
{
    if (TerminationRequested())
        return;
    LogMessage(LogLevelError, QObject::tr("Asked to end: a running installation is reverted."));
    RequestTermination();
    QCoreApplication::exit(0);
}

} // namespace

KitwranglerApplication::KitwranglerApplication(int& argc, char** argv)
    : QApplication(argc, argv)
    , m_commandLine(CurrentRunOptions())
    , m_termination(endRunOnRequest)
{
    WorkFolder(); // made now; a failure shows where downloads and expansions are written
    SetSettingsIdentity();
    ReadableTexts::install();
    WindowPlacement::install();
    const QStringList arguments = QCoreApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i)
        m_commandLine.ParseArgument(arguments.at(i));
    InstallTranslations(
        QStringLiteral("Kitwrangler"), DefaultLanguage(), {QStringLiteral("Kitwrangler*.qm")}, QString());
    // After the command line, so that its log sink notes what was restored.
    RestoreUnfinishedRuns(CommonAppDataFolder(), InstalledPacksFolder());
    RemoveEndedRunsWorkFolders();
}

KitwranglerApplication::~KitwranglerApplication()
{
    // The network access goes with the application object: downloads still under way end first.
    m_downloads.CancelDownloads();
    SettleCancelledDownloads();
}

bool KitwranglerApplication::event(QEvent* event)
{
    if (event->type() != QEvent::FileOpen)
        return QApplication::event(event);
    m_commandLine.QueueIfPack(static_cast<QFileOpenEvent*>(event)->file());
    return true;
}

int KitwranglerApplication::Run()
{
    // File-open events delivered at start-up are queued before the mode is chosen.
    QCoreApplication::processEvents();
    const RunOptions& options = CurrentRunOptions();
    if (options.uninstall)
        UninstallApplication(options.applicationName, options.applicationVersion, options.applicationMinorVersion);
    else if (!options.upgradeManifestPath.isEmpty())
        UpgradeTo(options.upgradeManifestPath);
    else if (!m_commandLine.WindowMode())
        installQueuedPacks();
    else
        return runWindow();
    return 0;
}

int KitwranglerApplication::runWindow()
{
    KitwranglerMain window(CurrentRunOptions().showOnly);
    // Asked to end while the window was built (its boxes and downloads wait in loops of their own,
    // which the request left): the main loop would start afresh and never end.
    if (TerminationRequested())
        return 0;
    window.show();
    return exec();
}

void KitwranglerApplication::installQueuedPacks()
{
    QStringList installList;
    QStringList expanded;
    for (const QString& path : m_commandLine.QueuedPacks()) {
        // Multi-packs were expanded as they were queued.
        const QStringList inner = m_commandLine.InnerPacks(path);
        if (inner.isEmpty()) {
            installList.append(path);
        } else {
            installList.append(inner);
            expanded.append(inner);
        }
    }
    if (TerminationRequested())
        return;
    const RunOptions& options = CurrentRunOptions();
    InstallPackFiles(installList, options.selectPatterns, options.deselectPatterns, nullptr);
    for (const QString& path : std::as_const(expanded)) {
        if (QFile::exists(path))
            QFile::remove(path);
    }
}

int RunCatchingErrors(const std::function<int()>& run)
{
    try {
        return run();
    } catch (const std::exception& error) {
        LogMessage(LogLevelError, QObject::tr("The run ended by an unexpected error: %1").arg(QString::fromLocal8Bit(error.what())));
    } catch (...) {
        LogMessage(LogLevelError, QObject::tr("The run ended by an unexpected error."));
    }
    return 0;
}

int RunKitwrangler(int& argc, char** argv)
{
    KitwranglerApplication application(argc, argv);
    return RunCatchingErrors([&application]() { return application.Run(); });
}

} // namespace Korvane
