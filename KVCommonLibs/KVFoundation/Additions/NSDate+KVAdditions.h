#pragma once

#include "Platform/Foundation/Date.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Dates and texts with a format pattern, in the user's current locale and the default time zone
// (the date category "KVAdditions"). Any thread.

// Nothing when the text does not fit the pattern.
std::optional<platform::Date> dateFromString(std::string_view text, std::string_view format);
std::string stringFromDate(platform::Date date, std::string_view format);
std::string stringWithDateFormat(platform::Date date, std::string_view format);
// The clock's time in whole milliseconds since 1 January 2001 00:00:00 UTC (not 1970).
std::uint64_t timeStamp();
