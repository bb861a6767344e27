#include "Kitwrangler/Zip/ZipEntryPath.h"

#include "Kitwrangler/Zip/TextChecks.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

namespace Korvane {

QString ZipEntryRelativePath(const QString& entryName)
{
    QString path = SanitizeFileName(entryName);
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A "." component names the folder it stands in. A path of "." alone (the target folder itself)
    // stays, and none is dropped where that would make a path begin with '/'.
    while (path.startsWith(QLatin1String("./")) && path.size() > 2 && path.at(2) != QLatin1Char('/'))
        path.remove(0, 2);
    while (path.contains(QLatin1String("/./")))
        path.replace(QLatin1String("/./"), QLatin1String("/"));
    if (path.endsWith(QLatin1String("/.")))
        path.chop(1);
    return path;
}

QString ZipEntryIdentity(const QString& entryName)
{
    return QDir::cleanPath(ZipEntryRelativePath(entryName)).toCaseFolded();
}

bool IsContainedRelativePath(const QString& relativePath)
{
    if (relativePath.startsWith(QLatin1Char('/')))
        return false;
    const bool drivePrefix = relativePath.size() >= 2 && relativePath.at(1) == QLatin1Char(':')
        && relativePath.at(0).isLetter() && relativePath.at(0).unicode() < 128;
    if (drivePrefix)
        return false;
    const QStringList parts = relativePath.split(QLatin1Char('/'));
    return !parts.contains(QStringLiteral(".."));
}

qsizetype LongestNameOnPath(const QString& relativePath)
{
    qsizetype longest = 0;
    for (const QStringView part : QStringView(relativePath).split(QLatin1Char('/')))
        longest = std::max(longest, part.toUtf8().size());
    return longest;
}

QString HiddenSiblingName(const QString& fileName, const QString& suffix, bool tellsFile)
{
    const QByteArray whole = fileName.toUtf8();
    if (1 + whole.size() + suffix.toUtf8().size() <= kLongestFileName)
        return QLatin1Char('.') + fileName + suffix;
    QString mark;
    if (tellsFile) {
        const QByteArray hash = QCryptographicHash::hash(whole, QCryptographicHash::Sha256).left(8);
        mark = QLatin1Char('~') + QString::fromLatin1(hash.toHex());
    }
    const qsizetype room = kLongestFileName - 1 - suffix.toUtf8().size() - mark.size();
    // Whole characters (a surrogate pair stays together) while their UTF-8 form fits.
    qsizetype used = 0;
    qsizetype end = 0;
    while (end < fileName.size()) {
        const qsizetype units = fileName.at(end).isHighSurrogate() && end + 1 < fileName.size() ? 2 : 1;
        const qsizetype bytes = QStringView(fileName).mid(end, units).toUtf8().size();
        if (used + bytes > room)
            break;
        used += bytes;
        end += units;
    }
    return QLatin1Char('.') + fileName.left(end) + mark + suffix;
}

QString TemporarySiblingName(const QString& fileName, quint32 random)
{
    return HiddenSiblingName(fileName, QStringLiteral(".part-%1").arg(random, 8, 16, QLatin1Char('0')), false);
}

QString FirstLinkBelow(const QString& folder, const QString& relativePath)
{
    QString path = folder;
    const QStringList parts = relativePath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        path += QLatin1Char('/') + part;
        const QFileInfo info(path);
        if (info.isSymLink())
            return QDir::cleanPath(info.absoluteFilePath());
        if (!info.exists())
            break;
    }
    return QString();
}

} // namespace Korvane
