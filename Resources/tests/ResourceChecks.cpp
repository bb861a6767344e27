/*
 * Inspects resource files by content and compares a folder on disk with a list of resource paths.
 * The icon, sound, XML and style sheet checks first load the raw bytes through one helper and pass
 * on its message if the file does not open, while pictures go straight to QImageReader. Each of
 * these checks stops at the first fault it meets; the tree comparison gathers every difference
 * into one text. No state is kept between calls, so their order does not matter.
 */
#include "ResourceChecks.h"

#include <QDirIterator>
#include <QDomDocument>
#include <QFile>
#include <QImageReader>
#include <QtEndian>

namespace ResourceChecks {

namespace {

QString sizeText(const QSize& size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

// Sets `problem` only when opening fails. Callers must test that text and not the bytes, since an
// empty file also gives an empty array.
QByteArray contentsOf(const QString& path, QString* problem)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *problem = path + QStringLiteral(": ") + file.errorString();
        return {};
    }
    return file.readAll();
}

// Does no bounds check: the caller must know that two bytes exist at `at`, which need not be
// aligned.
quint16 le16(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

quint32 le32(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

} // namespace

QStringList resourcePathsIn(const QString& folder)
{
    QStringList paths;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    // With folder `tree`, the file `tree/Images/a.png` becomes `:/Images/a.png`.
    while (it.hasNext())
        paths << QStringLiteral(":/") + QDir(folder).relativeFilePath(it.next());
    // QDirIterator promises no order, so sorting keeps messages and results stable between runs.
    paths.sort();
    return paths;
}

// Compares in both directions by membership only, so an entry listed twice goes unnoticed here.
QString treeProblem(const QString& folder, const QStringList& listed)
{
    const QStringList present = resourcePathsIn(folder);
    QStringList problems;
    for (const QString& path : present) {
        if (!listed.contains(path))
            problems << QStringLiteral("unlisted: ") + path;
    }
    for (const QString& path : listed) {
        if (!present.contains(path))
            problems << QStringLiteral("missing: ") + path;
    }
    return problems.join(QStringLiteral("; "));
}

QString pictureProblem(const QString& path, const QSize& size)
{
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull())
        return path + QStringLiteral(": ") + reader.errorString();
    if (image.size() != size)
        return path + QStringLiteral(" is ") + sizeText(image.size()) + QStringLiteral(", not ") + sizeText(size);
    return {};
}

QString iconProblem(const QString& path, const QList<int>& sides)
{
    QString problem;
    const QByteArray bytes = contentsOf(path, &problem);
    if (!problem.isEmpty())
        return problem;
    // The icon directory: reserved 0, type 1 (icon), image count.
    if (bytes.size() < 6 || le16(bytes, 0) != 0 || le16(bytes, 2) != 1 || le16(bytes, 4) != sides.size())
        return path + QStringLiteral(": not an icon file with %1 images").arg(sides.size());
    QImageReader reader(path, "ico");
    // The header's count was checked above; this asks whether Qt's own reader agrees.
    if (reader.imageCount() != sides.size())
        return path + QStringLiteral(": Qt reads %1 images").arg(reader.imageCount());
    for (int i = 0; i < sides.size(); ++i) {
        reader.jumpToImage(i);
        const QImage image = reader.read();
        // A failed read gives a null image, whose size is 0x0, so it is reported here too.
        if (image.size() != QSize(sides[i], sides[i]))
            return path + QStringLiteral(": image %1 is %2").arg(i).arg(sizeText(image.size()));
    }
    return {};
}

QString soundProblem(const QString& path)
{
    QString problem;
    const QByteArray bytes = contentsOf(path, &problem);
    if (!problem.isEmpty())
        return problem;
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return path + QStringLiteral(": no RIFF/WAVE header");
    quint32 byteRate = 0;
    qint64 dataBytes = -1;
    // Chunks start after the 12-byte header, each with a 4-byte id and a 4-byte length.
    for (qsizetype at = 12; at + 8 <= bytes.size();) {
        const QByteArray id = bytes.mid(at, 4);
        const quint32 length = le32(bytes, at + 4);
        const qsizetype body = at + 8;
        // Must come before any read of the body, as the length is taken from the file.
        if (body + qint64(length) > bytes.size())
            return path + QStringLiteral(": chunk \"%1\" runs past the end").arg(QString::fromLatin1(id));
        if (id == "fmt ") {
            if (length < 16 || le16(bytes, body) != 1 || le16(bytes, body + 2) != 1 || le16(bytes, body + 14) != 16)
                return path + QStringLiteral(": not 16-bit PCM mono");
            byteRate = le32(bytes, body + 8);
        } else if (id == "data") {
            dataBytes = length;
        }
        // RIFF pads odd chunks to an even length: a body at 44 with length 5 puts the next chunk
        // at 50.
        at = body + length + (length % 2);
    }
    if (byteRate == 0 || dataBytes <= 0)
        return path + QStringLiteral(": no format or no samples");
    // With a byte rate of 88200, 88199 data bytes pass and 88200 fail.
    if (dataBytes >= byteRate)
        return path + QStringLiteral(": lasts one second or more");
    return {};
}

QString xmlProblem(const QString& path, const QString& root)
{
    QString problem;
    const QByteArray bytes = contentsOf(path, &problem);
    if (!problem.isEmpty())
        return problem;
    QDomDocument document;
    QString message;
    int line = 0;
    if (!document.setContent(bytes, &message, &line))
        return path + QStringLiteral(":%1: %2").arg(line).arg(message);
    if (document.documentElement().tagName() != root)
        return path + QStringLiteral(": root is ") + document.documentElement().tagName();
    return {};
}

QString styleSheetProblem(const QString& path, bool empty)
{
    QString problem;
    const QByteArray bytes = contentsOf(path, &problem);
    if (!problem.isEmpty())
        return problem;
    // Counts bytes, so a lone newline already makes a sheet not empty.
    if (bytes.isEmpty() != empty)
        return path + (empty ? QStringLiteral(" is not empty") : QStringLiteral(" is empty"));
    return {};
}

} // namespace ResourceChecks
