/*
 * Checks the form validators, which report the same kind of finding in different ways.
 * ValueStringUnit answers with "Success" or a message for the user, InsureValidate with a bool or
 * an optional message that is empty on success, VauleStringBoolUnit with a bool, and
 * ValidStringUtil with a Result of domain, code and errorDesc. Their rules differ in places, and
 * the tests pin those differences down. The age tests compute birthdays from the current date, so
 * they do not expire as time passes.
 */
#include "ChineseLocaleTest.h"

#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"
#include "KVCommonLibs/KVFoundation/Validate/ValidStringUtil.h"
#include "KVCommonLibs/KVFoundation/Validate/ValueStringUnit.h"
#include "KVCommonLibs/KVFoundation/Validate/VauleStringBoolUnit.h"
#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/DateFormatter.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

// Readable failures.
void PrintTo(const ValidStringUtil::Result& result, std::ostream* out)
{
    *out << result.domain << "/" << result.code << "/" << result.errorDesc;
}

namespace {

using Result = ValidStringUtil::Result;

// Missing input is told apart from wrong input: blanks, the empty text and the literal texts
// "null" and "(null)" ask for a number, while anything else that does not fit is called incorrect.
// A valid number is eleven ASCII digits starting with 1, so both ten and twelve digits fail.
TEST(ValueStringUnitTest, PhoneNumberMessages)
{
    struct Case {
        const char* input;
        const char* expected;
    } cases[] = {
        { "13812345678", "Success" },
        { "19912345678", "Success" },
        { "23812345678", "请输入正确的手机号！" },
        { "1381234567", "请输入正确的手机号！" },
        { "138123456789", "请输入正确的手机号！" },
        { "1381234567a", "请输入正确的手机号！" },
        { "１3812345678", "请输入正确的手机号！" }, // a full-width digit is no ASCII digit
        { " ", "请输入手机号码！" },
        { "\t", "请输入手机号码！" },
        { "", "请输入手机号码！" },
        { "(null)", "请输入手机号码！" },
        { "null", "请输入手机号码！" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ValueStringUnit::ValidatePhoneNum(c.input), c.expected) << c.input;
    // The bool form must agree with the message form on the leading 1.
    EXPECT_TRUE(InsureValidate::isValidatePhoneNum("13812345678"));
    EXPECT_FALSE(InsureValidate::isValidatePhoneNum("03812345678"));
}

// Two dots in a row fail on either side of the @, and the domain needs a dot of its own, so
// "lilei@example" fails.
TEST(ValueStringUnitTest, EmailMessagesRefuseTwoDotsInARow)
{
    EXPECT_EQ(ValueStringUnit::ValidateEmail("li.lei@example.com"), "Success");
    EXPECT_EQ(ValueStringUnit::ValidateEmail("li..lei@example.com"), "请输入正确的邮箱！");
    EXPECT_EQ(ValueStringUnit::ValidateEmail("lilei@example..com"), "请输入正确的邮箱！");
    EXPECT_EQ(ValueStringUnit::ValidateEmail("lilei@example"), "请输入正确的邮箱！");
    EXPECT_EQ(ValueStringUnit::ValidateEmail(""), "请输入邮箱！");
    EXPECT_EQ(ValueStringUnit::ValidateEmail("(null)"), "请输入邮箱！");
    // Signs such as _, %, + and - are allowed, but the part before the @ takes no Chinese
    // characters.
    EXPECT_TRUE(InsureValidate::isValidateEmail("a_b%c+d@x-y.cn"));
    EXPECT_FALSE(InsureValidate::isValidateEmail("a..b@x.cn"));
    EXPECT_FALSE(InsureValidate::isValidateEmail("张三@x.cn"));
}

// The length is counted in characters and runs from 2 to 16.
TEST(ValueStringUnitTest, ChineseNamesUpToSixteenWithMiddleDot)
{
    EXPECT_EQ(ValueStringUnit::validateChinese("李雷"), "Success");
    // The middle dot counts as a character of the name: 4 + 1 + 3 makes 8.
    EXPECT_EQ(ValueStringUnit::validateChinese("阿依古丽·买买提"), "Success");
    EXPECT_EQ(ValueStringUnit::validateChinese("李"), "请输入正确的姓名！");
    EXPECT_EQ(ValueStringUnit::validateChinese("李lei"), "请输入正确的姓名！");
    // Ten numerals and six more make exactly 16, the longest name that passes; the next case has
    // 17.
    EXPECT_EQ(ValueStringUnit::validateChinese("一二三四五六七八九十一二三四五六"), "Success");
    EXPECT_EQ(ValueStringUnit::validateChinese("一二三四五六七八九十一二三四五六七"), "请输入正确的姓名！");
    EXPECT_EQ(ValueStringUnit::validateChinese(" "), "请输入姓名！");
    EXPECT_EQ(ValueStringUnit::validateChinese("null"), "请输入姓名！");
}

// This check and the one in ValueStringUnit are not interchangeable: here the limit is 32, the
// bullet "•" is accepted and the middle dot "·" is refused, whereas the other accepts the middle
// dot.
TEST(InsureValidateTest, ChineseNamesUpToThirtyTwoWithBulletButNoMiddleDot)
{
    // Each "中" takes three bytes in UTF-8, so 32 of them are 96 bytes. A limit counted in bytes
    // would refuse this text.
    std::string thirtyTwo;
    for (int i = 0; i < 32; ++i)
        thirtyTwo += "中";
    EXPECT_TRUE(InsureValidate::validateChinese(thirtyTwo));
    EXPECT_FALSE(InsureValidate::validateChinese(thirtyTwo + "中"));
    EXPECT_TRUE(InsureValidate::validateChinese("阿依•买买提"));
    EXPECT_FALSE(InsureValidate::validateChinese("阿依·买买提"));
    EXPECT_FALSE(InsureValidate::validateChinese("中"));
    EXPECT_FALSE(InsureValidate::validateChinese(""));
    EXPECT_FALSE(InsureValidate::validateChinese("(null)"));
    // Seventeen characters pass here but not in the name form's check.
    EXPECT_TRUE(InsureValidate::validateChinese("一二三四五六七八九十一二三四五六七"));
}

// isAllNum accepts full-width digits, while validateUnsignInterger in both classes accepts ASCII
// digits alone. Text that passed isAllNum may therefore still be refused as an integer.
TEST(InsureValidateTest, DigitRulesTellUnicodeDigitsFromAsciiDigits)
{
    EXPECT_TRUE(InsureValidate::isAllNum("１２３"));
    EXPECT_FALSE(InsureValidate::validateUnsignInterger("１２３"));
    EXPECT_FALSE(VauleStringBoolUnit::validateUnsignInterger("１２３"));
    // A leading zero is allowed, so this is a rule about the characters and not about a canonical
    // number.
    EXPECT_TRUE(VauleStringBoolUnit::validateUnsignInterger("0123"));
    EXPECT_FALSE(InsureValidate::isAllNum(""));
    EXPECT_FALSE(InsureValidate::isAllNum("12a"));

    // The fraction is optional, but a point needs digits on both sides, and no minus sign is
    // taken.
    EXPECT_TRUE(VauleStringBoolUnit::validateNumber("12.50"));
    EXPECT_TRUE(VauleStringBoolUnit::validateNumber("12"));
    EXPECT_FALSE(VauleStringBoolUnit::validateNumber("-12"));
    EXPECT_FALSE(VauleStringBoolUnit::validateNumber("12."));
    EXPECT_FALSE(VauleStringBoolUnit::validateNumber(".5"));

    // A card number has exactly twelve digits; eleven and thirteen mark the limits on either side.
    EXPECT_TRUE(VauleStringBoolUnit::validateCard("123456789012"));
    EXPECT_FALSE(VauleStringBoolUnit::validateCard("12345678901"));
    EXPECT_FALSE(VauleStringBoolUnit::validateCard("1234567890123"));

    // Blanks between words pass, but a trailing blank or an empty text does not.
    EXPECT_TRUE(VauleStringBoolUnit::validateTourLine("a b c"));
    EXPECT_FALSE(VauleStringBoolUnit::validateTourLine("a b "));
    EXPECT_FALSE(VauleStringBoolUnit::validateTourLine(""));
}

// A number has either 15 digits or 17 digits followed by a digit or one of the accepted letters.
// Sixteen characters fit neither form, and Y is not an accepted letter. InsureValidate answers
// success with nullopt, ValueStringUnit with "Success".
TEST(InsureValidateTest, CertificatePattern)
{
    EXPECT_EQ(InsureValidate::validateCertificate("110105800101001"), std::nullopt);
    EXPECT_EQ(InsureValidate::validateCertificate("110105198001010016"), std::nullopt);
    EXPECT_EQ(InsureValidate::validateCertificate("11010519800101001W"), std::nullopt);
    EXPECT_EQ(InsureValidate::validateCertificate("1101051980010100"), "证件号码输入有误，请重新输入");
    EXPECT_EQ(InsureValidate::validateCertificate("11010519800101001Y"), "证件号码输入有误，请重新输入");
    EXPECT_EQ(ValueStringUnit::validateCertificate("1101051980010100"), "证件号码输入有误，请重新输入");
    EXPECT_EQ(ValueStringUnit::validateCertificate("11010519800101001x"), "Success");
    EXPECT_EQ(ValueStringUnit::validateCertificate(" "), "请输入身份证号码！");
    EXPECT_EQ(ValueStringUnit::validateCertificate("(null)"), "请输入身份证号码！");
    // The birthday is taken from the eight digits after the first six: 110105 19800131 0016 gives
    // 1980-01-31.
    EXPECT_EQ(InsureValidate::getBirthdayFromCertificate("110105198001310016"), "1980-01-31");
}

// Adds birthdays relative to today to the base fixture, whose advance() moves the clock that the
// validators read.
class AgeTest : public ChineseLocaleTest {
protected:
    // The birthday of someone whose `years`-th birthday is `dayOffset` days from today.
    static std::string birthdayFor(int years, int dayOffset)
    {
        // Going back whole years and then shifting by days puts the birthday next to today: if
        // today were 2020-06-15, birthdayFor(18, 1) would give 2002-06-16, and that person turns
        // 18 tomorrow.
        platform::DateComponents amount;
        amount.year = -years;
        amount.day = dayOffset;
        auto date = platform::Calendar().dateByAdding(amount, platform::Date::now());
        // validateAge reads this same yyyy-MM-dd form, which is also what
        // getBirthdayFromCertificate returns.
        return platform::DateFormatter::string(*date, "yyyy-MM-dd");
    }
};

// Age counts in completed years, so someone one day short of 18 is still 17. Both bounds are
// probed one day to either side; the birthday itself is not asserted.
TEST_F(AgeTest, EighteenthBirthdayTomorrowFailsYesterdayPasses)
{
    EXPECT_EQ(InsureValidate::validateAge(birthdayFor(18, 1), 18, 80), "投保人年龄不符合投保条件");
    EXPECT_EQ(InsureValidate::validateAge(birthdayFor(18, -1), 18, 80), std::nullopt);
    EXPECT_EQ(ValueStringUnit::validateAge(birthdayFor(18, 1), 18, 80), "投保人年龄不符合投保条件");
    EXPECT_EQ(ValueStringUnit::validateAge(birthdayFor(18, -1), 18, 80), "Success");
    // The upper bound: the 80th birthday yesterday is too old, tomorrow still fits.
    EXPECT_EQ(InsureValidate::validateAge(birthdayFor(80, -1), 18, 80), "投保人年龄不符合投保条件");
    EXPECT_EQ(InsureValidate::validateAge(birthdayFor(80, 1), 18, 80), std::nullopt);
}

TEST_F(AgeTest, TheClockDecides)
{
    // The text is computed once, before the clock moves. Calling birthdayFor again afterwards
    // would follow the new date and the age would never change.
    const std::string birthday = birthdayFor(18, 1);
    EXPECT_EQ(ValueStringUnit::validateAge(birthday, 18, 80), "投保人年龄不符合投保条件");
    // Two days, given in seconds, turn a birthday that was tomorrow into one that was yesterday.
    advance(2 * 24 * 3600);
    EXPECT_EQ(ValueStringUnit::validateAge(birthday, 18, 80), "Success");
}

// The bounds 0 to 200 would accept someone born in 1990, so "19900101" and "1990-02-30" fail
// because they cannot be read: one lacks the hyphens, the other names a day that does not exist.
// Unreadable input gets the same message as an unsuitable age.
TEST_F(AgeTest, AnUnreadableBirthdayFails)
{
    for (const char* birthday : { "", "19900101", "1990-02-30", "abcd-ef-gh", "0101-01-01x" })
        EXPECT_EQ(ValueStringUnit::validateAge(birthday, 0, 200), "投保人年龄不符合投保条件") << birthday;
    // A 15-digit number has its birth date elsewhere, so its age cannot be read.
    EXPECT_EQ(ValueStringUnit::validateCertificate("110105800101001", 0), "投保人年龄不符合投保条件");
}

// The second argument is the insurance type. Types 1 and 7 behave alike here, which shows that
// zero or non-zero is what matters, not the number itself.
TEST_F(AgeTest, InsuranceTypesChooseTheBounds)
{
    // Ten years old: only the non-zero types (2 to 70) allow it.
    const std::string ten = birthdayFor(10, -1);
    EXPECT_EQ(ValueStringUnit::validateBirthday(ten, 1), "Success");
    EXPECT_EQ(ValueStringUnit::validateBirthday(ten, 0), "投保人年龄不符合投保条件");
    EXPECT_EQ(InsureValidate::validateBirthday(ten, 7), std::nullopt);
    // Seventy-five: only type 0 (18 to 80).
    const std::string seventyFive = birthdayFor(75, -1);
    EXPECT_EQ(ValueStringUnit::validateBirthday(seventyFive, 0), "Success");
    EXPECT_EQ(ValueStringUnit::validateBirthday(seventyFive, 1), "投保人年龄不符合投保条件");

    // The certificate first, then the age read from it.
    std::string born = birthdayFor(30, -1);
    // Cuts the date at its hyphens: "1990-06-14" gives "1990", "06" and "14", and so the
    // 18-character number 110105199006140016.
    std::string number = "110105" + born.substr(0, 4) + born.substr(5, 2) + born.substr(8, 2) + "0016";
    EXPECT_EQ(ValueStringUnit::validateCertificate(number, 0), "Success");
    EXPECT_EQ(InsureValidate::validateCertificate(number, 1), std::nullopt);
    // Sixteen characters fail the pattern, and its message comes back instead of the age message,
    // so the pattern is checked before the age.
    EXPECT_EQ(ValueStringUnit::validateCertificate(number.substr(0, 16), 0), "证件号码输入有误，请重新输入");
}

// The number must have 11 characters and a second digit from an accepted set: 13 and 14 pass, 16
// does not.
TEST(ValidStringUtilTest, PhoneNumberSecondDigit)
{
    EXPECT_EQ(ValidStringUtil::phoneNumChecking("14812345678"), Result::valid());
    EXPECT_EQ(ValidStringUtil::phoneNumChecking("13xxxxxxxxx"), Result::valid()); // the rest is not examined
    EXPECT_EQ(ValidStringUtil::phoneNumChecking("16812345678"), Result::invalid("Error_NotValide"));
    EXPECT_EQ(ValidStringUtil::phoneNumChecking("1381234567"), Result::invalid("Error_NotValide"));
    EXPECT_EQ(ValidStringUtil::phoneNumChecking("(null)"), Result::invalid("Error_Null"));
    // Callers can tell the outcomes apart by code: 0 is a failure and 1 a success. The reason for
    // a failure is in errorDesc.
    const Result invalid = ValidStringUtil::phoneNumChecking("16812345678");
    EXPECT_EQ(invalid.domain, "ValideError");
    EXPECT_EQ(invalid.code, 0);
    EXPECT_EQ(ValidStringUtil::phoneNumChecking("13812345678").code, 1);
}

// An input of exactly 11 characters is judged as it stands, while a longer one first loses its
// blanks, line breaks and tabs. "138 1234 5678" has 13 characters and leaves 11, so it passes;
// "138 123 4567" has 12 and leaves 10, so it fails. A text of blanks alone is reported as not
// valid here, not as missing.
TEST(ValidStringUtilTest, MobileRechargeNumbers)
{
    struct Case {
        const char* input;
        Result expected;
    } cases[] = {
        { "138 1234 5678", Result::valid() },
        { "138\n1234\t5678", Result::valid() },
        { "19999999999", Result::valid() },
        { "1abcdefghij", Result::valid() }, // only the first character is examined
        { "23812345678", Result::invalid("Error_NotValide") },
        { "1381234567", Result::invalid("Error_NotValide") },
        { "238 1234 5678", Result::invalid("Error_NotValide") },
        // Longer than 11, but fewer than 11 once the blanks are gone.
        { "138 123 4567", Result::invalid("Error_NotValide") },
        { "138 123 456", Result::valid() }, // 11 characters: only the first is examined
        { "            ", Result::invalid("Error_NotValide") },
        // More than 11 digits: the first 11 count.
        { "138123456789", Result::valid() },
        { "null", Result::invalid("Error_Null") },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ValidStringUtil::MobileRechargeNumChecking(c.input), c.expected) << c.input;
}

// NumAndCharacterChecking wants at least one letter and one digit, nothing else, and a length
// within both bounds inclusive.
TEST(ValidStringUtilTest, LettersAndDigitsMixed)
{
    EXPECT_EQ(ValidStringUtil::NumAndCharacterChecking("abc123", 6, 20), Result::valid());
    EXPECT_EQ(ValidStringUtil::NumAndCharacterChecking("abcdef", 6, 20), Result::invalid("Error_NotValide"));
    EXPECT_EQ(ValidStringUtil::NumAndCharacterChecking("123456", 6, 20), Result::invalid("Error_NotValide"));
    EXPECT_EQ(ValidStringUtil::NumAndCharacterChecking("ab12", 6, 20), Result::invalid("Error_NotValide"));
    EXPECT_EQ(ValidStringUtil::NumAndCharacterChecking("ab12_cd", 6, 20), Result::invalid("Error_NotValide"));
    // One letter and 19 digits make 20, the upper bound; the next case has 21.
    EXPECT_EQ(ValidStringUtil::NumAndCharacterChecking("a1234567890123456789", 6, 20), Result::valid());
    EXPECT_EQ(ValidStringUtil::NumAndCharacterChecking("a12345678901234567890", 6, 20),
        Result::invalid("Error_NotValide"));
    // A blank counts as missing before its length is looked at, otherwise it would be reported as
    // not valid.
    EXPECT_EQ(ValidStringUtil::NumAndCharacterChecking(" ", 6, 20), Result::invalid("Error_Null"));

    // This variant takes no length bounds, but a blank inside the text still fails.
    EXPECT_EQ(ValidStringUtil::NumOrCharacterChecking("abc123"), Result::valid());
    EXPECT_EQ(ValidStringUtil::NumOrCharacterChecking("abc 123"), Result::invalid("Error_NotValide"));
    EXPECT_EQ(ValidStringUtil::NumOrCharacterChecking("null"), Result::invalid("Error_Null"));
}

// The length is checked before the characters, so 16 and 17 characters give Error_Length, and
// Error_NotValide is left for numbers of 15 or 18.
TEST(ValidStringUtilTest, IdentityCardLengths)
{
    EXPECT_EQ(ValidStringUtil::valideIdentifyCard("1101051980010100"), Result::invalid("Error_Length"));
    EXPECT_EQ(ValidStringUtil::valideIdentifyCard("11010519800101001"), Result::invalid("Error_Length"));
    EXPECT_EQ(ValidStringUtil::valideIdentifyCard("110105198001010016"), Result::valid());
    EXPECT_EQ(ValidStringUtil::valideIdentifyCard("11010519800101001w"), Result::valid());
    EXPECT_EQ(ValidStringUtil::valideIdentifyCard("11010519800101001Y"), Result::invalid("Error_NotValide"));
    EXPECT_EQ(ValidStringUtil::valideIdentifyCard("110105800101001"), Result::valid());
    // This has 15 characters, and the short form takes digits alone: a closing letter is allowed
    // only in the long form.
    EXPECT_EQ(ValidStringUtil::valideIdentifyCard("11010580010100X"), Result::invalid("Error_NotValide"));
    EXPECT_EQ(ValidStringUtil::valideIdentifyCard(" "), Result::invalid("Error_Null"));
}

TEST(ValidStringUtilTest, NamesAndChineseRanges)
{
    // A slash may separate the parts of a name in Latin letters, but a blank may not.
    EXPECT_TRUE(ValidStringUtil::checkBoardPersonName("ZHANG/SAN"));
    EXPECT_TRUE(ValidStringUtil::checkBoardPersonName("张三"));
    EXPECT_FALSE(ValidStringUtil::checkBoardPersonName("张"));
    EXPECT_FALSE(ValidStringUtil::checkBoardPersonName("ZHANG SAN"));
    // Eleven letters are too many, while the nine characters of "ZHANG/SAN" fit.
    EXPECT_FALSE(ValidStringUtil::checkBoardPersonName("ABCDEFGHIJK"));

    // The two numbers are the least and greatest count of characters, both inclusive at the values
    // tried: two pass, while one and five fail.
    EXPECT_EQ(ValidStringUtil::chineseChecking("张三", 2, 4), Result::valid());
    EXPECT_EQ(ValidStringUtil::chineseChecking("张三李四王", 2, 4), Result::invalid("Error_NotValide"));
    EXPECT_EQ(ValidStringUtil::chineseChecking("张", 2, 4), Result::invalid("Error_NotValide"));
    EXPECT_EQ(ValidStringUtil::chineseChecking("\t", 2, 4), Result::invalid("Error_Null"));
}

} // namespace
