#pragma once

#include <QString>

namespace Client09 {

// The client's per-user data folder, created when missing: the user's application-data folder,
// then the company and the internal product name of the branding.
QString applicationDataPath();

} // namespace Client09
