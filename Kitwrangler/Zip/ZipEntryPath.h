#pragma once

#include <QString>

namespace Korvane {

// An entry name, or a path a file list names, as the path relative to the folder it is extracted
// into: made fit for the file system as entry names are (SanitizeFileName: composed, with '_' for the
// characters no file name holds), backslashes become '/', and "." components are dropped, as other
// zip readers drop them ("./Korvane/a/" is "Korvane/a/"; "Korvane/." is "Korvane/"). A path of "."
// alone (the folder itself) stays, and no "." goes where a '/' would then begin the path.
QString ZipEntryRelativePath(const QString& entryName);

// What makes two entry names one: the path they are written to below a folder (separators and "."
// components as the file system reads them, a folder's trailing '/' dropped), its case ignored, as
// Windows, for which packs are made, ignores it and as the installer compares pack roots.
QString ZipEntryIdentity(const QString& entryName);

// True when the relative path stays inside the folder it is joined to: it does not start with '/',
// has no drive prefix ("C:") and no ".." component.
bool IsContainedRelativePath(const QString& relativePath);

// The most bytes a file or folder name may take (in UTF-8; the file systems packs are installed on
// allow 255 bytes, or 255 UTF-16 units, which UTF-8 never undercounts).
const qsizetype kLongestFileName = 255;
// The size in bytes of the longest name on relativePath's way.
qsizetype LongestNameOnPath(const QString& relativePath);

// The absolute path of the first entry on the way from folder to folder/relativePath (the folder
// itself left out, the last component included) that is a symbolic link; empty when there is none.
QString FirstLinkBelow(const QString& folder, const QString& relativePath);

} // namespace Korvane
