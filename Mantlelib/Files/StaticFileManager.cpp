/*
 * Takes names apart as text, without looking at the disk: a path is cut to its last component, and
 * one pattern splits that into job prefix and rest.
 */
#include "Mantlelib/Files/StaticFileManager.h"

#include <QRegularExpression>

namespace QVCore {

namespace {

const QRegularExpression& prefixedName()
{
    // The prefix cannot hold "_", so "_ab1_my_file.pdf" gives "ab1" and "my_file.pdf"; "_ab1_"
    // does not match, as the rest needs a character.
    static const QRegularExpression expression(QStringLiteral("\\A_([A-Za-z0-9]{1,32})_(.+)\\z"),
                                               QRegularExpression::DotMatchesEverythingOption);
    return expression;
}

QString lastComponent(const QString& path)
{
    QString name = path;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Trailing separators go first, or "C:\jobs\" would give an empty name instead of "jobs".
    while (name.endsWith(QLatin1Char('/')))
        name.chop(1);
    return name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace

QString StaticFileManager::getFileDirOrDriveName(const QString& path)
{
    return lastComponent(path);
}

QString StaticFileManager::getPrefix(const QString& fileName)
{
    const QRegularExpressionMatch match = prefixedName().match(lastComponent(fileName));
    return match.hasMatch() ? match.captured(1) : QString();
}

QString StaticFileManager::fileNameWithoutPrefix(const QString& fileName)
{
    const QString name = lastComponent(fileName);
    const QRegularExpressionMatch match = prefixedName().match(name);
    return match.hasMatch() ? match.captured(2) : name;
}

} // namespace QVCore
