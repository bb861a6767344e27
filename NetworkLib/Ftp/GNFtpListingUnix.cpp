// The long-listing families of Unix, PC and embedded servers: "ls -l" and its variants (the "folder"
// family, VShell, the numeric form), NetWare, DOS/IIS, OS/2, EPLF, the facts lines of MLSD/MLST,
// VxWorks, WfFTP and OS-9.
#include "NetworkLib/Ftp/GNFtpListingFamilies.h"

#include <QDateTime>


using GNFtpLine::Field;
using GNFtpLine::Line;
using GNFtpLine::Precision;

namespace {

using GNFtpFamilies::lineName;
using GNFtpFamilies::paddedName;

void setTime(const Line& line, const Field& first, const Field& last, GNKit::DirEntry& entry)
{
    entry.timeText.assign(line.bytes + first.start, last.end - first.start);
}

// The type letter and nine permission letters ("drwxr-sr-t"); an ACL mark may follow.
bool isPermissions(std::string_view text)
{
    if (text.size() < 10 || !GNFtpLine::isOneOf(text[0], "-dlbcpsD"))
        return false;
    for (std::size_t i = 1; i < 10; ++i)
        if (!GNFtpLine::isOneOf(text[i], "-rwxsStTlL"))
            return false;
    return true;
}

// "hh:mm" of a time of the day (a clock that can be, not "24:00") or a four-digit year, as "ls"
// writes after the day.
bool isTimeOrYear(std::string_view text)
{
    int h = 0, m = 0, s = 0;
    bool seconds = false;
    return (text.size() == 4 && GNFtpLine::isDigits(text)) ||
           (text.size() <= 5 && GNFtpLine::clock(text, h, m, s, seconds) && !seconds && h < 24 &&
            GNFtpLine::clockCanBe(h, m, s));
}

// A day of a month, 1 to 31: where only their ranges tell numbers from other columns.
bool isDay(std::string_view text, int& day)
{
    std::int64_t value = 0;
    if (text.size() > 2 || !GNFtpLine::number(text, value) || value < 1 || value > 31)
        return false;
    day = int(value);
    return true;
}

// A day's or month's field by its shape, one or two digits, whatever its number: where a month's name
// or a mark tells the date.
bool isSmallNumber(std::string_view text, int& value)
{
    value = GNFtpLine::smallNumber(text);
    return value >= 0;
}

// Digits with a mark after them, as East Asian servers write dates ("3\xe6\x9c\x88", "2021\xeb\x85\x84",
// "6\xbf"): the digits. The mark is one letter of any encoding (UTF-8, Shift-JIS, EUC-KR, an 8-bit
// code page: 1 to 4 bytes, the first above ASCII); the date is read by position, whatever its bytes.
std::string_view withoutMark(std::string_view text)
{
    std::size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9')
        ++digits;
    const std::size_t mark = text.size() - digits;
    if (digits > 0 && mark >= 1 && mark <= 4 && static_cast<unsigned char>(text[digits]) >= 0x80)
        return text.substr(0, digits);
    return text;
}

// A month's number, 1 to 12: where only its range tells it from other columns.
bool isNumericMonth(std::string_view text, int& month)
{
    std::int64_t value = 0;
    if (text.size() > 2 || !GNFtpLine::number(text, value) || value < 1 || value > 12)
        return false;
    month = int(value);
    return true;
}

// A date and time of an "ls -l" line.
struct Stamp
{
    bool hasYear = false;
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    bool hasTime = false;
    bool hasSeconds = false;
};

// What a field where a clock may stand holds.
enum class Column { Other, Year, Clock, ClockThatCannotBe };

// A clock, "24:00" too; a field written as a clock whose time cannot be ("24:30", "25:00",
// "23:59:60"), its numbers kept for the writer to judge; or neither.
Column readClock(std::string_view text, Stamp& stamp)
{
    int hour = 0, minute = 0, second = 0;
    bool seconds = false;
    if (!GNFtpLine::clock(text, hour, minute, second, seconds))
        return Column::Other;
    stamp.hour = hour;
    stamp.minute = minute;
    stamp.second = second;
    stamp.hasSeconds = seconds;
    stamp.hasTime = true;
    return GNFtpLine::clockCanBe(hour, minute, second) ? Column::Clock : Column::ClockThatCannotBe;
}

// What follows the day: "hh:mm" ("24:00" too) or a year of four digits (or more, past 9999), with a
// mark or not.
Column readTimeOrYear(std::string_view text, Stamp& stamp)
{
    const std::string_view digits = withoutMark(text);
    if (digits.size() >= 4 && GNFtpLine::yearNumber(digits, stamp.year)) {
        stamp.hasYear = true;
        return Column::Year;
    }
    if (text.size() > 5)
        return Column::Other;
    const Column clock = readClock(text, stamp);
    return clock == Column::Clock && stamp.hasSeconds ? Column::Other : clock;
}

// The time text of a date the line writes in another form than "Mar 14 09:26"; false for a date or
// clock that cannot be (no time text).
bool writeStamp(const Stamp& stamp, GBuffer& out)
{
    // Without a year, the day that "24:00" ends depends on the year the reader gives the date
    // ("Feb 28 24:00" is 1 March, "Feb 29 24:00" one of a leap year): it is written as it stands.
    if (!stamp.hasYear) {
        if (!stamp.hasTime)
            out.clear();
        else
            GNFtpLine::dateTextWithoutYear(out, stamp.month, stamp.day, stamp.hour, stamp.minute);
        return !out.isEmpty();
    }
    GNFtpLine::dateText(out, stamp.year, stamp.month, stamp.day, stamp.hour, stamp.minute, stamp.second,
                        !stamp.hasTime      ? Precision::Day
                        : stamp.hasSeconds ? Precision::Second
                                           : Precision::Minute);
    return !out.isEmpty();
}

// Whether the line's own text of the date may stand as its time text: its date and clock can be,
// and its clock is a time of the day ("24:00" is written out as the next day).
bool ownTextCanBe(const Stamp& stamp)
{
    // Without a year: a day of some year (2000 is a leap year).
    return GNFtpLine::canBe(stamp.hasYear ? stamp.year : 2000, stamp.month, stamp.day, stamp.hour, stamp.minute,
                            stamp.second) &&
           stamp.hour < 24;
}

// A day after or before a month's name, with the dot German dates put after it or not; by its
// shape, whatever its number (the name tells the date).
bool isDayOfMonth(std::string_view text, int& day)
{
    if (text.size() > 1 && text.back() == '.')
        text.remove_suffix(1);
    return isSmallNumber(text, day);
}

// "2021-03-14", "2021/03/14", "2021.03.14", "14-03-2021", "14.03.2021", "03/14/2021": a year of four
// digits (or more, past 9999) first or last. With the year last, '/' puts the month first and '-' and '.' the day, unless
// the numbers say otherwise (a first number over 12 is a day, a second one over 12 is a day).
bool numericDate(std::string_view text, Stamp& stamp)
{
    if (!GNFtpLine::startsWithDigit(text))
        return false;
    for (const char separator : {'-', '/', '.'}) {
        int a = 0, b = 0, c = 0, aDigits = 0, cDigits = 0;
        if (text.find(separator) == std::string_view::npos ||
            !GNFtpLine::threeNumbers(text, separator, a, b, c, aDigits, cDigits))
            continue;
        if (aDigits >= 4 && cDigits <= 2) {
            stamp.year = a;
            stamp.month = b;
            stamp.day = c;
            return true;
        }
        if (aDigits > 2 || cDigits < 4)
            return false;
        const bool monthFirst = separator == '/' ? a <= 12 : (a <= 12 && b > 12);
        stamp.year = c;
        stamp.month = monthFirst ? a : b;
        stamp.day = monthFirst ? b : a;
        return true;
    }
    return false;
}

// "03-14" or "03/14": month and day.
bool monthDay(std::string_view text, Stamp& stamp)
{
    const std::size_t separator = GNFtpLine::findEither(text, '-', '/');
    std::int64_t month = 0, day = 0;
    if (separator == std::string_view::npos || separator == 0 || separator > 2 ||
        !GNFtpLine::number(text.substr(0, separator), month) || text.size() - separator - 1 > 2 ||
        !GNFtpLine::number(text.substr(separator + 1), day) || month < 1 || month > 12 || day < 1 || day > 31)
        return false;
    stamp.month = int(month);
    stamp.day = int(day);
    return true;
}

// The date and time columns of an "ls -l" line.
struct DateColumns
{
    // The last field they take; -1 when none of the shapes servers write starts there.
    int last = -1;
    // False for a date or clock that cannot be: the entry has no time (and no time text).
    bool exists = true;
    // A field taken as the date's clock with which the name may begin instead: a clock after a date
    // that is whole without one, where its shape writes none, or one that cannot be; -1 when none.
    int clockOrName = -1;
    // With clockOrName: the date without that clock.
    Stamp date;
};

DateColumns noSuchDate(std::size_t last, GNKit::DirEntry& entry)
{
    entry.timeText = GBuffer();
    DateColumns columns;
    columns.last = int(last);
    columns.exists = false;
    return columns;
}

// Finishes a date the line writes in another form than its own time text, its last field `last`.
DateColumns writtenDate(const Stamp& stamp, std::size_t last, GNKit::DirEntry& entry)
{
    if (!writeStamp(stamp, entry.timeText))
        return noSuchDate(last, entry);
    DateColumns columns;
    columns.last = int(last);
    return columns;
}

// The end of a date that is whole at field `last` with its year and no clock. A clock may follow,
// with a name after it (after its one blank: blanks alone, a tab): where the date's shape writes one (the numeric ones, ISO and the
// year first), a clock that can be is the date's, and one that cannot be is taken as the date's too,
// although the name may begin with it; after a shape that writes none ("Mar 4 2019", "4 Mar 2019",
// the East Asian ones with their marks) any clock is taken so, as servers that add one write it. An
// ISO clock may carry its zone ("+0100"). `own`: the date's first field, when a date without a clock
// is read as the line writes it.
DateColumns yearDate(const Line& line, std::size_t last, Stamp stamp, bool shapeWritesClock, const Field* own,
                     GNKit::DirEntry& entry)
{
    const std::size_t n = line.count();
    const Column clock = last + 1 < n ? readClock(line.field(last + 1), stamp) : Column::Other;
    const bool more = last + 1 < n && GNFtpLine::afterOneBlank(line, line.fields[last + 1]) < line.length;
    if (clock == Column::Clock && shapeWritesClock) {
        ++last;
        const std::string_view zone = last + 1 < n ? line.field(last + 1) : std::string_view();
        if (zone.size() == 5 && (zone[0] == '+' || zone[0] == '-') && GNFtpLine::isDigits(zone.substr(1)))
            ++last;
        return writtenDate(stamp, last, entry);
    }
    if (clock == Column::Other || !more) {
        stamp.hasTime = stamp.hasSeconds = false;
        stamp.hour = stamp.minute = stamp.second = 0;
        if (own && ownTextCanBe(stamp)) {
            setTime(line, *own, line.fields[last], entry);
            return {int(last), true, -1, Stamp()};
        }
        return writtenDate(stamp, last, entry);
    }
    DateColumns columns = writtenDate(stamp, last + 1, entry);
    columns.clockOrName = int(last + 1);
    columns.date = stamp;
    columns.date.hasTime = columns.date.hasSeconds = false;
    columns.date.hour = columns.date.minute = columns.date.second = 0;
    return columns;
}

// VShell's "Mar 14, 2021 09:26" from field m: the day with its comma, a year of four digits (or more,
// past 9999) and a clock of five characters.
DateColumns vshellDate(const Line& line, std::size_t m, GNKit::DirEntry& entry)
{
    const std::string_view month = line.field(m);
    const std::string_view dayText = m + 3 < line.count() ? line.field(m + 1) : std::string_view();
    const std::string_view yearText = m + 3 < line.count() ? line.field(m + 2) : std::string_view();
    const std::string_view clockText = m + 3 < line.count() ? line.field(m + 3) : std::string_view();
    Stamp stamp;
    if (dayText.size() < 2 || dayText.back() != ',' || GNFtpLine::monthOf(month) == 0 ||
        !isSmallNumber(dayText.substr(0, dayText.size() - 1), stamp.day) || yearText.size() < 4 ||
        !GNFtpLine::yearNumber(yearText, stamp.year) || clockText.size() != 5 ||
        readClock(clockText, stamp) == Column::Other || stamp.hasSeconds)
        return {};
    stamp.hasYear = true;
    stamp.month = GNFtpLine::monthOf(month);
    // The line's own text where its year has the four digits the formats read.
    if (yearText.size() == 4 && ownTextCanBe(stamp)) {
        setTime(line, line.fields[m], line.fields[m + 3], entry);
        return {int(m + 3), true, -1, Stamp()};
    }
    return writtenDate(stamp, m + 3, entry);
}

// After the day: the year (and maybe a clock after it), or the time of a date without a year, whose
// shape needs one of them at `at`. `own`: the date's first field, when the line's own text is read.
DateColumns datedBy(Column column, const Line& line, std::size_t at, Stamp& stamp, const Field* own,
                    GNKit::DirEntry& entry)
{
    switch (column) {
    case Column::Year: return yearDate(line, at, stamp, false, own, entry);
    case Column::Clock:
    case Column::ClockThatCannotBe:
        if (!own || !ownTextCanBe(stamp))
            return writtenDate(stamp, at, entry);
        setTime(line, *own, line.fields[at], entry);
        return {int(at), true, -1, Stamp()};
    case Column::Other: break;
    }
    return {};
}

DateColumns afterTheDay(const Line& line, std::size_t at, Stamp& stamp, const Field* own, GNKit::DirEntry& entry)
{
    return datedBy(readTimeOrYear(line.field(at), stamp), line, at, stamp, own, entry);
}

// The date and time columns of an "ls -l" line starting at field m, with the time text (the line's
// own text for "Mar 14 09:26", "Mar 14 2021" and VShell's "Mar 14, 2021 09:26", else written out).
DateColumns unixDate(const Line& line, std::size_t m, GNKit::DirEntry& entry)
{
    const std::size_t n = line.count();
    const std::string_view first = line.field(m);
    Stamp stamp;
    int day = 0;
    // A month's name, then the day: "Mar 14 09:26", "Mar 14 2021", "m\xc3\xa1rc 14 09:26", and VShell's
    // "Mar 14, 2021 09:26".
    const int firstMonth = m + 2 < n ? GNFtpLine::monthName(first) : 0;
    if (firstMonth != 0) {
        stamp.month = firstMonth;
        const std::string_view dayText = line.field(m + 1);
        if (dayText.size() > 1 && dayText.back() == ',')
            return vshellDate(line, m, entry);
        if (!isDayOfMonth(dayText, stamp.day))
            return {};
        // The year or the time is read once: whether it is one the time texts' shapes read as it
        // stands (isTimeOrYear) follows from its reading.
        const std::string_view timeOrYear = line.field(m + 2);
        const Column column = readTimeOrYear(timeOrYear, stamp);
        const bool plain = (column == Column::Year && timeOrYear.size() == 4) ||
                           (column == Column::Clock && stamp.hour < 24);
        const bool own = plain && GNFtpLine::monthOf(first) != 0 && isDay(dayText, day);
        return datedBy(column, line, m + 2, stamp, own ? &line.fields[m] : nullptr, entry);
    }
    // Every other date begins with a digit.
    if (!GNFtpLine::startsWithDigit(first))
        return {};
    // The day before the month's name: "14 Mar 2021", "14. M\xc3\xa4rz, 09:26", "3. Okt. 2021".
    if (m + 2 < n && isDayOfMonth(first, stamp.day)) {
        stamp.month = GNFtpLine::monthName(line.field(m + 1));
        if (stamp.month != 0)
            return afterTheDay(line, m + 2, stamp, nullptr, entry);
    }
    // One field of numbers ("2021-03-14", "14-03-2021", "2021.03.14") or "14-mar-21", a clock after
    // it or not; ISO times may carry seconds and a zone, as "ls --full-time" writes them.
    if (numericDate(first, stamp) || GNFtpLine::dayMonthNameYear(first, stamp.year, stamp.month, stamp.day)) {
        stamp.hasYear = true;
        return yearDate(line, m, stamp, true, nullptr, entry);
    }
    // Month and day in one field, then the year or the time: "03-14 2021", "03-14 09:26".
    if (m + 1 < n && monthDay(first, stamp))
        return afterTheDay(line, m + 1, stamp, nullptr, entry);
    // Numbers with East Asian marks or none: "3 14 09:26", "3\xe6\x9c\x88 14\xe6\x97\xa5 2021\xe5\xb9\xb4", and the
    // year first, "2021\xeb\x85\x84 3\xec\x9b\x94 14\xec\x9d\xbc", a clock after it or not; a mark may be left out
    // where another field has one ("2018 4\xbf\xf9 21"). Marked numbers are read by their shapes; bare
    // ones are a date only by their ranges.
    const std::string_view firstDigits = withoutMark(first);
    if (firstDigits.size() >= 4 && m + 2 < n) {
        const std::string_view month = withoutMark(line.field(m + 1));
        const std::string_view dayText = withoutMark(line.field(m + 2));
        const bool marked = firstDigits.size() < first.size() || month.size() < line.field(m + 1).size() ||
                            dayText.size() < line.field(m + 2).size();
        if (marked && GNFtpLine::yearNumber(firstDigits, stamp.year) && isSmallNumber(month, stamp.month) &&
            isSmallNumber(dayText, stamp.day)) {
            stamp.hasYear = true;
            return yearDate(line, m + 2, stamp, false, nullptr, entry);
        }
        if (firstDigits.size() < first.size())
            return {};
    }
    if (m + 2 < n) {
        const std::string_view dayText = withoutMark(line.field(m + 1));
        const bool marked = firstDigits.size() < first.size() || dayText.size() < line.field(m + 1).size();
        if (marked ? isSmallNumber(firstDigits, stamp.month) && isSmallNumber(dayText, stamp.day)
                   : isNumericMonth(firstDigits, stamp.month) && isDay(dayText, stamp.day))
            return afterTheDay(line, m + 2, stamp, nullptr, entry);
    }
    return {};
}

// A size column that is a number, but not one of bytes: a sign, a fraction, an exponent, hexadecimal
// digits, broken groups ("-1", "+5", "1.5", "1e6", "0x10", "12.345.67").
bool isOtherNumber(std::string_view text)
{
    if (!text.empty() && (text[0] == '+' || text[0] == '-'))
        text.remove_prefix(1);
    if (!GNFtpLine::startsWithDigit(text))
        return false;
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' || c == ',' ||
              c == '+' || c == '-'))
            return false;
    return true;
}

