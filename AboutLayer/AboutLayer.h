#pragma once

class QWidget;

// The About layer's windows: the start-up splash and the modal About dialog with its About and
// Support info tabs. Everything they show comes from the registered AboutClientInterface. Main
// thread only, once the QApplication exists.
namespace AboutLayer {

class AboutClientInterface;

// Registers the host's interface (not owned) for every later call; the host keeps it alive as
// long as the layer's windows may be shown. Null unregisters.
void setClientInterface(AboutClientInterface* client);
AboutClientInterface* clientInterface();

// Without a registered interface the windows below are not shown.

// Shows the splash screen (replacing one still shown) and returns at once. `parent` may be null.
void showSplash(QWidget* parent);
// Waits, without taking user input, until the splash has been shown for the interface's minimum
// duration (not at all when that has passed or is 0 or less), then hides and deletes it. Does
// nothing when no splash is shown.
void finishSplash();

// Runs the modal About dialog, on its Support info tab for `startTab` 2 and on its About tab
// otherwise; true when it was closed with OK. `parent` may be null.
bool showAboutDialog(QWidget* parent, int startTab);

} // namespace AboutLayer
