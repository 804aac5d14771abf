/*
 * Turns form checks into the text a page can show: kSuccess, or a Chinese message that differs for
 * a missing and for a wrong entry. The rules themselves mostly sit in InsureValidate and
 * kvvalidate, and this class picks the message. The certificate check with an insurance type
 * chains the others: number, then birthday taken from it, then age bounds. The rest formats
 * amounts, dates and long texts, or hands the call on to InsureValidate.
 */
#include "KVCommonLibs/KVFoundation/Validate/ValueStringUnit.h"

#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"
#include "KVCommonLibs/KVFoundation/Validate/KVValidateSupport.h"
#include "Platform/Foundation/Regex.h"

using platform::Text;

namespace {

bool nothingEntered(std::string_view text)
{
    return kvvalidate::isNullLikeText(text) || kvvalidate::isBlankText(text);
}

} // namespace

// A true answer from InsureValidate::validateCertificate leads to the error message here, the
// reverse of the e-mail and phone checks below.
std::string ValueStringUnit::validateCertificate(std::string_view text)
{
    if (nothingEntered(text))
        return "请输入身份证号码！";
    if (InsureValidate::validateCertificate(text))
        return kvvalidate::kCertificateMessage;
    return kSuccess;
}

std::string ValueStringUnit::ValidateEmail(std::string_view text)
{
    if (nothingEntered(text))
        return "请输入邮箱！";
    if (!InsureValidate::isValidateEmail(text))
        return "请输入正确的邮箱！";
    return kSuccess;
}

std::string ValueStringUnit::ValidatePhoneNum(std::string_view text)
{
    if (nothingEntered(text))
        return "请输入手机号码！";
    if (!InsureValidate::isValidatePhoneNum(text))
        return "请输入正确的手机号！";
    return kSuccess;
}

std::string ValueStringUnit::validateChinese(std::string_view text)
{
    static const platform::Regex pattern("[\\u4e00-\\u9fa5\\u2022\\u00b7]{2,16}");
    if (nothingEntered(text))
        return "请输入姓名！";
    if (!pattern.matches(text))
        return "请输入正确的姓名！";
    return kSuccess;
}

// Both bounds are strict and count from the start of the birthday. With 18 and 80, a person passes
// once the 18th birthday has begun and no longer on the 80th. A birthday that does not read as a
// date gets the same age message.
std::string ValueStringUnit::validateAge(std::string_view birthday, long long minAge, long long maxAge)
{
    if (!kvvalidate::agePasses(birthday, minAge, maxAge))
        return kvvalidate::kAgeMessage;
    return kSuccess;
}

std::string ValueStringUnit::validateCertificate(std::string_view text, long insuranceType)
{
    std::string result = validateCertificate(text);
    // The birthday is cut out only after the number has passed, and a failure returns its own
    // message unchanged. The comparison is by content, as result is a std::string.
    if (result != kSuccess)
        return result;
    return validateBirthday(getBirthdayFromCertificate(text), insuranceType);
}

std::string ValueStringUnit::validateBirthday(std::string_view birthday, long insuranceType)
{
    long long minAge = 0;
    long long maxAge = 0;
    kvvalidate::insuranceAgeBounds(insuranceType, minAge, maxAge);
    return validateAge(birthday, minAge, maxAge);
}

std::string ValueStringUnit::getBirthdayFromCertificate(std::string_view certificate)
{
    return InsureValidate::getBirthdayFromCertificate(certificate);
}

// The input must not hold commas yet, as they would be counted like digits; amountRemoveDouhao
// takes them out.
std::string ValueStringUnit::amountAddDouhao(std::string_view amount)
{
    const platform::Range point = Text::rangeOf(amount, ".");
    std::string integer = point.found() ? Text::substringTo(amount, point.location) : std::string(amount);
    // The tail keeps its point, so it can be appended as it is; an amount without a point has an
    // empty tail.
    const std::string tail = point.found() ? Text::substringFrom(amount, point.location) : std::string();
    // The sign is no digit: it stays in front instead of filling a group.
    std::string sign;
    if (Text::hasPrefix(integer, "-")) {
        sign = "-";
        integer = Text::substringFrom(integer, 1);
    }
    if (Text::length(integer) < 4)
        return std::string(amount);
    std::string groups;
    // Cuts three characters off the end per pass. "-1234567.89" has sign "-" and integer
    // "1234567"; the groups grow to ",567" and then ",234,567", "1" is left, and the result is
    // "-1,234,567.89". Stopping at three or fewer keeps a comma from landing in front.
    while (Text::length(integer) > 3) {
        const long length = Text::length(integer);
        groups = "," + Text::substringFrom(integer, length - 3) + groups;
        integer = Text::substringTo(integer, length - 3);
    }
    return sign + integer + groups + tail;
}

std::string ValueStringUnit::amountRemoveDouhao(std::string_view amount)
{
    return Text::replacingOccurrences(amount, ",", "");
}

std::string ValueStringUnit::phonenum(std::string_view text)
{
    return InsureValidate::phonenum(text);
}

std::string ValueStringUnit::idCard(std::string_view text)
{
    return InsureValidate::idCard(text);
}

std::string ValueStringUnit::name(std::string_view text)
{
    return InsureValidate::name(text);
}

std::string ValueStringUnit::email(std::string_view address)
{
    return InsureValidate::email(address);
}

std::string ValueStringUnit::addWhiteSpaceInStrForPhoneNumber(std::string_view text)
{
    return InsureValidate::addWhiteSpaceInStrForPhoneNumber(text);
}

std::string ValueStringUnit::addWhiteSpaceForBarCode(std::string_view text)
{
    return InsureValidate::addWhiteSpaceForBarCode(text);
}

std::optional<std::string> ValueStringUnit::addWhiteSpaceInStr(
    std::string_view current, std::string_view typed, platform::Range range, std::int32_t index)
{
    return InsureValidate::addWhiteSpaceInStr(current, typed, range, index);
}

std::string ValueStringUnit::deleteWhiteSpaceInStr(std::string_view text)
{
    // Unlike InsureValidate's, "(null)" and "null" are kept as typed.
    return kvvalidate::withoutWhitespace(text);
}

std::string ValueStringUnit::formatString(std::string_view text, std::int32_t length)
{
    // The three dots come on top of the length: "abcdef" with 4 gives "abcd...". A negative length
    // returns the text whole and never reaches substringTo.
    if (length >= 0 && Text::length(text) > length)
        return Text::substringTo(text, length) + "...";
    return std::string(text);
}

// The length argument picks the layout, not the text's own length: "20170102153045" with 8 gives
// "2017-01-02". The pieces are only cut and joined, so month 13 would pass through.
std::optional<std::string> ValueStringUnit::formatDateString(std::string_view text, std::int32_t length)
{
    const long have = Text::length(text);
    auto part = [&](long from, long count) { return Text::substring(text, { from, count }); };
    if (length == 6 && have >= 6)
        return part(0, 4) + "-" + part(4, 2);
    if (length == 8 && have >= 8)
        return part(0, 4) + "-" + part(4, 2) + "-" + part(6, 2);
    if (length == 14 && have >= 14)
        return part(0, 4) + "-" + part(4, 2) + "-" + part(6, 2) + " " + part(8, 2) + ":" + part(10, 2) + ":"
            + part(12, 2);
    return std::nullopt;
}

platform::Date ValueStringUnit::todayAfterSeveralDays(long long days)
{
    return InsureValidate::todayAfterSeveralDays(days);
}

platform::Date ValueStringUnit::todayAfterSeveralMonths(long long months, long long days)
{
    return InsureValidate::todayAfterSeveralMonths(months, days);
}
