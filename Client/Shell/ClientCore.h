#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class JobInfo09;

namespace GuiLib {
class UserPreferences;
} // namespace GuiLib

namespace Client09 {

class AppProxy;
class ClientActions;
class ClientReceiver;
class ClientWindow;
class ConnectionDialog;
class FilterPane;
class JobsPane;
class MessagePane;
class ProcessingDialog;
class SubmittingDialog;

// The root object of TorvexClient's interface, one per process, built after the interface language
// is set up and destroyed after the event loop. Its constructor builds the main window with its
// panes, menus and toolsets, the application proxy and the event receiver, and wires them to each
// other, to the signal hub and to the engine, the tray (SystemTray), the connections dialog, whose
// list keeps the user's server connections, and the submitting and processing dialogs; instance()
// is set first, so everything it builds may use it already. Its destructor marks the event receiver
// as closing before anything goes, then deletes the main window (with the panes and dialogs), the
// engine and the tray. It also offers the static services the panes, tray and dialogs call. Main
// thread; the event receiver reads the panes and the submitting dialog from the engine's threads.
class ClientCore : public QObject
{
    Q_OBJECT

public:
    ClientCore();
    ~ClientCore() override;

    // The root object; null before it is built and after it is destroyed.
    static ClientCore* instance();

    ClientWindow* window() const { return m_window; }
    ClientActions* actions() const { return m_actions; }
    GuiLib::UserPreferences* preferences() const { return m_preferences; }
    FilterPane* filterPane() const;
    ConnectionDialog* connectionDialog() const { return m_connectionDialog; }
    // Null while the client has no processing dialog.
    ProcessingDialog* processingDialog() const { return m_processingDialog; }
    SubmittingDialog* submittingDialog() const { return m_submittingDialog; }

    // The main window's panes; null without a root object.
    static JobsPane* jobsPane();
    static MessagePane* messagePane();

    // Opens the submitting dialog for the files and folders and returns its result; 0 without a
    // root object.
    static int showSubmittingDialog(const QStringList& paths);

    // The English name of a JobStatusCode ("Undefined" for any other number), and its translation
    // (empty when the client's job texts have none).
    static QString statusName(int status);
    static QString localizedStatusName(int status);
    // The texts the job search matches, in a fixed order (the job's name is not among them), then
    // the values of its read-only metadata fields.
    static QStringList jobSearchValues(const JobInfo09& job);
    // The client's per-user data folder, created when missing: the user's application-data folder,
    // then the company and the internal product name of the branding.
    static QString applicationDataPath();

public slots:
    void showConnectionsDialog();
    void showPreferencesDialog();
    void addFileForSubmitHandler();
    void addFolderForSubmitHandler();
    // Closes the main window (which keeps its geometry and layout) and ends the event loop.
    void saveAndClose();

private:
    // Hands the client's preferences from the dialog to the settings manager, which applies them
    // and writes the preference file.
    void applyClientPreferences();

    ClientActions* m_actions = nullptr;
    ClientWindow* m_window = nullptr;
    GuiLib::UserPreferences* m_preferences = nullptr;
    ConnectionDialog* m_connectionDialog = nullptr;
    AppProxy* m_appProxy = nullptr;
    ClientReceiver* m_receiver = nullptr;
    SubmittingDialog* m_submittingDialog = nullptr;
    ProcessingDialog* m_processingDialog = nullptr;
};

} // namespace Client09
