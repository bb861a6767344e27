#pragma once

#include <QString>

namespace PPrivateFile {
// A regular file (not a link) of the current user that no one else may change: settings read from a
// temporary folder are trusted only then.
bool isOwnedAndProtected(const QString& path);
}
