#pragma once

#include "Foundation/Core/GString.h"

// A date and time of day in UTC, with the offset of the local zone at the time the value was made.
class GDateTime
{
public:
    // Without now: 1 January 1980, 00:00:00, zone +0:00. With now: the current time and local zone
    // (the defaults when the clock cannot be read).
    explicit GDateTime(bool now = false);
    GDateTime(const GDateTime& other) = default;
    GDateTime& operator=(const GDateTime& other);

    // -1, 0 or 1 by year, month, day, hour, minute, second; the zone is not compared.
    int compare(const GDateTime& other) const;
    // Local values are converted to UTC; out-of-range values carry into the next unit. The zone is
    // kept.
    void setFrom(int day, int month, int year, int hour, int minute, int second, bool utc);
    void setZone(int sign, int hours, int minutes);
    // The format filled with %1 seconds, %2 minutes, %3 hours, two digits each; the format of string
    // 2414 ("%3:%2:%1") when empty. Local time unless utc.
    void timeText(GString& text, bool utc, const GString& format) const;

    int day() const { return m_day; }
    int month() const { return m_month; }
    int year() const { return m_year; }
    int hour() const { return m_hour; }
    int minute() const { return m_minute; }
    int second() const { return m_second; }
    int zoneSign() const { return m_zoneSign; }
    int zoneHours() const { return m_zoneHours; }
    int zoneMinutes() const { return m_zoneMinutes; }

    // The local zone's current offset from UTC; +0:00 when it cannot be told.
    static void localZone(int& sign, int& hours, int& minutes);
    // Registers the month names and the date and time formats (2401-2414) for "enUS".
    static void registerStrings();

private:
    void normalize();
    // Converts the six fields in place; they stay as they were when a step fails.
    void localToUtc();
    void utcToLocal();
    void convertFields(bool fromUtc, bool toUtc);

    int m_day = 1;
    int m_month = 1;
    int m_year = 1980;
    int m_hour = 0;
    int m_minute = 0;
    int m_second = 0;
    int m_zoneSign = 1;
    int m_zoneHours = 0;
    int m_zoneMinutes = 0;
};
