#pragma once

#include <QString>

// The shell folders, in native form; empty when the system cannot tell.
// On Windows these are the shell's own folders. Elsewhere: program files is TORVEX_PROGRAM_FILES when
// set, else the prefix the running program was installed into (gflInstalledPrefix), else the
// configured install prefix; documents is the user's documents location; application data
// is $XDG_DATA_HOME (default ~/.local/share); common application data is the first writable folder of
// $XDG_DATA_DIRS, else application data.
QString gflProgramFilesFolder();
QString gflDocumentsFolder();
QString gflAppDataFolder();
QString gflCommonAppDataFolder();

#ifndef Q_OS_WIN
// The prefix of a program installed as "<prefix>/bin/<program>" (the install's program folder), so
// that an install moved or made with another prefix still finds its other programs; empty for a
// program anywhere else (the build tree).
QString gflInstalledPrefix(const QString& programPath);
#endif
