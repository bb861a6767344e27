#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

namespace Korvane {

// The files the lists in the installed-packs store name (each "*.lst", and the lists a run kept
// aside; all but one, when a list is named to leave out), by their folders relative to the base
// folder: the files of installed packs, a file a run removed too. Whatever its name, such a file is a
// pack's own: finishing ended runs never takes it for a journal, a kept file or a temporary sibling of
// a run (a pack installed by an earlier version may hold such names), and the removal of another pack
// never deletes it. The lists are read on the first question.
class ListedFiles
{
public:
    ListedFiles(const QString& baseFolder, const QString& storeFolder, const QString& leftOutList = QString());

    // Whether a list names the file at path (absolute), as Windows, for which packs are made, resolves
    // names (ResolvedPath): a name that may be that file there counts.
    bool Names(const QString& path) const;
    // The same for a path relative to the base folder.
    bool NamesRelative(const QString& relative) const;
    // The names of the files the lists name in folder (relative to the base folder), as they name them.
    QStringList NamesIn(const QString& folder) const;

private:
    void read() const;

    QString m_baseFolder;
    QString m_storeFolder;
    QString m_leftOutList;
    mutable bool m_read = false;
    mutable QHash<QString, QSet<QString>> m_byFolder;
    mutable QSet<QString> m_resolved; // every listed path, resolved
};

} // namespace Korvane
