#pragma once

#include <QString>

namespace Korvane {

// The folder shared by all users of the computer under which packs install (native separators, no
// trailing separator; empty when the system cannot tell). On Windows the shell's common application
// data folder; elsewhere the first writable folder of $XDG_DATA_DIRS, else the user's data folder
// ($XDG_DATA_HOME): the same folder the client takes its translations from.
QString CommonAppDataFolder();

} // namespace Korvane
