#include "KVCommonLibs/KVFoundation/Additions/NSString+Money.h"

#include "Platform/Foundation/CharacterSet.h"
#include "Platform/Foundation/Text.h"

#include <climits>

using platform::Text;

std::string convertedIntoYuan(std::string_view fen)
{
    if (fen.empty() || fen == " ")
        return {};
    std::string digits(fen);
    bool negative = false;
    if (Text::contains(digits, "-")) {
        digits = Text::substringFrom(digits, 1);
        negative = true;
    }
    const long length = Text::length(digits);
    std::string yuan;
    if (length == 0)
        return {};
    if (length == 1)
        yuan = "0.0" + digits;
    else if (length == 2)
        yuan = "0." + digits;
    else
        yuan = Text::substringTo(digits, length - 2) + "." + Text::substringFrom(digits, length - 2);
    return negative ? "-" + yuan : yuan;
}

namespace {

// The value of the one character as the platform reads a text: a digit, else 0.
long long digitValue(std::string_view text, long index)
{
    const char16_t unit = Text::characterAt(text, index);
    return (unit >= u'0' && unit <= u'9') ? unit - u'0' : 0;
}

} // namespace

std::string convertedYuanToFen(std::string_view yuan)
{
    // The sign belongs to the whole amount, not only to its integer part ("-12.3" is -1230 fen).
    const std::string leading = Text::trimmingLeading(yuan, platform::CharacterSet::whitespaceAndNewlines());
    const bool negative = Text::hasPrefix(leading, "-");

    const platform::Range point = Text::rangeOf(yuan, ".");
    const std::string integerText
        = point.found() ? Text::substringTo(yuan, point.location) : std::string(yuan);
    long long integer = Text::longLongValue(integerText);
    if (integer < 0)
        integer = integer == LLONG_MIN ? LLONG_MAX : -integer;
    long long fen = 0;
    if (integer > (LLONG_MAX - 99) / 100)
        fen = LLONG_MAX;
    else {
        fen = integer * 100;
        if (point.found())
            fen += digitValue(yuan, point.location + 1) * 10 + digitValue(yuan, point.location + 2);
    }
    return std::to_string(negative && fen != 0 ? -fen : fen);
}
