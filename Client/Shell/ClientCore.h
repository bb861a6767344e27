#pragma once

#include <QObject>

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
// list keeps the user's server connections, and the submitting and processing dialogs. It hands
// each part what it calls: the dialogs get the jobs pane when they are made, the jobs pane and the
// tray get the dialogs once they are made, the tray gets the root itself, and the filters pane's
// requests are connected here. The panes, dialogs and tray never look the root up; instance() (set
// first) is for the shell's own objects: the event receiver, the application proxy and the actions.
// Its destructor marks the event receiver as closing before anything goes, then deletes the main
// window (with the panes and dialogs), the engine and the tray. Main thread; the event receiver
// reads the panes and the submitting dialog from the engine's threads.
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

    // The main window's panes, for the event receiver; null without a root object.
    static JobsPane* jobsPane();
    static MessagePane* messagePane();

public slots:
    void showConnectionsDialog();
    // Shows the preferences; a dialog built afresh when the definitions changed since (a language
    // installed meanwhile is among the choices).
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
    // The preference definitions m_preferences was built on.
    QString m_preferenceDefinitions;
    ConnectionDialog* m_connectionDialog = nullptr;
    AppProxy* m_appProxy = nullptr;
    ClientReceiver* m_receiver = nullptr;
    SubmittingDialog* m_submittingDialog = nullptr;
    ProcessingDialog* m_processingDialog = nullptr;
};

} // namespace Client09
