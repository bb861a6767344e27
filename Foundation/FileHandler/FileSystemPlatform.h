#pragma once

#include <QString>

// The few file-system calls the file handler needs beyond Qt, one implementation per platform.
namespace Korvane::FileSystemPlatform {

// One rename that never replaces an existing entry and never falls back to copying. Renaming an entry
// onto another name of the same file (a case-only rename) is allowed. errorText receives the system's
// text on failure.
bool renameNoReplace(const QString& source, const QString& destination, QString& errorText);

// Both paths name the same file-system entry (links are not followed).
bool isSameEntry(const QString& a, const QString& b);

// Both paths lie on the same volume, so an entry can be moved from one to the other by a rename.
// Relative paths and paths that cannot be examined are never on the same volume.
bool isSameVolume(const QString& a, const QString& b);

// The form of a path that the system's own calls accept at any length.
QString longPath(const QString& path);

// A folder for temporary files that only the current user can enter, created on first use.
QString privateTempFolder();

} // namespace Korvane::FileSystemPlatform
