/*
 * Formats and parses numbers through ICU. Setters change plain fields and then call rebuild(),
 * which replaces the Impl with a new one whose ICU formatter does not change afterwards; the
 * string methods only read it. number() uses a separate ICU parser that the Impl makes on first
 * use from its own copy of style, locale and grouping. fixed() stands apart from all this: it uses
 * C's snprintf and none of the formatter's settings.
 */
#include "Platform/Foundation/NumberFormatter.h"

#include <unicode/decimfmt.h>
#include <unicode/numberformatter.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>

namespace platform {

namespace {

UNumberFormatRoundingMode icuRounding(NumberFormatter::RoundingMode mode)
{
    switch (mode) {
    case NumberFormatter::RoundingMode::Ceiling:
        return UNUM_ROUND_CEILING;
    case NumberFormatter::RoundingMode::Floor:
        return UNUM_ROUND_FLOOR;
    case NumberFormatter::RoundingMode::Down:
        return UNUM_ROUND_DOWN;
    case NumberFormatter::RoundingMode::Up:
        return UNUM_ROUND_UP;
    case NumberFormatter::RoundingMode::HalfEven:
        return UNUM_ROUND_HALFEVEN;
    case NumberFormatter::RoundingMode::HalfDown:
        return UNUM_ROUND_HALFDOWN;
    case NumberFormatter::RoundingMode::HalfUp:
        return UNUM_ROUND_HALFUP;
    }
    // Reached only by a value outside the enum, which then rounds half-even like a new formatter.
    return UNUM_ROUND_HALFEVEN;
}

std::string toUTF8(const icu::UnicodeString& text)
{
    std::string out;
    text.toUTF8String(out);
    return out;
}

} // namespace

struct NumberFormatter::Impl {
    icu::number::LocalizedNumberFormatter formatter; // immutable, shareable between threads
    // ICU's parser keeps state; it is made on first use and used under the mutex.
    mutable std::mutex parseMutex;
    mutable std::unique_ptr<icu::DecimalFormat> parser;
    Style style = Style::None;
    std::string locale;
    bool grouping = false;

    explicit Impl(icu::number::LocalizedNumberFormatter f)
        : formatter(std::move(f))
    {
    }

