#include "Src/LoginAndUserInfo/Util/PasswordVerifyUtil.h"

#include "Platform/Foundation/Regex.h"
#include "Platform/Foundation/Text.h"

using platform::Regex;
using platform::Text;

namespace {

const Regex& passwordRuleRegex(int which)
{
    static const Regex patterns[] = {
        Regex(R"(^\d+$)"),
        Regex(R"(^[a-zA-Z]+$)"),
        Regex(R"(^[^0-9a-zA-Z\s<>;'\\]+$)"),
        Regex(R"(^([\^\(\)\{\}\[\]<>%&+,;=?:.$|@!`~\-_#*\s])+$)"),
        Regex(R"(^([a-zA-Z0-9^\(\)\{\}\[\]<>%&+,;=?:.$|@!`~\-_#*\s])+$)"),
        Regex(R"([\s<>;'\\])"),
    };
    return patterns[which];
}

// The whole text is one run of code units each `step` above the one before.
bool passwordIsRun(std::string_view text, int step)
{
    const long length = Text::length(text);
    if (length == 0)
        return false;
    long run = 1;
    char16_t previous = Text::characterAt(text, 0);
    for (long i = 1; i < length; ++i) {
        const char16_t current = Text::characterAt(text, i);
        run = static_cast<int>(current) == static_cast<int>(previous) + step ? run + 1 : 1;
        previous = current;
    }
    return run >= length;
}

} // namespace

bool PasswordVerifyUtil::isAllNum(std::string_view text)
{
    return passwordRuleRegex(0).matches(text);
}
bool PasswordVerifyUtil::isAllLetter(std::string_view text)
{
    return passwordRuleRegex(1).matches(text);
}
bool PasswordVerifyUtil::isAllSymbol(std::string_view text)
{
    return passwordRuleRegex(2).matches(text);
}
bool PasswordVerifyUtil::isAllFitSymbol(std::string_view text)
{
    return passwordRuleRegex(3).matches(text);
}
bool PasswordVerifyUtil::isPasswordEdit(std::string_view text)
{
    return passwordRuleRegex(4).matches(text);
}

bool PasswordVerifyUtil::hasIllegalSymbol(std::string_view text)
{
    return passwordRuleRegex(5).firstMatch(text).has_value();
}

bool PasswordVerifyUtil::isAllSameChars(std::string_view text)
{
    const long length = Text::length(text);
    if (length == 0)
        return false;
    const char16_t first = Text::characterAt(text, 0);
    for (long i = 1; i < length; ++i)
        if (Text::characterAt(text, i) != first)
            return false;
    return true;
}

bool PasswordVerifyUtil::hasAllIncreaseChars(std::string_view text)
{
    return passwordIsRun(text, 1);
}
bool PasswordVerifyUtil::hasAllDecreaseChars(std::string_view text)
{
    return passwordIsRun(text, -1);
}

bool PasswordVerifyUtil::verifyLoginPassword(const std::optional<std::string>& password)
{
    if (!password)
        return false;
    const long length = Text::length(*password);
    if (length < 6 || length > 20)
        return false;
    return !isAllNum(*password) && !isAllLetter(*password) && !isAllFitSymbol(*password);
}

bool PasswordVerifyUtil::verifyRegistePassword(const std::optional<std::string>& password, std::string* error)
{
    auto fail = [error](const char* message) {
        if (error)
            *error = message;
        return false;
    };
    if (!password)
        return fail(kLengthMessage);
    const std::string& text = *password;
    const long length = Text::length(text);
    if (length < 6 || length > 20)
        return fail(kLengthMessage);
    if (isAllSameChars(text))
        return fail(kSameCharsMessage);
    if (hasAllIncreaseChars(text) || hasAllDecreaseChars(text))
        return fail(kRunMessage);
    if (isAllNum(text) || isAllLetter(text))
        return fail(kOneKindMessage);
    if (isAllSymbol(text))
        return fail(kOneKindMessage);
    if (hasIllegalSymbol(text))
        return fail(kIllegalMessage);
    return true;
}
