#include "NetworkLib/Ftp/GNFtpListing.h"

#include "NetworkLib/Ftp/GNFtpLineFields.h"
#include "NetworkLib/Ftp/GNFtpListingFamilies.h"

#include <QLocale>

#include <cstring>

namespace {

using GNFtpLine::isBlank;

// The families in the order they are tried: the stricter shapes first, so that no family takes a
// line of another (a NetWare line would read as "ls -l" with blanks before its name, a z/VM line
// as a Unix line with an ISO date).
using Family = bool (*)(const GNFtpLine::Line&, GNKit::DirEntry&);
const Family kFamilies[] = {
    GNFtpFamilies::facts,     GNFtpFamilies::eplf,        GNFtpFamilies::netWare, GNFtpFamilies::dos,
    GNFtpFamilies::os2,       GNFtpFamilies::unixLs,      GNFtpFamilies::numericLs, GNFtpFamilies::vshellPlain,
    GNFtpFamilies::vms,       GNFtpFamilies::ibmI,        GNFtpFamilies::nonStop, GNFtpFamilies::zvm,
    GNFtpFamilies::mvs,       GNFtpFamilies::vxWorks,     GNFtpFamilies::wfFtp,   GNFtpFamilies::os9,
};

// The family that read the line, or null when none did.
Family parseSplit(const GBuffer& bytes, const GNFtpLine::Line& line, GNKit::DirEntry& entry)
{
    entry = GNKit::DirEntry();
    if (line.fields.empty())
        return nullptr;
    for (const Family family : kFamilies) {
        // Assigning empty byte strings keeps their storage, for an entry used again on the next line.
        entry = GNKit::DirEntry();
        if (family(line, entry)) {
            entry.rawLine.assign(bytes.constData(), bytes.length());
            return family;
        }
    }
    entry = GNKit::DirEntry();
    return nullptr;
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
// "Mar 4 2019" (formats 1, 2, 4 and 10), "Mar 4 2019 09:05[:07]" (formats 11 and 12) and
// "12-13-25 10:30PM" (format 3). Answers false for any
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
    twoDigitYear = false;
    // "Mar 14 2021", and the written-out times of the families "Mar 14 2021 09:26[:03]".
    if (digits(at, 4, a) && (text.size() == at + 4 || text.size() == at + 10 || text.size() == at + 13)) {
        int seconds = 0;
        if (text.size() > at + 4 && (text[at + 4] != ' ' || text[at + 7] != ':' || !digits(at + 5, 2, b) ||
                                     !digits(at + 8, 2, c)))
            return false;
        if (text.size() == at + 13 && (text[at + 10] != ':' || !digits(at + 11, 2, seconds)))
            return false;
        date = QDate(a, month, day);
        time = text.size() > at + 4 ? QTime(b, c, seconds) : QTime(0, 0);
        hasYear = true;
        return date.isValid() && time.isValid();
    }
    if (text.size() != at + 5)
        return false;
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
    // One list per thread, reused: a listing has tens of thousands of lines.
    thread_local GNFtpLine::Line fields;
    GNFtpLine::split(line.constData(), line.length(), fields);
    return parseSplit(line, fields, entry) != nullptr;
}

bool Reader::line(const GBuffer& line, GNKit::DirEntry& entry)
{
    GNFtpLine::split(line.constData(), line.length(), m_fields);
    if (!m_pending.isEmpty() && !GNFtpFamilies::vmsNamed(m_fields)) {
        // The details of a name that stood alone follow on the next line, after blanks or at its
        // start ("2/8  14-MAR-2021 ..."); a line they do not complete is read on its own.
        GBuffer joined;
        joined.swap(m_pending);
        joined.appendByte(' ');
        joined += line;
        GNFtpLine::Line fields;
        GNFtpLine::split(joined.constData(), joined.length(), fields);
        if (parseSplit(joined, fields, entry) == GNFtpFamilies::vms) {
            versions(fields, entry);
            return true;
        }
    }
    if (GNFtpFamilies::vmsNameAlone(m_fields)) {
        m_pending = line;
        entry = GNKit::DirEntry();
        return false;
    }
    const Family family = parseSplit(line, m_fields, entry);
    if (family == GNFtpFamilies::vms)
        versions(m_fields, entry);
    else
        m_lastVmsName = GBuffer();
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

void Reader::clear()
{
    m_pending = GBuffer();
    m_lastVmsName = GBuffer();
    m_fields = GNFtpLine::Line();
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
