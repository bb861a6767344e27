#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <limits>

namespace Client09 {

// How a custom filter rule compares a job's value (left) with the rule's value (right), on texts.
// The compiled rules of RuleTree.h take faster roads to the same results.

// The moment "in the last" counts back from.
struct RuleClock
{
    qint64 nowMs = 0; // since the epoch
    QDate today;      // local
};

// A filter date as the rules compare it: the milliseconds since the epoch of its minute; kNoDate
// for a text that is no date, earlier than every date and equal to itself.
constexpr qint64 kNoDate = std::numeric_limits<qint64>::min();
qint64 filterDateKey(const QString& text);

// The start of an "in the last" period of `count` units before the clock's today: "days" from
// today, "weeks" from the Sunday before this week's Monday, "months" from the first of this month,
// all at 00:00. False for another unit or a start no date can hold.
bool periodStart(qint64 count, const QString& unit, const RuleClock& clock, qint64* startMs);

// By value type: "String", "Choice" and "Bool" as texts, "Date" as dates, "Int" as numbers,
// "Units" as numbers against the first part of the right text (false when it has none); any other
// type is false.
bool compareByValueType(const QString& left, const QString& right, const QString& op, const QString& valueType,
    const RuleClock& clock);
// Case-sensitive: "contains", "does not contain", "is", "is not", "starts with", "ends with".
bool compareStrings(const QString& left, const QString& right, const QString& op);
// As signed 64-bit numbers (0 for a text that is none): "is", "is not", "is greater than",
// "is less than", and "is in the range" of "low;high".
bool compareNumbers(const QString& left, const QString& right, const QString& op);
// As filter dates: "is", "is not", "is after", "is before", "is in the last" and "is not in the
// last" a "count;unit" period up to now, "is in the range" "from;to".
bool compareDates(const QString& left, const QString& right, const QString& op, const RuleClock& clock);

} // namespace Client09