    // The caller must hold parseMutex, also while it uses the returned pointer. On failure nothing
    // is stored, so the next call tries again.
    icu::DecimalFormat* parserLocked() const
    {
        if (parser)
            return parser.get();
        UErrorCode status = U_ZERO_ERROR;
        const icu::Locale icuLocale(locale.c_str());
        std::unique_ptr<icu::NumberFormat> made(style == Style::Percent
                ? icu::NumberFormat::createPercentInstance(icuLocale, status)
                : icu::NumberFormat::createInstance(icuLocale, status));
        if (U_FAILURE(status))
            return nullptr;
        auto* decimal = dynamic_cast<icu::DecimalFormat*>(made.get());
        if (!decimal)
            return nullptr;
        // `made` and `decimal` point to the same object, so `made` must let go before `parser`
        // takes it, or it would be deleted twice.
        made.release();
        parser.reset(decimal);
        // With grouping off, number() refuses "1,234" in an English locale.
        parser->setGroupingUsed(grouping);
        parser->setParseIntegerOnly(false);
        parser->setLenient(false);
        return parser.get();
    }
};

NumberFormatter::NumberFormatter()
    : locale_(Locale::current())
{
    rebuild();
}

NumberFormatter::NumberFormatter(Style style, const Locale& locale)
    : locale_(locale)
{
    setStyle(style);
}

NumberFormatter::~NumberFormatter() = default;

// The copy builds its own Impl, so it shares neither parser nor mutex with the source. As only
// copy operations are declared, a move copies too, and a moved-from formatter still has a usable
// impl_.
NumberFormatter::NumberFormatter(const NumberFormatter& other)
    : style_(other.style_)
    , locale_(other.locale_)
    , minimumFractionDigits_(other.minimumFractionDigits_)
    , maximumFractionDigits_(other.maximumFractionDigits_)
    , minimumIntegerDigits_(other.minimumIntegerDigits_)
    , roundingMode_(other.roundingMode_)
    , usesGrouping_(other.usesGrouping_)
{
    rebuild();
}

NumberFormatter& NumberFormatter::operator=(const NumberFormatter& other)
{
    if (this != &other) {
        style_ = other.style_;
        locale_ = other.locale_;
        minimumFractionDigits_ = other.minimumFractionDigits_;
        maximumFractionDigits_ = other.maximumFractionDigits_;
        minimumIntegerDigits_ = other.minimumIntegerDigits_;
        roundingMode_ = other.roundingMode_;
        usesGrouping_ = other.usesGrouping_;
        rebuild();
    }
    return *this;
}

// Sets the fields directly so that rebuild() runs once. Minimum integer digits and rounding mode
// keep their values.
void NumberFormatter::setStyle(Style style)
{
    style_ = style;
    minimumFractionDigits_ = 0;
    maximumFractionDigits_ = style == Style::Decimal ? 3 : 0;
    usesGrouping_ = style != Style::None;
    rebuild();
}

void NumberFormatter::setLocale(const Locale& locale)
{
    locale_ = locale;
    rebuild();
}

void NumberFormatter::setMinimumFractionDigits(int digits)
{
    minimumFractionDigits_ = std::clamp(digits, 0, 100);
    // Keeps minimum <= maximum, which ICU's minMaxFraction needs; the last setter called wins.
    // From Decimal's 0 to 3, a minimum of 5 gives 5 to 5, and a maximum of 2 after that gives 2 to
    // 2.
    maximumFractionDigits_ = std::max(maximumFractionDigits_, minimumFractionDigits_);
    rebuild();
}

void NumberFormatter::setMaximumFractionDigits(int digits)
{
    maximumFractionDigits_ = std::clamp(digits, 0, 100);
    minimumFractionDigits_ = std::min(minimumFractionDigits_, maximumFractionDigits_);
    rebuild();
}

void NumberFormatter::setMinimumIntegerDigits(int digits)
{
    minimumIntegerDigits_ = std::clamp(digits, 0, 100);
    rebuild();
}

void NumberFormatter::setRoundingMode(RoundingMode mode)
{
    roundingMode_ = mode;
    rebuild();
}

void NumberFormatter::setUsesGroupingSeparator(bool uses)
{
    usesGrouping_ = uses;
    rebuild();
}

// Every constructor and setter must end here: the methods use impl_ without a null check and see a
// changed field only through a new Impl.
void NumberFormatter::rebuild()
{
    using icu::number::IntegerWidth;
    using icu::number::Precision;
    using icu::number::Scale;
    auto settings = icu::number::NumberFormatter::with()
                        .precision(Precision::minMaxFraction(minimumFractionDigits_, maximumFractionDigits_))
                        .roundingMode(icuRounding(roundingMode_))
                        .grouping(usesGrouping_ ? UNUM_GROUPING_AUTO : UNUM_GROUPING_OFF)
                        .integerWidth(IntegerWidth::zeroFillTo(minimumIntegerDigits_));
    // The percent unit only adds the sign, so the scale does the multiplying. Rounding comes after
    // it: 0.256 becomes 25.6 and, with no fraction digits, "26%".
    if (style_ == Style::Percent)
        settings = settings.unit(icu::NoUnit::percent()).scale(Scale::powerOfTen(2));
    auto impl = std::make_shared<Impl>(settings.locale(icu::Locale(locale_.identifier().c_str())));
    impl->style = style_;
    impl->locale = locale_.identifier();
    impl->grouping = usesGrouping_;
    impl_ = std::move(impl);
}

std::string NumberFormatter::string(double value) const
{
    UErrorCode status = U_ZERO_ERROR;
    auto result = impl_->formatter.formatDouble(value, status);
    if (U_FAILURE(status))
        return {};
    return toUTF8(result.toString(status));
}

std::string NumberFormatter::string(long long value) const
{
    UErrorCode status = U_ZERO_ERROR;
    // Stays in integers, because a double would turn 9007199254740993 into 9007199254740992.
    auto result = impl_->formatter.formatInt(static_cast<int64_t>(value), status);
    if (U_FAILURE(status))
        return {};
    return toUTF8(result.toString(status));
}

// Accepts an optional sign, digits with at most one point, and an optional exponent, whatever the
// locale. One digit before the exponent is enough, so ".5" and "5." pass this check, while "", "."
// and "e5" do not.
std::optional<std::string> NumberFormatter::stringFromDecimal(std::string_view decimal) const
{
    // ICU also reads "NaN", "Infinity" and hexadecimal forms; only plain decimals are accepted here.
    size_t i = 0;
    if (i < decimal.size() && (decimal[i] == '-' || decimal[i] == '+'))
        ++i;
    size_t digits = 0;
    bool point = false;
    for (; i < decimal.size(); ++i) {
        const char c = decimal[i];
        if (c >= '0' && c <= '9')
            ++digits;
        else if (c == '.' && !point)
            point = true;
        else if ((c == 'e' || c == 'E') && digits > 0)
            break;
        else
            return std::nullopt;
    }
    if (digits == 0)
        return std::nullopt;
    // Text is left here only when the loop stopped at an exponent letter. "1e" and "1e+" are
    // refused because no digit follows.
    if (i < decimal.size()) {
        ++i;
        if (i < decimal.size() && (decimal[i] == '-' || decimal[i] == '+'))
            ++i;
        if (i == decimal.size())
            return std::nullopt;
        for (; i < decimal.size(); ++i)
            if (decimal[i] < '0' || decimal[i] > '9')
                return std::nullopt;
    }
    UErrorCode status = U_ZERO_ERROR;
    auto result = impl_->formatter.formatDecimal(
        icu::StringPiece(decimal.data(), static_cast<int32_t>(decimal.size())), status);
    if (U_FAILURE(status))
        return std::nullopt;
    auto text = result.toString(status);
    if (U_FAILURE(status))
        return std::nullopt;
    return toUTF8(text);
}

std::optional<double> NumberFormatter::number(std::string_view text) const
{
    const auto input
        = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    if (input.isEmpty())
        return std::nullopt;
    std::lock_guard lock(impl_->parseMutex);
    auto* parser = impl_->parserLocked();
    if (!parser)
        return std::nullopt;
    icu::Formattable result;
    icu::ParsePosition position(0);
    parser->parse(input, result, position);
    // ICU stops at the first character it cannot use without calling that an error, so the end
    // position is compared too: "12abc" stops at 2 of 5 and is refused. Both numbers count UTF-16
    // units.
    if (position.getErrorIndex() >= 0 || position.getIndex() != input.length())
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    const double value = result.getDouble(status);
    if (U_FAILURE(status))
        return std::nullopt;
    return value;
}

std::string NumberFormatter::fixed(double value, int fractionDigits)
{
    fractionDigits = std::clamp(fractionDigits, 0, 40);
    // The longest result fits: a sign, 309 integer digits for the largest double, a separator and
    // 40 fraction digits make 351 characters.
    char buffer[400];
    const int length = std::snprintf(buffer, sizeof buffer, "%.*f", fractionDigits, value);
    if (length < 0)
        return {};
    std::string text(buffer, static_cast<size_t>(std::min<int>(length, static_cast<int>(sizeof buffer) - 1)));
    // The process locale may use a decimal comma; this form is always written with a point.
    if (fractionDigits > 0 && std::isfinite(value)) {
        // The separator sits just before the fraction digits: "3,14" with 2 digits gives 4 - 2 - 1
        // = 1. Infinity and NaN are kept out above because they have no separator, and "inf" would
        // become ".nf".
        const size_t point = text.size() - static_cast<size_t>(fractionDigits) - 1;
        if (point < text.size())
            text[point] = '.';
    }
    return text;
}

} // namespace platform
