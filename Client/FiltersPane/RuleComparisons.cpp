/*
 * Judges a single rule on plain texts. compareByValueType() picks the comparison for the value
 * type, and that comparison parses both sides and applies the operator by its stored English name.
 * Dates are turned into millisecond keys by filterDateKey(), and periodStart() supplies the lower
 * end of "in the last". An unknown type or operator gives false. The compiled rules call some of
 * these functions too, so a change here reaches both.
 */
#include "Client/FiltersPane/RuleComparisons.h"

#include "Client/FiltersPane/FilterValueTexts.h"

#include <QDateTime>

namespace Client09 {

namespace {

// Periods beyond this many units reach before any date a job holds; bounding them keeps the date
// arithmetic (and the months, an int) in range.
constexpr qint64 kLongestPeriod = 1000000000;

} // namespace

qint64 filterDateKey(const QString& text)
{
    const QDateTime date = readFilterDate(text);
    return date.isValid() ? date.toMSecsSinceEpoch() : kNoDate;
}

// With today Wednesday 15 May 2024, 2 "days" start on 13 May, 1 "weeks" goes back 3 + 7 = 10 days
// to Sunday 5 May, and 2 "months" start on 1 March. *startMs is written only on success.
bool periodStart(qint64 count, const QString& unit, const RuleClock& clock, qint64* startMs)
{
    const qint64 units = qBound(-kLongestPeriod, count, kLongestPeriod);
    QDate start;
    // A negative count moves the start after today, so no date up to now can lie in the period.
    if (unit == QLatin1String("days"))
        start = clock.today.addDays(-units);
    else if (unit == QLatin1String("weeks"))
        start = clock.today.addDays(-(clock.today.dayOfWeek() + 7 * units));
    else if (unit == QLatin1String("months"))
        start = QDate(clock.today.year(), clock.today.month(), 1).addMonths(int(-units));
    else
        return false;
    const QDateTime startTime(start, QTime(0, 0));
    if (!startTime.isValid())
        return false;
    *startMs = startTime.toMSecsSinceEpoch();
    return true;
}

bool compareByValueType(const QString& left, const QString& right, const QString& op, const QString& valueType,
    const RuleClock& clock)
{
    if (valueType == QLatin1String("String") || valueType == QLatin1String("Choice")
        || valueType == QLatin1String("Bool"))
        return compareStrings(left, right, op);
    if (valueType == QLatin1String("Date"))
        return compareDates(left, right, op, clock);
    if (valueType == QLatin1String("Int"))
        return compareNumbers(left, right, op);
    if (valueType == QLatin1String("Units")) {
        // The stored byte count; the unit after it only told the editor how to show it.
        const QStringList parts = filterValueParts(right);
        // A value without parts is refused before first() is called, which needs a non-empty list.
        return !parts.isEmpty() && compareNumbers(left, parts.first(), op);
    }
    return false;
}

bool compareStrings(const QString& left, const QString& right, const QString& op)
{
    if (op == QLatin1String("contains"))
        return left.contains(right);
    if (op == QLatin1String("does not contain"))
        return !left.contains(right);
    if (op == QLatin1String("is"))
        return left == right;
    if (op == QLatin1String("is not"))
        return left != right;
    if (op == QLatin1String("starts with"))
        return left.startsWith(right);
    if (op == QLatin1String("ends with"))
        return left.endsWith(right);
    return false;
}

bool compareNumbers(const QString& left, const QString& right, const QString& op)
{
    const qint64 value = readFilterNumber(left);
    // Both ends belong to the range: "10;20" holds for 10 and for 20. With the ends swapped,
    // "20;10" holds for no number.
    if (op == QLatin1String("is in the range")) {
        const QStringList bounds = filterValueParts(right);
        return bounds.size() == 2 && readFilterNumber(bounds.at(0)) <= value && value <= readFilterNumber(bounds.at(1));
    }
    const qint64 other = readFilterNumber(right);
    if (op == QLatin1String("is"))
        return value == other;
    if (op == QLatin1String("is not"))
        return value != other;
    if (op == QLatin1String("is greater than"))
        return value > other;
    if (op == QLatin1String("is less than"))
        return value < other;
    return false;
}

bool compareDates(const QString& left, const QString& right, const QString& op, const RuleClock& clock)
{
    // A job without a date gets kNoDate here, so "is before" any real date holds for it and "is
    // after" does not.
    const qint64 date = filterDateKey(left);
    if (op == QLatin1String("is"))
        return date == filterDateKey(right);
    if (op == QLatin1String("is not"))
        return date != filterDateKey(right);
    if (op == QLatin1String("is after"))
        return filterDateKey(right) < date;
    if (op == QLatin1String("is before"))
        return date < filterDateKey(right);
    // Negating the whole result means that this operator also holds for a missing date, for a
    // value that is not "count;unit" and for an unknown unit.
    if (op == QLatin1String("is not in the last"))
        return !compareDates(left, right, QStringLiteral("is in the last"), clock);

    const QStringList parts = filterValueParts(right);
    if (parts.size() != 2)
        return false;
    if (op == QLatin1String("is in the last")) {
        // The upper end is the current moment, so a date later today is not yet in the period.
        qint64 start = 0;
        return periodStart(readFilterNumber(parts.at(0)), parts.at(1), clock, &start) && start <= date
            && date <= clock.nowMs;
    }
    if (op == QLatin1String("is in the range"))
        return filterDateKey(parts.at(0)) <= date && date <= filterDateKey(parts.at(1));
    return false;
}

} // namespace Client09
