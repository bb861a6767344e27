#include "Foundation/QtBridge/GflFileWrites.h"

#include "Foundation/Platform/PDurableFiles.h"
#include "Foundation/Platform/PFileSystem.h"
#include "Foundation/Platform/PSystemError.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>

qint64 gflWriteAll(QFileDevice& file, const char* data, qint64 length)
{
    qint64 written = 0;
    while (written < length) {
        const qint64 taken = file.write(data + written, length - written);
        if (taken <= 0)
            break;
        written += taken;
    }
    return written;
}

namespace {

// True for 0; else false, with the system's text for the error in error when given.
bool systemResult(std::uint32_t result, QString* error)
{
    std::string text;
    if (result != 0 && error)
        *error = PSystemError::text(result, text) ? QString::fromStdString(text) : QString::number(result);
    return result == 0;
}

} // namespace

bool gflRename(const QString& source, const QString& destination, QString* error)
{
    return systemResult(
        PFileSystem::renameNoReplace(QDir::toNativeSeparators(source), QDir::toNativeSeparators(destination)), error);
}

GflProtection gflProtection(const QString& path)
{
    switch (PFileSystem::protection(QDir::toNativeSeparators(path))) {
    case PFileSystem::Protection::Immutable:
        return GflProtection::Immutable;
    case PFileSystem::Protection::AppendOnly:
        return GflProtection::AppendOnly;
    case PFileSystem::Protection::ReadOnly:
        return GflProtection::ReadOnly;
    case PFileSystem::Protection::None:
        break;
    }
    return GflProtection::None;
}

bool gflFlushFile(QFileDevice& file, QString* error)
{
    // Qt's own buffer first, then the system's.
    if (!file.flush()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return systemResult(PDurableFiles::flushQtHandle(file.handle()), error);
}

bool gflFlushToDisk(const QStringList& paths, QString* error)
{
    return systemResult(PDurableFiles::flushEntries(paths), error);
}

GflWriteFailureCause gflWriteFailureCause(const QString& path, qint64 bytesWanted)
{
    const QString own = QFileInfo(QFileInfo(path).absoluteFilePath()).path();
    // The nearest folder on the way that exists: what it allows tells why a missing one was not made.
    QString nearest = own;
    while (!QFileInfo::exists(nearest) && QFileInfo(nearest).path() != nearest)
        nearest = QFileInfo(nearest).path();
    const QFileInfo nearestInfo(nearest);
    if (!nearestInfo.isDir())
        return {GflWriteFailureCause::NotAFolder, nearest};
    if (!nearestInfo.isWritable())
        return {GflWriteFailureCause::FolderNotWritable, nearest};
    const QStorageInfo storage(nearest);
    // A system's own file tree (such as /proc) tells no size at all: it is not a full disk.
    if (storage.isValid() && storage.bytesTotal() > 0 && storage.bytesAvailable() < std::max<qint64>(bytesWanted, 1))
        return {GflWriteFailureCause::NoSpace, nearest};
    if (nearest != own)
        return {GflWriteFailureCause::FolderMissing, own};
    return {GflWriteFailureCause::Unknown, own};
}
