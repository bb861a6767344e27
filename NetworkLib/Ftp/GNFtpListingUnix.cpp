// The long-listing families of Unix and PC servers: "ls -l" and its variants (the "folder" family,
// VShell), NetWare, DOS/IIS, OS/2, EPLF and the facts lines of MLSD/MLST.
#include "NetworkLib/Ftp/GNFtpListingFamilies.h"

#include <QDateTime>

#include <cstring>

using GNFtpLine::Field;
using GNFtpLine::Line;
using GNFtpLine::Precision;

namespace {

void setName(const Line& line, int from, int to, GNKit::DirEntry& entry)
{
    entry.name.assign(line.bytes + from, to - from);
}

void setTime(const Line& line, const Field& first, const Field& last, GNKit::DirEntry& entry)
{
    entry.timeText.assign(line.bytes + first.start, last.end - first.start);
}

bool isPermissions(std::string_view text)
{
    return text.size() >= 10 && std::strchr("-dlbcpsD", text[0]) != nullptr && text[0] != '\0';
}

// "hh:mm" or a four-digit year, as "ls" writes after the day.
bool isTimeOrYear(std::string_view text)
{
    int h = 0, m = 0, s = 0;
    bool seconds = false;
    return (text.size() == 4 && GNFtpLine::isDigits(text)) ||
           (text.size() <= 5 && GNFtpLine::clock(text, h, m, s, seconds) && !seconds);
}

bool isDay(std::string_view text, int& day)
{
    std::int64_t value = 0;
    if (text.size() > 2 || !GNFtpLine::number(text, value) || value < 1 || value > 31)
        return false;
    day = int(value);
    return true;
}

// A numeric month, also as East Asian servers write it ("3" followed by the month sign).
bool isNumericMonth(std::string_view text, int& month)
{
    static const char kMonthSign[] = "\xe6\x9c\x88";
    if (text.size() > 3 && text.substr(text.size() - 3) == kMonthSign)
        text.remove_suffix(3);
    std::int64_t value = 0;
    if (text.size() > 2 || !GNFtpLine::number(text, value) || value < 1 || value > 12)
        return false;
    month = int(value);
    return true;
}

// The date and time columns of an "ls -l" line starting at field m: the last field they take, and
// the time text (the line's own text, or a written-out one for numeric and ISO dates). -1 when none.
int unixDate(const Line& line, std::size_t m, GNKit::DirEntry& entry)
{
    const std::size_t n = line.count();
    const std::string_view first = line.field(m);
    int day = 0, month = 0;
    if (GNFtpLine::monthOf(first) != 0 && m + 2 < n) {
        std::string_view dayText = line.field(m + 1);
        // VShell: "Mar 14, 2021 09:26".
        if (dayText.size() > 1 && dayText.back() == ',') {
            dayText.remove_suffix(1);
            if (m + 3 < n && isDay(dayText, day) && line.field(m + 2).size() == 4 &&
                GNFtpLine::isDigits(line.field(m + 2)) && isTimeOrYear(line.field(m + 3)) &&
                line.field(m + 3).size() == 5) {
                setTime(line, line.fields[m], line.fields[m + 3], entry);
                return int(m + 3);
            }
            return -1;
        }
        if (isDay(dayText, day) && isTimeOrYear(line.field(m + 2))) {
            setTime(line, line.fields[m], line.fields[m + 2], entry);
            return int(m + 2);
        }
        return -1;
    }
    int year = 0, mm = 0, dd = 0, yearDigits = 0, dayDigits = 0;
    int h = 0, mi = 0, s = 0;
    bool seconds = false;
    // ISO: "2021-03-14 09:26", seconds and a zone as "ls --full-time" adds them.
    if (first.size() == 10 && GNFtpLine::threeNumbers(first, '-', year, mm, dd, yearDigits, dayDigits) &&
        yearDigits == 4 && m + 1 < n && GNFtpLine::clock(line.field(m + 1), h, mi, s, seconds)) {
        std::size_t last = m + 1;
        const std::string_view zone = line.field(m + 2 < n ? m + 2 : m + 1);
        if (m + 2 < n && zone.size() == 5 && (zone[0] == '+' || zone[0] == '-') && GNFtpLine::isDigits(zone.substr(1)))
            last = m + 2;
        if (!GNFtpLine::dateText(entry.timeText, year, mm, dd, h, mi, s, seconds ? Precision::Second : Precision::Minute))
            return -1;
        return int(last);
    }
    // Numeric month and day: "3 14 09:26", "3 14 2021".
    if (m + 2 < n && isNumericMonth(first, month) && isDay(line.field(m + 1), day) && isTimeOrYear(line.field(m + 2))) {
        const std::string_view third = line.field(m + 2);
        if (third.size() == 4) {
            std::int64_t y = 0;
            GNFtpLine::number(third, y);
            if (!GNFtpLine::dateText(entry.timeText, int(y), month, day, 0, 0, 0, Precision::Day))
                return -1;
        } else {
            // Without a year the text stays year-less, as the month-name form ("Mar 14 09:26").
            static const char* const names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
            GBuffer text(names[month - 1]);
            text.appendByte(' ');
            text += GBuffer(std::int32_t(day));
            text.appendByte(' ');
            text.append(third.data(), int(third.size()));
            entry.timeText = text;
        }
        return int(m + 2);
    }
    return -1;
}

// The size column before the date: plain or grouped digits; a device's "major, minor" gives 0.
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
    if (GNFtpLine::groupedNumber(text, size))
        return true;
    const std::size_t comma = text.find(',');
    if (comma != std::string_view::npos && GNFtpLine::isDigits(text.substr(0, comma)) &&
        GNFtpLine::isDigits(text.substr(comma + 1))) {
        size = 0;
        return true;
    }
    return false;
}

