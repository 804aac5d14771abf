#include "KVCommonLibs/KVFoundation/Log/KVLogRedactor.h"
#include "KVCommonLibs/KVFoundation/Log/KVLoggerFormatter.h"
#include "Platform/Foundation/DateFormatter.h"
#include "Platform/Foundation/TimeZone.h"

#include <gtest/gtest.h>

using platform::Value;

namespace {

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

class KVLoggerFormatterTest : public ::testing::Test {
protected:
    void SetUp() override { platform::TimeZone::setDefault(platform::TimeZone::utc()); }
    void TearDown() override { platform::TimeZone::resetDefault(); }
};

TEST_F(KVLoggerFormatterTest, WritesTheLineOfTheFormat)
{
    KVLoggerFormatter formatter;
    EXPECT_EQ(formatter.formatLogMessage(message(2, "disk full")),
        "2016-05-04 09:05:03.042 |W| [Cache load] [Line 12]  disk full");
}

TEST_F(KVLoggerFormatterTest, LevelLettersAndEdgeCases)
{
    KVLoggerFormatter formatter;
    const std::pair<unsigned, const char*> letters[] = { { 1, "|E|" }, { 2, "|W|" }, { 4, "|I|" },
        { 8, "|D|" }, { 16, "|V|" }, { 3, "|V|" }, { 0, "|V|" } };
    for (auto [flag, letter] : letters)
        EXPECT_NE(formatter.format(message(flag, "x")).find(letter), std::string::npos) << flag;
    std::string empty = formatter.format(message(1, ""));
    EXPECT_EQ(empty.substr(empty.size() - 3), "]  ");
    EXPECT_NE(formatter.format(message(1, "a", 0)).find("[Line 0]  a"), std::string::npos);
    std::string lines = formatter.format(message(1, "one\ntwo"));
    EXPECT_NE(lines.find("]  one\ntwo"), std::string::npos);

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
    EXPECT_EQ(redacted["shipping"], Value("keep"));
    EXPECT_EQ(redacted["nested"]["responseContent"], Value("***"));
    EXPECT_EQ(redacted["nested"]["amount"], Value("1"));
}

} // namespace
