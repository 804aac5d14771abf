/*
 * Pins down the exact text of formatted log lines and the masking of values meant for a log. The
 * formatter tests use messages with a fixed time, file and function, so whole lines can be
 * compared. The redactor tests cover three ways in: redacted walks a Value and decides by key,
 * redactedText looks for patterns in free text, and redactedAddress takes a URL apart. They build
 * on each other, as a text under a shown key still goes through the pattern masking.
 */
#include "KVCommonLibs/KVFoundation/Log/KVLogRedactor.h"
#include "KVCommonLibs/KVFoundation/Log/KVLoggerFormatter.h"
#include "Platform/Foundation/DateFormatter.h"
#include "Platform/Foundation/TimeZone.h"

#include <gtest/gtest.h>

using platform::Value;

namespace {

// Fixes all the fields it sets except flag, text and line, so a test names just what it is about.
platform::LogMessage message(unsigned flag, std::string text, unsigned line = 12)
{
    platform::LogMessage m;
    m.flag = flag;
    m.message = std::move(text);
    m.fileName = "Cache";
    m.function = "load";
    m.line = line;
    // 2016-05-04 09:05:03.042 UTC
    m.timestamp = platform::Date::fromTimeIntervalSince1970(1462352703.042);
    return m;
}

// The formatter writes the time in the default zone, so UTC is set to make the expected hours hold
// on any machine.
class KVLoggerFormatterTest : public ::testing::Test {
protected:
    void SetUp() override { platform::TimeZone::setDefault(platform::TimeZone::utc()); }
    void TearDown() override { platform::TimeZone::resetDefault(); }
};

TEST_F(KVLoggerFormatterTest, WritesTheLineOfTheFormat)
{
    KVLoggerFormatter formatter;
    // The fraction .042 of the time stamp comes out as three digits of milliseconds, and two
    // blanks separate the line number from the text.
    EXPECT_EQ(formatter.formatLogMessage(message(2, "disk full")),
        "2016-05-04 09:05:03.042 |W| [Cache load] [Line 12]  disk full");
}

TEST_F(KVLoggerFormatterTest, LevelLettersAndEdgeCases)
{
    KVLoggerFormatter formatter;
    // Just the exact values 1, 2, 4 and 8 have letters of their own. A combination such as 3 (1
    // and 2 together) and a flag of 0 fall back to V.
    const std::pair<unsigned, const char*> letters[] = { { 1, "|E|" }, { 2, "|W|" }, { 4, "|I|" },
        { 8, "|D|" }, { 16, "|V|" }, { 3, "|V|" }, { 0, "|V|" } };
    for (auto [flag, letter] : letters)
        EXPECT_NE(formatter.format(message(flag, "x")).find(letter), std::string::npos) << flag;
    std::string empty = formatter.format(message(1, ""));
    // The two blanks after the bracket are written even when no text follows them.
    EXPECT_EQ(empty.substr(empty.size() - 3), "]  ");
    EXPECT_NE(formatter.format(message(1, "a", 0)).find("[Line 0]  a"), std::string::npos);
    std::string lines = formatter.format(message(1, "one\ntwo"));
    // A line break in the text is passed on as it is, and the second line gets no time or level in
    // front.
    EXPECT_NE(lines.find("]  one\ntwo"), std::string::npos);

    // The formatter takes over the new date formatter. It changes the time alone; the rest of the
    // line keeps its layout.
    formatter.setDateFormatter(std::make_unique<platform::DateFormatter>("HH:mm"));
    EXPECT_EQ(formatter.format(message(4, "x")), "09:05 |I| [Cache load] [Line 12]  x");
}

TEST(KVLogRedactorTest, HidesSecretsAtAnyDepth)
{
    Value parameters = Value::dictionary(
        { { "service", "query" }, { "data", "6873B1" }, { "loginPassword", "p" }, { "payPin", "1" },
            { "randomKey", "K" }, { "accessToken", "t" }, { "cardNo", "6222" }, { "shipping", "keep" },
            { "nested", Value::dictionary({ { "responseContent", "C" }, { "amount", "1" } }) } });
    Value redacted = KVLogRedactor::redacted(parameters);
    for (const char* key : { "data", "loginPassword", "payPin", "randomKey", "accessToken", "cardNo" })
        EXPECT_EQ(redacted[key], Value("***")) << key;
    EXPECT_EQ(redacted["service"], Value("query"));
    // Only the allow-list is shown: a field nobody thought of is masked too.
    EXPECT_EQ(redacted["shipping"], Value("***"));
    // "nested" is no shown key, yet its dictionary is walked and not replaced as a whole: masking
    // applies to the single values inside, each under its own key.
    EXPECT_EQ(redacted["nested"]["responseContent"], Value("***"));
    EXPECT_EQ(redacted["nested"]["amount"], Value("***"));
}

TEST(KVLogRedactorTest, OnlyAllowedKeysShowTheirValues)
{
    // Whatever a feature calls its fields, personal data under them is masked, in lists too.
    Value reply = Value::dictionary({ { "responseCode", "0000" }, { "responseMsg", "成功" },
        { "service", "user_info" }, { "version", 2 }, { "pageNo", 1 }, { "total", 57 }, { "remark", nullptr },
        { "data",
            Value::dictionary({ { "idNo", "11010519491231002X" }, { "identityNumber", "110105194912310021" },
                { "realName", "张三" }, { "userName", "zhangsan" }, { "custName", "李四" },
                { "mobile", "13800138000" }, { "phoneNo", "13900139000" }, { "smsCode", "1234" },
                { "verifyCode", "5678" }, { "code", "9012" }, { "sessionId", "S3SS10N" },
                { "JSESSIONID", "ABCDEF" }, { "accountNo", "6222020200112233" }, { "acctNum", "1234" },
                { "email", "zhang.san@example.com" }, { "amount", "128.50" },
                { "list", Value::array({ "13700137000", Value::dictionary({ { "status", 1 } }) }) } }) } });
    Value redacted = KVLogRedactor::redacted(reply);
    EXPECT_EQ(redacted["responseCode"], Value("0000"));
    EXPECT_EQ(redacted["responseMsg"], Value("成功"));
    EXPECT_EQ(redacted["service"], Value("user_info"));
    // Shown numbers keep their type: 2 stays a number and does not become a text.
    EXPECT_EQ(redacted["version"], Value(2));
    EXPECT_EQ(redacted["pageNo"], Value(1));
    EXPECT_EQ(redacted["total"], Value(57));
    // A null stays null under a key that is not shown, so a log can still tell an absent value
    // from a masked one.
    EXPECT_TRUE(redacted["remark"].isNull());
    const Value& data = redacted["data"];
    // "code" is masked here although "responseCode" is shown above, so a key has to match as a
    // whole and not by a part of it.
    for (const auto& [key, value] : data.dictionaryItems()) {
        if (key != "list") {
            EXPECT_EQ(value, Value("***")) << key;
        }
    }
    // A bare list element has no key of its own and is masked under "list", while the dictionary
    // next to it is judged by "status".
    EXPECT_EQ(data["list"][0], Value("***"));
    EXPECT_EQ(data["list"][1]["status"], Value(1));
    // The shape stays readable; nothing of the personal values is left anywhere in the text.
    const std::string text = redacted.toJSON();
    // Fragments are searched for, so a partly masked value would be caught as well. "1101051949"
    // covers both ID numbers, which begin alike.
    for (const char* secret : { "1101051949", "张三", "zhangsan", "1380013", "1234", "5678", "9012",
             "S3SS10N", "ABCDEF", "62220202", "example.com", "128.50", "13700137000" })
        EXPECT_EQ(text.find(secret), std::string::npos) << secret;
    // Keys compare without case, "_" and "-".
    EXPECT_TRUE(KVLogRedactor::isShownKey("ERROR_CODE"));
    EXPECT_TRUE(KVLogRedactor::isShownKey("page-size"));
    EXPECT_FALSE(KVLogRedactor::isShownKey("mobileNo"));
    // A bare value has no key to allow it.
    EXPECT_EQ(KVLogRedactor::redacted(Value("13800138000")), Value("***"));
}

TEST(KVLogRedactorTest, ShownTextsLoseAddressesAndLongNumbers)
{
    // A run of 6 digits is masked and one of 4 is kept, so error codes and times stay readable. A
    // mail address needs a dot in its domain to count, which is why "user@localhost" stays. In a
    // URL inside the text the parameter name decides, and the closing quote is not swallowed with
    // the value.
    const std::pair<const char*, const char*> cases[] = {
        { "验证码已发送至13800138000", "验证码已发送至***" },
        { "mail zhang.san+1@mail.example.com now", "mail *** now" },
        { "code 123456 expires", "code *** expires" },
        { "error 5015 at 12:00", "error 5015 at 12:00" },
        { "user@localhost", "user@localhost" },
        { "Could not connect to https://h.example/a.do?mobile=13800138000&service=q: refused",
            "Could not connect to https://h.example/a.do?mobile=***&service=q: refused" },
        { "at \"http://h.example/?sessionId=abc\"", "at \"http://h.example/?sessionId=***\"" },
        { "", "" },
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(KVLogRedactor::redactedText(text), expected) << text;
    // "errorMsg" is a shown key, but the phone number within its text is masked all the same.
    Value reply = Value::dictionary({ { "errorMsg", "手机号13800138000已注册" } });
    EXPECT_EQ(KVLogRedactor::redacted(reply)["errorMsg"], Value("手机号***已注册"));
}

TEST(KVLogRedactorTest, AddressesKeepOnlyAllowedQueryValues)
{
    // Besides query values, this covers a parameter without "=", which is masked whole, the
    // fragment after "#", the user and password before "@", and a long number in the path. Host,
    // parameter names and the rest of the path stay, so a request can still be recognised in the
    // log.
    const std::pair<const char*, const char*> cases[] = {
        { "https://h.example/ridozaze/a.do", "https://h.example/ridozaze/a.do" },
        { "https://h.example/a.do?service=query&mobile=13800138000&smsCode=1234",
            "https://h.example/a.do?service=query&mobile=***&smsCode=***" },
        { "https://h.example/a.do?sessionId=abc&version=2#token",
            "https://h.example/a.do?sessionId=***&version=2#***" },
        { "https://h.example/a.do?msg=a%40b.com&13800138000", "https://h.example/a.do?msg=***&***" },
        { "https://user:pw@h.example/u/13800138000/x", "https://***@h.example/u/***/x" },
        { "https://h.example/a.do?", "https://h.example/a.do?" },
    };
    for (const auto& [address, expected] : cases)
        EXPECT_EQ(KVLogRedactor::redactedAddress(address), expected) << address;
}

} // namespace
