#pragma once

#include <QString>

namespace Korvane {

// The process's private work folder: a fresh folder "Kitwrangler-XXXXXX" of mode 0700 under the
// system temporary folder ($TMPDIR), made on first use and removed with everything in it when the
// process exits. It holds downloads, expanded multi-packs and extracted icons. A lock file beside it
// ("Kitwrangler-XXXXXX.lock"), taken before the folder is made and given up after it is removed,
// tells that its run is live. Empty when it could not be made (what would be written there then
// fails where it is written).
QString WorkFolder();

// A fresh, empty folder of its own inside the work folder, so that files of one name from different
// sources (two multi-packs, two downloads) never overwrite each other; empty when none could be made.
QString NewWorkSubfolder();

// Removes the work folders that ended runs left behind (a killed or crashed process cannot remove its
// own): those whose lock's owner no longer runs, and the stale locks without a folder. A live run's
// folder is left alone, and so is one without a lock (whether its run ended is not known).
void RemoveEndedRunsWorkFolders();

} // namespace Korvane
