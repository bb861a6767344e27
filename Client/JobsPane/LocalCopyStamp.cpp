#include "Client/JobsPane/LocalCopyStamp.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

namespace Client09 {
namespace {

qint64 millisecondsOf(const QDateTime& time)
{
    return time.isValid() ? time.toMSecsSinceEpoch() : -1;
}

// One line per entry, its fields apart by NUL, which no name holds; a link is described by its
// target, not by what it points to.
QString entryLine(const QFileInfo& entry, const QString& name)
{
    const QChar apart(0);
    if (entry.isSymLink())
        return QStringList {QStringLiteral("link"), entry.symLinkTarget(), name}.join(apart);
    return QStringList {entry.isDir() ? QStringLiteral("folder") : QStringLiteral("file"),
        QString::number(entry.isDir() ? 0 : entry.size()), QString::number(millisecondsOf(entry.lastModified())),
        QString::number(millisecondsOf(entry.birthTime())), name}
        .join(apart);
}

} // namespace

LocalCopyStamp LocalCopyStamp::of(const QString& path)
{
    const QFileInfo copy(path);
    if (path.isEmpty() || !(copy.exists() || copy.isSymLink()))
        return LocalCopyStamp();
    QStringList lines {entryLine(copy, QString())};
    if (copy.isDir() && !copy.isSymLink()) {
        const QDir folder(path);
        QDirIterator entries(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
            QDirIterator::Subdirectories);
        while (entries.hasNext()) {
            entries.next();
            lines << entryLine(entries.fileInfo(), folder.relativeFilePath(entries.filePath()));
        }
        // The order in which a folder lists its entries is the file system's.
        std::sort(lines.begin() + 1, lines.end());
    }
    return LocalCopyStamp(QCryptographicHash::hash(lines.join(QChar(0)).toUtf8(), QCryptographicHash::Sha256));
}

} // namespace Client09
