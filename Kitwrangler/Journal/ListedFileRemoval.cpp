#include "Kitwrangler/Journal/ListedFileRemoval.h"

#include "Kitwrangler/Disk/PackLayout.h"
#include "Kitwrangler/Journal/InstallJournal.h"
#include "Kitwrangler/Journal/ListedFiles.h"
#include "Kitwrangler/Startup/LogInterface.h"
#include "Kitwrangler/Zip/ZipEntryPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QSet>

namespace Korvane {

namespace {

QString refusalOf(const QString& commonFolder, const QString& relative)
{
    if (!IsContainedRelativePath(relative) || !relative.startsWith(PackEntryRoot(), Qt::CaseInsensitive))
        return QObject::tr("it does not lie below %1").arg(PackEntryRoot());
    if (!FirstLinkBelow(commonFolder, relative).isEmpty())
        return QObject::tr("its path passes through a symbolic link");
    return QString();
}

// The file's path, or empty when the entry is refused (logged) or names no file to delete.
QString listedFilePath(const QString& commonFolder, const QString& entry, bool& removable)
{
    const QString relative = ZipEntryRelativePath(entry);
    const QString refusal = refusalOf(commonFolder, relative);
    removable = false;
    if (!refusal.isEmpty()) {
        LogMessage(LogLevelError, QObject::tr("Refused to delete the listed file %1: %2.").arg(entry, refusal));
        return QString();
    }
    const QString path = commonFolder + QLatin1Char('/') + relative;
    const QFileInfo file(path);
    removable = !file.exists() || file.isFile();
    return file.isFile() ? path : QString();
}

} // namespace

QStringList OwnListedEntries(const QString& commonFolder, const QString& key, const QStringList& entries)
{
    const QString store = InstalledPacksEntries();
    const ListedFiles others(commonFolder, commonFolder + QLatin1Char('/') + store, key + QStringLiteral(".lst"));
    const QString storeNames = ResolvedPath(store) + QLatin1Char('/');
    const QSet<QString> ownRecord = {ResolvedPath(store + QLatin1Char('/') + key + QStringLiteral(".man")),
        ResolvedPath(store + QLatin1Char('/') + key + QStringLiteral(".lst"))};
    QStringList own;
    QStringList left;
    for (const QString& entry : entries) {
        const QString relative = QDir::cleanPath(ZipEntryRelativePath(entry));
        const QString resolved = ResolvedPath(relative);
        const bool storeFile = resolved.startsWith(storeNames) && !ownRecord.contains(resolved);
        if (storeFile || others.NamesRelative(relative))
            left.append(entry);
        else
            own.append(entry);
    }
    if (!left.isEmpty()) {
        const qsizetype kNamed = 3;
        QStringList named = left.mid(0, kNamed);
        if (left.size() > kNamed)
            named.append(QObject::tr("%1 more").arg(left.size() - kNamed));
        LogMessage(LogLevelError,
            QObject::tr("Left %1 files that the list of the pack %2 names: they are another installed pack's (its "
                        "list names them too, or they are its record in the store): %3.")
                .arg(left.size())
                .arg(key, named.join(QStringLiteral(", "))));
    }
    return own;
}

bool RemoveListedFile(const QString& commonFolder, const QString& entry)
{
    bool removable = false;
    const QString path = listedFilePath(commonFolder, entry, removable);
    return removable && (path.isEmpty() || QFile::remove(path));
}

ListedFilesRemoval RemoveListedFiles(const QString& commonFolder, const QStringList& entries, InstallJournal& journal,
    const std::function<void(int, const QString&)>& progress,
    const std::function<RemovalFailureAnswer(const QString&)>& failed)
{
    ListedFilesRemoval removal;
    // Whether the step is tried again; false with the error when the removal stops.
    const auto again = [&]() {
        const RemovalFailureAnswer answer = failed ? failed(journal.Error()) : RemovalFailureAnswer::Stop;
        if (answer == RemovalFailureAnswer::Stop)
            removal.error = journal.Error();
        return answer == RemovalFailureAnswer::Retry;
    };
    QStringList paths; // of the files to remove, by entry; empty for none
    paths.reserve(entries.size());
    for (const QString& entry : entries) {
        bool removable = false;
        QString path = listedFilePath(commonFolder, entry, removable);
        while (!path.isEmpty() && !journal.Announce(path, QString(), true)) {
            if (!again())
                path.clear();
            if (!removal.error.isEmpty())
                return removal;
        }
        paths.append(path);
    }
    // The first move flushes every record announced above.
    for (int i = 0; i < int(entries.size()); ++i) {
        const QString& path = paths.at(i);
        bool moved = !path.isEmpty() && journal.MoveAside(path);
        // One that is gone by now needs no removing.
        while (!moved && !path.isEmpty() && QFileInfo(path).isFile() && again())
            moved = journal.MoveAside(path);
        if (!removal.error.isEmpty())
            return removal;
        if (moved)
            removal.removed.append(path);
        if (progress)
            progress(i, entries.at(i));
    }
    return removal;
}

void RemoveEmptyFoldersUpTo(const QString& folder, const QString& limit)
{
    const QString limitPath = QDir::cleanPath(QFileInfo(limit).absoluteFilePath());
    const QString root = limitPath + QLatin1Char('/');
    QString current = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (!current.startsWith(root) || !FirstLinkBelow(limitPath, current.mid(root.size())).isEmpty())
        return;
    while (current.startsWith(root) && current.size() > root.size()) {
        const QFileInfo info(current);
        // One that is gone already (a run that ended as it removed them) is passed over.
        if ((info.exists() || info.isSymLink()) && (!info.isDir() || !QDir().rmdir(current)))
            return;
        current = info.path();
    }
}

} // namespace Korvane
