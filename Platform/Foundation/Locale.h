#pragma once

#include <string>
#include <string_view>

namespace platform {

// A locale by its identifier ("zh_CN", "en_US", "en_US_POSIX"), as formatters take it.
//
// The process has a current locale, the user's, which number formatting follows by default. It
// starts as "zh_CN", the locale the client is made for, so output does not depend on the host's
// environment; the app host or a test may change it.
class Locale {
public:
    explicit Locale(std::string identifier)
        : identifier_(std::move(identifier))
    {
    }

    // The fixed locale for machine-readable dates and numbers.
    static Locale posix() { return Locale("en_US_POSIX"); }
    static Locale current();
    static void setCurrent(const Locale& locale);

    const std::string& identifier() const { return identifier_; }
    // The locale's decimal and grouping separators (e.g. "." and ",").
    std::string decimalSeparator() const;
    std::string groupingSeparator() const;

    bool operator==(const Locale& other) const { return identifier_ == other.identifier_; }

private:
    std::string identifier_;
};

} // namespace platform
