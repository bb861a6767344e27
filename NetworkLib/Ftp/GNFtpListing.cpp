#include "NetworkLib/Ftp/GNFtpListing.h"

#include <QLocale>

#include <cstring>
#include <string_view>
#include <vector>

namespace {

struct Field
{
    int start;
    int end;
};

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Fills the caller's list, which keeps its storage from line to line.
void fieldsOf(const char* bytes, int n, std::vector<Field>& fields)
{
    fields.clear();
    int i = 0;
    while (i < n) {
        while (i < n && isBlank(bytes[i]))
            ++i;
        if (i >= n)
            break;
        const int start = i;
        while (i < n && !isBlank(bytes[i]))
            ++i;
        fields.push_back(Field{start, i});
    }
}

bool allDigits(const char* bytes, const Field& f)
{
    if (f.end <= f.start)
        return false;
    for (int i = f.start; i < f.end; ++i)
        if (bytes[i] < '0' || bytes[i] > '9')
            return false;
    return true;
}

bool isMonth(const char* bytes, const Field& f)
{
    static const char* const months[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                         "jul", "aug", "sep", "oct", "nov", "dec"};
    if (f.end - f.start != 3)
        return false;
    char lower[3];
    for (int i = 0; i < 3; ++i)
        lower[i] = char(bytes[f.start + i] | 0x20);
    for (const char* m : months)
        if (std::memcmp(lower, m, 3) == 0)
            return true;
    return false;
}

// hh:mm or a four-digit year.
bool isTimeOrYear(const char* bytes, const Field& f)
{
    const int n = f.end - f.start;
    if (n == 4)
        return allDigits(bytes, f);
    if (n != 4 && n != 5)
        return false;
    const int colon = f.start + n - 3;
    return bytes[colon] == ':' && allDigits(bytes, Field{f.start, colon}) && allDigits(bytes, Field{colon + 1, f.end});
}

std::int64_t toSize(const char* bytes, const Field& f)
{
    std::int64_t value = 0;
    for (int i = f.start; i < f.end && value < (INT64_MAX - 9) / 10; ++i)
        value = value * 10 + (bytes[i] - '0');
    return value;
}

// MM-dd-yy or MM-dd-yyyy.
bool isDosDate(const char* bytes, const Field& f)
{
    const int n = f.end - f.start;
    if (n != 8 && n != 10)
        return false;
    const char* p = bytes + f.start;
    return p[2] == '-' && p[5] == '-' && allDigits(bytes, Field{f.start, f.start + 2}) &&
           allDigits(bytes, Field{f.start + 3, f.start + 5}) && allDigits(bytes, Field{f.start + 6, f.end});
}

// hh:mmAM or hh:mmPM.
bool isDosTime(const char* bytes, const Field& f)
{
    const int n = f.end - f.start;
    if (n < 6 || n > 7)
        return false;
    const char a = char(bytes[f.end - 2] | 0x20);
    return (a == 'a' || a == 'p') && (bytes[f.end - 1] | 0x20) == 'm' &&
           isTimeOrYear(bytes, Field{f.start, f.end - 2});
}

// Where the rest of the line after the field starts, less the one blank that separates it.
int restAfter(const GBuffer& line, const Field& f)
{
    int start = f.end;
    if (start < line.length() && isBlank(line.constData()[start]))
        ++start;
    return start;
}

bool parseDos(const GBuffer& line, const std::vector<Field>& fields, GNKit::DirEntry& entry)
{
    const char* bytes = line.constData();
    if (fields.size() < 4 || !isDosDate(bytes, fields[0]) || !isDosTime(bytes, fields[1]))
        return false;
    const Field& kind = fields[2];
    if (kind.end - kind.start == 5 && std::memcmp(bytes + kind.start, "<DIR>", 5) == 0)
        entry.isFolder = true;
    else if (allDigits(bytes, kind))
        entry.size = toSize(bytes, kind);
    else
        return false;
    line.midInto(fields[0].start, fields[1].end - fields[0].start, entry.timeText);
    // DOS servers pad the name column; the name starts at its first non-blank byte.
    line.midInto(fields[3].start, line.length() - fields[3].start, entry.name);
    return true;
}

bool parseUnix(const GBuffer& line, const std::vector<Field>& fields, GNKit::DirEntry& entry)
{
    const char* bytes = line.constData();
    if (fields.size() < 5)
        return false;
    // The size stands before the month; owner and group columns vary among servers.
    for (std::size_t m = 2; m + 2 < fields.size(); ++m) {
        if (!isMonth(bytes, fields[m]) || !allDigits(bytes, fields[m - 1]) ||
            fields[m + 1].end - fields[m + 1].start > 2 || !allDigits(bytes, fields[m + 1]) ||
            !isTimeOrYear(bytes, fields[m + 2]))
            continue;
        entry.isFolder = bytes[0] == 'd';
        entry.size = toSize(bytes, fields[m - 1]);
        line.midInto(fields[m].start, fields[m + 2].end - fields[m].start, entry.timeText);
        const int nameStart = restAfter(line, fields[m + 2]);
        int nameLength = line.length() - nameStart;
        if (bytes[0] == 'l') {
            const std::size_t arrow = std::string_view(bytes + nameStart, std::size_t(nameLength)).find(" -> ");
            if (arrow != std::string_view::npos && arrow > 0)
                nameLength = int(arrow);
        }
        line.midInto(nameStart, nameLength, entry.name);
        return !entry.name.isEmpty();
    }
    return false;
}

const char* const kFormats[] = {
    "MMM dd hh:mm",          "MMM dd yyyy",          "MM-dd-yy hh:mmAP",      "MMM d hh:mm",
    "M/d/yyyy",              "M/d/yyyy hh:mm",       "M/d/yyyy hh:mm A",      "M/d/yyyy, hh:mm",
    "M/d/yyyy, hh:mm A",     "MMM d yyyy",           "MMM d yyyy hh:mm",      "MMM d yyyy hh:mm:ss",
    "MMM d yyyy, hh:mm",     "MMM d yyyy, hh:mm:ss", "MMMM d yyyy",           "MMMM d yyyy hh:mm",
    "MMMM d yyyy hh:mm:ss",  "MMMM d yyyy, hh:mm",   "MMMM d yyyy, hh:mm:ss", "MMM d, yyyy",
    "MMM d, yyyy hh:mm",     "MMM d, yyyy hh:mm:ss", "MMMM d, yyyy",          "MMMM d, yyyy hh:mm",
    "MMMM d, yyyy hh:mm:ss", "d MMM yyyy",           "d MMM yyyy hh:mm",      "d MMM yyyy hh:mm:ss",
    "d MMM yyyy, hh:mm",     "d MMM yyyy, hh:mm:ss", "d MMMM yyyy",           "d MMMM yyyy hh:mm",
    "d MMMM yyyy hh:mm:ss",  "d MMMM yyyy, hh:mm",   "d MMMM yyyy, hh:mm:ss", "d MMM, yyyy",
    "d MMM, yyyy hh:mm",     "d MMM, yyyy hh:mm:ss", "d MMMM, yyyy",          "d MMMM, yyyy hh:mm",
    "d MMMM, yyyy hh:mm:ss",
};

QDateTime readWith(const QString& text, const QString& format)
{
    QDateTime value = QLocale::c().toDateTime(text, format);
    if (!value.isValid())
        value = QDateTime::fromString(text, format);
    return value;
}

// The shapes of nearly every listing, read without the format parser (which is slow): "Mar 4 09:05",
// "Mar 4 2019" (formats 1, 2, 4 and 10) and "12-13-25 10:30PM" (format 3). Answers false for any
// other text, which then goes through the formats; the results are the formats' results.
bool readCommon(const QByteArray& text, QDate& date, QTime& time, bool& hasYear, bool& twoDigitYear)
{
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const auto digits = [&](int from, int count, int& value) {
        value = 0;
        if (from + count > text.size())
            return false;
        for (int i = from; i < from + count; ++i) {
            if (text[i] < '0' || text[i] > '9')
                return false;
            value = value * 10 + (text[i] - '0');
        }
        return true;
    };
    int a = 0, b = 0, c = 0, d = 0;
    if (text.size() == 16 && text[2] == '-' && text[5] == '-' && text[8] == ' ' && text[11] == ':') {
        const char ap = text[14];
        int minutes = 0;
        if (!digits(0, 2, a) || !digits(3, 2, b) || !digits(6, 2, c) || !digits(9, 2, d) ||
            !digits(12, 2, minutes) || (ap != 'A' && ap != 'P') || text[15] != 'M' || d < 1 || d > 12)
            return false;
        date = QDate(1900 + c, a, b);
        time = QTime(d % 12 + (ap == 'P' ? 12 : 0), minutes);
        hasYear = true;
        twoDigitYear = true;
        return date.isValid() && time.isValid();
    }
    if (text.size() < 10 || text[3] != ' ')
        return false;
    int month = 0;
    for (int m = 0; m < 12; ++m)
        if (text.startsWith(months[m]))
            month = m + 1;
    if (month == 0)
        return false;
    int at = 4;
    int day = 0;
    if (digits(at, 2, day) && text.size() > at + 2 && text[at + 2] == ' ')
        at += 3;
    else if (digits(at, 1, day) && text[at + 1] == ' ')
        at += 2;
    else
        return false;
    if (text.size() != at + 4 && text.size() != at + 5)
        return false;
    twoDigitYear = false;
    if (text.size() == at + 4 && digits(at, 4, a)) {
        date = QDate(a, month, day);
        time = QTime(0, 0);
        hasYear = true;
        return date.isValid();
    }
    if (text.size() == at + 5 && text[at + 2] == ':' && digits(at, 2, a) && digits(at + 3, 2, b)) {
        date = QDate(2000, month, day); // a leap year: only the day is checked here
        time = QTime(a, b);
        hasYear = false;
        return date.isValid() && time.isValid();
    }
    return false;
}

} // namespace

