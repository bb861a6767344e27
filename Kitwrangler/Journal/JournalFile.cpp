#include "Kitwrangler/Journal/JournalFile.h"

#include "Kitwrangler/Journal/EarlierJournals.h"
#include "Kitwrangler/Journal/HiddenNames.h"
#include "Kitwrangler/Startup/LogInterface.h"
#include "Kitwrangler/Zip/ZipEntryPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QObject>

namespace Korvane {

namespace {

const QString kKind = QStringLiteral("kind");
const QString kPath = QStringLiteral("path");
const QString kAside = QStringLiteral("aside");
const QString kReplacement = QStringLiteral("replacement");
const QString kMade = QStringLiteral("made");
const QString kNew = QStringLiteral("new");
const QString kReplaced = QStringLiteral("replaced");
const QString kPrune = QStringLiteral("prune");
const QString kCommitted = QStringLiteral("committed");
// A journal names the changes of one pack's run; anything larger is not one of ours.
const qint64 kLongestJournal = 16 * 1024 * 1024;

QByteArray lineOf(const QJsonObject& record)
{
    return QJsonDocument(record).toJson(QJsonDocument::Compact) + '\n';
}

// The record a line holds, or nothing with the reason.
std::optional<QJsonObject> recordLine(const QByteArray& line, int lineNumber, QString& reason)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(line, &error);
    if (error.error != QJsonParseError::NoError) {
        reason = QObject::tr("line %1: %2").arg(lineNumber).arg(error.errorString());
        return std::nullopt;
    }
    const QString kind = document.object().value(kKind).toString();
    if (kind != kCommitted && kind != kMade && kind != kNew && kind != kReplaced && kind != kPrune) {
        reason = QObject::tr("line %1 names no change").arg(lineNumber);
        return std::nullopt;
    }
    return document.object();
}

JournalRecord::Kind recordKind(const QString& kind)
{
    if (kind == kMade)
        return JournalRecord::Kind::Made;
    if (kind == kReplaced)
        return JournalRecord::Kind::Replaced;
    if (kind == kPrune)
        return JournalRecord::Kind::Prune;
    return JournalRecord::Kind::New;
}

// Every record ends its line. A power cut may cut the last one off (or leave its bytes zeros): its
// change was never made. Any other line that does not read as a record (the first one, or one before
// the last) leaves the run's changes unknown.
std::optional<JournalContents> readLines(const QString& journalPath, const QByteArray& bytes, QString& reason)
{
    JournalContents journal;
    const QList<QByteArray> lines = bytes.split('\n');
    bool read = false; // a record before
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray& line = lines.at(i);
        const bool last = i + 1 == lines.size() || (i + 2 == lines.size() && lines.last().isEmpty());
        if (line.isEmpty())
            continue;
        QString why;
        const std::optional<QJsonObject> record = recordLine(line, int(i + 1), why);
        if (!record) {
            if (last && (read || line.count('\0') == line.size())) {
                LogMessage(LogLevelError,
                    QObject::tr("The last record of the unfinished installation's journal %1 is cut off (%2): it is "
                                "ignored, as the change it announced was not made.")
                        .arg(journalPath, why));
                break;
            }
            reason = why;
            return std::nullopt;
        }
        read = true;
        const QString kind = record->value(kKind).toString();
        if (kind == kCommitted)
            journal.committed = true;
        else
            journal.records.append(RecordOf(recordKind(kind), *record));
    }
    return journal;
}

} // namespace

QStringList JournalNames(const QDir& folder)
{
    return folder.entryList({JournalNameFilter()}, QDir::Files | QDir::Hidden, QDir::Name);
}

QByteArray MadeFolderLine(const QString& relative)
{
    return lineOf({{kKind, kMade}, {kPath, relative}});
}

QByteArray PruneLine(const QString& relative)
{
    return lineOf({{kKind, kPrune}, {kPath, relative}});
}

QByteArray FileLine(const QString& relative, const QString& asideName, const QString& replacementName)
{
    return lineOf({{kKind, asideName.isEmpty() ? kNew : kReplaced}, {kPath, relative}, {kAside, asideName},
        {kReplacement, replacementName}});
}

QByteArray CommittedLine()
{
    return lineOf({{kKind, kCommitted}});
}

JournalRecord RecordOf(JournalRecord::Kind kind, const QJsonObject& object)
{
    return {kind, ZipEntryRelativePath(object.value(kPath).toString()), object.value(kAside).toString(),
        object.value(kReplacement).toString()};
}

std::optional<JournalContents> ReadJournal(const QString& journalPath, QString& reason)
{
    QFile file(journalPath);
    if (QFileInfo(journalPath).size() > kLongestJournal) {
        reason = QObject::tr("it is larger than any journal");
        return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        reason = file.errorString();
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    if (std::optional<JournalContents> earlier = ReadEarlierJournal(bytes))
        return earlier;
    return readLines(journalPath, bytes, reason);
}

} // namespace Korvane
