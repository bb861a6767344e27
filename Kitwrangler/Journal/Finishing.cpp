#include "Kitwrangler/Journal/Finishing.h"

#include "Kitwrangler/Disk/PackLayout.h"
#include "Kitwrangler/Disk/WriteFailure.h"
#include "Kitwrangler/Journal/FileSteps.h"
#include "Kitwrangler/Journal/HiddenNames.h"
#include "Kitwrangler/Startup/LogInterface.h"
#include "Kitwrangler/Zip/ZipEntryPath.h"

#include <QFile>
#include <QFileInfo>
#include <QObject>

namespace Korvane {

bool Finishing::PutBack(const QString& kept, const QString& path)
{
    const QFileInfo current(path);
    const bool blocked = (current.exists() || current.isSymLink()) && (current.isDir() || !QFile::remove(path));
    if (blocked || !QFile::rename(kept, path)) {
        LogMessage(LogLevelError, QObject::tr("Could not restore %1 after an unfinished installation.").arg(path));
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
        if (!left.contains(path)) {
            LogMessage(LogLevelError, QObject::tr("Could not delete %1 after an unfinished installation: %2.")
                                          .arg(path, WriteFailureReason(path, 0, file.errorString())));
        }
        left.insert(path);
        finished = false;
        return false;
    }
    removed = true;
    touched.append(FolderOf(path));
    return true;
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
