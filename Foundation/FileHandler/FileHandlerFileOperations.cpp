// Copy, rename and remove of single files, and the entry points that dispatch files and folders.
#include "Foundation/FileHandler/FileHandler.h"

#include "Foundation/FileHandler/FileHandlerNames.h"
#include "Foundation/Platform/PFileSystem.h"
#include "Foundation/Platform/PSystemError.h"
#include "Foundation/QtBridge/GflFileOperationReports.h"

#include <QFile>
#include <QThread>

namespace Korvane {

using namespace FileHandlerNames;

namespace {

// Shared by removeFile and renameWithRetries. Both sleep on the calling thread after each failed
// attempt, the last included, so with the default waits an entry that stays held blocks the caller
// for about 20 × 500 ms = 10 s in a removal and 20 × 1000 ms = 20 s in a rename.
constexpr int AttemptCount = 20;

const QFileDevice::Permissions ReadPermission = QFileDevice::ReadUser;
const QFileDevice::Permissions ReadWritePermission = QFileDevice::ReadUser | QFileDevice::WriteUser;

// isDir follows links and answers true for a link to a folder. The second test sends such links
// down the file path, where the link itself is handled and not the tree behind it.
bool isFolderNotLink(const QFileInfo& info)
{
    return info.isDir() && !info.isSymLink();
}

// Falls back to the decimal error number when the system has no text for it, so a report still
// identifies the failure.
QString copyErrorText(std::uint32_t error)
{
    std::string text;
    return PSystemError::text(error, text) ? QString::fromStdString(text) : QString::number(error);
}

} // namespace

bool FileHandler::copy(const QString& source, const QString& destination, Context context)
{
    QString resultPath;
    QString hookText;
    return copy(source, destination, resultPath, hookText, context);
}

bool FileHandler::copy(const QString& source, const QString& destination, QString& resultPath,
                       QString& hookText, Context context)
{
    const QString operation = operationName("copy");
    // The parameter goes in by reference, so whatever resolveContext leaves in it is what the
    // hooks further down receive.
    resolveContext(context);
    // One look at the entry itself answers whether it exists, is a link and is a folder.
    const PFileSystem::EntryKind kind = PFileSystem::entryKind(source, false);
    if (kind == PFileSystem::EntryKind::Missing) {
        reportError(QStringLiteral("File does not exists: ") + source, operation);
        return false;
    }
    // A failed repair is reported but does not end the copy; the copy itself then decides whether
    // the source can be read.
    repairPermissions(source, ReadPermission, kind == PFileSystem::EntryKind::Link,
                      QStringLiteral("Failed to set permissions for the file: "), operation);
    // A link to a folder counts as a link here and goes to copyFile. Walking it as a tree could
    // run in circles when it points back at one of its own parents.
    if (kind != PFileSystem::EntryKind::Folder)
        return copyFile(source, destination, resultPath, hookText, context);
    return copyFolder(source, destination, resultPath, hookText, context);
}

// Unlike copy, this changes the source: the added user write permission stays on it afterwards.
bool FileHandler::copyWithAccess(const QString& source, const QString& destination, Context context)
{
    // Its reports are filed under renameAddPrefix, whose checks it shares.
    const QString operation = operationName("renameAddPrefix");
    resolveContext(context);
    // exists follows links, so a link whose target is gone is refused here, while copy would
    // accept it.
    if (!QFileInfo::exists(source)) {
        reportError(QStringLiteral("File or folder does not exists: ") + source, operation);
        return false;
    }
    repairPermissions(source, ReadWritePermission, false,
                      QStringLiteral("Failed to set permissions for the file or folder: "), operation);
    return copy(source, destination, context);
}

// Works in a fixed order: ask the hook, build the copy under the hidden name, clear the old
// destination, rename, then bring the companion. For the destination "out/a.txt" the data is
// written to "out/.~#~a.txt" first, so a reader of "a.txt" does not meet a half-written file.
bool FileHandler::copyFile(const QString& source, const QString& destination, QString& resultPath,
                           QString& hookText, Context context)
{
    const QString operation = operationName("copyFile");
    resolveContext(context);
    const QFileInfo destinationInfo(destination);
    const QString destinationName = destinationInfo.fileName();
    const QDir destinationFolder(destinationInfo.absolutePath());
    if (!acceptFileDestination(destinationName, destinationInfo, destinationFolder, hookText, context))
        return false;

    // Set before anything is copied, so a filled resultPath does not prove success; the return
    // value does.
    resultPath = destinationFolder.absoluteFilePath(destinationName);
    const QString hiddenName = HiddenPrefix + destinationName;
    const QString hiddenPath = destinationFolder.absoluteFilePath(hiddenName);
    // A leftover under the hidden name would stand where the new copy is to be built. The result
    // of the removal is not tested, because the copy below fails by itself if the entry is in the
    // way.
    if (entryExists(hiddenPath)) {
        reportWarning(QStringLiteral("Temporary 'hidden' file already exists: ") + hiddenPath, operation);
        remove(hiddenPath, true);
    }

    const std::uint32_t copyError = PFileSystem::copyFile(source, hiddenPath, false);
    if (copyError != 0) {
        reportError(QStringLiteral("Can't copy file: ") + hiddenPath + copyErrorText(copyError), operation);
        return false;
    }

    // From here on a failure takes the hidden copy away again: nothing of a failed copy stays.
    if (entryExists(resultPath) && !remove(resultPath, true) && !isCompanionName(destinationName)) {
        reportError(QStringLiteral("Can't copy file, a file with the same name existed: ") + resultPath,
                    operation);
        PFileSystem::removeFile(hiddenPath);
        return false;
    }

    const QString folderPath = destinationFolder.absolutePath();
    // endRename follows whether or not the rename worked, so an override can rely on the two calls
    // being paired. Both get the containing folder here, while renameWithRetries hands them the
    // source entry.
    beginRename(folderPath);
    const bool renamed = PFileSystem::renameNoReplace(hiddenPath, resultPath) == 0;
    endRename(folderPath);
    if (!renamed) {
        reportError(QStringLiteral("Can't create destination file: ") + resultPath, operation);
        PFileSystem::removeFile(hiddenPath);
        return false;
    }

    // The companion goes through copy again and so gets its own hidden name and rename. Its result
    // is not used: the main file is already in place and the answer stays true.
    if (hasCompanion(source)) {
        QString companionResult;
        copy(companionOf(source), companionOf(resultPath), companionResult, hookText, context);
    }
    return true;
}

bool FileHandler::remove(const QString& path, bool)
{
    const QString operation = operationName("remove");
    const QFileInfo info(path);
    // exists is false for a link whose target is gone; the isSymLink test keeps such a link from
    // being taken for missing and left behind.
    if (!info.exists() && !info.isSymLink()) {
        reportWarning(QStringLiteral("File does not exists: ") + path, operation);
        return true;
    }
    // On Windows a read-only file cannot be deleted, so the write permission has to come before
    // the removal. A failed repair only leads to a report, and the removal is still tried.
    repairPermissions(path, ReadWritePermission, info.isSymLink(),
                      QStringLiteral("Failed to set permissions for the file: "), operation);
    if (isFolderNotLink(info))
        return removeFolder(path);
    return removeFile(path);
}

bool FileHandler::removeFileOnce(const QString& path, QString& errorText)
{
    QFile file(path);
    if (file.remove())
        return true;
    errorText = file.errorString();
    return false;
}

// Retries because another process may hold the file for a moment. Each failure is reported after
// its wait, numbered from 0 to 19, and one more report follows when all attempts have failed.
bool FileHandler::removeFile(const QString& path)
{
    const QString operation = operationName("removeFile");
    bool removed = false;
    for (int attempt = 0; attempt < AttemptCount && !removed; ++attempt) {
        QString errorText;
        removed = removeFileOnce(path, errorText);
        if (!removed) {
            QThread::msleep(static_cast<unsigned long>(m_removeWaitMs));
            reportError(QStringLiteral("Failed to delete file. Will try again after an interval. ( Attempt number ")
                            + QString::number(attempt) + QStringLiteral(") : ") + path + QStringLiteral(". ")
                            + errorText,
                        operation);
        }
    }
    if (!removed)
        reportError(QStringLiteral("Failed to remove file: ") + path, operation);

    // Only the file's own removal decides the answer; the companion's result is not used.
    if (hasCompanion(path))
        remove(companionOf(path), true);
    return removed;
}

// False also means that there was no companion, so a caller cannot read it as a failed removal.
bool FileHandler::removeCompanion(const QString& path)
{
    if (!hasCompanion(path))
        return false;
    return remove(companionOf(path), true);
}

bool FileHandler::rename(const QString& source, const QString& destination, bool flag, Context context)
{
    QString resultPath;
    QString hookText;
    return rename(source, destination, resultPath, hookText, flag, context);
}

bool FileHandler::rename(const QString& source, const QString& destination, QString& resultPath,
                         QString& hookText, bool, Context context)
{
    const QString operation = operationName("rename");
    resolveContext(context);
    const QFileInfo info(source);
    if (!info.exists() && !info.isSymLink()) {
        reportError(QStringLiteral("File does not exists: ") + source, operation);
        return false;
    }
    repairPermissions(source, ReadWritePermission, info.isSymLink(),
                      QStringLiteral("Failed to set permissions for the file: "), operation);
    // Renaming onto another name of the same entry (itself, or a case-only change) leaves the source
    // standing under its new name, which must then not be removed.
    const bool ontoItself = PFileSystem::isSameEntry(source, destination);
    const bool moved = isFolderNotLink(info) ? renameFolder(source, destination, resultPath, hookText, context)
                                             : renameFile(source, destination, resultPath, hookText, context);
    // A source that is still there is removed, and the answer is then that of the removal, not of
    // the move.
    if (moved && !ontoItself && entryExists(source)) {
        reportError(QStringLiteral("File still exists after successful renaming: ") + source, operation);
        return remove(source, true);
    }
    return moved;
}

bool FileHandler::renameFile(const QString& source, const QString& destination, QString& resultPath,
                             QString& hookText, Context context)
{
    const QString operation = operationName("renameFile");
    resolveContext(context);
    const QFileInfo sourceInfo(source);
    const QFileInfo destinationInfo(destination);
    // The containing folders are compared, since the destination itself need not exist yet.
    if (!isSameVolume(sourceInfo.absolutePath(), destinationInfo.absolutePath())) {
        // Across volumes: copy, then remove the source. When the source cannot be removed the copy is
        // taken away again; a failed copy has put nothing at the destination, so whatever stands
        // there is left alone.
        if (!copy(source, destination, resultPath, hookText, context)) {
            gflReportFileError(QStringLiteral("Failed to copy file: ") + source, operation);
            return false;
        }
        if (remove(source, true))
            return true;
        gflReportFileError(QStringLiteral("Failed to remove file: ") + source, operation);
        remove(resultPath, true);
        return false;
    }

    const QDir destinationFolder(destinationInfo.absolutePath());
    if (!acceptFileDestination(destination, destinationInfo, destinationFolder, hookText, context))
        return false;

    const bool ontoItself = PFileSystem::isSameEntry(source, destination);
    // When both paths name the same entry, clearing the destination would delete the source, so
    // that case skips the removal and goes straight to the rename.
    if (!ontoItself && entryExists(destination) && !remove(destination, true)
        && !isCompanionName(destinationInfo.fileName())) {
        gflReportFileError(QStringLiteral("Can't rename file, a file with the same name existed: ")
                               + destinationInfo.absoluteFilePath(),
                           operation);
        return false;
    }

    resultPath = destinationInfo.absoluteFilePath();
    return renameWithRetries(source, destination, resultPath, QStringLiteral("file"), operation, context);
}

// Expects the caller to have cleared the destination already, as renameEntry refuses one that is
// taken by another entry. The rename goes to resultPath; destination serves only the final report.
bool FileHandler::renameWithRetries(const QString& source, const QString& destination, const QString& resultPath,
                                    const QString& kind, const QString& operation, Context context)
{
    bool renamed = false;
    for (int attempt = 0; attempt < AttemptCount && !renamed; ++attempt) {
        // The hooks enclose each single attempt and not the whole loop, so nothing they hold is
        // kept through the wait between attempts.
        beginRename(source);
        renamed = renameEntry(source, resultPath);
        endRename(source);
        if (!renamed) {
            reportError(QStringLiteral("Failed to rename ") + kind
                            + QStringLiteral(". Will try again after an interval. ( Attempt number ")
                            + QString::number(attempt) + QStringLiteral(") : ") + source + QLatin1Char('.'),
                        operation);
            QThread::msleep(static_cast<unsigned long>(m_renameWaitMs));
        }
    }
    if (!renamed) {
        reportError(QStringLiteral("Can't create destination ") + kind + QStringLiteral(": ") + destination, operation);
        return false;
    }

    // Follows only after the main entry has moved, so a failed rename leaves the pair together at
    // the source. It takes the full rename, with its own retries, and its result does not change
    // the answer.
    if (hasCompanion(source))
        rename(companionOf(source), companionOf(resultPath), true, context);
    return true;
}

bool FileHandler::renameEntry(const QString& source, const QString& destination)
{
    // An existing destination is accepted when it is the source itself, which is what lets a
    // case-only change through.
    if (entryExists(destination) && !PFileSystem::isSameEntry(source, destination))
        return false;
    return PFileSystem::renameNoReplace(source, destination) == 0;
}

// newName is taken as the complete new name; nothing is put in front of it.
bool FileHandler::renameAddPrefix(const QString& path, const QString& newName, Context context)
{
    const QString operation = operationName("renameAddPrefix");
    resolveContext(context);
    const QFileInfo info(path);
    if (!info.exists()) {
        reportError(QStringLiteral("File or folder does not exists: ") + path, operation);
        return false;
    }
    repairPermissions(path, ReadWritePermission, false,
                      QStringLiteral("Failed to set permissions for the file or folder: "), operation);

    const QString destination = info.absoluteDir().absoluteFilePath(newName);
    const bool ontoItself = PFileSystem::isSameEntry(path, destination);
    // Files and links go through rename, with its retries and companion handling. A real folder is
    // renamed further down in a single attempt.
    if (!isFolderNotLink(info)) {
        if (!rename(path, destination, true, nullptr))
            return false;
    } else {
        QDir parent(info.absoluteFilePath());
        if (!parent.cdUp()) {
            reportError(QStringLiteral("Can't make cdUp: ") + info.absoluteFilePath(), operation);
            return false;
        }
        // Another entry with the new name is removed first. The outcome is not tested, since the
        // rename below fails if the name could not be freed.
        if (!ontoItself && entryExists(parent.filePath(newName))) {
            reportWarning(QStringLiteral("Destination directory already exists: ") + parent.absoluteFilePath(newName),
                          operation);
            remove(parent.absoluteFilePath(newName), true);
        }
        // For a case-only change the destination exists as the source itself, which renameEntry
        // allows for.
        const bool renamed = ontoItself ? renameEntry(info.absoluteFilePath(), destination)
                                        : parent.rename(info.fileName(), newName);
        if (!renamed) {
            reportError(QStringLiteral("Can't create destination dir: ") + newName, operation);
            return false;
        }
    }

    // With ontoItself the old path may still find the renamed entry, and removing it would destroy
    // the result, so the check is skipped.
    if (!ontoItself && entryExists(path)) {
        reportError(QStringLiteral("File still exists after successful renaming: ") + path, operation);
        return remove(path, true);
    }
    return true;
}

} // namespace Korvane
