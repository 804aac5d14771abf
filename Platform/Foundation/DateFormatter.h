#pragma once

#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/Locale.h"
#include "Platform/Foundation/TimeZone.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Dates to text and back with a Unicode date pattern ("yyyy-MM-dd HH:mm:ss", "yyyyMMddHHmmssSSS",
// "MM月dd日"), always in the Gregorian calendar.
//
// The locale defaults to "en_US_POSIX", the fixed locale for machine formats; pass "zh_CN" for
// user-facing month and weekday names. Without a zone of its own the formatter follows the
// process default zone (TimeZone::defaultZone()) at each use.
// Parsing is strict: the whole text must fit the pattern and the fields must make a real date
// ("2017-02-30" does not parse), else the answer is nullopt. Safe to use from several threads.
class DateFormatter {
public:
    DateFormatter();
    explicit DateFormatter(std::string_view dateFormat, const Locale& locale = Locale::posix());
    DateFormatter(std::string_view dateFormat, const Locale& locale, const TimeZone& zone);
    ~DateFormatter();
    DateFormatter(const DateFormatter& other);
    DateFormatter& operator=(const DateFormatter& other);

    const std::string& dateFormat() const { return dateFormat_; }
    void setDateFormat(std::string_view dateFormat);
    const Locale& locale() const { return locale_; }
    void setLocale(const Locale& locale);
    // The zone in use: its own, else the process default.
    TimeZone timeZone() const;
    void setTimeZone(const TimeZone& zone);
    // Lenient parsing accepts loose input and rolls impossible dates over (30 February to 2 March).
    bool isLenient() const { return lenient_; }
    void setLenient(bool lenient);

    std::string string(Date date) const;
    std::optional<Date> date(std::string_view text) const;

    // One-off conversions with the fixed locale and the default zone.
    static std::string string(Date date, std::string_view dateFormat);
    static std::optional<Date> date(std::string_view text, std::string_view dateFormat);

private:
    struct Impl;
    void invalidate();

    std::string dateFormat_;
    Locale locale_ = Locale::posix();
    std::optional<TimeZone> zone_;
    bool lenient_ = false;
    std::unique_ptr<Impl> impl_;
};

} // namespace platform
