/*
 * Thin wrappers over the reentrant C library calls. The two conversions back take their fields by
 * value, so the normalising done by timegm and mktime does not reach the caller's copy.
 */
#include "Foundation/Platform/PTimeConversion.h"

namespace PTimeConversion {

bool utcFields(std::time_t time, std::tm& fields)
{
    return gmtime_r(&time, &fields) != nullptr;
}

bool localFields(std::time_t time, std::tm& fields)
{
    return localtime_r(&time, &fields) != nullptr;
}

bool fromUtcFields(std::tm fields, std::time_t& time)
{
    fields.tm_isdst = 0;
    time = timegm(&fields);
    return time != static_cast<std::time_t>(-1);
}

bool fromLocalFields(std::tm fields, std::time_t& time)
{
    // A negative flag leaves the daylight saving question to mktime; zero would state that
    // standard time applies.
    fields.tm_isdst = -1;
    time = std::mktime(&fields);
    return time != static_cast<std::time_t>(-1);
}

} // namespace PTimeConversion
