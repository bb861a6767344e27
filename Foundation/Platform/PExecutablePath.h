#pragma once

#include <QString>

namespace PExecutablePath {
// The absolute path of the running executable; empty when the system cannot tell.
QString get();
}
