#include "NetworkLib/Ftp/GNFtpListing.h"

#include "NetworkLib/Ftp/GNFtpLineFields.h"
#include "NetworkLib/Ftp/GNFtpListingFamilies.h"

#include <QLocale>

#include <algorithm>
#include <cstring>

Q_LOGGING_CATEGORY(lcFtpListing, "torvex.network.ftp")

namespace {

using GNFtpLine::isBlank;
using GNFtpLine::smallNumber;

// A clock of the shapes the time texts hold, "h:mm", "hh:mm" and "hh:mm:ss", whatever its numbers;
// no fraction of a second, which no family writes.
bool clockShape(std::string_view text, int& hour, int& minute, int& second, bool& hasSeconds)
{
    return text.find('.') == std::string_view::npos && GNFtpLine::clock(text, hour, minute, second, hasSeconds);
}

// The families in the order they are tried: the stricter shapes first, so that no family takes a
// line of another (a NetWare line would read as "ls -l" with blanks before its name, a z/VM line
// as a Unix line with an ISO date).
using Family = bool (*)(const GNFtpLine::Line&, GNKit::DirEntry&);
constexpr Family kFamilies[] = {
    GNFtpFamilies::facts,   GNFtpFamilies::eplf,      GNFtpFamilies::netWare,     GNFtpFamilies::dos,
    GNFtpFamilies::os2,     GNFtpFamilies::unixLs,    GNFtpFamilies::mailbox,     GNFtpFamilies::numericLs,
    GNFtpFamilies::vshellPlain, GNFtpFamilies::vms,   GNFtpFamilies::ibmI,        GNFtpFamilies::nonStop,
    GNFtpFamilies::zvm,     GNFtpFamilies::mvs,       GNFtpFamilies::vxWorks,     GNFtpFamilies::wfFtp,
    GNFtpFamilies::os9,
};

// Where "ls" stands among them.
constexpr std::size_t kFirstLs = 5;
static_assert(kFamilies[kFirstLs] == GNFtpFamilies::unixLs, "\"ls\" follows the families of other first fields");

// The family that read the line, or null when none did.
Family parseSplit(const GBuffer& bytes, const GNFtpLine::Line& line, GNKit::DirEntry& entry)
{
    entry.clear();
    if (line.fields.empty())
        return nullptr;
    // The families before "ls" read lines whose first field holds '=' (facts), that begin with '+'
    // (EPLF), whose first field is one letter (NetWare) or begins with a digit (DOS, OS/2): a line of
    // none of these shapes, as every "ls" line, is no line of theirs.
    const std::string_view first = line.field(0);
    const bool notBeforeLs = first.size() > 1 && !GNFtpLine::startsWithDigit(first) && line.bytes[0] != '+' &&
                             GNFtpLine::findByte(first, '=') == std::string_view::npos;
    for (const Family& family : kFamilies) {
        if (notBeforeLs && &family < &kFamilies[kFirstLs])
            continue;
        entry.clear();
        if (family(line, entry)) {
            entry.rawLine.assign(bytes.constData(), bytes.length());
            entry.family = int(&family - kFamilies);
            return family;
        }
    }
    entry.clear();
    return nullptr;
}

// Lines of listings that describe no entry: blank lines, totals ("total 12"), the facts of the listed
// folder and its parent, OpenVMS's folder and total lines, and the column headers of z/OS and HP
// NonStop.
bool describesNoEntry(const GNFtpLine::Line& line)
{
    const std::size_t n = line.count();
    if (n == 0)
        return true;
    const std::string_view first = line.field(0);
    const std::string_view second = n > 1 ? line.field(1) : std::string_view();
    // The facts before the name, split at ';'.
    const auto factOf = [&](const char* fact) {
        std::string_view rest = first;
        while (!rest.empty()) {
            const std::size_t end = rest.find(';');
            if (GNFtpLine::equalsNoCase(rest.substr(0, end), fact))
                return true;
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        }
        return false;
    };
    return (n == 2 && GNFtpLine::equalsNoCase(first, "total") && GNFtpLine::isDigits(second)) ||
           factOf("type=cdir") || factOf("type=pdir") ||
           (n >= 2 && first == "Directory") || (n >= 3 && first == "Total" && second == "of") ||
           (n >= 4 && first == "Grand" && second == "total") || (first == "Volume" && second == "Unit") ||
           (first == "Name" && second == "VV.MM") || (first == "File" && second == "Code");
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

// A month's English name in any case, abbreviated or in full (what "MMM" and "MMMM" read): 1 to 12;
// else 0.
int englishMonth(std::string_view text)
{
    static const char* const full[] = {"january", "february", "march",     "april",   "may",      "june",
                                       "july",    "august",   "september", "october", "november", "december"};
    if (text.size() == 3)
        return GNFtpLine::monthOf(text);
    for (int m = 0; m < 12; ++m)
        if (GNFtpLine::equalsNoCase(text, full[m]))
            return m + 1;
    return 0;
}

// The date and time of the text's numbers; an invalid time for a day or a clock that does not exist.
// "24:00" is the end of the day: the next day's 0:00, none after the last day of the last year.
QDateTime timeOfDate(int year, int month, int day, int hour, int minute, int second)
{
    const QDate date(year, month, day);
    if (!date.isValid())
        return QDateTime();
    if (hour == 24 && minute == 0 && second == 0) {
        const QDate next = date.addDays(1);
        return next.year() <= GNFtpLine::LastYear ? QDateTime(next, QTime(0, 0)) : QDateTime();
    }
    const QTime time(hour, minute, second);
    return time.isValid() ? QDateTime(date, time) : QDateTime();
}

// A date without a year takes this year, or an earlier one when it would lie more than a day after
// today (29 February: the last leap year). The end of a day ("24:00") is the next day's 0:00, and
// the year is chosen for that moment ("Feb 28 24:00" is 1 March).
QDateTime timeWithoutYear(int month, int day, int hour, int minute, const QDate& today)
{
    for (int year = today.year(); year >= today.year() - 4; --year) {
        const QDateTime value = timeOfDate(year, month, day, hour, minute, 0);
        if (value.isValid() && value.date() <= today.addDays(1))
            return value;
        if (!value.isValid() && QDate(year, month, day).isValid())
            return QDateTime();
    }
    return QDateTime();
}

} // namespace

namespace GNFtpListing {

bool readCommonTime(const GBuffer& timeText, const QDate& today, QDateTime& value)
{
    value = QDateTime();
    // One list per thread, reused, as for the lines; every shape read here has two to four fields.
    thread_local GNFtpLine::Line fields;
    GNFtpLine::split(timeText.constData(), timeText.length(), fields);
    const std::size_t count = fields.count();
    if (count < 2 || count > 4)
        return false;
    int hour = 0, minute = 0, second = 0;
    bool hasSeconds = false;
    // "03-14-21 09:26PM" (format 3): month, day and a two-digit year, a twelve-hour clock.
    const std::size_t firstDash = fields.field(0).find('-');
    if (count == 2 && firstDash != std::string_view::npos) {
        const std::string_view date = fields.field(0);
        const std::string_view clockText = fields.field(1);
        const std::size_t lastDash = date.find('-', firstDash + 1);
        if (lastDash == std::string_view::npos || date.size() - lastDash - 1 != 2 || clockText.size() < 6)
            return false;
        const char ap = char(clockText[clockText.size() - 2] | 0x20);
        if ((ap != 'a' && ap != 'p') || (clockText.back() | 0x20) != 'm')
            return false;
        const int month = smallNumber(date.substr(0, firstDash));
        const int day = smallNumber(date.substr(firstDash + 1, lastDash - firstDash - 1));
        const int year = smallNumber(date.substr(lastDash + 1));
        if (month < 0 || day < 0 || year < 0 ||
            !clockShape(clockText.substr(0, clockText.size() - 2), hour, minute, second, hasSeconds) || hasSeconds)
            return true;
        if (hour < 1 || hour > 12)
            return true;
        value = timeOfDate(GNFtpLine::fullYear(year, 2), month, day, hour % 12 + (ap == 'p' ? 12 : 0), minute, 0);
        return true;
    }
    // A month's name and the day first: "Mar 14 09:26", "Mar 14 2021", "Mar 14 2021 09:26[:03]" and
    // "Mar 14, 2021 09:26[:03]" (formats 1, 2, 4, 10-12, 15-17, 20-25).
    const int month = englishMonth(fields.field(0));
    if (month == 0)
        return false;
    std::string_view dayText = fields.field(1);
    const bool comma = dayText.size() > 1 && dayText.back() == ',';
    if (comma)
        dayText.remove_suffix(1);
    const int day = smallNumber(dayText);
    if (day < 0)
        return false;
    const std::string_view third = count > 2 ? fields.field(2) : std::string_view();
    if (!comma && count == 3 && clockShape(third, hour, minute, second, hasSeconds) && !hasSeconds) {
        value = timeWithoutYear(month, day, hour, minute, today);
        return true;
    }
    if (third.size() != 4 || !GNFtpLine::isDigits(third))
        return false;
    const int year = (third[0] - '0') * 1000 + (third[1] - '0') * 100 + (third[2] - '0') * 10 + (third[3] - '0');
    if (count == 3) {
        value = timeOfDate(year, month, day, 0, 0, 0);
        return true;
    }
    if (!clockShape(fields.field(3), hour, minute, second, hasSeconds))
        return false;
    value = timeOfDate(year, month, day, hour, minute, second);
    return true;
}

bool parseLongLine(const GBuffer& line, GNKit::DirEntry& entry)
{
    // One list per thread, reused: a listing has tens of thousands of lines.
    thread_local GNFtpLine::Line fields;
    GNFtpLine::split(line.constData(), line.length(), fields);
    return parseSplit(line, fields, entry) != nullptr;
}

GBuffer timeForName(const GBuffer& line, int nameAt)
{
    if (nameAt < 1 || nameAt > line.length())
        return GBuffer();
    // A stand-in that no column reads as a date or size.
    GBuffer columns(line.constData(), nameAt);
    columns.appendByte('x');
    GNKit::DirEntry entry;
    if (!parseLongLine(columns, entry) || entry.nameStart < 0 || entry.nameStart > nameAt ||
        entry.nameStart + entry.name.length() != columns.length())
        return GBuffer();
    for (int at = entry.nameStart; at < nameAt; ++at)
        if (!isBlank(columns.constData()[at]))
            return GBuffer();
    return entry.timeText;
}

bool Reader::line(const GBuffer& line, GNKit::DirEntry& entry)
{
    GNFtpLine::split(line.constData(), line.length(), m_fields);
    if (!m_pending.isEmpty()) {
        // The details of a name that stood alone follow on the next line, after blanks or at its
        // start ("2/8  14-MAR-2021 ..."). A line that names an entry of its own, or that they do not
        // complete, leaves the name unread; the line is then read on its own.
        GBuffer joined;
        joined.swap(m_pending);
        const int nameLength = joined.length();
        if (!GNFtpFamilies::vmsNamed(m_fields)) {
            joined.appendByte(' ');
            joined += line;
            GNFtpLine::Line fields;
            GNFtpLine::split(joined.constData(), joined.length(), fields);
            if (parseSplit(joined, fields, entry) == GNFtpFamilies::vms) {
                versions(fields, entry);
                return true;
            }
        }
        unread(joined.constData(), nameLength);
    }
    if (GNFtpFamilies::vmsNameAlone(m_fields)) {
        m_pending = line;
        entry = GNKit::DirEntry();
        return false;
    }
    const Family family = parseSplit(line, m_fields, entry);
    if (family == GNFtpFamilies::vms)
        versions(m_fields, entry);
    else if (!m_lastVmsName.isEmpty())
        m_lastVmsName = GBuffer();
    if (family == nullptr)
        unread(line.constData(), line.length());
    return family != nullptr;
}

void Reader::versions(const GNFtpLine::Line& fields, GNKit::DirEntry& entry)
{
    // OpenVMS lists the versions of a file newest first: the newest keeps the plain name (which
    // fetches it), each older one is named with its version.
    if (!entry.isFolder && entry.name == m_lastVmsName)
        GNFtpFamilies::vmsVersionedName(fields, entry);
    else
        m_lastVmsName = entry.name;
}

void Reader::unread(const char* bytes, int length)
{
    GNFtpLine::Line fields;
    GNFtpLine::split(bytes, length, fields);
    if (describesNoEntry(fields) || ++m_unread > LoggedLines)
        return;
    // Enough of the line to know it by, with its control bytes shown as '?'.
    constexpr int shownBytes = 160;
    QByteArray shown(bytes, std::min(length, shownBytes));
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = '?';
    qCWarning(lcFtpListing, "A listing line that no server family reads was skipped: \"%s\"%s", shown.constData(),
              length > shownBytes ? " (its first 160 bytes)" : "");
}

void Reader::finish()
{
    if (!m_pending.isEmpty())
        unread(m_pending.constData(), m_pending.length());
    if (m_unread > LoggedLines)
        qCWarning(lcFtpListing, "%d more lines of the listing that no server family reads were skipped",
                  m_unread - LoggedLines);
    clear();
}

void Reader::clear()
{
    m_pending = GBuffer();
    m_lastVmsName = GBuffer();
    m_fields = GNFtpLine::Line();
    m_unread = 0;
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
    // No time text, no time: a line without a date, or with one that cannot be.
    if (timeText.isEmpty())
        return QDateTime();
    QDateTime value;
    if (readCommonTime(timeText, today, value))
        return value;
    // Runs of blanks ("4 March  2019") become one, which every format expects.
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
