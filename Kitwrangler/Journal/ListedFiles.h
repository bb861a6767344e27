#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

namespace Korvane {

// The files the lists in the installed-packs store name (each "*.lst", and the lists a run kept
// aside), by their folders relative to the base folder: the files of installed packs, a file a run
// removed too. Whatever its name, such a file is a pack's own: finishing ended runs never takes it for
// a journal, a kept file or a temporary sibling of a run (a pack installed by an earlier version may
// hold such names). The lists are read on the first question.
class ListedFiles
{
public:
    ListedFiles(const QString& baseFolder, const QString& storeFolder);

    // Whether a list names the file at path (absolute).
    bool Names(const QString& path) const;
    // The names of the files the lists name in folder (relative to the base folder).
    QStringList NamesIn(const QString& folder) const;

private:
    const QHash<QString, QSet<QString>>& byFolder() const;

    QString m_baseFolder;
    QString m_storeFolder;
    mutable bool m_read = false;
    mutable QHash<QString, QSet<QString>> m_byFolder;
};

} // namespace Korvane
