/*
 * Converts between dates and text with a formatter built for each call, and reads the clock as
 * milliseconds counted from 2001.
 */
#include "KVCommonLibs/KVFoundation/Additions/NSDate+KVAdditions.h"

#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/DateFormatter.h"
#include "Platform/Foundation/Locale.h"

#include <cmath>

std::optional<platform::Date> dateFromString(std::string_view text, std::string_view format)
{
    platform::DateFormatter formatter(format, platform::Locale::current());
    return formatter.date(text);
}

std::string stringFromDate(platform::Date date, std::string_view format)
{
    platform::DateFormatter formatter(format, platform::Locale::current());
    return formatter.string(date);
}

std::string stringWithDateFormat(platform::Date date, std::string_view format)
{
    return stringFromDate(date, format);
}

std::uint64_t timeStamp()
{
    const double sinceReference = platform::Clock::current().now() - platform::Date::kReferenceDateSince1970;
    // A clock set before 2001 gives 0, since the unsigned result can't hold a negative value.
    if (sinceReference <= 0)
        return 0;
    // The small addend keeps a product such as 1234.9999999 from being floored to 1234 instead of
    // 1235.
    return static_cast<std::uint64_t>(std::floor(sinceReference * 1000.0 + 1e-6));
}
