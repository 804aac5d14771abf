/*
 * Reads ten-character "yyyy-MM-dd" texts as calendar dates and derives the weekday name, the
 * previous day and the short month-day form. The first two share one strict parser and count in
 * whole days, so no time zone or clock enters; the third only cuts the text and checks nothing.
 */
#include "Src/Fund/Import/Model/DateConversionWeek.h"

#include "Platform/Foundation/Text.h"

#include <chrono>
#include <cstdio>

namespace {

std::optional<std::chrono::year_month_day> weekParsed(const std::string& text)
{
    int y = 0;
    unsigned m = 0;
    unsigned d = 0;
    char tail = 0;
    // The trailing %c must find nothing: "2024-3-015" is ten characters long but gives a fourth
    // conversion and is refused.
    if (text.size() != 10 || std::sscanf(text.c_str(), "%4d-%2u-%2u%c", &y, &m, &d, &tail) != 3)
        return std::nullopt;
    const std::chrono::year_month_day date { std::chrono::year(y), std::chrono::month(m),
        std::chrono::day(d) };
    // Refuses days the calendar lacks, such as 2023-02-29.
    if (!date.ok())
        return std::nullopt;
    return date;
}

} // namespace

std::string DateConversionWeek::getWeekWithDateString(const std::string& date)
{
    static const char* const kNames[] = { "周日", "周一", "周二", "周三", "周四", "周五", "周六" };
    auto parsed = weekParsed(date);
    // A text that is no date names no weekday of its own; the list's first entry stands for it.
    if (!parsed)
        return kNames[0];
    const std::chrono::weekday weekday { std::chrono::sys_days(*parsed) };
    // c_encoding counts from Sunday as 0, the order of kNames: 2024-03-01 is a Friday, index 5,
    // "周五".
    return kNames[weekday.c_encoding()];
}

std::optional<std::string> DateConversionWeek::dayBefore(const std::string& date)
{
    auto parsed = weekParsed(date);
    if (!parsed)
        return std::nullopt;
    // Counting in sys_days carries over month and year ends: 2024-03-01 becomes 2024-02-29.
    const std::chrono::year_month_day before { std::chrono::sys_days(*parsed) - std::chrono::days(1) };
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u", static_cast<int>(before.year()),
        static_cast<unsigned>(before.month()), static_cast<unsigned>(before.day()));
    return std::string(buffer);
}

std::string DateConversionWeek::monthDay(const std::string& date)
{
    if (platform::Text::length(date) >= 6)
        return platform::Text::substringFrom(date, 5);
    return date;
}
