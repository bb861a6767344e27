#pragma once

#include <QString>

namespace Korvane {

// An entry name, or a path a file list names, as the path relative to the folder it is extracted
// into: made fit for the file system as entry names are (SanitizeFileName: composed, with '_' for the
// characters no file name holds), backslashes become '/', and "." components are dropped, as other
// zip readers drop them ("./Korvane/a/" is "Korvane/a/"; "Korvane/." is "Korvane/"). A path of "."
// alone (the folder itself) stays, and no "." goes where a '/' would then begin the path.
QString ZipEntryRelativePath(const QString& entryName);

// A file or folder name as Windows, for which packs are made, resolves it, so that every name that
// leads to one file there compares equal on every system: a stream ("name:stream", "name::$DATA") is
// taken for the file it belongs to, the blanks and dots that end a name are dropped (Windows drops
// them as it opens the file), and case is ignored. A name that would come to nothing ("...") stays
// as it is. The one rule for every comparison that asks whether a name is one the installer must
// keep apart (its own names, two entries of a pack, another pack's store record).
QString ResolvedName(const QString& name);
// Each name of a '/' separated path resolved (ResolvedName).
QString ResolvedPath(const QString& relativePath);

// What makes two entry names one: the path they are written to below a folder (separators and "."
// components as the file system reads them, a folder's trailing '/' dropped), each name resolved as
// Windows, for which packs are made, resolves it (ResolvedPath), as the installer compares pack roots.
QString ZipEntryIdentity(const QString& entryName);

// The path an entry name or a listed path is written to, in the form that tells one file on this
// system from another: on Windows its identity (ZipEntryIdentity), elsewhere the path itself
// (ZipEntryRelativePath, "." components and a trailing '/' dropped), whose names are the files'
// own. Two paths name one file here when these are equal.
QString FileOnThisSystem(const QString& entryName);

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
