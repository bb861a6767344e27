#include "Kitwrangler/Sources/FileCopy.h"

#include <QFile>
#include <QSaveFile>

namespace Korvane {

namespace {

const qint64 kCopyChunk = 256 * 1024;

} // namespace

bool CopyReplacing(const QString& source, const QString& target)
{
    QFile in(source);
    QSaveFile out(target);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        return false;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(kCopyChunk);
        if (chunk.isEmpty() || out.write(chunk) != chunk.size()) {
            out.cancelWriting();
            break;
        }
    }
    return out.commit();
}

} // namespace Korvane
