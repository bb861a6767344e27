#include "Kitwrangler/Disk/FileCopy.h"

#include "Kitwrangler/Disk/WriteFailure.h"

#include <QFile>
#include <QObject>
#include <QSaveFile>

namespace Korvane {

namespace {

const qint64 kCopyChunk = 256 * 1024;

} // namespace

bool CopyReplacing(const QString& source, const QString& target, QString* why)
{
    QFile in(source);
    QSaveFile out(target);
    QString reason;
    if (!in.open(QIODevice::ReadOnly)) {
        reason = QObject::tr("%1 cannot be read: %2").arg(source, in.errorString());
    } else if (!out.open(QIODevice::WriteOnly)) {
        reason = WriteFailureReason(target, in.size(), out.errorString());
    } else {
        while (!in.atEnd() && reason.isEmpty()) {
            const QByteArray chunk = in.read(kCopyChunk);
            if (chunk.isEmpty())
                reason = QObject::tr("%1 cannot be read: %2").arg(source, in.errorString());
            else if (out.write(chunk) != chunk.size())
                reason = WriteFailureReason(target, in.size() - in.pos() + chunk.size(), out.errorString());
        }
        if (reason.isEmpty() && !out.commit())
            reason = WriteFailureReason(target, 1, out.errorString());
    }
    if (reason.isEmpty())
        return true;
    out.cancelWriting();
    if (why)
        *why = reason;
    return false;
}

} // namespace Korvane
