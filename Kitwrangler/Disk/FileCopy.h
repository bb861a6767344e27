#pragma once

#include <QString>

namespace Korvane {

// Copies source over target through a temporary file beside it: target is replaced only by a
// complete copy (a failed copy leaves it as it was), and a file copied onto itself stays whole.
// False when it failed, with why (when given) saying why in the user's words.
bool CopyReplacing(const QString& source, const QString& target, QString* why = nullptr);

} // namespace Korvane
