#include "KVCommonLibs/KVFoundation/Additions/NSString+KVAdditions.h"

#include "Platform/Foundation/Regex.h"
#include "Platform/Foundation/Text.h"

#include <array>
#include <string_view>

using platform::Text;

namespace {

constexpr std::array<std::string_view, 35> kRegionCodes = { "11", "12", "13", "14", "15", "21", "22", "23",
    "31", "32", "33", "34", "35", "36", "37", "41", "42", "43", "44", "45", "46", "50", "51", "52", "53",
    "54", "61", "62", "63", "64", "65", "71", "81", "82", "91" };

constexpr int kWeights[17] = { 7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2 };
constexpr std::string_view kCheckCharacters = "10X98765432";

#define KV_ID_DATE_HEAD                                                                                      \
    "^[1-9][0-9]{5}[1-2][0-9][0-9]{2}((01|03|05|07|08|10|12)(0[1-9]|[1-2][0-9]|3[0-1])|(04|06|09|11)(0[1-9]" \
    "|[1-2][0-9]|30)|"
#define KV_ID_DATE_TAIL "[0-9]{3}[0-9Xx]$"

} // namespace

std::string validateIDCardNumber(const std::string& number)
{
    std::string value = Text::replacingOccurrences(Text::trimmed(number), " ", "");
    const long length = Text::length(value);
    if (length != 15 && length != 18)
        return "输入的身份证号码位数不正确";

    const std::string region = Text::substringTo(value, 2);
    bool knownRegion = false;
    for (std::string_view code : kRegionCodes)
        knownRegion = knownRegion || region == code;
    if (!knownRegion)
        return "输入的身份证号码位与行政区划分不符";
    if (length == 15)
        return {};

    // Every year divisible by 4 counts as a leap year here (1900 included), as the rule was issued.
    static const platform::Regex leapYear(
        KV_ID_DATE_HEAD "02(0[1-9]|[1-2][0-9]))" KV_ID_DATE_TAIL, platform::Regex::CaseInsensitive);
    static const platform::Regex commonYear(
        KV_ID_DATE_HEAD "02(0[1-9]|1[0-9]|2[0-8]))" KV_ID_DATE_TAIL, platform::Regex::CaseInsensitive);
    const int year = Text::intValue(Text::substring(value, { 6, 4 }));
    const platform::Regex& pattern = year % 4 == 0 ? leapYear : commonYear;
    if (!pattern.matches(value))
        return "输入的身份证号码出生年月日有误";

    int sum = 0;
    for (int i = 0; i < 17; ++i)
        sum += (value[static_cast<size_t>(i)] - '0') * kWeights[i];
    const char expected = kCheckCharacters[static_cast<size_t>(sum % 11)];
    if (value[17] != expected)
        return "输入的身份证号码校验位有误";
    return {};
}
