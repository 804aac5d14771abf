#include "KVRedPaper/Model/KVRedPaperLaunchRules.h"

#include <unicode/ubrk.h>
#include <unicode/utypes.h>

#include <cstdio>

using platform::Range;
using platform::Text;

namespace {

bool launchRulesOnly(const std::string& typed, const char* allowed)
{
    for (char c : typed) {
        bool ok = false;
        for (const char* a = allowed; *a; ++a)
            ok = ok || c == *a;
        if (!ok)
            return false;
    }
    return true;
}

// The offsets (UTF-16 units) that begin a composed character sequence, with the text's end.
std::vector<long> launchRulesBoundaries(const std::u16string& units)
{
    std::vector<long> boundaries;
    UErrorCode status = U_ZERO_ERROR;
    UBreakIterator* it = ubrk_open(UBRK_CHARACTER, "", reinterpret_cast<const UChar*>(units.data()),
        static_cast<int32_t>(units.size()), &status);
    if (U_FAILURE(status) || !it) {
        // Without the break iterator, at least never split a surrogate pair.
        for (std::size_t i = 0; i <= units.size(); ++i)
            if (i == units.size() || !(units[i] >= 0xDC00 && units[i] <= 0xDFFF))
                boundaries.push_back(static_cast<long>(i));
        return boundaries;
    }
    for (int32_t p = ubrk_first(it); p != UBRK_DONE; p = ubrk_next(it))
        boundaries.push_back(p);
    ubrk_close(it);
    return boundaries;
}

} // namespace

KVRedPaperLaunchRules::Keystroke KVRedPaperLaunchRules::keystroke(
    long tag, const std::string& text, Range range, Range selection, const std::string& typed)
{
    const long resulting = Text::length(text) - range.length + Text::length(typed);
    switch (tag) {
    case kPersonTheme:
    case kTimeTheme:
        return { !(typed == " " && text.empty()), std::nullopt };
    case kPersonNum:
        return { resulting <= 5 && launchRulesOnly(typed, "0123456789"), std::nullopt };
    case kTimePackets:
        return { resulting <= 4 && launchRulesOnly(typed, "0123456789"), std::nullopt };
    case kPersonAmount:
    case kTimeAmount:
        break;
    default:
        return { true, std::nullopt };
    }
    if (resulting > 8 || !launchRulesOnly(typed, "0123456789."))
        return { false, std::nullopt };
    const auto point = Text::rangeOf(text, ".");
    if (point.found()) {
        if (typed == ".")
            return { false, std::nullopt };
        const std::string after = Text::replacingCharacters(text, selection, typed);
        const auto newPoint = Text::rangeOf(after, ".");
        if (newPoint.found() && newPoint.location == point.location
            && Text::length(after) - newPoint.location - 1 > 2)
            return { false, std::nullopt };
    }
    if (Text::hasPrefix(text, "0")) {
        if (typed != "0" && typed != ".") {
            if (text == "0")
                return { false, typed };
            return { true, std::nullopt };
        }
        if (typed == "0")
            return { point.found(), std::nullopt };
        return { true, std::nullopt };
    }
    return { true, std::nullopt };
}

std::string KVRedPaperLaunchRules::cutTheme(
    const std::string& text, const std::string& inputLanguage, bool composing)
{
    if (inputLanguage == "zh-Hans" && composing)
        return text;
    const std::u16string units = Text::toUTF16(text);
    constexpr long kMost = 10;
    if (static_cast<long>(units.size()) <= kMost)
        return text;
    long cut = 0;
    for (long boundary : launchRulesBoundaries(units))
        if (boundary <= kMost)
            cut = boundary;
    return Text::fromUTF16(std::u16string_view(units).substr(0, static_cast<std::size_t>(cut)));
}

bool KVRedPaperLaunchRules::isValidPersonNum(const std::string& text, long maxPeople)
{
    const long value = Text::integerValue(text);
    return value >= 2 && value <= maxPeople;
}

bool KVRedPaperLaunchRules::isValidAmount(const std::string& text, long maxYuan)
{
    const double value = Text::doubleValue(text);
    return value >= 1 && value <= static_cast<double>(maxYuan);
}

bool KVRedPaperLaunchRules::isValidPacketCount(const std::string& text)
{
    const long value = Text::integerValue(text);
    return value >= 1 && value < 10000;
}

std::string KVRedPaperLaunchRules::timeLabel(int minutes)
{
    char label[32];
    if (minutes < 60)
        std::snprintf(label, sizeof label, "%d分钟后", minutes);
    else
        std::snprintf(label, sizeof label, "%d小时后", minutes / 60);
    return label;
}

std::vector<std::string> KVRedPaperLaunchRules::timeMinutes(const std::string& options)
{
    if (options.empty())
        return {};
    return Text::components(options, ",");
}

std::vector<std::string> KVRedPaperLaunchRules::timeLabels(const std::vector<std::string>& minutes)
{
    std::vector<std::string> labels;
    for (const auto& m : minutes)
        labels.push_back(timeLabel(Text::intValue(m)));
    return labels;
}

std::string KVRedPaperLaunchRules::fenText(const std::string& yuan)
{
    // Whole fen from the decimal text itself, never through a binary fraction (in single precision
    // large amounts land on a neighbouring fen); a third decimal rounds half up to the nearest fen.
    long long whole = 0;
    long long cents = 0;
    int decimals = 0;
    bool rounding = false;
    bool point = false;
    for (char c : yuan) {
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9')
            break;
        if (!point) {
            if (whole < 100000000000LL)
                whole = whole * 10 + (c - '0');
        } else if (decimals < 2) {
            cents = cents * 10 + (c - '0');
            ++decimals;
        } else if (decimals == 2) {
            rounding = c >= '5';
            ++decimals;
        }
    }
    for (; decimals < 2; ++decimals)
        cents *= 10;
    return std::to_string(whole * 100 + cents + (rounding ? 1 : 0));
}
