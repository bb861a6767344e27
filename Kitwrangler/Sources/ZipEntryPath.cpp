#include "Kitwrangler/Sources/ZipEntryPath.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace Korvane {

QString ZipEntryRelativePath(const QString& entryName)
{
    QString path = entryName;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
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