// The size column before the date: plain or grouped digits, or a size with a unit. A device's
// "major, minor" or "major,minor", and a number that is not a byte count, give 0 (no byte count).
bool unixSize(const Line& line, std::size_t at, std::int64_t& size)
{
    const std::string_view text = line.field(at);
    if (at >= 3) {
        const std::string_view before = line.field(at - 1);
        if (before.size() > 1 && before.back() == ',' && GNFtpLine::isDigits(before.substr(0, before.size() - 1)) &&
            GNFtpLine::isDigits(text)) {
            size = 0;
            return true;
        }
    }
    // Sizes, with units or not, and other numbers begin with a digit (after a sign); most fields
    // tried here are names of owners and groups.
    const bool signed_ = !text.empty() && (text[0] == '+' || text[0] == '-');
    if (GNFtpLine::startsWithDigit(text.substr(signed_ ? 1 : 0))) {
        if (GNFtpLine::groupedSize(text, size) || GNFtpLine::sizeWithUnit(text, size))
            return true;
        if (isOtherNumber(text)) {
            size = 0;
            return true;
        }
    }
    // A group name too long for its column, the size written right after it: "longgroupname1234"
    // (after the owner, or after the link count and the owner). A group name begins with a letter.
    std::size_t digits = text.size();
    while (digits > 0 && text[digits - 1] >= '0' && text[digits - 1] <= '9')
        --digits;
    const char initial = text.empty() ? '\0' : char(text[0] | 0x20);
    return at >= 2 && digits > 0 && digits < text.size() && ((initial >= 'a' && initial <= 'z') || text[0] == '_') &&
           GNFtpLine::byteSize(text.substr(digits), size);
}

