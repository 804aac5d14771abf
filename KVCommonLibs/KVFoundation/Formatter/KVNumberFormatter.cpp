#include "KVCommonLibs/KVFoundation/Formatter/KVNumberFormatter.h"

#include "Platform/Foundation/Logger.h"
#include "Platform/Foundation/NumberFormatter.h"
#include "Platform/Foundation/Text.h"

#include <charconv>
#include <system_error>

using platform::Text;

namespace {

platform::NumberFormatter decimalStyle()
{
    return platform::NumberFormatter(platform::NumberFormatter::Style::Decimal, platform::Locale::current());
}

} // namespace

std::string KVNumberFormatter::formatterStringWithNumberValue(std::string_view amount)
{
    const long long integer = Text::longLongValue(amount);
    const auto pieces = Text::components(amount, ".");
    std::string fraction = "00";
    if (pieces.size() == 2)
        fraction = pieces[1];
    else
        PLATFORM_LOG_TEXT(platform::LogFlag::Verbose, "Number Formatter Wrong!");
    std::string result = formatterStringWithLongInteger(integer) + "." + fraction;
    // An integer part of 0 has no sign of its own: keep the one the text was written with.
    if (Text::hasPrefix(amount, "-") && !Text::hasPrefix(result, "-"))
        result = "-" + result;
    return result;
}

std::string KVNumberFormatter::formatterStringWithInteger(long long value)
{
    return decimalStyle().string(value);
}

std::string KVNumberFormatter::formatterStringWithLongInteger(long long value)
{
    return decimalStyle().string(value);
}

std::string KVNumberFormatter::formatterStringWithFloat(float value)
{
    // From the float's own shortest form, so 0.1f is 0.1 and not the double nearest to it.
    char digits[64];
    auto written = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed);
    if (written.ec == std::errc()) {
        if (auto text = decimalStyle().stringFromDecimal(std::string_view(digits, written.ptr - digits)))
            return *text;
    }
    return decimalStyle().string(static_cast<double>(value));
}

std::string KVNumberFormatter::formatterStringWithDouble(double value)
{
    return decimalStyle().string(value);
}
