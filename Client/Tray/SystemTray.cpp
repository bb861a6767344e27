/*
 * Runs the tray icon with its menu, alert balloons, alert sound and repeating reminder. The hub's
 * alert signals refill the submenus and update the state that balloons and their clicks depend on:
 * the alert count, the remembered job, and whether a click means that single job or the main
 * window. A timer repeats the reminder from the same state, while menu choices go to the client
 * core, the hub or the main window. One shared object is made by create and ended by
 * destroyInstance.
 */
#include "Client/Tray/SystemTray.h"

#include "AboutLayer/GTCTorvexBranding.h"
#include "Client/Shell/ClientCore.h"
#include "Client/Shell/ClientWindow.h"
#include "Client/Shell/Messanger.h"
#include "Client/Startup/Application.h"
#include "Client/Tray/ActionSubmenu.h"
#include "Client/Tray/AlertSound.h"
#include "Client/Tray/ProcessAlertJob.h"
#include "Client/Tray/TrayBackend.h"
#include "ClientLib/Sources/ServerProxy.h"
#include "Mantlelib/Files/BaseFileHandler.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QIcon>
#include <QMenu>

#include <limits>

namespace Client09 {

namespace {

SystemTray* s_instance = nullptr;

// Compared whole in reopen, so a sender has to use exactly this text to bring the window back.
const QString kCheckMessage = QStringLiteral("TORVEXclient_check");
const QString kSoundResource = QStringLiteral(":/PxClient/Sound/alert.wav");
const QString kDefaultIcon = QStringLiteral(":/PxClient/Win/torvexclient.ico");
constexpr int kBalloonMs = 6000;
constexpr int kMenuReshowMs = 100;
// Qt keeps long timers in whole seconds: the longest interval is the most whole seconds an int of
// milliseconds holds.
constexpr qint64 kLongestRepeatMs = qint64(std::numeric_limits<int>::max()) / 1000 * 1000;

} // namespace

SystemTray* SystemTray::create(ClientCore* core)
{
    // Once the object exists, a later call returns it and ignores the core it was given. While the
    // constructor runs, instance() still returns null.
    if (!s_instance)
        s_instance = new SystemTray(core);
    return s_instance;
}

SystemTray* SystemTray::instance()
{
    return s_instance;
}

void SystemTray::destroyInstance()
{
    // The destructor resets s_instance, so a second call deletes null, which does nothing, and
    // create can make a new tray afterwards.
    delete s_instance;
}

SystemTray::SystemTray(ClientCore* core)
    : m_core(core)
{
    // The order matters: the menu is built from the actions, the inputs connect to the menu and
    // its backend, and the icon appears last, when its clicks already have a receiver.
    prepareSound();
    createActions();
    createMenus();
    connectInputs();
    setupIcon();
}

SystemTray::~SystemTray()
{
    m_backend->setVisible(false);
    if (s_instance == this)
        s_instance = nullptr;
}

// The player takes a local file path, so the built-in sound is first copied out to a temporary
// file. Each early return leaves m_sound unset, and soundAlert then stays silent.
void SystemTray::prepareSound()
{
    // An empty name (no temporary folder) would make the copy land in the working folder.
    const QString name =
        QVCore::BaseFileHandler::GetInstance()->makeTempFileName(QStringLiteral("mimetmpfile"), QString());
    if (name.isEmpty())
        return;
    const QString path = name + QStringLiteral(".wav");
    // QFile::copy does not overwrite: a file already at this path makes it fail, and the alerts go
    // without sound.
    if (!QFile::copy(kSoundResource, path))
        return;
    // The copy is read-only like the resource; made writable so that every system lets it be removed.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    m_soundFilePath = path;
    m_fileCleaner.add(path);
    m_sound = AlertSound::create(path);
}

void SystemTray::setProcessingDialog(ProcessingDialog* dialog)
{
    m_processingDialog = dialog;
    // Submenus outside the menu get the dialog as well, since a later alert list may bring them
    // into use.
    for (const std::unique_ptr<ActionSubmenu>& submenu : m_submenus)
        submenu->setProcessingDialog(dialog);
}

void SystemTray::createActions()
{
    for (std::unique_ptr<ActionSubmenu>& submenu : m_submenus)
        submenu = std::make_unique<ActionSubmenu>();

    m_showJobs = new QAction(tr("Show jobs"), this);
    m_refresh = new QAction(tr("Refresh alert jobs"), this);
    m_submitFile = new QAction(tr("&Submit file"), this);
    m_submitFolder = new QAction(tr("&Submit folder"), this);
    m_showMessages = new QAction(tr("&Show messages"), this);
    m_showConnections = new QAction(tr("&Show connections"), this);
    m_showPreferences = new QAction(tr("&Show preferences"), this);
    m_quit = new QAction(tr("&Quit"), this);

    connect(m_showJobs, &QAction::triggered, this, &SystemTray::showJobs);
    connect(m_refresh, &QAction::triggered, Messanger::instance(), &Messanger::refresh);
    connect(m_submitFile, &QAction::triggered, m_core, &ClientCore::addFileForSubmitHandler);
    connect(m_submitFolder, &QAction::triggered, m_core, &ClientCore::addFolderForSubmitHandler);
    connect(m_showMessages, &QAction::triggered, this, &SystemTray::showMessages);
    connect(m_showConnections, &QAction::triggered, this, &SystemTray::showConnectionsDialog);
    connect(m_showPreferences, &QAction::triggered, this, &SystemTray::showPreferencesDialog);
    connect(m_quit, &QAction::triggered, m_core, &ClientCore::saveAndClose);
    // The main window has to exist when the tray is made, because this connection is set up once,
    // here.
    connect(this, &SystemTray::showWorkspaceView, m_core->window(), qOverload<int>(&ClientWindow::goToWorkspaceView));
}

void SystemTray::createMenus()
{
    // The actions belong to the tray, so rebuilding the menu never deletes them.
    m_contextMenu = std::make_unique<QMenu>();
    rebuildMenu();
    m_backend = TrayBackend::create();
    m_backend->setContextMenu(m_contextMenu.get());
}

void SystemTray::connectInputs()
{
    connect(m_backend.get(), &TrayBackend::activated, this, &SystemTray::iconActivated);
    connect(m_backend.get(), &TrayBackend::messageClicked, this, &SystemTray::messageClicked);

    Messanger* hub = Messanger::instance();
    connect(hub, &Messanger::alertJobsList, this, &SystemTray::lastAlertJobs);
    connect(hub, &Messanger::alertJobsNum, this, &SystemTray::alertJobsNum);
    connect(hub, &Messanger::alertJobsChanged, this, &SystemTray::followAlertJobs);
    connect(hub, &Messanger::changeMessageFrequency, this, &SystemTray::changeMessageFrequency);
    connect(hub, &Messanger::soundEnable, this, &SystemTray::soundEnable);
    connect(hub, &Messanger::alertBalloonEnable, this, &SystemTray::alertBalloonEnable);

    connect(&m_repeatTimer, &QTimer::timeout, this, &SystemTray::showRepeatingMessage);
    // Checked again at each opening, because the right to view messages can change between two
    // rebuilds of the menu.
    connect(m_contextMenu.get(), &QMenu::aboutToShow, this, &SystemTray::checkAdmin);
    if (auto* application = qobject_cast<Application*>(QCoreApplication::instance()))
        connect(application, &Application::messageReceived, this, &SystemTray::reopen);
}

void SystemTray::setupIcon()
{
    const GTCTorvexBranding* branding = GTCTorvexBranding::instance();
    QIcon icon(branding->windowIconPath());
    if (icon.isNull())
        icon = QIcon(kDefaultIcon);
    m_backend->setIcon(icon);
    m_backend->setToolTip(branding->productName());
    m_backend->setVisible(true);
}

// The entries are hidden rather than taken out, so they keep their places and reappear when the
// right comes back.
void SystemTray::checkAdmin()
{
    const bool mayViewMessages = ClientLib09::ServerProxy::instance()->canViewMessages();
    m_showMessages->setVisible(mayViewMessages);
    m_showJobs->setVisible(mayViewMessages);
}

void SystemTray::rebuildMenu()
{
    m_contextMenu->clear();
    checkAdmin();
    m_contextMenu->addAction(m_showJobs);
    // Added from last to first: with three in use the order is 2, 1, 0, which puts the list's
    // first job directly above the refresh entry.
    for (int i = m_submenusInUse - 1; i >= 0; --i)
        m_contextMenu->addMenu(m_submenus.at(i).get());
    m_contextMenu->addAction(m_refresh);
    m_contextMenu->addSeparator();
    m_contextMenu->addAction(m_submitFile);
    m_contextMenu->addAction(m_submitFolder);
    m_contextMenu->addSeparator();
    m_contextMenu->addAction(m_showMessages);
    m_contextMenu->addAction(m_showConnections);
    m_contextMenu->addAction(m_showPreferences);
    m_contextMenu->addSeparator();
    m_contextMenu->addAction(m_quit);
}

// A null list counts as empty, and jobs beyond kMaxAlertSubmenus get no submenu. Submenus past
// m_submenusInUse keep their old job but are left out of the menu.
void SystemTray::fillSubmenus(const QList<JobInfo09>* jobs)
{
    const int listed = jobs ? int(jobs->size()) : 0;
    m_submenusInUse = qMin(listed, kMaxAlertSubmenus);
    // A lone job is remembered even when it is not new, so that the reminder for a count of one
    // has a name to show.
    if (m_submenusInUse == 1)
        m_rememberedJob.emplace(jobs->first());
    for (int i = 0; i < m_submenusInUse; ++i)
        m_submenus.at(i)->setJob(jobs->at(i));
    rebuildMenu();
}

void SystemTray::lastAlertJobs(QList<JobInfo09>* jobs)
{
    fillSubmenus(jobs);
    int newAlerts = 0;
    // Only jobs that got a submenu are looked at. A null list is never dereferenced here, as it
    // leaves m_submenusInUse at 0.
    for (int i = 0; i < m_submenusInUse; ++i) {
        JobInfo09& job = (*jobs)[i];
        if (job.isNewAlert) {
            m_rememberedJob.emplace(job);
            ++newAlerts;
            // Cleared in the sender's own list, so that the same job does not count as new when
            // that list is delivered again.
            job.isNewAlert = false;
        }
    }

    // With two new alerts, newAlerts is 2 and neither sound nor balloon comes from here; a balloon
    // naming one job fits exactly one.
    if (newAlerts != 1)
        return;
    m_singleJobBalloon = true;
    soundAlert();
    showNewAlertMessage(
        tr("Job %1 requires your attention. Click this message to handle it").arg(m_rememberedJob->name));
}

// The menu and the reminders follow; a balloon about a job that left the list (the list holds every
// alert job) no longer stands for it, and its click shows the main window.
void SystemTray::followAlertJobs(QList<JobInfo09>* jobs, int count)
{
    fillSubmenus(jobs);
    m_alertCount = count;
    if (!m_rememberedJob || !jobs)
        return;
    // A job still listed replaces the remembered copy, so that a later click on the balloon judges
    // its present status.
    for (const JobInfo09& job : std::as_const(*jobs)) {
        if (job.id == m_rememberedJob->id) {
            m_rememberedJob.emplace(job);
            return;
        }
    }
    // A count above the list's size means the list is only a part, so a job missing from it may
    // still be an alert: with a count of 12 and 10 jobs listed, the balloon keeps its job.
    if (count <= jobs->size())
        m_singleJobBalloon = false;
}

void SystemTray::alertJobsNum(int count)
{
    // Stored before the return, so that a count of zero also silences the repeating reminder.
    m_alertCount = count;
    if (count <= 0)
        return;
    // Even for a count of one, a click on this balloon leads to the main window, not to the
    // processing dialog.
    m_singleJobBalloon = false;
    soundAlert();
    showNewAlertMessage(count == 1
            ? tr("1 alert job requires your attention. Click this message to handle this job")
            : tr("%1 alert jobs require your attention. Click this message to handle these jobs").arg(count));
}

// Goes straight to showTrayMessage, past the check for a repeated text, since a reminder is meant
// to say the same thing again. It plays no sound, and a count of zero shows nothing.
void SystemTray::showRepeatingMessage()
{
    if (m_alertCount > 1) {
        m_singleJobBalloon = false;
        showTrayMessage(tr("%1 alert jobs remains unprocessed. Click this message to handle it").arg(m_alertCount));
    } else if (m_alertCount == 1) {
        m_singleJobBalloon = true;
        const QString name = m_rememberedJob ? m_rememberedJob->name : QString();
        showTrayMessage(tr("Job %1 remains unprocessed. Click this message to handle it").arg(name));
    }
}

// Drops a balloon whose text equals the last new-alert text. The callers play the sound
// beforehand, so it is heard even when the balloon is dropped.
void SystemTray::showNewAlertMessage(const QString& text)
{
    if (text == m_lastBalloonText)
        return;
    showTrayMessage(text);
    m_lastBalloonText = text;
}

void SystemTray::showTrayMessage(const QString& text)
{
    if (!m_balloonsEnabled)
        return;
    // Where the backend reads markup, the text is escaped, so that a job name such as "<b>"
    // appears as typed.
    m_backend->showMessage(GTCTorvexBranding::instance()->productName(),
                           m_backend->readsMarkup() ? text.toHtmlEscaped() : text, QSystemTrayIcon::Warning,
                           kBalloonMs);
}

void SystemTray::changeMessageFrequency(int seconds)
{
    // Stopped before the check, so that zero or a negative number turns the reminder off.
    m_repeatTimer.stop();
    // No interval would repeat the reminder without pause.
    if (seconds <= 0)
        return;
    // Multiplied in 64 bits, because 3000000 seconds make 3000000000 ms, more than an int holds;
    // the cap turns that into 2147483000.
    m_repeatTimer.start(int(qMin(qint64(seconds) * 1000, kLongestRepeatMs)));
}

// A click on a single job's balloon does nothing once the remembered job is no longer in alert
// status.
void SystemTray::messageClicked()
{
    if (!m_singleJobBalloon)
        restoreMainWindow();
    else if (m_rememberedJob && m_rememberedJob->status == JobStatusAlert)
        processAlertJob(m_processingDialog, *m_rememberedJob);
}

void SystemTray::iconActivated(QSystemTrayIcon::ActivationReason reason)
{
    switch (reason) {
    case QSystemTrayIcon::Context:
        rebuildMenu();
        // The desktop opened the menu before the tray rebuilt it: show it again at its new size. A
        // menu the desktop draws itself (exported over D-Bus) was never shown as a widget.
        if (m_contextMenu->isVisible()) {
            m_contextMenu->hide();
            // The menu is the timer's context object, so the delayed show is dropped if the menu
            // is destroyed first.
            QTimer::singleShot(kMenuReshowMs, m_contextMenu.get(), &QMenu::show);
        }
        break;
    case QSystemTrayIcon::DoubleClick:
        restoreMainWindow();
        break;
    case QSystemTrayIcon::Trigger:
        m_contextMenu->hide();
        break;
    default:
        break;
    }
}

void SystemTray::showJobs()
{
    // The view is chosen before the window is restored; showMessages does the same with view 1.
    emit showWorkspaceView(0);
    restoreMainWindow();
}

void SystemTray::showMessages()
{
    emit showWorkspaceView(1);
    restoreMainWindow();
}

void SystemTray::showConnectionsDialog()
{
    m_core->showConnectionsDialog();
    restoreMainWindow();
}

void SystemTray::showPreferencesDialog()
{
    m_core->showPreferencesDialog();
    restoreMainWindow();
}

void SystemTray::soundAlert()
{
    // m_sound is empty when prepareSound could not make its copy.
    if (m_sound && m_soundEnabled)
        m_sound->play();
}

void SystemTray::soundEnable(bool enabled)
{
    m_soundEnabled = enabled;
}

void SystemTray::alertBalloonEnable(bool enabled)
{
    m_balloonsEnabled = enabled;
}

void SystemTray::reopen(const QString& message)
{
    if (message == kCheckMessage)
        restoreMainWindow();
}

void SystemTray::restoreMainWindow()
{
    if (ClientWindow* window = m_core->window())
        window->restoreWindow();
}

} // namespace Client09