// The name after the date's columns, to the line's end (a link's to its " -> "). Where the line alone
// cannot tell where it begins (the date took a clock it may begin with, after the one blank that ends
// the date or after more, or the name begins with blanks, which may be padding), the first byte it
// may begin at.
bool nameAfterDate(const Line& line, const DateColumns& columns, GNKit::DirEntry& entry)
{
    // A link's name ends at " -> ", its target after it: where the line holds no arrow after the name
    // but one after the clock taken as the date's, that clock begins the name ("2021 12:00 -> e").
    const auto arrowAfter = [&](int from) {
        const std::size_t arrow = line.rest(from).find(" -> ");
        return arrow != std::string_view::npos && arrow > 0 ? from + int(arrow) : -1;
    };
    int nameStart = GNFtpLine::afterOneBlank(line, line.fields[std::size_t(columns.last)]);
    // Where a name that begins with the clock begins: after the one blank that ends the date.
    int clockOrName = columns.clockOrName >= 0
                          ? GNFtpLine::afterOneBlank(line, line.fields[std::size_t(columns.clockOrName) - 1])
                          : -1;
    if (entry.isLink && clockOrName >= 0 && arrowAfter(nameStart) < 0 && arrowAfter(clockOrName) >= 0) {
        nameStart = clockOrName;
        clockOrName = -1;
        writeStamp(columns.date, entry.timeText);
    }
    const int arrow = entry.isLink ? arrowAfter(nameStart) : -1;
    lineName(line, nameStart, arrow >= 0 ? arrow : line.length, entry);
    if (clockOrName >= 0)
        entry.nameFrom = clockOrName;
    else if (nameStart < line.length && GNFtpLine::isBlank(line.bytes[nameStart]))
        entry.nameFrom = nameStart;
    return !entry.name.isEmpty();
}