namespace GNFtpListing {

bool parseLongLine(const GBuffer& line, GNKit::DirEntry& entry)
{
    // Assigning empty byte strings keeps their storage, for an entry used again on the next line.
    entry = GNKit::DirEntry();
    // One list per thread, reused: a listing has tens of thousands of lines.
    thread_local std::vector<Field> fields;
    fieldsOf(line.constData(), line.length(), fields);
    if (fields.empty())
        return false;
    if (!parseDos(line, fields, entry)) {
        entry = GNKit::DirEntry();
        if (!parseUnix(line, fields, entry)) {
            entry = GNKit::DirEntry();
            return false;
        }
    }
    entry.rawLine.assign(line.constData(), line.length());
    return true;
}

int formatCount()
{
    return int(sizeof kFormats / sizeof kFormats[0]);
}

const char* format(int index)
{
    return kFormats[index];
}

QDateTime readTime(const GBuffer& timeText, const QDate& today)
{
    // Runs of blanks ("Mar  4 2019") become one, which every format expects.
    QByteArray collapsed;
    collapsed.reserve(timeText.length());
    for (int i = 0; i < timeText.length(); ++i) {
        const char c = timeText.constData()[i];
        if (isBlank(c) && (collapsed.isEmpty() || collapsed.endsWith(' ')))
            continue;
        collapsed.append(isBlank(c) ? ' ' : c);
    }
    while (collapsed.endsWith(' '))
        collapsed.chop(1);
    QDate date;
    QTime time;
    bool hasYear = false;
    bool twoDigitYear = false;
    if (readCommon(collapsed, date, time, hasYear, twoDigitYear)) {
        if (twoDigitYear) {
            const int yy = date.year() % 100;
            return QDateTime(QDate(yy < 69 ? 2000 + yy : 1900 + yy, date.month(), date.day()), time);
        }
        if (hasYear)
            return QDateTime(date, time);
        for (int year = today.year(); year >= today.year() - 4; --year) {
            const QDate dated(year, date.month(), date.day());
            if (dated.isValid() && dated <= today.addDays(1))
                return QDateTime(dated, time);
        }
    }
    const QString text = QString::fromLatin1(collapsed);
    for (const char* raw : kFormats) {
        const QString fmt = QString::fromLatin1(raw);
        if (!fmt.contains(QLatin1Char('y'))) {
            // The year is added: this year's date, or last year's when it would lie in the future;
            // 29 February goes back to the last leap year.
            for (int year = today.year(); year >= today.year() - 4; --year) {
                const QDateTime value = readWith(text + QLatin1Char(' ') + QString::number(year),
                                                 fmt + QLatin1String(" yyyy"));
                if (value.isValid() && value.date() <= today.addDays(1))
                    return value;
                if (!value.isValid() && year == today.year() &&
                    !readWith(text + QLatin1String(" 2024"), fmt + QLatin1String(" yyyy")).isValid())
                    break;
            }
            continue;
        }
        QDateTime value = readWith(text, fmt);
        if (!value.isValid())
            continue;
        if (!fmt.contains(QLatin1String("yyyy"))) {
            const int yy = value.date().year() % 100;
            value = value.addYears((yy < 69 ? 2000 + yy : 1900 + yy) - value.date().year());
        }
        return value;
    }
    return QDateTime();
}

} // namespace GNFtpListing