void trimBlanks(GBuffer& name)
{
    int start = 0;
    int end = name.length();
    while (start < end && GNFtpLine::isBlank(name.constData()[start]))
        ++start;
    while (end > start && GNFtpLine::isBlank(name.constData()[end - 1]))
        --end;
    if (start > 0 || end < name.length())
        name = name.mid(start, end - start);
}

// "MM-dd-yy", "MM-dd-yyyy" or "yyyy-MM-dd" ('-' or '/').
bool pcDate(std::string_view text, int& year, int& month, int& day, bool& twoDigitFirstForm)
{
    int a = 0, b = 0, c = 0, aDigits = 0, cDigits = 0;
    const char separator = text.find('/') != std::string_view::npos ? '/' : '-';
    if (!GNFtpLine::threeNumbers(text, separator, a, b, c, aDigits, cDigits))
        return false;
    twoDigitFirstForm = false;
    if (aDigits == 4 && cDigits <= 2) {
        year = a;
        month = b;
        day = c;
        return true;
    }
    if (aDigits <= 2 && (cDigits == 2 || cDigits == 4)) {
        month = a;
        day = b;
        year = GNFtpLine::fullYear(c, cDigits);
        twoDigitFirstForm = cDigits == 2 && aDigits == 2 && separator == '-';
        return true;
    }
    return false;
}

// "hh:mmAM", "hh:mmPM" or a 24-hour "hh:mm[:ss]".
bool pcTime(std::string_view text, int& hour, int& minute, int& second, bool& hasSeconds, bool& twelveHour)
{
    twelveHour = false;
    if (text.size() >= 6) {
        const char a = char(text[text.size() - 2] | 0x20);
        if ((a == 'a' || a == 'p') && (text.back() | 0x20) == 'm') {
            if (!GNFtpLine::clock(text.substr(0, text.size() - 2), hour, minute, second, hasSeconds) || hour < 1 ||
                hour > 12)
                return false;
            hour = hour % 12 + (a == 'p' ? 12 : 0);
            twelveHour = true;
            return true;
        }
    }
    return GNFtpLine::clock(text, hour, minute, second, hasSeconds);
}

} // namespace