// "MM-dd-yy", "MM-dd-yyyy" or "yyyy-MM-dd" ('-' or '/'; a year past 9999 with its digits); OS/2 counts
// three-digit years from 1900 ("03-14-121" is 2021).
bool pcDate(std::string_view text, int& year, int& month, int& day, bool& twoDigitFirstForm)
{
    int a = 0, b = 0, c = 0, aDigits = 0, cDigits = 0;
    if (!GNFtpLine::startsWithDigit(text))
        return false;
    const char separator = GNFtpLine::findByte(text, '/') != std::string_view::npos ? '/' : '-';
    if (!GNFtpLine::threeNumbers(text, separator, a, b, c, aDigits, cDigits))
        return false;
    twoDigitFirstForm = false;
    if (aDigits >= 4 && cDigits <= 2) {
        year = a;
        month = b;
        day = c;
        return true;
    }
    if (aDigits <= 2 && cDigits >= 2) {
        month = a;
        day = b;
        year = cDigits == 3 ? 1900 + c : GNFtpLine::fullYear(c, cDigits);
        twoDigitFirstForm = cDigits == 2 && aDigits == 2 && separator == '-';
        return true;
    }
    return false;
}

// "hh:mmAM", "hh:mmPM" or a 24-hour "hh:mm[:ss]", by their shapes. A twelve-hour clock whose hour is
// not 1 to 12 gives the hour -1, which no clock can be.
bool pcTime(std::string_view text, int& hour, int& minute, int& second, bool& hasSeconds, bool& twelveHour)
{
    twelveHour = false;
    if (text.size() >= 6) {
        const char a = char(text[text.size() - 2] | 0x20);
        if ((a == 'a' || a == 'p') && (text.back() | 0x20) == 'm') {
            if (!GNFtpLine::clock(text.substr(0, text.size() - 2), hour, minute, second, hasSeconds))
                return false;
            hour = hour >= 1 && hour <= 12 ? hour % 12 + (a == 'p' ? 12 : 0) : -1;
            twelveHour = true;
            return true;
        }
    }
    return GNFtpLine::clock(text, hour, minute, second, hasSeconds);
}

} // namespace

