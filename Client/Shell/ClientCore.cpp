#include "Client/Shell/ClientCore.h"

#include "Client/Connections/ConnectionDialog.h"
#include "Client/FiltersPane/FilterPane.h"
#include "Client/JobsPane/JobsPane.h"
#include "Client/Preferences/SettingsManager.h"
#include "Client/Processing/ProcessingDialog.h"
#include "Client/Shell/ApplicationDataPath.h"
#include "Client/Shell/AppProxy.h"
#include "Client/Shell/ClientActions.h"
#include "Client/Shell/ClientReceiver.h"
#include "Client/Shell/ClientWindow.h"
#include "Client/Shell/Messanger.h"
#include "Client/Submitting/SubmittingDialog.h"
#include "Client/Tray/SystemTray.h"
#include "ClientLib/Sources/ServerProxy.h"
#include "GuiLib/Preferences/ClientPreferences.h"
#include "GuiLib/Preferences/UserPreferences.h"
#include "GuiLib/Widgets/FileDialogs.h"
#include "GuiLib/Widgets/GeometryHelper.h"
#include "Mantlelib/Files/BaseFileHandler.h"
#include "XmlVocabulary/XMLValues.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QSettings>

namespace Client09 {

namespace {

ClientCore* s_instance = nullptr;

const QString kLastFileKey = QStringLiteral("Default/Submittions: last chosen file path");
const QString kLastFolderKey = QStringLiteral("Default/Submittions: last chosen folder path");

// Built with the first root object and kept until the process ends: the libraries and the engine's
// threads may still call them while the root object goes.
AppProxy* processAppProxy()
{
    static AppProxy* const proxy = new AppProxy;
    return proxy;
}

ClientReceiver* processReceiver()
{
    static ClientReceiver* const receiver = new ClientReceiver;
    return receiver;
}

} // namespace

ClientCore::ClientCore()
{
    s_instance = this;
    QSettings().setValue(QStringLiteral("General/ApplicationPath"), applicationDataPath());

    m_window = new ClientWindow;
    m_actions = new ClientActions(this);
    m_window->setActions(m_actions);
    m_window->buildMainWindowLayout();
    m_window->buildMenusAndToolbars();
    m_window->restoreWindowGeometry();

    m_appProxy = processAppProxy();
    m_receiver = processReceiver();

    // The tray: the client's place on the desktop while the main window is closed, its alerts, and
    // where a later start's message brings the window back.
    SystemTray::create(this);

    // The preferences: the client's definitions with the stored values, the preference file's
    // language put in step with the settings (the manager, made here, first moves an old file into
    // place), then the file's values.
    m_preferenceDefinitions = GuiLib::createClientPreferencesXml();
    m_preferences = new GuiLib::UserPreferences(m_window);
    m_preferences->loadDefinitions(true, m_preferenceDefinitions, false);
    SettingsManager::instance()->setLanguage(
        QSettings().value(QVCore::XMLValues::UP_UI_LANGUAGE, QVCore::XMLValues::ENGLISH).toString());
    m_preferences->loadDefinitions(false, SettingsManager::instance()->filePath(), true);

    // The connections dialog: its list registers the stored connections one second from now.
    m_connectionDialog = new ConnectionDialog(m_window);
    connect(m_connectionDialog, &ConnectionDialog::usersLayoutChanged, m_window,
            qOverload<>(&ClientWindow::goToWorkspaceView));
    connect(m_connectionDialog, &ConnectionDialog::connectLayoutDecreased, m_window->jobsPane(),
            &JobsPane::refreshServerJobs);
    connect(m_connectionDialog, &ConnectionDialog::connectLayoutChanged, m_window->filterPane(),
            &FilterPane::refreshServerFilters);
    connect(m_window->filterPane(), &FilterPane::connectionsRequested, this, &ClientCore::showConnectionsDialog);

    connect(SettingsManager::instance(), &SettingsManager::RefreshInterval, ClientLib09::ServerProxy::instance(),
            &ClientLib09::ServerProxy::changeRefreshInterval);
    connect(SettingsManager::instance(), &SettingsManager::InformationPeriod, ClientLib09::ServerProxy::instance(),
            &ClientLib09::ServerProxy::changeInformationPeriod);
    connect(Messanger::instance(), &Messanger::actualJobsList, ClientLib09::ServerProxy::instance(),
            &ClientLib09::ServerProxy::actualJobsListHandler);
    connect(m_window, &ClientWindow::changeView, Messanger::instance(), &Messanger::changeView);

    m_window->restoreWorkspaceLayout();

    // The submitting dialog, which from now on keeps the servers' submit points, remembering its
    // geometry.
    m_submittingDialog = new SubmittingDialog(m_window->jobsPane(), m_window);
    GuiLib::GeometryHelper::install(m_submittingDialog, QStringLiteral("Workspace/SubmitPointDialog"));

    // The processing dialog, for the tray and the jobs pane, remembering its geometry.
    m_processingDialog = new ProcessingDialog(m_window->jobsPane(), m_window);
    GuiLib::GeometryHelper::install(m_processingDialog, QStringLiteral("Workspace/ProcessingDialog"));
    m_window->jobsPane()->setDialogs(m_processingDialog, m_submittingDialog);
    SystemTray::instance()->setProcessingDialog(m_processingDialog);

    // Every client preference takes effect, and the preference file is written.
    applyClientPreferences();
}

ClientCore::~ClientCore()
{
    m_receiver->setClosing();
    delete m_window;
    m_window = nullptr;
    SettingsManager::destroyInstance();
    ClientLib09::ServerProxy::destroyInstance();
    SystemTray::destroyInstance();
    s_instance = nullptr;
}

ClientCore* ClientCore::instance()
{
    return s_instance;
}

void ClientCore::showConnectionsDialog()
{
    m_connectionDialog->executeDialog();
}

void ClientCore::showPreferencesDialog()
{
    // A preference once loaded keeps its choices, so definitions that changed since (a language
    // pack installed meanwhile adds its language to the choices) get a dialog of their own.
    const QString definitions = GuiLib::createClientPreferencesXml();
    if (definitions != m_preferenceDefinitions) {
        delete m_preferences;
        m_preferences = new GuiLib::UserPreferences(m_window);
        m_preferenceDefinitions = definitions;
    }
    m_preferences->loadDefinitions(true, definitions, false);
    m_preferences->loadDefinitions(false, SettingsManager::instance()->filePath(), true);
    // A cancelled dialog has put its earlier values back itself.
    if (m_preferences->executeDialog() == QDialog::Accepted)
        applyClientPreferences();
}

void ClientCore::applyClientPreferences()
{
    SettingsManager::instance()->applyUserPreferences(m_preferences->preferencesXml(QVCore::XMLValues::CLIENT));
}

void ClientCore::addFileForSubmitHandler()
{
    QSettings settings;
    const QStringList files = GuiLib::getOpenFileNames(m_window, tr("Add files for submit"),
        settings.value(kLastFileKey).toString(), GuiLib::allFilesFilter());
    if (files.isEmpty())
        return;
    settings.setValue(kLastFileKey, files.first());
    m_submittingDialog->executeDialog(files);
}

void ClientCore::addFolderForSubmitHandler()
{
    QSettings settings;
    const QString folder = GuiLib::getExistingDirectory(m_window, tr("Choose a directory for submit"),
        settings.value(kLastFolderKey).toString(),
        QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    if (folder.isEmpty())
        return;
    settings.setValue(kLastFolderKey, folder);
    if (!QVCore::BaseFileHandler::GetInstance()->isDriveReady(folder)) {
        QMessageBox::warning(m_window, tr("Insert disk"), tr("Please insert a disk into drive %1.").arg(folder),
                             QMessageBox::Ok);
        return;
    }
    m_submittingDialog->executeDialog({folder});
}

void ClientCore::saveAndClose()
{
    m_window->close();
    QCoreApplication::quit();
}

} // namespace Client09
