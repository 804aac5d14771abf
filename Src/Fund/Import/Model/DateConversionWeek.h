#pragma once

#include <optional>
#include <string>

// Dates of the purchase pages: the weekday name ("周日" to "周六") of a "yyyy-MM-dd" text, and the
// calendar day before such a date.
class DateConversionWeek {
public:
    static std::string getWeekWithDateString(const std::string& date);
    // The calendar day before (not 86,400 s earlier, which a daylight-saving change would shift);
    // nothing for a text that is no date.
    static std::optional<std::string> dayBefore(const std::string& date);
    // "MM-dd" from the sixth character on when the text is at least 6 long, else the whole text.
    static std::string monthDay(const std::string& date);
};
