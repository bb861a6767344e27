#pragma once

#include <ctime>

// The C library's calendar conversions in their thread-safe forms.
namespace PTimeConversion {

// False when the time cannot be broken down.
bool utcFields(std::time_t time, std::tm& fields);
bool localFields(std::time_t time, std::tm& fields);
// The fields read as UTC (out-of-range values carry); false when they give no time (the second
// before 1970 counts as none).
bool fromUtcFields(std::tm fields, std::time_t& time);
// The fields read as local time, daylight saving decided by the zone.
bool fromLocalFields(std::tm fields, std::time_t& time);

} // namespace PTimeConversion
