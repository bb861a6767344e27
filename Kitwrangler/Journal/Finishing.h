#pragma once

#include <QMap>
#include <QPair>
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
    QSet<QString> left;      // files that could not be deleted (each counted once)

    // Moves the kept file back to path, over what is there now; false when it cannot (counted for
    // LogLeft, not finished).
    bool PutBack(const QString& kept, const QString& path);
    // Deletes a file a run wrote when it is one (RemovePlainFile); true when it was deleted. One that
    // stays is counted for LogLeft, and finishing is not finished: its journal stays for a later start,
    // and names it.
    bool RemoveRunFile(const QString& path);
    // Deletes a file a committed run kept aside, as RemoveRunFile deletes (not counted as removed).
    void DiscardKeptFile(const QString& kept);
    // Logs what could not be put back or deleted: one line for the files of one folder that stay for
    // one reason, with their count (a read-only folder of a pack of thousands of files is one line).
    void LogLeft() const;

private:
    // Deletes the file at path when it is one; false when it stays (counted, not finished).
    bool removeFile(const QString& path, bool& removed);

    // How many files could not be deleted, and how many not put back, by their folder and why.
    using FolderAndReason = QPair<QString, QString>;
    QMap<FolderAndReason, int> m_notDeleted;
    QMap<FolderAndReason, int> m_notPutBack;
};

// The journals, and the names found on the disk, are outside input on the next start: a path
// (relative to the base folder) is acted on only when it lies below "<base>/Korvane" (a folder also
// "Korvane" itself) and passes through no symbolic link.
bool AcceptedPath(const QString& baseFolder, const QString& relative, bool folder);

// A kept file is acted on only when it is the hidden sibling a run makes for the very file
// (IsKeptFileOf) and that file's path is accepted.
bool AcceptedKeptFile(const QString& baseFolder, const QString& relative, const QString& keptName);

} // namespace Korvane
