#include "UnstreamFuzzing.h"

#include "TorvexSupportCommon/FilesStream/GTCoFilesStreamer.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <algorithm>

namespace {

void emptyFolder(const QString& folder)
{
    QDir dir(folder);
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : entries) {
        const QString path = dir.filePath(name);
        const QFileInfo info(path);
        if (info.isDir() && !info.isSymLink())
            QDir(path).removeRecursively();
        else
            QFile::remove(path);
    }
}

QString findEscape(const QString& scratch)
{
    const QStringList top = QDir(scratch).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    if (top != QStringList{QStringLiteral("dest")})
        return QStringLiteral("written outside the destination: ") + top.join(QLatin1Char(' '));
    QDirIterator it(scratch + QStringLiteral("/dest"), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (QFileInfo(path).isSymLink())
            return QStringLiteral("a link was made: ") + path;
    }
    return {};
}

// Unpacks the bytes in pieces whose sizes follow the seed; whether the unpacker took them as whole.
bool unpackInPieces(const char* stream, qint64 remaining, std::uint32_t seed, const QString& destination)
{
    GTCoFilesUnstreamer unpacker(destination);
    while (remaining > 0) {
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        const qint64 piece = std::min<qint64>(remaining, 1 + qint64(seed % 64));
        unpacker.write(stream, piece);
        stream += piece;
        remaining -= piece;
    }
    unpacker.finish();
    return unpacker.isComplete();
}

} // namespace

bool unpackArbitraryStream(const std::uint8_t* data, std::size_t size, const QString& scratch, QString* problem)
{
    emptyFolder(scratch);
    std::uint32_t seed = 0x9E3779B9u;
    const std::size_t seedBytes = std::min<std::size_t>(size, 4);
    for (std::size_t i = 0; i < seedBytes; ++i)
        seed = (seed << 8) ^ data[i] ^ (seed >> 24);
    const char* stream = reinterpret_cast<const char*>(data + seedBytes);
    const qint64 length = qint64(size - seedBytes);
    const QString destination = scratch + QStringLiteral("/dest");

    const bool complete = unpackInPieces(stream, length, seed, destination);
    QString found = findEscape(scratch);
    // A stream taken as whole, cut by its last byte, is never taken as whole again.
    if (found.isEmpty() && complete && length > 0) {
        emptyFolder(scratch);
        if (unpackInPieces(stream, length - 1, seed, destination))
            found = QStringLiteral("a stream cut short was taken as whole");
        else
            found = findEscape(scratch);
    }
    emptyFolder(scratch);
    if (problem)
        *problem = found;
    return found.isEmpty();
}
