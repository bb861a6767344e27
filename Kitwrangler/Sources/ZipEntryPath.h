#pragma once

#include <QString>

namespace Korvane {

// An entry name as a path relative to the folder it is extracted into: backslashes become '/'.
QString ZipEntryRelativePath(const QString& entryName);

// What makes two entry names one: the path they are written to below a folder (separators and "."
// components as the file system reads them, a folder's trailing '/' dropped), its case ignored, as
// Windows, for which packs are made, ignores it and as the installer compares pack roots.
QString ZipEntryIdentity(const QString& entryName);

// True when the relative path stays inside the folder it is joined to: it does not start with '/',
// has no drive prefix ("C:") and no ".." component.
bool IsContainedRelativePath(const QString& relativePath);

// The absolute path of the first entry on the way from folder to folder/relativePath (the folder
// itself left out, the last component included) that is a symbolic link; empty when there is none.
QString FirstLinkBelow(const QString& folder, const QString& relativePath);

} // namespace Korvane
