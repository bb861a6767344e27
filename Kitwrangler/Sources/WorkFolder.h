#pragma once

#include <QString>

namespace Korvane {

// The process's private work folder: a fresh folder of mode 0700 under the system temporary folder
// ($TMPDIR), made on first use and removed with everything in it when the process exits. It holds
// downloads, expanded multi-packs and extracted icons. Empty when it could not be made (what would
// be written there then fails where it is written).
QString WorkFolder();

// A fresh, empty folder of its own inside the work folder, so that files of one name from different
// sources (two multi-packs, two downloads) never overwrite each other; empty when none could be made.
QString NewWorkSubfolder();

} // namespace Korvane
