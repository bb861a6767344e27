#pragma once

#include <QString>

// The shell folders, in native form; empty when the system cannot tell.
// On Windows these are the shell's own folders. Elsewhere: program files is the install prefix unless
// TORVEX_PROGRAM_FILES names another; documents is the user's documents location; application data
// is $XDG_DATA_HOME (default ~/.local/share); common application data is the first writable folder of
// $XDG_DATA_DIRS, else application data.
QString gflProgramFilesFolder();
QString gflDocumentsFolder();
QString gflAppDataFolder();
QString gflCommonAppDataFolder();
