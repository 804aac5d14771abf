/*
 * Checks single form inputs (names, phone numbers, identity card numbers, letter and digit codes)
 * and answers with a Result, or with a plain bool for the boarding name. The methods that return a
 * Result first sort out missing input, then test length or pattern, so the error key tells an
 * empty field from a wrong one. No state is kept between calls apart from compiled patterns.
 */
#include "KVCommonLibs/KVFoundation/Validate/ValidStringUtil.h"

#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"
#include "KVCommonLibs/KVFoundation/Validate/KVValidateSupport.h"
#include "Platform/Foundation/Regex.h"
#include "Platform/Foundation/Text.h"

#include <string>

using platform::Text;

namespace {

bool blank(std::string_view text)
{
    return kvvalidate::isBlankText(text);
}

bool nullLike(std::string_view text)
{
    return kvvalidate::isNullLikeText(text);
}

} // namespace

bool ValidStringUtil::checkBoardPersonName(std::string_view text)
{
    static const platform::Regex pattern("[\\u4e00-\\u9fa5a-zA-Z/]{2,10}");
    const long length = Text::length(text);
    return length >= 2 && length <= 10 && pattern.matches(text);
}

// "null" is not treated as missing here: it reaches the pattern and comes back as Error_NotValide,
// while blank text gives Error_Null.
ValidStringUtil::Result ValidStringUtil::chineseChecking(
    std::string_view text, std::int64_t from, std::int64_t to)
{
    if (blank(text))
        return Result::invalid(kErrorNull);
    const std::string pattern = "[\\u4e00-\\u9fa5]{" + std::to_string(from) + "," + std::to_string(to) + "}";
    if (platform::Regex::matches(text, pattern))
        return Result::valid();
    return Result::invalid(kErrorNotValide);
}

ValidStringUtil::Result ValidStringUtil::NumOrCharacterChecking(std::string_view text)
{
    static const platform::Regex pattern("[A-Za-z0-9]+");
    if (nullLike(text) || blank(text))
        return Result::invalid(kErrorNull);
    if (pattern.matches(text))
        return Result::valid();
    return Result::invalid(kErrorNotValide);
}

// Empty text is not one of the null-like texts, so it fails on its length and gives
// Error_NotValide, not Error_Null.
ValidStringUtil::Result ValidStringUtil::phoneNumChecking(std::string_view text)
{
    if (nullLike(text))
        return Result::invalid(kErrorNull);
    const std::u16string units = Text::toUTF16(text);
    if (units.size() == 11 && units[0] == u'1'
        && (units[1] == u'3' || units[1] == u'4' || units[1] == u'5' || units[1] == u'8'))
        return Result::valid();
    return Result::invalid(kErrorNotValide);
}

ValidStringUtil::Result ValidStringUtil::MobileRechargeNumChecking(std::string_view text)
{
    if (nullLike(text))
        return Result::invalid(kErrorNull);
    const long length = Text::length(text);
    if (length > 11) {
        const std::string compact = InsureValidate::deleteWhiteSpaceInStr(text);
        // Fewer than 11 characters once the blanks are gone cannot be a mobile number.
        if (Text::length(compact) < 11)
            return Result::invalid(kErrorNotValide);
        // Recurses once at most, since the cut text has exactly 11 characters. A number typed as
        // 3, 4 and 4 digits with two blanks counts 13 and compacts to 11.
        return MobileRechargeNumChecking(Text::substringTo(compact, 11));
    }
    if (length == 11 && Text::hasPrefix(text, "1"))
        return Result::valid();
    return Result::invalid(kErrorNotValide);
}

ValidStringUtil::Result ValidStringUtil::NumAndCharacterChecking(
    std::string_view text, std::int64_t minBit, std::int64_t maxBit)
{
    if (blank(text))
        return Result::invalid(kErrorNull);
    // The two lookaheads refuse text of digits only and of letters only. With bounds 6 and 20,
    // "abc123" passes, "123456" stops at the first lookahead and "abcdef" at the second.
    const std::string pattern = "(?![0-9]+$)(?![a-zA-Z]+$)[0-9a-zA-Z]{" + std::to_string(minBit) + ","
        + std::to_string(maxBit) + "}$";
    const long length = Text::length(text);
    if (platform::Regex::matches(text, pattern) && length >= minBit && length <= maxBit)
        return Result::valid();
    return Result::invalid(kErrorNotValide);
}

ValidStringUtil::Result ValidStringUtil::valideIdentifyCard(std::string_view text)
{
    static const platform::Regex eighteen("\\d{17}(X|x|W|w)|\\d{18}");
    static const platform::Regex fifteen("[0-9]+");
    if (nullLike(text) || blank(text))
        return Result::invalid(kErrorNull);
    const long length = Text::length(text);
    if (length == 18)
        return eighteen.matches(text) ? Result::valid() : Result::invalid(kErrorNotValide);
    // The pattern for 15 digits sets no count of its own, so it depends on this length test.
    if (length == 15)
        return fifteen.matches(text) ? Result::valid() : Result::invalid(kErrorNotValide);
    return Result::invalid(kErrorLength);
}
