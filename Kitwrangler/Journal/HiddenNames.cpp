#include "Kitwrangler/Journal/HiddenNames.h"

#include "Kitwrangler/Zip/ZipEntryPath.h"

#include <QRegularExpression>

namespace Korvane {

namespace {

const QRegularExpression& keptPattern()
{
    static const QRegularExpression pattern(QStringLiteral("^\\.(.+)\\.replaced-(\\d{1,3})$"));
    return pattern;
}

// A cut name in its kept file's name (captured by keptPattern): the rest of the name, then the hash.
const QRegularExpression& cutNamePattern()
{
    static const QRegularExpression pattern(QStringLiteral("^(.+)~[0-9a-f]{16}$"));
    return pattern;
}

const QRegularExpression& temporarySiblingPattern()
{
    static const QRegularExpression pattern(QStringLiteral("^\\.(.+)\\.part-[0-9a-f]{8}$"));
    return pattern;
}

} // namespace

QString KeptFileName(const QString& fileName, int attempt)
{
    return HiddenSiblingName(fileName, QStringLiteral(".replaced-%1").arg(attempt), true);
}

QString KeptFileNameHolds(const QString& name)
{
    return keptPattern().match(name).captured(1);
}

bool IsKeptFileOf(const QString& keptName, const QString& fileName)
{
    const QRegularExpressionMatch match = keptPattern().match(keptName);
    return match.hasMatch()
        && (match.captured(1) == fileName || keptName == KeptFileName(fileName, match.captured(2).toInt()));
}

bool IsCutKeptFileName(const QString& keptName)
{
    return cutNamePattern().match(KeptFileNameHolds(keptName)).hasMatch()
        && keptName.toUtf8().size() > kLongestFileName - 4;
}

QString CutKeptFileStem(const QString& keptName)
{
    return cutNamePattern().match(KeptFileNameHolds(keptName)).captured(1);
}

QString TemporarySiblingNameHolds(const QString& name)
{
    return temporarySiblingPattern().match(name).captured(1);
}

bool IsTemporarySiblingOf(const QString& name, const QString& fileName)
{
    const QString holds = TemporarySiblingNameHolds(name);
    return !holds.isEmpty() && fileName.startsWith(holds);
}

} // namespace Korvane
