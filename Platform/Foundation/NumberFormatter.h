#pragma once

#include "Platform/Foundation/Locale.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Numbers to text and back in a locale, the platform's number formatter.
//
// Styles start from the platform's defaults: None writes a plain integer (no grouping, no
// fraction digits), Decimal groups the integer part and keeps up to 3 fraction digits, Percent
// multiplies by 100 and appends the locale's percent sign. Rounding is half-even unless set.
// The locale defaults to Locale::current().
//
// A double is rounded from its shortest decimal form, as the platform does: 1.005 counts as
// 1.005 (half-up gives "1.01"), although the binary value lies just below it. C's "%.2f"
// rounds the binary value instead ("1.00"); fixed() gives that form where callers want it.
//
// Immutable between setter calls; safe to use from several threads as long as no setter runs.
class NumberFormatter {
public:
    enum class Style { None, Decimal, Percent };
    enum class RoundingMode { Ceiling, Floor, Down, Up, HalfEven, HalfDown, HalfUp };

    NumberFormatter();
    explicit NumberFormatter(Style style, const Locale& locale = Locale::current());
    ~NumberFormatter();
    NumberFormatter(const NumberFormatter& other);
    NumberFormatter& operator=(const NumberFormatter& other);

    Style style() const { return style_; }
    // Also resets fraction digits and grouping to the style's defaults.
    void setStyle(Style style);
    const Locale& locale() const { return locale_; }
    void setLocale(const Locale& locale);
    int minimumFractionDigits() const { return minimumFractionDigits_; }
    void setMinimumFractionDigits(int digits);
    int maximumFractionDigits() const { return maximumFractionDigits_; }
    void setMaximumFractionDigits(int digits);
    int minimumIntegerDigits() const { return minimumIntegerDigits_; }
    void setMinimumIntegerDigits(int digits);
    RoundingMode roundingMode() const { return roundingMode_; }
    void setRoundingMode(RoundingMode mode);
    bool usesGroupingSeparator() const { return usesGrouping_; }
    void setUsesGroupingSeparator(bool uses);

    std::string string(double value) const;
    std::string string(long long value) const;
    std::string string(int value) const { return string(static_cast<long long>(value)); }
    std::string string(long value) const { return string(static_cast<long long>(value)); }
    // Formats an exact decimal text such as "1234.505" with no binary rounding on the way;
    // nullopt when the text is no decimal number.
    std::optional<std::string> stringFromDecimal(std::string_view decimal) const;
    // Reads a number written in this formatter's style and locale; the whole text must be a number.
    std::optional<double> number(std::string_view text) const;

    // C's "%.*f" of the value, independent of the process locale: the binary value rounded to
    // `fractionDigits` places (0.125 gives "0.12", 1.005 gives "1.00").
    static std::string fixed(double value, int fractionDigits);

private:
    struct Impl;
    void rebuild();

    Style style_ = Style::None;
    Locale locale_;
    int minimumFractionDigits_ = 0;
    int maximumFractionDigits_ = 0;
    int minimumIntegerDigits_ = 1;
    RoundingMode roundingMode_ = RoundingMode::HalfEven;
    bool usesGrouping_ = false;
    std::shared_ptr<const Impl> impl_;
};

} // namespace platform
