#include "Kitwrangler/Journal/Finishing.h"

#include "Foundation/QtBridge/GflFileWrites.h"
#include "Kitwrangler/Disk/PackLayout.h"
#include "Kitwrangler/Disk/WriteFailure.h"
#include "Kitwrangler/Journal/FileSteps.h"
#include "Kitwrangler/Journal/HiddenNames.h"
#include "Kitwrangler/Startup/LogInterface.h"
#include "Kitwrangler/Zip/ZipEntryPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>

namespace Korvane {

bool Finishing::PutBack(const QString& kept, const QString& path)
{
    const QFileInfo current(path);
    QString why;
    QFile there(path);
    if (current.isDir() && !current.isSymLink())
        why = QObject::tr("a folder is in its place");
    else if ((current.exists() || current.isSymLink()) && !there.remove())
        why = QObject::tr("the file in its place cannot be deleted: %1")
                  .arg(DeletionFailureReason(path, there.errorString()));
    else if (!gflRename(kept, path, &why))
        why = QObject::tr("moving each back from its hidden name failed: %1").arg(DeletionFailureReason(kept, why));
    else
        why.clear();
    if (!why.isEmpty()) {
        ++m_notPutBack[{FolderOf(path), why}];
        finished = false;
        return false;
    }
    ++restored;
    touched.append(FolderOf(path));
    return true;
}

bool Finishing::RemoveRunFile(const QString& path)
{
    bool removed = false;
    if (removeFile(path, removed) && removed)
        ++removedFiles;
    return removed;
}

void Finishing::DiscardKeptFile(const QString& kept)
{
    bool removed = false;
    removeFile(kept, removed);
}

bool Finishing::removeFile(const QString& path, bool& removed)
{
    const QFileInfo info(path);
    removed = false;
    if (!info.isFile() || info.isSymLink())
        return true; // not there, or not a file a run made
    QFile file(path);
    if (!file.remove()) {
        if (!left.contains(path))
            ++m_notDeleted[{FolderOf(path), DeletionFailureReason(path, file.errorString())}];
        left.insert(path);
        finished = false;
        return false;
    }
    removed = true;
    touched.append(FolderOf(path));
    return true;
}

void Finishing::LogLeft() const
{
    // text's %1 the folder, %2 the count, %3 why.
    const auto logGroups = [](const QMap<FolderAndReason, int>& groups, const QString& text) {
        for (auto group = groups.cbegin(); group != groups.cend(); ++group) {
            LogMessage(LogLevelError, text.arg(QDir::toNativeSeparators(group.key().first),
                                          QString::number(group.value()), group.key().second));
        }
    };
    logGroups(m_notPutBack,
        QObject::tr("Could not restore the files in %1 that an unfinished installation kept aside (%2): %3."));
    logGroups(m_notDeleted, QObject::tr("Could not delete the files in %1 that an unfinished installation left (%2): %3."));
}

bool AcceptedPath(const QString& baseFolder, const QString& relative, bool folder)
{
    if (relative.isEmpty() || !IsContainedRelativePath(relative) || relative.endsWith(QLatin1Char('/')))
        return false;
    const bool belowRoot = relative.startsWith(PackEntryRoot(), Qt::CaseInsensitive)
        || (folder && relative.compare(PackEntryRoot().chopped(1), Qt::CaseInsensitive) == 0);
    return belowRoot && FirstLinkBelow(baseFolder, relative).isEmpty();
}

bool AcceptedKeptFile(const QString& baseFolder, const QString& relative, const QString& keptName)
{
    const QString fileName = relative.mid(relative.lastIndexOf(QLatin1Char('/')) + 1);
    return IsKeptFileOf(keptName, fileName) && AcceptedPath(baseFolder, relative, false);
}

} // namespace Korvane
