#include "KVRedPaper/Model/KVRedpaperSucessViewInfo.h"

#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Date.h"

#include <cstdlib>

std::string KVRedpaperSucessViewInfo::endTimeText(const std::string& endTimeMillis)
{
    const long long millis = std::strtoll(endTimeMillis.c_str(), nullptr, 10);
    const platform::Calendar calendar;
    const auto end
        = calendar.components(platform::Date::fromTimeIntervalSince1970(static_cast<double>(millis / 1000)));
    const auto today = calendar.components(platform::Date::now());
    auto two = [](int value) { return (value > 9 ? "" : "0") + std::to_string(value); };
    const std::string clock = two(end.hour.value_or(0)) + ":" + two(end.minute.value_or(0));
    return (end.day == today.day ? "今天" : "明天") + clock;
}
