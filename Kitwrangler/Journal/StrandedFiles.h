#pragma once

#include <QString>

namespace Korvane {

struct Finishing;
class ListedFiles;

// Stranded files: the kept files and temporary siblings below "<baseFolder>/Korvane" that no journal
// names (a record lost to a power cut, a journal that cannot be read), found by their hidden names
// (HiddenNames.h); a file the installed packs' lists name (listed) is a pack's own, not one of them.
// Symbolic links are not followed, and every path is accepted first (AcceptedPath). Each temporary
// sibling is deleted. Each kept file that no journal claims (finishing.claimed) is put back over the
// file it was kept for: for a whole name, the file its name holds; for a cut name, the one file whose
// kept file's name it is among those of its folder and those the lists name there (a file a run
// removed is still named there). Where that is not clear (no such file, or more than one; more than
// one kept file for one file) nothing is put back, the log says why, and finishing is not finished.
void RestoreStrandedFiles(const QString& baseFolder, const ListedFiles& listed, Finishing& finishing);

} // namespace Korvane
