/*
 * Holds the text tests, the age test and the age limits that the form checks share. The limits
 * from insuranceAgeBounds are meant for agePasses, which compares shifted birthdays with the
 * current moment and never computes an age.
 */
#include "KVCommonLibs/KVFoundation/Validate/KVValidateSupport.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/CharacterSet.h"
#include "Platform/Foundation/DateFormatter.h"
#include "Platform/Foundation/Locale.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Foundation/ValueText.h"

#include <climits>

namespace kvvalidate {

bool isNullLikeText(std::string_view text)
{
    return platform::isNullWord(text);
}

bool isBlankText(std::string_view text)
{
    return isEmptyOrWhitespace(text);
}

std::string withoutWhitespace(std::string_view text)
{
    std::u16string out;
    const auto& blanks = platform::CharacterSet::whitespaceAndNewlines();
    // A character outside the basic plane arrives as two surrogate units; neither is whitespace,
    // so both are kept.
    for (char16_t unit : platform::Text::toUTF16(text)) {
        if (!blanks.contains(unit))
            out.push_back(unit);
    }
    return platform::Text::fromUTF16(out);
}

bool agePasses(std::string_view birthday, long long minAge, long long maxAge)
{
    platform::DateFormatter formatter("yyyy-MM-dd", platform::Locale::current());
    auto born = formatter.date(birthday);
    if (!born)
        return false;
    // The year component is an int, so limits beyond its range are refused before the casts below.
    if (minAge < INT_MIN || minAge > INT_MAX || maxAge < INT_MIN || maxAge > INT_MAX)
        return false;
    platform::Calendar calendar;
    platform::DateComponents latestAmount;
    latestAmount.year = static_cast<int>(maxAge);
    platform::DateComponents earliestAmount;
    earliestAmount.year = static_cast<int>(minAge);
    auto latest = calendar.dateByAdding(latestAmount, *born);
    auto earliest = calendar.dateByAdding(earliestAmount, *born);
    if (!latest || !earliest)
        return false;
    const platform::Date now = platform::Date::now();
    // Both comparisons are strict. With limits 18 and 80, a birthday of 2000-05-01 passes between
    // 2018-05-01 and 2080-05-01.
    if (!(*latest > now))
        return false;
    if (!(*earliest < now))
        return false;
    return true;
}

void insuranceAgeBounds(long insuranceType, long long& minAge, long long& maxAge)
{
    if (insuranceType != 0) {
        minAge = 2;
        maxAge = 70;
    } else {
        minAge = 18;
        maxAge = 80;
    }
}

} // namespace kvvalidate
