#pragma once

#include <QString>
#include <QStringList>

namespace Client09 {

// One-job folders: several submitted files and folders copied into one new folder, which travels as
// one job. They lie in a private folder (mode 0700) of the client's application-data folder rather
// than in the system's temporary folder, which may be emptied at boot while a pending submission
// still needs its folder. Each job folder gets a unique name from the file handler. Main thread.
namespace JobFolder {

// The private folder "JobFolders" of the data folder, made when missing and kept to its owner;
// empty when it cannot be made or is not a real folder (a link, a file).
QString privateFolder(const QString& dataFolder);

// A new, empty job folder inside the private folder; empty when it could not be made.
QString create(const QString& privateFolder);

// Copies each path into the folder, in order, under its own name; a name already taken in the
// folder (two files "a.pdf" from different folders) gets the first free numbered name, so no copy
// replaces another. Stops at the first copy that fails and answers false with that path.
bool copyInto(const QString& folder, const QStringList& paths, QString* failedPath);

// Removes the folder with everything in it; links inside are removed themselves, never followed.
void remove(const QString& folder);

// Whether the path is a job folder: a real folder directly inside the private folder of the data
// folder.
bool isJobFolder(const QString& dataFolder, const QString& path);

// Removes every entry of the data folder's private folder that none of the paths is or lies in (an
// entry that is a link goes itself, never what it points at). Nothing outside the private folder
// is touched; a private folder that is missing or not a real folder is left alone.
void removeUnused(const QString& dataFolder, const QStringList& pendingPaths);

} // namespace JobFolder

} // namespace Client09
