/*
 * Builds the hidden names that a run puts beside the user's files and in its journal folder, and
 * tells them apart again from the name alone. One helper makes both kinds of sibling name and cuts
 * them to the length limit, while anchored patterns read them back. Builder and pattern must
 * change together: a name that its pattern no longer matches would not be recognised after a
 * journal is lost.
 */
#include "Kitwrangler/Journal/HiddenNames.h"

#include "Kitwrangler/Zip/ZipEntryPath.h"

#include <QCryptographicHash>
#include <QDir>
#include <QRegularExpression>

namespace Korvane {

namespace {

const QString kJournalPrefix = QStringLiteral(".unfinished-");
const QString kJournalSuffix = QStringLiteral(".journal");
const QString kEarlierLockSuffix = QStringLiteral(".lock");
const QString kRunLockFile = QStringLiteral(".kitwrangler-run.lock");
// Group 1 is the held name and group 2 the attempt, which IsKeptFileOf feeds back into
// KeptFileName. With at most three digits, an attempt of 1000 would not be recognised.
const QString kKeptForm = QStringLiteral("^\\.(.+)\\.replaced-(\\d{1,3})$");
const QString kTemporarySiblingForm = QStringLiteral("^\\.(.+)\\.part-[0-9a-f]{8}$");

const QRegularExpression& keptPattern()
{
    static const QRegularExpression pattern(kKeptForm);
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
    static const QRegularExpression pattern(kTemporarySiblingForm);
    return pattern;
}

// Every name of the installer's own, case ignored: a journal (any middle, as JournalNameFilter reads
// them), an earlier version's lock file beside one, the run lock file, a kept file, a temporary sibling.
const QRegularExpression& ownNamePattern()
{
    // The constants are escaped so that their dots match only dots, while the last two forms go in
    // as they are, being patterns with their own anchors. Ignoring case makes this broader than
    // the patterns above, which read names in their exact case.
    static const QRegularExpression pattern(
        QStringLiteral("(^%1.*%2(%3)?$)|(^%4$)|(%5)|(%6)")
            .arg(QRegularExpression::escape(kJournalPrefix), QRegularExpression::escape(kJournalSuffix),
                QRegularExpression::escape(kEarlierLockSuffix), QRegularExpression::escape(kRunLockFile), kKeptForm,
                kTemporarySiblingForm),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

} // namespace

QString HiddenSiblingName(const QString& fileName, const QString& suffix, bool tellsFile)
{
    const QByteArray whole = fileName.toUtf8();
    // Lengths are counted in UTF-8 bytes, not in QString's UTF-16 units, with 1 for the leading
    // dot.
    if (1 + whole.size() + suffix.toUtf8().size() <= kLongestFileName)
        return QLatin1Char('.') + fileName + suffix;
    QString mark;
    if (tellsFile) {
        // The first 8 bytes of the hash give the 16 lowercase hex digits that cutNamePattern
        // expects.
        const QByteArray hash = QCryptographicHash::hash(whole, QCryptographicHash::Sha256).left(8);
        mark = QLatin1Char('~') + QString::fromLatin1(hash.toHex());
    }
    // The mark is plain ASCII, so its size is also its byte count. For ".replaced-0" (11 bytes)
    // with a mark (17), the name may keep kLongestFileName - 29 bytes.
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
    // A hash can't be turned back into a name, so a cut name is checked by making it again for
    // fileName with the same attempt number.
    return match.hasMatch()
        && (match.captured(1) == fileName || keptName == KeptFileName(fileName, match.captured(2).toInt()));
}

bool IsCutKeptFileName(const QString& keptName)
{
    // The cut stops only when the next character does not fit, so a 4-byte character leaves at
    // most 3 bytes unused, and a cut name is longer than the limit less 4.
    return cutNamePattern().match(KeptFileNameHolds(keptName)).hasMatch()
        && keptName.toUtf8().size() > kLongestFileName - 4;
}

QString CutKeptFileStem(const QString& keptName)
{
    return cutNamePattern().match(KeptFileNameHolds(keptName)).captured(1);
}

QString TemporarySiblingName(const QString& fileName, quint32 random)
{
    // Padding with zeros keeps the eight digits the pattern asks for: 42 gives ".part-0000002a".
    return HiddenSiblingName(fileName, QStringLiteral(".part-%1").arg(random, 8, 16, QLatin1Char('0')), false);
}

QString TemporarySiblingNameHolds(const QString& name)
{
    return temporarySiblingPattern().match(name).captured(1);
}

bool IsTemporarySiblingOf(const QString& name, const QString& fileName)
{
    const QString holds = TemporarySiblingNameHolds(name);
    // Every string starts with an empty one, so a name that is no temporary sibling's must be
    // ruled out first. The prefix test covers both whole and cut names, as a cut one carries no
    // hash.
    return !holds.isEmpty() && fileName.startsWith(holds);
}

QString NewJournalName(quint64 random)
{
    return kJournalPrefix + QStringLiteral("%1").arg(random, 16, 16, QLatin1Char('0')) + kJournalSuffix;
}

QString JournalNameFilter()
{
    return kJournalPrefix + QLatin1Char('*') + kJournalSuffix;
}

QString EarlierLockFileOf(const QString& journalPath)
{
    return journalPath + kEarlierLockSuffix;
}

QString EarlierLockFileFilter()
{
    return JournalNameFilter() + kEarlierLockSuffix;
}

QString JournalOfEarlierLockFile(const QString& lockName)
{
    // Takes the suffix off without checking for it, so lockName must be one that
    // EarlierLockFileFilter matches.
    return lockName.chopped(kEarlierLockSuffix.size());
}

QString RunLockFileOf(const QString& folder)
{
    return QDir(folder).filePath(kRunLockFile);
}

bool IsInstallersOwnName(const QString& name)
{
    // The name is resolved first because the patterns are anchored at the end, where a trailing
    // dot would prevent a match.
    return ownNamePattern().match(ResolvedName(name)).hasMatch();
}

} // namespace Korvane