namespace GNFtpFamilies {

bool unixLs(const Line& line, GNKit::DirEntry& entry)
{
    const std::size_t n = line.count();
    if (n < 5 || !isPermissions(line.field(0)))
        return false;
    const char kind = line.bytes[line.fields[0].start];
    // Some servers write the word "folder" where others write the link count; they pad names.
    const bool folderWord = kind == 'd' && line.field(1) == "folder";
    for (std::size_t m = 2; m + 1 < n; ++m) {
        const int last = unixDate(line, m, entry);
        // A name of blanks alone leaves no field after the date, only the blanks.
        if (last < 0 || (std::size_t(last) + 1 >= n &&
                         GNFtpLine::afterOneBlank(line, line.fields[std::size_t(last)]) >= line.length))
            continue;
        if (!unixSize(line, m - 1, entry.size))
            continue;
        entry.isFolder = kind == 'd';
        entry.isLink = kind == 'l';
        const int nameStart = GNFtpLine::afterOneBlank(line, line.fields[std::size_t(last)]);
        int nameEnd = line.length;
        if (entry.isLink) {
            // The entry is the link itself; its target follows " -> ".
            const std::size_t arrow = line.rest(nameStart).find(" -> ");
            if (arrow != std::string_view::npos && arrow > 0)
                nameEnd = nameStart + int(arrow);
        }
        setName(line, nameStart, nameEnd, entry);
        if (folderWord)
            trimBlanks(entry.name);
        return !entry.name.isEmpty();
    }
    return false;
}

bool netWare(const Line& line, GNKit::DirEntry& entry)
{
    // "d [RWCEAFMS] owner  512  Mar 14 09:26    name"
    if (line.count() < 8 || line.field(0).size() != 1 || (line.field(0)[0] != 'd' && line.field(0)[0] != '-'))
        return false;
    const std::string_view rights = line.field(1);
    int day = 0;
    if (rights.size() < 2 || rights.front() != '[' || rights.back() != ']' ||
        !GNFtpLine::groupedNumber(line.field(3), entry.size) || GNFtpLine::monthOf(line.field(4)) == 0 ||
        !isDay(line.field(5), day) || !isTimeOrYear(line.field(6)))
        return false;
    entry.isFolder = line.field(0)[0] == 'd';
    setTime(line, line.fields[4], line.fields[6], entry);
    setName(line, GNFtpLine::afterBlanks(line, line.fields[6]), line.length, entry);
    return !entry.name.isEmpty();
}

bool dos(const Line& line, GNKit::DirEntry& entry)
{
    if (line.count() < 4)
        return false;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    bool shortForm = false, seconds = false, twelveHour = false;
    if (!pcDate(line.field(0), year, month, day, shortForm) ||
        !pcTime(line.field(1), hour, minute, second, seconds, twelveHour))
        return false;
    const std::string_view kind = line.field(2);
    if (kind == "<DIR>")
        entry.isFolder = true;
    else if (!GNFtpLine::groupedNumber(kind, entry.size))
        return false;
    // The line's own text where format 3 reads it; else written out.
    if (shortForm && twelveHour && !seconds)
        setTime(line, line.fields[0], line.fields[1], entry);
    else if (!GNFtpLine::dateText(entry.timeText, year, month, day, hour, minute, second,
                                  seconds ? Precision::Second : Precision::Minute))
        return false;
    // DOS servers pad the name column; the name starts at its first non-blank byte.
    setName(line, line.fields[3].start, line.length, entry);
    return true;
}

bool os2(const Line& line, GNKit::DirEntry& entry)
{
    // "  73098      A          03-14-21   09:26  file.txt", "      0           DIR   03-14-21   09:26  sub"
    const std::size_t n = line.count();
    if (n < 4 || !GNFtpLine::groupedNumber(line.field(0), entry.size))
        return false;
    bool folder = false;
    for (std::size_t k = 1; k + 2 < n; ++k) {
        int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
        bool shortForm = false, seconds = false, twelveHour = false;
        if (pcDate(line.field(k), year, month, day, shortForm) &&
            pcTime(line.field(k + 1), hour, minute, second, seconds, twelveHour)) {
            if (!GNFtpLine::dateText(entry.timeText, year, month, day, hour, minute, second,
                                     seconds ? Precision::Second : Precision::Minute))
                return false;
            entry.isFolder = folder;
            if (folder)
                entry.size = 0;
            setName(line, GNFtpLine::afterBlanks(line, line.fields[k + 1]), line.length, entry);
            return !entry.name.isEmpty();
        }
        // Between the size and the date only attribute letters and "DIR" stand.
        const std::string_view attribute = line.field(k);
        if (attribute == "DIR")
            folder = true;
        else if (attribute.size() > 4 || GNFtpLine::isDigits(attribute))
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
            GNFtpLine::number(fact.substr(1), entry.size);
        } else if (!fact.empty() && fact[0] == 'm') {
            std::int64_t seconds = 0;
            if (GNFtpLine::number(fact.substr(1), seconds))
                GNFtpLine::dateTextFromUtc(entry.timeText, seconds);
        }
    }
    setName(line, int(tab) + 1, line.length, entry);
    return true;
}

bool facts(const Line& line, GNKit::DirEntry& entry)
{
    // "type=file;size=1024;modify=20210314092603; name" (MLST lines begin with one blank). The facts
    // end at the first "; "; the name is everything after that blank, blanks included.
    int start = line.length > 0 && line.bytes[0] == ' ' ? 1 : 0;
    const std::string_view all = line.rest(start);
    const std::size_t end = all.find("; ");
    if (end == std::string_view::npos || end == 0 || all.substr(0, end).find('=') == std::string_view::npos ||
        all.substr(0, end).find(' ') != std::string_view::npos)
        return false;
    std::string_view list = all.substr(0, end + 1);
    bool typed = false;
    while (!list.empty()) {
        const std::size_t semicolon = list.find(';');
        const std::string_view fact = list.substr(0, semicolon);
        list = list.substr(semicolon + 1);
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
            GNFtpLine::number(value, entry.size);
        } else if (GNFtpLine::equalsNoCase(name, "modify") && value.size() >= 14 &&
                   GNFtpLine::isDigits(value.substr(0, 14))) {
            std::int64_t stamp = 0;
            GNFtpLine::number(value.substr(0, 14), stamp);
            const auto part = [&](int from, int count) {
                std::int64_t v = 0;
                GNFtpLine::number(value.substr(std::size_t(from), std::size_t(count)), v);
                return int(v);
            };
            const QDateTime utc(QDate(part(0, 4), part(4, 2), part(6, 2)), QTime(part(8, 2), part(10, 2), part(12, 2)),
                                Qt::UTC);
            if (utc.isValid())
                GNFtpLine::dateTextFromUtc(entry.timeText, utc.toSecsSinceEpoch());
        }
    }
    start += int(end) + 2;
    if (!typed || start >= line.length)
        return false;
    setName(line, start, line.length, entry);
    return true;
}

} // namespace GNFtpFamilies
