#pragma once

#include "Kitwrangler/Catalogue/DownloadedFileCache.h"
#include "Kitwrangler/Startup/CommandLine.h"
#include "Kitwrangler/Startup/TerminationSignals.h"

#include <QApplication>

#include <functional>

namespace Korvane {

// The program: reads the command line into the option store and the install queue, installs the
// translations of the stored language, and runs in one of four ways:
//   uninstall (--uninstall): removes one application version's packs and its manifest;
//   upgrade (--upgradeto=<manifest>): registers a manifest and removes older versions;
//   install (pack files, --discover, or files the system asks it to open): installs them;
//   window: otherwise; the main window (KitwranglerMain) runs until it is closed.
// Uninstall wins over upgrade, upgrade over the rest. No event loop runs in the first three
// modes: the dialogs and boxes run their own. The exit code is 0 after those runs, and the event
// loop's in window mode.
//
// Before choosing the mode it finishes the runs (installations, updates, removals) that did not end
// (the process was killed, the power lost): what they kept aside is put back, or what they committed
// finished (RestoreUnfinishedRuns, logged with counts). While it lives, a
// request to end the process (TerminationSignals) ends a running extraction as Revert would, starts
// nothing new and leaves every event loop.
//
// One instance per process (it is the QApplication); it owns the process's download cache. Its
// private work folder (WorkFolder()) is removed when the process exits. Its windows' texts read whole
// or cut at their ends (ReadableTexts).
class KitwranglerApplication : public QApplication
{
    Q_OBJECT

public:
    KitwranglerApplication(int& argc, char** argv);
    ~KitwranglerApplication() override;

    int Run();

    bool WindowMode() const { return m_commandLine.WindowMode(); }
    const QStringList& QueuedPacks() const { return m_commandLine.QueuedPacks(); }

protected:
    // A file the system asks the program to open is queued when it is a pack or multi-pack.
    bool event(QEvent* event) override;

private:
    void installQueuedPacks();
    int runWindow();

    CommandLine m_commandLine;
    DownloadedFileCache m_downloads;
    TerminationSignals m_termination;
};

// The program's entry, for main(): builds the application object on the command line, runs it and
// returns the exit code. When the run throws, the error is logged, the application object is
// destroyed all the same and the exit code is 0, as after the other install runs.
int RunKitwrangler(int& argc, char** argv);

// Calls run and returns its result; an exception it throws is logged as an error and gives 0.
int RunCatchingErrors(const std::function<int()>& run);

} // namespace Korvane
