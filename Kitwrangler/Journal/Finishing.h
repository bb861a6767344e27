#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

namespace Korvane {

// What finishing the ended runs of one base folder did and still has to do (EndedRuns.h), gathered
// over every journal and the stranded files, and the moves it makes on the way.
struct Finishing
{
    bool finished = true;    // false when a kept file could not be put back, or a file of a run deleted
    int restored = 0;        // kept files put back
    int removedFiles = 0;    // files and temporary siblings of the runs deleted
    QStringList madeFolders; // to remove when empty, the deepest first
    QStringList pruned;      // a committed removal's folders, to remove when empty up to the base
    QStringList touched;     // folders whose names changed
    QSet<QString> claimed;   // kept files the journals name
    QSet<QString> left;      // files that could not be deleted (each logged once)

    // Moves the kept file back to path, over what is there now; false, logged, when it cannot.
    bool PutBack(const QString& kept, const QString& path);
    // Deletes a file a run wrote when it is one (RemovePlainFile); true when it was deleted. One that
    // stays is logged with why, and finishing is not finished: its journal stays for a later start.
    bool RemoveRunFile(const QString& path);
    // Deletes a file a committed run kept aside, as RemoveRunFile deletes (not counted as removed).
    void DiscardKeptFile(const QString& kept);

private:
    // Deletes the file at path when it is one; false when it stays (logged, not finished).
    bool removeFile(const QString& path, bool& removed);
};

// The journals, and the names found on the disk, are outside input on the next start: a path
// (relative to the base folder) is acted on only when it lies below "<base>/Korvane" (a folder also
// "Korvane" itself) and passes through no symbolic link.
bool AcceptedPath(const QString& baseFolder, const QString& relative, bool folder);

// A kept file is acted on only when it is the hidden sibling a run makes for the very file
// (IsKeptFileOf) and that file's path is accepted.
bool AcceptedKeptFile(const QString& baseFolder, const QString& relative, const QString& keptName);

} // namespace Korvane
