#include "Kitwrangler/Zip/ZipEntryPath.h"

#include "Kitwrangler/Zip/TextChecks.h"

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

QString ResolvedName(const QString& name)
{
    QString resolved = name.left(name.indexOf(QLatin1Char(':'))); // all of it when there is no stream
    while (resolved.endsWith(QLatin1Char('.')) || resolved.endsWith(QLatin1Char(' ')))
        resolved.chop(1);
    return resolved.isEmpty() ? name.toCaseFolded() : resolved.toCaseFolded();
}

QString ResolvedPath(const QString& relativePath)
{
    QStringList names = relativePath.split(QLatin1Char('/'));
    for (QString& name : names)
        name = ResolvedName(name);
    return names.join(QLatin1Char('/'));
}

QString ZipEntryIdentity(const QString& entryName)
{
    return ResolvedPath(QDir::cleanPath(ZipEntryRelativePath(entryName)));
}

QString FileOnThisSystem(const QString& entryName)
{
#ifdef Q_OS_WIN
    return ZipEntryIdentity(entryName);
#else
    return QDir::cleanPath(ZipEntryRelativePath(entryName));
#endif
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
