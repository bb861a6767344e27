#pragma once

#include <QString>

namespace Korvane {

// The hidden names a journalled run gives the files it keeps aside and writes, beside the file each
// is for, and how they are known again by their names alone (after a journal was lost or could not
// be read):
// - a kept file: ".<name>.replaced-<attempt>" (attempt 0 to 999). Where that would be too long the
//   name is cut and carries a hash of the whole (HiddenSiblingName), so that which file it was kept
//   for is told only among candidates;
// - a temporary sibling: ".<name>.part-<8 hex digits>" (TemporarySiblingName), the name cut, without
//   a hash, where the whole would be too long.

// The name of a file kept aside for the file fileName, at the given attempt.
QString KeptFileName(const QString& fileName, int attempt);

// The file name a kept file's name holds (for a cut one, the cut name and its hash); empty when name
// is no kept file's.
QString KeptFileNameHolds(const QString& name);

// Whether keptName is the name of a file kept for the file fileName: the whole name's form (which
// journals of earlier versions name for every file), or the cut one made for this very name.
bool IsKeptFileOf(const QString& keptName, const QString& fileName);

// Whether a kept file's name is one cut to fit: the rest of the name and its hash, and a cut fills
// the name to within a character (at most 4 bytes) of the limit. A whole name of that form is found
// among the candidates too (IsKeptFileOf).
bool IsCutKeptFileName(const QString& keptName);

// What is left of the file name in a cut kept file's name (IsCutKeptFileName), before its hash.
QString CutKeptFileStem(const QString& keptName);

// The file name, or its start when cut, that a temporary sibling's name holds; empty when name is no
// temporary sibling's.
QString TemporarySiblingNameHolds(const QString& name);

// Whether name is the temporary sibling written for this very file.
bool IsTemporarySiblingOf(const QString& name, const QString& fileName);

} // namespace Korvane
