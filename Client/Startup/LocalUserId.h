#pragma once

#include <QString>

namespace Client09 {

// The user the process runs as, as text that can enter a file or pipe name: the numeric user id
// on POSIX, the account name on Windows.
QString localUserId();

} // namespace Client09
