// Copy, move, removal and clean-up of folder trees, entry by entry through the file operations.
#include "Foundation/FileHandler/FileHandler.h"

#include "Foundation/FileHandler/FileHandlerNames.h"
#include "Foundation/Platform/PFileSystem.h"

#include <QFile>
#include <QRandomGenerator>

namespace Korvane {

using namespace FileHandlerNames;

namespace {

// Hidden and system entries are always included; companions are ordinary entries.
constexpr QDir::Filters FilesOfFolder = QDir::Files | QDir::Hidden | QDir::System;
// Leaving out "." and ".." is essential: the copy and removal loops recurse into each listed name
// and would otherwise re-enter the same folder or climb into its parent.
constexpr QDir::Filters SubfoldersOfFolder = QDir::AllDirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
constexpr QDir::Filters AllEntries = QDir::Files | QDir::AllDirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
// Includes "." and "..": a folder is empty when it lists fewer than three entries.
constexpr QDir::Filters EmptinessTest = QDir::Dirs | QDir::Files | QDir::Drives | QDir::Hidden | QDir::System;
// Unlike the other filters this one names neither Hidden nor System, so makeWritable passes over
// such entries.
constexpr QDir::Filters WritableWalk = QDir::Dirs | QDir::Files | QDir::Drives | QDir::NoDotAndDotDot;

// Returns bare names, in no particular order, as a list taken at the time of the call. Callers can
// therefore remove entries while they loop over it.
QStringList entriesOf(const QString& folder, QDir::Filters filters)
{
    return QDir(folder).entryList(filters, QDir::Unsorted);
}

// The name a non-empty folder is renamed to before its removal: the prefix, the folder's name
// without a prefix it already carries and without its last three characters, and a number below 100.
QString removalName(const QString& folderName)
{
    // "Projects" becomes "Proje" plus a number from 0 to 99, say "Proje42", behind the prefix and
    // mark; "abc" has only three characters and stays whole. Stripping a prefix already carried
    // keeps the name from growing each time a leftover is removed again.
    QString shortened = folderName;
    shortened.remove(HiddenPrefix + RemovalMark);
    if (shortened.size() > 3)
        shortened.chop(3);
    return HiddenPrefix + RemovalMark + shortened + QString::number(QRandomGenerator::global()->bounded(100));
}

} // namespace

// Follows the same order as copyFile, with a hidden folder that is filled entry by entry and
// renamed at the end. Subfolders come back here through copy, so each level is built and renamed
// inside the hidden folder of the level above.
bool FileHandler::copyFolder(const QString& source, const QString& destination, QString& resultPath,
                             QString& hookText, Context context)
{
    const QString operation = operationName("copyFolder");
    resolveContext(context);
    const QString sourcePath = QDir::cleanPath(QFileInfo(source).absoluteFilePath());
    if (!QDir(sourcePath).exists())
        return false;

    // Cleaning drops a trailing slash. For "out/data/" QFileInfo would give an empty file name,
    // and the hidden name would be the bare prefix; cleaned to "out/data" it gives "data".
    const QFileInfo destinationInfo(QDir::cleanPath(destination));
    const QString destinationName = destinationInfo.fileName();
    QDir parent(destinationInfo.absoluteFilePath());
    // cdUp fails when the parent does not exist, so the destination's parent has to be there
    // already; missing levels are not created.
    if (!parent.cdUp()) {
        reportError(QStringLiteral("Can't make cdUp: ") + destinationInfo.absoluteFilePath(), operation);
        return false;
    }
    if (!acceptFolderDestination(destinationName, parent, destination, hookText, context))
        return false;

    resultPath = parent.absoluteFilePath(destinationName);
    const QString hiddenName = HiddenPrefix + destinationName;
    const QString hiddenPath = parent.absoluteFilePath(hiddenName);
    // mkdir fails on an existing folder, so a leftover has to go first. This also keeps its old
    // entries from mixing with the new copy.
    if (entryExists(hiddenPath)) {
        reportWarning(QStringLiteral("Destination 'hidden' directory already exists: ") + hiddenPath, operation);
        remove(hiddenPath, true);
    }
    if (!parent.mkdir(hiddenName)) {
        reportError(QStringLiteral("Can't create 'hidden' directory: ") + hiddenName, operation);
        return false;
    }

    // Whatever stops the copy from here on takes the hidden folder away again, with what was copied.
    const auto abandon = [&](const QString& message) {
        reportError(message, operation);
        remove(hiddenPath, true);
        return false;
    };
    const QDir sourceDir(sourcePath);
    const QDir hiddenDir(hiddenPath);
    for (const QString& file : entriesOf(sourcePath, FilesOfFolder)) {
        QString entryResult;
        // A local result path keeps the entries from overwriting resultPath, which belongs to the
        // whole tree. Companions are listed like other files, so "._a.txt" may be copied along
        // with "a.txt" and again on its own turn; the later copy replaces the earlier one.
        if (!copy(sourceDir.absoluteFilePath(file), hiddenDir.filePath(file), entryResult, hookText, context))
            return abandon(QStringLiteral("Can't copy file: ") + sourceDir.absoluteFilePath(file));
    }
    for (const QString& folder : entriesOf(sourcePath, SubfoldersOfFolder)) {
        QString entryResult;
        if (!copy(sourceDir.absoluteFilePath(folder), hiddenDir.filePath(folder), entryResult, hookText, context))
            return abandon(QStringLiteral("Can't copy dir: ") + sourceDir.absoluteFilePath(folder));
    }

    // The existing destination is given up only when the whole tree stands complete under the
    // hidden name, so an error in the loops above leaves it untouched.
    if (entryExists(resultPath) && !remove(resultPath, true) && !isCompanionName(destinationName))
        return abandon(QStringLiteral("Can't copy file, a file with the same name existed: ") + resultPath);
    const QString parentPath = parent.absolutePath();
    beginRename(parentPath);
    const bool renamed = parent.rename(hiddenName, destinationName);
    endRename(parentPath);
    if (!renamed)
        return abandon(QStringLiteral("Can't create destination dir: ") + destinationName);

    // The folder's own companion lies beside it, not inside, so the loops above have not copied
    // it. Its result does not change the answer.
    if (hasCompanion(sourcePath)) {
        QString companionResult;
        copy(companionOf(sourcePath), companionOf(resultPath), companionResult, hookText, context);
    }
    return true;
}

// A non-empty folder is renamed first, which frees its path in one step, and is then emptied
// through remove, which returns here for subfolders. An empty folder is removed directly.
bool FileHandler::removeFolder(const QString& path)
{
    const QString operation = operationName("removeFolder");
    const QFileInfo info(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    // A link is removed itself; what it points to is never entered.
    if (info.isSymLink())
        return removeFile(path);
    if (!info.isDir())
        return true;

    const QString folderName = info.fileName();
    QDir parent(info.absoluteFilePath());
    // "." and ".." make two entries; a single file or subfolder makes three and leads to the
    // rename below.
    if (entriesOf(info.absoluteFilePath(), EmptinessTest).size() < 3) {
        if (!parent.cdUp()) {
            reportError(QStringLiteral("Can't make cdUp from empty subfolder: ") + info.absoluteFilePath(), operation);
            return false;
        }
        const QString parentPath = parent.absolutePath();
        beginRename(parentPath);
        const bool removed = parent.rmdir(folderName);
        if (!removed)
            reportError(QStringLiteral("Can't remove empty subfolder: ") + folderName, operation);
        endRename(parentPath);
        return removed;
    }

    if (!parent.cdUp()) {
        reportError(QStringLiteral("Can't make cdUp: ") + info.absoluteFilePath(), operation);
        return false;
    }
    const QString hiddenName = removalName(folderName);
    // The number in the name is random, so an earlier leftover can carry the same one; it is
    // removed to free the name for the rename.
    if (entryExists(parent.filePath(hiddenName))) {
        reportWarning(QStringLiteral("Hidden dir already exists: ") + parent.absolutePath(), operation);
        remove(parent.absoluteFilePath(hiddenName), true);
    }
    beginRename(parent.absolutePath());
    const bool renamed = parent.rename(folderName, hiddenName);
    endRename(parent.absolutePath());
    // Nothing has been deleted at this point, so a folder held by another process stays whole
    // under its own name.
    if (!renamed) {
        reportError(QStringLiteral("Can't rename dir: ") + hiddenName, operation);
        return false;
    }

    // From here on the folder is gone from its path; what cannot be removed stays under the hidden name.
    const QString hiddenPath = parent.absoluteFilePath(hiddenName);
    const QDir hiddenDir(hiddenPath);
    // Removing a file takes its companion along, so a companion later in this list may already be
    // gone. That is no failure, because remove counts a missing path as removed.
    for (const QString& file : entriesOf(hiddenPath, FilesOfFolder)) {
        if (!remove(hiddenDir.absoluteFilePath(file), true))
            reportError(QStringLiteral("Can't remove file: ") + file, operation);
    }
    for (const QString& folder : entriesOf(hiddenPath, SubfoldersOfFolder)) {
        if (!remove(hiddenDir.absoluteFilePath(folder), true))
            reportError(QStringLiteral("Can't remove subfolder: ") + hiddenDir.absoluteFilePath(folder), operation);
    }

    QDir current(hiddenPath);
    if (!current.cdUp())
        reportError(QStringLiteral("Can't make cdUp: ") + hiddenPath, operation);
    // rmdir takes only an empty folder, so it fails and is reported if any entry above could not
    // be removed.
    beginRename(current.absolutePath());
    if (!current.rmdir(hiddenName))
        reportError(QStringLiteral("Can't remove subfolder: ") + hiddenName, operation);
    endRename(current.absolutePath());
    // True says that the original path is free, not that each entry is gone; entries that stayed
    // have been reported above.
    return true;
}

bool FileHandler::renameFolder(const QString& source, const QString& destination, QString& resultPath,
                               QString& hookText, Context context)
{
    const QString operation = operationName("renameFolder");
    resolveContext(context);
    const QFileInfo destinationInfo(QDir::cleanPath(destination));
    // The destination's parent is compared, since the destination itself need not exist yet.
    if (!isSameVolume(source, destinationInfo.absolutePath())) {
        // Across volumes: copy, then remove the source. When the source cannot be removed the copy is
        // taken away again; a failed copy has put nothing at the destination.
        if (!copy(source, destination, resultPath, hookText, context)) {
            reportError(QStringLiteral("Failed to copy folder: ") + source, operation);
            return false;
        }
        // For a non-empty folder remove answers true once the folder has left its path. The copy
        // is therefore taken back only while the source still stands under its own name.
        if (remove(source, true))
            return true;
        reportError(QStringLiteral("Failed to rename folder: ") + source, operation);
        remove(resultPath, true);
        return false;
    }

    const QDir parent(destinationInfo.absolutePath());
    if (!acceptFileDestination(destination, destinationInfo, parent, hookText, context))
        return false;

    const bool ontoItself = PFileSystem::isSameEntry(source, destination);
    // The ontoItself test comes first because, on a case-only change, removing the destination
    // would delete the source folder with its contents.
    if (!ontoItself && entryExists(destination) && !remove(destination, true)
        && !isCompanionName(destinationInfo.fileName())) {
        reportError(QStringLiteral("Can't copy file, a file with the same name existed: ")
                        + destinationInfo.absoluteFilePath(),
                    operation);
        return false;
    }

    resultPath = parent.absoluteFilePath(destinationInfo.fileName());
    return renameWithRetries(source, destination, resultPath, QStringLiteral("folder"), operation, context);
}

bool FileHandler::cleanupFolder(const QString& path, const QRegularExpression& pattern)
{
    return cleanupEntries(path, &pattern);
}

bool FileHandler::cleanupFolder(const QString& path)
{
    return cleanupEntries(path, nullptr);
}

// A null pattern selects all entries. The folder itself is kept, and an empty folder or a pattern
// without a match gives true.
bool FileHandler::cleanupEntries(const QString& path, const QRegularExpression* pattern)
{
    const QString operation = operationName("cleanupFolder");
    const QDir folder(path);
    if (!folder.exists()) {
        reportError(QStringLiteral("Can't find folder: ") + path, operation);
        return false;
    }
    QStringList names = entriesOf(path, AllEntries);
    // A match anywhere in the name is enough: "tmp" also selects "mytmp.txt", so a pattern for
    // whole names needs anchors.
    if (pattern)
        names = names.filter(*pattern);
    bool allRemoved = true;
    for (const QString& name : names) {
        const QString entry = folder.absoluteFilePath(name);
        // A failure does not stop the loop, so as much as possible is removed. The companion of a
        // removed file goes with it even if its own name does not match the pattern: "^a" selects
        // "a.txt", and "._a.txt" follows.
        if (!remove(entry, true)) {
            reportError(QStringLiteral("File can not be removed: ") + entry, operation);
            allRemoved = false;
        }
    }
    return allRemoved;
}

// Works through the tree recursively, entries before their folder. An entry that cannot be changed
// does not stop the walk but makes the final answer false.
bool FileHandler::makeWritable(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return false;
    // A link is neither entered nor changed: changing its permissions would change its target's.
    if (info.isSymLink())
        return true;
    bool allWritable = true;
    if (info.isDir()) {
        const QFileInfoList entries = QDir(path).entryInfoList(WritableWalk, QDir::Unsorted);
        for (const QFileInfo& entry : entries) {
            if (!makeWritable(entry.absoluteFilePath()))
                allWritable = false;
        }
    }
    QFile file(path);
    // The new bits are added to the present ones, so no permission is taken away: on Unix a file
    // with mode 0444 becomes 0644.
    const bool repaired = file.setPermissions(file.permissions() | QFileDevice::ReadUser | QFileDevice::WriteUser);
    return repaired && allWritable;
}

} // namespace Korvane