namespace GNFtpFamilies {

void lineName(const Line& line, int from, int to, GNKit::DirEntry& entry)
{
    entry.name.assign(line.bytes + from, to - from);
    entry.nameStart = from;
}

bool paddedName(const Line& line, int from, int to, bool padsAfter, GNKit::DirEntry& entry)
{
    if (from >= to)
        return false;
    int start = from;
    while (start < to && GNFtpLine::isBlank(line.bytes[start]))
        ++start;
    if (start == to) {
        // Blanks alone: a name of blanks, as many as the names-only listing tells; where blanks pad it
        // after, read as one blank that may reach to `to`.
        lineName(line, from, padsAfter ? from + 1 : to, entry);
        entry.nameFrom = from;
        entry.nameTo = padsAfter ? to : -1;
        return true;
    }
    int end = to;
    while (padsAfter && GNFtpLine::isBlank(line.bytes[end - 1]))
        --end;
    lineName(line, start, end, entry);
    entry.nameFrom = start > from ? from : -1;
    entry.nameTo = end < to ? to : -1;
    return true;
}

bool unixLs(const Line& line, GNKit::DirEntry& entry)
{
    const std::size_t n = line.count();
    if (n < 5 || !isPermissions(line.field(0)))
        return false;
    const char kind = line.bytes[line.fields[0].start];
    entry.isFolder = kind == 'd';
    entry.isLink = kind == 'l';
    // A device's size column holds its numbers ("4, 64", "4,128"), no byte count.
    const bool device = kind == 'c' || kind == 'b';
    // Some servers write the word "folder" where others write the link count; they pad names.
    const bool folderWord = kind == 'd' && line.field(1) == "folder";
    // The first date after a size that cannot be: the entry's date when no later columns hold one
    // that can, the file listed without a time. A later date's size is none of its columns (a year
    // past 9999 is no size of a date that follows it in the name).
    std::size_t unreal = 0;
    DateColumns unrealColumns;
    // Date columns after a size with no name after them: the line names no entry.
    bool nameless = false;
    const auto named = [&](const DateColumns& columns) {
        if (device)
            entry.size = 0;
        if (!nameAfterDate(line, columns, entry))
            return false;
        if (!folderWord)
            return true;
        // That family pads its names at both ends; a clock taken as the date's may still begin one.
        const int clockOrName = entry.nameFrom;
        if (!paddedName(line, entry.nameStart, line.length, true, entry))
            return false;
        if (clockOrName >= 0 && clockOrName < entry.nameStart && (entry.nameFrom < 0 || clockOrName < entry.nameFrom))
            entry.nameFrom = clockOrName;
        return true;
    };
    for (std::size_t m = 2; m + 1 < n; ++m) {
        // The size first: it rules out most columns for less than a date costs.
        std::int64_t size = 0;
        if ((unreal != 0 && int(m) - 1 <= unrealColumns.last) || !unixSize(line, m - 1, size))
            continue;
        const DateColumns columns = unixDate(line, m, entry);
        if (columns.last < 0)
            continue;
        // A name of blanks alone leaves no field after the date, only the blanks.
        if (std::size_t(columns.last) + 1 >= n &&
            GNFtpLine::afterOneBlank(line, line.fields[std::size_t(columns.last)]) >= line.length) {
            nameless = true;
            continue;
        }
        if (!columns.exists) {
            if (unreal == 0) {
                unreal = m;
                unrealColumns = columns;
            }
            continue;
        }
        entry.size = size;
        return named(columns);
    }
    if (unreal != 0) {
        entry.timeText = GBuffer();
        unixSize(line, unreal - 1, entry.size);
        return named(unrealColumns);
    }
    if (nameless)
        return false;
    // No date at all: "drwxr-xr-x 3 user group 512 name". A name that begins as a date might (a
    // month's name, digits) may be a date of a shape no reader here knows, and the name after it:
    // the line cannot tell where the name begins.
    entry.timeText = GBuffer();
    std::int64_t links = 0;
    if (n < 6 || !GNFtpLine::number(line.field(1), links) || !GNFtpLine::groupedSize(line.field(4), entry.size))
        return false;
    if (device)
        entry.size = 0;
    const std::string_view after = line.field(5);
    lineName(line, GNFtpLine::afterOneBlank(line, line.fields[4]), line.length, entry);
    if (GNFtpLine::monthName(after) != 0 || (after[0] >= '0' && after[0] <= '9') ||
        GNFtpLine::isBlank(entry.name.constData()[0]))
        entry.nameFrom = entry.nameStart;
    return true;
}

bool numericLs(const Line& line, GNKit::DirEntry& entry)
{
    // "0100644   500  101   12345    1615713963       name": mode in octal, owner, group, size and
    // seconds since 1970, as some embedded servers write them.
    const std::size_t n = line.count();
    const std::string_view mode = n >= 5 ? line.field(0) : std::string_view();
    if (mode.size() < 6 || mode.size() > 7 || mode.find_first_not_of("01234567") != std::string_view::npos)
        return false;
    const std::string_view type = mode.substr(0, mode.size() - 4);
    // Seconds before 1970 or beyond 64 bits are no time, the entry still the family's.
    const std::string_view secondsText = line.field(4);
    std::int64_t seconds = 0;
    const bool negative = !secondsText.empty() && secondsText[0] == '-';
    if (!GNFtpLine::byteSize(line.field(3), entry.size) || !GNFtpLine::isDigits(secondsText.substr(negative ? 1 : 0)) ||
        (type != "010" && type != "10" && type != "004" && type != "04" && type != "012" && type != "12"))
        return false;
    entry.isFolder = type.substr(type.size() - 2) == "04";
    entry.isLink = type.substr(type.size() - 2) == "12";
    if (!negative && GNFtpLine::number(secondsText, seconds))
        GNFtpLine::dateTextFromUtc(entry.timeText, seconds);
    return paddedName(line, GNFtpLine::afterOneBlank(line, line.fields[4]), line.length, false, entry);
}

bool vshellPlain(const Line& line, GNKit::DirEntry& entry)
{
    // VShell's older form, without permission columns: "30  Mar 14, 2021 09:26 name"; folders are
    // written "name/".
    if (line.count() < 5 || !GNFtpLine::groupedSize(line.field(0), entry.size) || vshellDate(line, 1, entry).last != 4)
        return false;
    int end = line.length;
    if (end > line.fields[4].end && line.bytes[end - 1] == '/') {
        entry.isFolder = true;
        --end;
    }
    lineName(line, GNFtpLine::afterOneBlank(line, line.fields[4]), end, entry);
    return !entry.name.isEmpty();
}

bool netWare(const Line& line, GNKit::DirEntry& entry)
{
    // "d [RWCEAFMS] owner  512  Mar 14 09:26    name"
    if (line.count() < 7 || line.field(0).size() != 1 || (line.field(0)[0] != 'd' && line.field(0)[0] != '-'))
        return false;
    const std::string_view rights = line.field(1);
    Stamp stamp;
    stamp.month = GNFtpLine::monthOf(line.field(4));
    const std::string_view timeOrYear = line.field(6);
    if (rights.size() < 2 || rights.front() != '[' || rights.back() != ']' ||
        !GNFtpLine::groupedSize(line.field(3), entry.size) || stamp.month == 0 ||
        !isSmallNumber(line.field(5), stamp.day) || !GNFtpLine::startsWithDigit(timeOrYear) ||
        readTimeOrYear(timeOrYear, stamp) == Column::Other)
        return false;
    entry.isFolder = line.field(0)[0] == 'd';
    // The line's own text where the time texts' shapes read it: a plain year or clock, no mark.
    if (ownTextCanBe(stamp) && isTimeOrYear(timeOrYear))
        setTime(line, line.fields[4], line.fields[6], entry);
    else
        writeStamp(stamp, entry.timeText);
    return paddedName(line, GNFtpLine::afterOneBlank(line, line.fields[6]), line.length, false, entry);
}

bool dos(const Line& line, GNKit::DirEntry& entry)
{
    if (line.count() < 3)
        return false;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    bool shortForm = false, seconds = false, twelveHour = false;
    if (!pcDate(line.field(0), year, month, day, shortForm) ||
        !pcTime(line.field(1), hour, minute, second, seconds, twelveHour))
        return false;
    const std::string_view kind = line.field(2);
    if (kind == "<DIR>")
        entry.isFolder = true;
    else if (!GNFtpLine::groupedSize(kind, entry.size))
        return false;
    // The line's own text where format 3 reads it and it can be; else written out.
    if (shortForm && twelveHour && !seconds && GNFtpLine::canBe(year, month, day, hour, minute, second))
        setTime(line, line.fields[0], line.fields[1], entry);
    else
        GNFtpLine::dateText(entry.timeText, year, month, day, hour, minute, second,
                            seconds ? Precision::Second : Precision::Minute);
    // "<DIR>" is padded to the column where names begin; a size is followed by one blank.
    return paddedName(line, GNFtpLine::afterOneBlank(line, line.fields[2]), line.length, false, entry);
}

bool os2(const Line& line, GNKit::DirEntry& entry)
{
    // "  73098      A          03-14-21   09:26  file.txt", "      0           DIR   03-14-21   09:26  sub"
    const std::size_t n = line.count();
    if (n < 3 || !GNFtpLine::groupedSize(line.field(0), entry.size))
        return false;
    bool folder = false;
    for (std::size_t k = 1; k + 1 < n; ++k) {
        int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
        bool shortForm = false, seconds = false, twelveHour = false;
        if (pcDate(line.field(k), year, month, day, shortForm) &&
            pcTime(line.field(k + 1), hour, minute, second, seconds, twelveHour)) {
            GNFtpLine::dateText(entry.timeText, year, month, day, hour, minute, second,
                                seconds ? Precision::Second : Precision::Minute);
            entry.isFolder = folder;
            if (folder)
                entry.size = 0;
            return paddedName(line, GNFtpLine::afterOneBlank(line, line.fields[k + 1]), line.length, false, entry);
        }
        // Between the size and the date only attribute letters ("A", "RHS") and "DIR" stand.
        const std::string_view attribute = line.field(k);
        if (attribute == "DIR")
            folder = true;
        else if (attribute.size() > 4 || attribute.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") != std::string_view::npos)
            return false;
    }
    return false;
}

bool eplf(const Line& line, GNKit::DirEntry& entry)
{
    // "+i8388621.29609,m824255902,/,\tdev": facts split by ',', the name after the tab.
    if (line.length < 3 || line.bytes[0] != '+')
        return false;
    const std::string_view all = line.rest(0);
    const std::size_t tab = all.find('\t');
    if (tab == std::string_view::npos || tab + 1 >= all.size())
        return false;
    std::string_view facts = all.substr(1, tab - 1);
    while (!facts.empty()) {
        const std::size_t comma = facts.find(',');
        const std::string_view fact = facts.substr(0, comma);
        facts = comma == std::string_view::npos ? std::string_view() : facts.substr(comma + 1);
        if (fact == "/") {
            entry.isFolder = true;
        } else if (!fact.empty() && fact[0] == 's') {
            GNFtpLine::byteSize(fact.substr(1), entry.size);
        } else if (!fact.empty() && fact[0] == 'm') {
            std::int64_t seconds = 0;
            if (GNFtpLine::number(fact.substr(1), seconds))
                GNFtpLine::dateTextFromUtc(entry.timeText, seconds);
        }
    }
    lineName(line, int(tab) + 1, line.length, entry);
    return true;
}

bool facts(const Line& line, GNKit::DirEntry& entry)
{
    // "type=file;size=1024;modify=20210314092603; name" (MLST lines begin with one blank). The facts
    // end at the first blank or tab, with their ';' or without; the name is everything after that
    // one blank or tab, blanks included, whatever it looks like.
    // The facts are the line's first field: without a '=' there, no line of this family (most lines
    // tried here).
    if (line.count() == 0 || GNFtpLine::findByte(line.field(0), '=') == std::string_view::npos)
        return false;
    int start = line.length > 0 && line.bytes[0] == ' ' ? 1 : 0;
    const std::string_view all = line.rest(start);
    const std::size_t end = GNFtpLine::findEither(all, ' ', '\t');
    if (end == std::string_view::npos || end == 0 || all.substr(0, end).find('=') == std::string_view::npos)
        return false;
    std::string_view list = all.substr(0, end);
    bool typed = false;
    while (!list.empty()) {
        const std::size_t semicolon = list.find(';');
        const std::string_view fact = list.substr(0, semicolon);
        list = semicolon == std::string_view::npos ? std::string_view() : list.substr(semicolon + 1);
        const std::size_t equals = fact.find('=');
        if (equals == std::string_view::npos || equals == 0)
            return false;
        const std::string_view name = fact.substr(0, equals);
        const std::string_view value = fact.substr(equals + 1);
        if (GNFtpLine::equalsNoCase(name, "type")) {
            typed = true;
            // The folder itself and its parent are no entries of it.
            if (GNFtpLine::equalsNoCase(value, "cdir") || GNFtpLine::equalsNoCase(value, "pdir"))
                return false;
            entry.isFolder = GNFtpLine::equalsNoCase(value, "dir");
            entry.isLink = GNFtpLine::startsWithNoCase(value, "os.unix=slink") ||
                           GNFtpLine::startsWithNoCase(value, "os.unix=symlink");
        } else if (GNFtpLine::equalsNoCase(name, "size") || GNFtpLine::equalsNoCase(name, "sizd")) {
            GNFtpLine::byteSize(value, entry.size);
        } else if (GNFtpLine::equalsNoCase(name, "modify") && value.size() >= 14 &&
                   GNFtpLine::isDigits(value.substr(0, 14)) && (value.size() == 14 || value[14] == '.')) {
            // "YYYYMMDDHHMMSS[.sss]": more digits are a year past 9999, which no time text holds.
            const auto part = [&](int from, int count) {
                std::int64_t v = 0;
                GNFtpLine::number(value.substr(std::size_t(from), std::size_t(count)), v);
                return int(v);
            };
            const QDate date(part(0, 4), part(4, 2), part(6, 2));
            const int hour = part(8, 2), minute = part(10, 2), second = part(12, 2);
            // "240000" is the end of the day: the next day's start.
            const bool endOfDay = hour == 24 && minute == 0 && second == 0;
            const QTime time = endOfDay ? QTime(0, 0) : QTime(hour, minute, second);
            const QDateTime utc(endOfDay ? date.addDays(1) : date, time, Qt::UTC);
            if (date.isValid() && time.isValid())
                GNFtpLine::dateTextFromUtc(entry.timeText, utc.toSecsSinceEpoch());
        }
    }
    start += int(end) + 1;
    if (!typed || start >= line.length)
        return false;
    lineName(line, start, line.length, entry);
    return true;
}

bool vxWorks(const Line& line, GNKit::DirEntry& entry)
{
    // "2048    Mar-14-2021  09:26:00   name", folders "sub   <DIR>" after their padded name; a year of
    // four digits, or more past 9999.
    const std::size_t n = line.count();
    const std::string_view date = n >= 3 ? line.field(1) : std::string_view();
    int hour = 0, minute = 0, second = 0, year = 0;
    bool seconds = false;
    std::int64_t day = 0;
    const std::size_t dash = date.size() < 10 ? std::string_view::npos : date.find('-', 4);
    if (dash == std::string_view::npos || date[3] != '-' || GNFtpLine::monthOf(date.substr(0, 3)) == 0 ||
        !GNFtpLine::byteSize(line.field(0), entry.size) || dash - 4 > 2 || date.size() - dash - 1 < 4 ||
        !GNFtpLine::number(date.substr(4, dash - 4), day) || !GNFtpLine::yearNumber(date.substr(dash + 1), year) ||
        !GNFtpLine::clock(line.field(2), hour, minute, second, seconds))
        return false;
    GNFtpLine::dateText(entry.timeText, year, GNFtpLine::monthOf(date.substr(0, 3)), int(day), hour, minute,
                        second, seconds ? Precision::Second : Precision::Minute);
    // A folder's name is padded to the column of "<DIR>"; a file's runs to the line's end.
    const int from = GNFtpLine::afterOneBlank(line, line.fields[2]);
    if (n >= 4 && line.field(n - 1) == "<DIR>" && paddedName(line, from, line.fields[n - 1].start - 1, true, entry)) {
        entry.isFolder = true;
        entry.size = 0;
        entry.nameToColumn = true;
        return true;
    }
    return paddedName(line, from, line.length, false, entry);
}

bool mailbox(const Line& line, GNKit::DirEntry& entry)
{
    // A mailbox server's batches: "-C--E-----FTP A MBX042       4711  20480 Jun  2 11:05 batch.dat",
    // ten flag columns and the protocol a batch came by, that protocol's letter, the mailbox, the
    // batch number, then the size, date and name as "ls" writes them.
    const std::size_t n = line.count();
    const std::string_view flags = n >= 8 ? line.field(0) : std::string_view();
    if (flags.size() != 13 || line.field(1).size() != 1 || !GNFtpLine::isDigits(line.field(3)))
        return false;
    for (std::size_t i = 0; i < flags.size(); ++i)
        if (!(flags[i] >= 'A' && flags[i] <= 'Z') && (i >= 10 || flags[i] != '-'))
            return false;
    const DateColumns columns = unixDate(line, 5, entry);
    if (columns.last < 0 || !GNFtpLine::byteSize(line.field(4), entry.size))
        return false;
    return nameAfterDate(line, columns, entry);
}

bool wfFtp(const Line& line, GNKit::DirEntry& entry)
{
    // "name  1014196  03/14/21  Sun.   09:26:03": the name first, the day of the week before the time.
    const std::size_t n = line.count();
    // A name of blanks alone leaves four fields.
    if (n < 4 || (n == 4 && !GNFtpLine::isBlank(line.bytes[0])))
        return false;
    const std::string_view weekday = line.field(n - 2);
    int month = 0, day = 0, year = 0, monthDigits = 0, yearDigits = 0;
    int hour = 0, minute = 0, second = 0;
    bool seconds = false;
    if (weekday.size() < 4 || weekday.size() > 5 || weekday.back() != '.' ||
        !GNFtpLine::byteSize(line.field(n - 4), entry.size) ||
        !GNFtpLine::threeNumbers(line.field(n - 3), '/', month, day, year, monthDigits, yearDigits) ||
        monthDigits > 2 || yearDigits != 2 || !GNFtpLine::clock(line.field(n - 1), hour, minute, second, seconds))
        return false;
    GNFtpLine::dateText(entry.timeText, GNFtpLine::fullYear(year, 2), month, day, hour, minute, second,
                        seconds ? Precision::Second : Precision::Minute);
    // The name begins the line, blanks and all, and the same blanks follow every name before the
    // size: a name of blanks alone is read as one blank that may reach to the size's column.
    const int to = line.fields[n - 4].start - 1;
    int end = to;
    while (end > 0 && GNFtpLine::isBlank(line.bytes[end - 1]))
        --end;
    if (to < 1)
        return false;
    const int nameEnd = end > 0 ? end : 1;
    lineName(line, 0, nameEnd, entry);
    entry.nameTo = nameEnd < to ? to : -1;
    return true;
}

bool os9(const Line& line, GNKit::DirEntry& entry)
{
    // "20.20 21/03/14 0926 d-ewrewr 2650 85920 name": owner group.user, date yy/mm/dd, time hhmm,
    // attributes ('d' for a folder), first sector, size, name.
    const std::size_t n = line.count();
    if (n < 6)
        return false;
    const std::string_view owner = line.field(0);
    const std::string_view clockText = line.field(2);
    const std::string_view attributes = line.field(3);
    const std::size_t dot = owner.find('.');
    int year = 0, month = 0, day = 0, yearDigits = 0, dayDigits = 0;
    std::int64_t hhmm = 0;
    if (dot == std::string_view::npos || !GNFtpLine::isDigits(owner.substr(0, dot)) ||
        !GNFtpLine::isDigits(owner.substr(dot + 1)) ||
        !GNFtpLine::threeNumbers(line.field(1), '/', year, month, day, yearDigits, dayDigits) || yearDigits != 2 ||
        dayDigits != 2 || clockText.size() != 4 || !GNFtpLine::number(clockText, hhmm) || attributes.size() != 8 ||
        attributes.find_first_not_of("dsewr-") != std::string_view::npos ||
        line.field(4).find_first_not_of("0123456789abcdefABCDEF") != std::string_view::npos ||
        !GNFtpLine::byteSize(line.field(5), entry.size))
        return false;
    GNFtpLine::dateText(entry.timeText, GNFtpLine::fullYear(year, 2), month, day, int(hhmm / 100), int(hhmm % 100), 0,
                        Precision::Minute);
    entry.isFolder = attributes[0] == 'd';
    lineName(line, GNFtpLine::afterOneBlank(line, line.fields[5]), line.length, entry);
    return !entry.name.isEmpty();
}

} // namespace GNFtpFamilies
