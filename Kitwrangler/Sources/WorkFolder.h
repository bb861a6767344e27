#pragma once

#include <QString>

namespace Korvane {

// The process's private work folder: a fresh folder of mode 0700 under the system temporary folder
// ($TMPDIR), made on first use and removed with everything in it when the process exits. It holds
// downloads, expanded multi-packs and extracted icons. Empty when it could not be made (what would
// be written there then fails where it is written).
QString WorkFolder();

} // namespace Korvane
