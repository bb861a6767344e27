#pragma once

#include <QString>
#include <QStringList>
#include <QWindow>

namespace Korvane {

// What the command line asked for, process-wide: filled once at start-up, before the translations
// are installed, and read by the flows, dialogs and windows afterwards (main thread only).
struct RunOptions
{
    QString applicationName;         // --app
    QString applicationVersion;      // --appversion (major)
    QString applicationMinorVersion; // --appminorversion (uninstall only)
    QString showOnly;                // --showonly: a pack type
    QString upgradeManifestPath;     // --upgradeto
    QStringList selectPatterns;      // --select, one per occurrence: whole pack file names that start checked
    QStringList deselectPatterns;    // --deselect, likewise unchecked (deselect wins)
    WId parentWindowHandle = 0;      // --parenthwnd: the native window dialogs stay in front of
    bool silent = false;             // --silent: no message boxes (each counts as answered Ok)
    bool uninstall = false;          // --uninstall
    bool discover = false;           // --discover
};

// The process's options.
RunOptions& CurrentRunOptions();

} // namespace Korvane
