/*
 * Holds a date and time as six UTC fields and does its calendar arithmetic by a round trip through
 * std::time_t in PTimeConversion. Setting, assigning and showing a time all pass through
 * convertFields, which differs per caller only in which end counts as local. The zone offset is
 * separate data that neither conversion nor comparison reads.
 */
#include "Foundation/Core/GDateTime.h"

#include "Foundation/Localization/GStringTableRegistry.h"
#include "Foundation/Platform/PTimeConversion.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

constexpr std::int32_t kTimeFormatId = 2414;

constexpr GStringTablePair kDateTimeStrings[] = {
    {2401, "January"}, {2402, "February"}, {2403, "March"},     {2404, "April"},
    {2405, "May"},     {2406, "June"},     {2407, "July"},      {2408, "August"},
    {2409, "September"}, {2410, "October"}, {2411, "November"}, {2412, "December"},
    {2413, "%2 %1, %3"}, {kTimeFormatId, "%3:%2:%1"},
};

// std::tm counts months from 0 and years from 1900, so March 2024 becomes tm_mon 2 and tm_year
// 124. Ranges are not checked here; the conversions do the carrying.
std::tm fieldsOf(int day, int month, int year, int hour, int minute, int second)
{
    // Zeroes the members not assigned below, tm_isdst among them, so the conversion reads no
    // indeterminate values.
    std::tm fields{};
    fields.tm_mday = day;
    fields.tm_mon = month - 1;
    fields.tm_year = year - 1900;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    return fields;
}

GString twoDigits(int value)
{
    // Two digits is a minimum, not a limit: 7 gives "07" and 123 gives "123".
    char text[16];
    std::snprintf(text, sizeof text, "%02u", static_cast<unsigned>(value));
    return GString(text);
}

} // namespace

GDateTime::GDateTime(bool now)
{
    if (!now)
        return;
    const std::time_t current = std::time(nullptr);
    std::tm utc;
    if (current == static_cast<std::time_t>(-1) || !PTimeConversion::utcFields(current, utc))
        return;
    setFrom(utc.tm_mday, utc.tm_mon + 1, utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec, true);
    localZone(m_zoneSign, m_zoneHours, m_zoneMinutes);
}

GDateTime& GDateTime::operator=(const GDateTime& other)
{
    m_day = other.m_day;
    m_month = other.m_month;
    m_year = other.m_year;
    m_hour = other.m_hour;
    m_minute = other.m_minute;
    m_second = other.m_second;
    normalize();
    m_zoneSign = other.m_zoneSign;
    m_zoneHours = other.m_zoneHours;
    m_zoneMinutes = other.m_zoneMinutes;
    return *this;
}

int GDateTime::compare(const GDateTime& other) const
{
    const int mine[] = {m_year, m_month, m_day, m_hour, m_minute, m_second};
    const int theirs[] = {other.m_year, other.m_month, other.m_day, other.m_hour, other.m_minute, other.m_second};
    for (int i = 0; i < 6; ++i) {
        if (mine[i] != theirs[i])
            return mine[i] < theirs[i] ? -1 : 1;
    }
    return 0;
}

void GDateTime::setFrom(int day, int month, int year, int hour, int minute, int second, bool utc)
{
    m_day = day;
    m_month = month;
    m_year = year;
    m_hour = hour;
    m_minute = minute;
    m_second = second;
    // Must come before normalize, which already reads the fields as UTC.
    if (!utc)
        localToUtc();
    normalize();
}

void GDateTime::setZone(int sign, int hours, int minutes)
{
    m_zoneSign = sign < 0 ? -1 : 1;
    m_zoneHours = hours;
    m_zoneMinutes = minutes;
}

// The fields hold UTC, so they carry as UTC: a time inside a local daylight-saving gap stays as it
// is.
void GDateTime::normalize()
{
    // With UTC at both ends the round trip changes nothing but overflowing fields: 31 April comes
    // back as 1 May.
    convertFields(true, true);
}

void GDateTime::localToUtc()
{
    // Nothing records whether the fields are local or UTC, so a second call would shift them
    // again.
    convertFields(false, true);
}

void GDateTime::utcToLocal()
{
    convertFields(true, false);
}

void GDateTime::convertFields(bool fromUtc, bool toUtc)
{
    const std::tm given = fieldsOf(m_day, m_month, m_year, m_hour, m_minute, m_second);
    std::time_t time;
    std::tm fields;
    const bool read = fromUtc ? PTimeConversion::fromUtcFields(given, time) : PTimeConversion::fromLocalFields(given, time);
    // time is read only if the first step succeeded, and the members are assigned only after both
    // have.
    if (!read || !(toUtc ? PTimeConversion::utcFields(time, fields) : PTimeConversion::localFields(time, fields)))
        return;
    m_day = fields.tm_mday;
    m_month = fields.tm_mon + 1;
    m_year = fields.tm_year + 1900;
    m_hour = fields.tm_hour;
    m_minute = fields.tm_min;
    m_second = fields.tm_sec;
}

void GDateTime::timeText(GString& text, bool utc, const GString& format) const
{
    // Works on a copy because utcToLocal overwrites the fields, which must stay UTC in this
    // object.
    GDateTime shown(*this);
    if (!utc)
        shown.utcToLocal();
    text = format.isEmpty() ? GStringTableRegistry::getString(kTimeFormatId) : format;
    // Seconds go first to match %1: for 09:05:07 the arguments are "07", "05", "09", and
    // "%3:%2:%1" yields "09:05:07".
    text.format(twoDigits(shown.m_second), twoDigits(shown.m_minute), twoDigits(shown.m_hour));
}

// Reads the current local clock fields as if they were UTC; their distance from the real time is
// the offset. At 12:00 UTC in a zone of -3:30 the local 08:30 lies 12600 seconds earlier, giving
// sign -1, hours 3, minutes 30.
void GDateTime::localZone(int& sign, int& hours, int& minutes)
{
    sign = 1;
    hours = 0;
    minutes = 0;
    const std::time_t current = std::time(nullptr);
    std::tm local;
    std::time_t localAsUtc;
    if (current == static_cast<std::time_t>(-1) || !PTimeConversion::localFields(current, local)
        || !PTimeConversion::fromUtcFields(local, localAsUtc))
        return;
    const double offset = std::difftime(localAsUtc, current);
    sign = offset < 0 ? -1 : 1;
    // The sign is taken beforehand because abs drops it; adding 0.5 rounds to the nearest second
    // before the cast truncates.
    const long seconds = static_cast<long>(std::abs(offset) + 0.5);
    hours = static_cast<int>(seconds / 3600);
    minutes = static_cast<int>((seconds - hours * 3600L) / 60);
}

void GDateTime::registerStrings()
{
    GStringTableRegistry::registerEnglish(kDateTimeStrings);
}
