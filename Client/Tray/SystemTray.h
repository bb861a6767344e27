#pragma once

#include "ClientLib/Sources/JobInfo09.h"
#include "Mantlelib/Files/FileAutoCleaner.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QSystemTrayIcon>
#include <QTimer>

#include <array>
#include <memory>
#include <optional>

class QAction;
class QMenu;

namespace Client09 {

class ActionSubmenu;
class AlertSound;
class ClientCore;
class ProcessingDialog;
class TrayBackend;

// TorvexClient's icon in the desktop's notification area (through a TrayBackend), its context menu
// and its alerts.
//
// Menu: "Show jobs" and "&Show messages" (only while some enabled connection's user is not a
// Customer), a submenu per recent alert job (ActionSubmenu; at most five, the last job of the list
// on top), "Refresh alert jobs" (the hub's refresh), "&Submit file", "&Submit folder", "&Show
// connections", "&Show preferences" and "&Quit" (the root object's slots). The menu is rebuilt on
// every list of alert jobs and on every right click.
//
// Alerts arrive through the signal hub: the jobs pane's list of recent alert jobs (lastAlertJobs)
// and then their number (alertJobsNum), and the preferences' sound, balloon and repeat settings.
// Between two job lists of the servers the menu follows the pane's alert jobs as they change
// (followAlertJobs: a job routed from here leaves it at once), without announcing anything.
// A job newly in the Alert state is announced by name; every positive count plays the sound and
// announces the count. A new-alert balloon is shown only when its text differs from the previous
// one; reminders (every changeMessageFrequency seconds, none at 0 or less) are always shown and
// never play the sound. Until the preferences arrive, balloons and sound are on and there are no
// reminders. Balloons carry the branding's product name as title; where the desktop reads markup
// their text is escaped. A click on a balloon about one job opens the processing dialog for it,
// any other brings back the main window.
//
// The alert sound is a copy of ":/PxClient/Sound/alert.wav" in the file handler's private
// temporary folder, removed with the tray; without that copy no sound plays.
//
// One tray per process, made by the root object (create) after its main window and removed by it
// (destroyInstance); the root hands it the processing dialog once it has made it. Main thread.
class SystemTray : public QObject
{
    Q_OBJECT

public:
    static constexpr int kMaxAlertSubmenus = 5;

    // The process's tray, made unless it exists, for the root object (not owned), whose main window,
    // dialogs and slots its entries use; the root must have its main window already.
    static SystemTray* create(ClientCore* core);
    // The tray; null while there is none.
    static SystemTray* instance();
    // Removes the tray when there is one.
    static void destroyInstance();
    ~SystemTray() override;

    // The dialog that alert jobs are processed and routed through (not owned); until it is set,
    // those entries and balloons do nothing.
    void setProcessingDialog(ProcessingDialog* dialog);

    QMenu* contextMenu() const { return m_contextMenu.get(); }
    TrayBackend* backend() const { return m_backend.get(); }
    // The alert-job submenu at the position of the jobs pane's list (0 to 4).
    ActionSubmenu* alertSubmenu(int index) const { return m_submenus.at(index).get(); }
    const QTimer& repeatTimer() const { return m_repeatTimer; }
    QString soundFilePath() const { return m_soundFilePath; }

signals:
    // 0 the jobs view, 1 the messages view.
    void showWorkspaceView(int view);

public slots:
    void iconActivated(QSystemTrayIcon::ActivationReason reason);
    void showMessages();
    void showJobs();
    void showPreferencesDialog();
    void showConnectionsDialog();
    void showRepeatingMessage();
    void lastAlertJobs(QList<JobInfo09>* jobs);
    void alertJobsNum(int count);
    // The jobs pane's alert jobs changed between two job lists of the servers: the submenus, the
    // count the reminders tell and the job a balloon is about follow, without balloon or sound.
    void followAlertJobs(QList<JobInfo09>* jobs, int count);
    void changeMessageFrequency(int seconds);
    void messageClicked();
    void soundAlert();
    void soundEnable(bool enabled);
    void alertBalloonEnable(bool enabled);
    // Shows or hides the jobs and messages entries as the engine allows, without rebuilding.
    void checkAdmin();
    // A later start's message: "TORVEXclient_check" brings back the main window.
    void reopen(const QString& message);

private:
    explicit SystemTray(ClientCore* core);

    void prepareSound();
    void createActions();
    void createMenus();
    void connectInputs();
    void setupIcon();
    void rebuildMenu();
    // One submenu per job of the list (at most five), then the menu anew; a list of one job is
    // remembered for the reminders.
    void fillSubmenus(const QList<JobInfo09>* jobs);
    void showTrayMessage(const QString& text);
    // Shows a new-alert balloon unless it repeats the previous one.
    void showNewAlertMessage(const QString& text);
    void restoreMainWindow();

    ClientCore* const m_core;
    ProcessingDialog* m_processingDialog = nullptr;
    int m_alertCount = 0;
    bool m_singleJobBalloon = false;
    std::optional<JobInfo09> m_rememberedJob;
    int m_submenusInUse = 0;
    bool m_soundEnabled = true;
    bool m_balloonsEnabled = true;
    QString m_lastBalloonText;
    QTimer m_repeatTimer;

    QString m_soundFilePath;
    // Declared before the player, so the file goes only after the player let it go.
    QVCore::FileAutoCleaner m_fileCleaner;
    std::unique_ptr<AlertSound> m_sound;

    QAction* m_showJobs = nullptr;
    QAction* m_refresh = nullptr;
    QAction* m_submitFile = nullptr;
    QAction* m_submitFolder = nullptr;
    QAction* m_showMessages = nullptr;
    QAction* m_showConnections = nullptr;
    QAction* m_showPreferences = nullptr;
    QAction* m_quit = nullptr;
    std::array<std::unique_ptr<ActionSubmenu>, kMaxAlertSubmenus> m_submenus;
    std::unique_ptr<QMenu> m_contextMenu;
    std::unique_ptr<TrayBackend> m_backend;
};

} // namespace Client09
