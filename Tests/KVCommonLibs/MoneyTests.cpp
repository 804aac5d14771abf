#include "ChineseLocaleTest.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+Money.h"
#include "KVCommonLibs/KVFoundation/Formatter/KVNumberFormatter.h"
#include "KVCommonLibs/KVFoundation/Validate/ValueStringUnit.h"
#include "Platform/Foundation/Logger.h"

#include <gtest/gtest.h>

namespace {

struct TextCase {
    const char* input;
    const char* expected;
};

TEST(MoneyTest, FenToYuanCutsAndJoinsDigits)
{
    const TextCase cases[] = {
        { "0", "0.00" },
        { "7", "0.07" },
        { "45", "0.45" },
        { "100", "1.00" },
        { "12345", "123.45" },
        { "0100", "01.00" },
        { "-5", "-0.05" },
        { "-45", "-0.45" },
        { "-12345", "-123.45" },
        { "123456789012345678901234567890", "1234567890123456789012345678.90" },
        { "", "" },
        { " ", "" },
        { "-", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(convertedIntoYuan(c.input), c.expected) << c.input;
}

TEST(MoneyTest, YuanToFenDropsFurtherDecimals)
{
    const TextCase cases[] = {
        { "12", "1200" },
        { "12.", "1200" },
        { "12.3", "1230" },
        { "12.34", "1234" },
        { "12.349", "1234" },
        { ".5", "50" },
        { "0.05", "5" },
        { "", "0" },
        { "abc", "0" },
        { " 7.1", "710" },
        { "12.x5", "1205" },
        // The sign belongs to the whole amount.
        { "-12.3", "-1230" },
        { "-0.5", "-50" },
        { "-12", "-1200" },
        { "-0", "0" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(convertedYuanToFen(c.input), c.expected) << c.input;
    // Round trip of what the pages send.
    for (const char* fen : { "1", "99", "100", "123456", "-250" })
        EXPECT_EQ(convertedYuanToFen(convertedIntoYuan(fen)), fen) << fen;
}

class NumberFormatterTest : public ChineseLocaleTest {
protected:
    void SetUp() override
    {
        ChineseLocaleTest::SetUp();
        sink_ = std::make_shared<platform::Logger::MemorySink>();
        platform::Logger::addSink(sink_, platform::LogLevel::All);
    }
    void TearDown() override
    {
        platform::Logger::removeSink(sink_);
        ChineseLocaleTest::TearDown();
    }
    std::vector<platform::LogMessage> messages() const { return sink_->messages(); }

private:
    std::shared_ptr<platform::Logger::MemorySink> sink_;
};

TEST_F(NumberFormatterTest, GroupedAmountTexts)
{
    const TextCase cases[] = {
        { "1234.50", "1,234.50" },
        { "1234.5", "1,234.5" },
        { "-1234.50", "-1,234.50" },
        { "-0.50", "-0.50" },
        { "0.5", "0.5" },
        { "1234567.891", "1,234,567.891" },
        { "999.999", "999.999" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(KVNumberFormatter::formatterStringWithNumberValue(c.input), c.expected) << c.input;
    EXPECT_TRUE(messages().empty());
}

TEST_F(NumberFormatterTest, WithoutOnePointTheFractionIsZeroZeroAndOneVerboseLine)
{
    EXPECT_EQ(KVNumberFormatter::formatterStringWithNumberValue("1234"), "1,234.00");
    auto logged = messages();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].message, "Number Formatter Wrong!");
    EXPECT_EQ(logged[0].flag, static_cast<unsigned>(platform::LogFlag::Verbose));

    EXPECT_EQ(KVNumberFormatter::formatterStringWithNumberValue("12.3.4"), "12.00");
    EXPECT_EQ(messages().size(), 2u);
}

TEST_F(NumberFormatterTest, DecimalStyleOfNumbers)
{
    EXPECT_EQ(KVNumberFormatter::formatterStringWithDouble(1234.5678), "1,234.568");
    EXPECT_EQ(KVNumberFormatter::formatterStringWithDouble(2.0), "2");
    EXPECT_EQ(KVNumberFormatter::formatterStringWithDouble(0.125), "0.125");
    EXPECT_EQ(KVNumberFormatter::formatterStringWithDouble(-1234.5), "-1,234.5");
    EXPECT_EQ(KVNumberFormatter::formatterStringWithInteger(1234567), "1,234,567");
    EXPECT_EQ(KVNumberFormatter::formatterStringWithLongInteger(-9876543210LL), "-9,876,543,210");
    EXPECT_EQ(KVNumberFormatter::formatterStringWithFloat(0.1f), "0.1");
    EXPECT_EQ(KVNumberFormatter::formatterStringWithFloat(1234.5f), "1,234.5");
}

TEST(MoneyTest, ThousandsCommas)
{
    const TextCase add[] = {
        { "1234", "1,234" },
        { "1234567.89", "1,234,567.89" },
        { "123456", "123,456" },
        { "123", "123" },
        { "", "" },
        { ".5", ".5" },
        { "1234.5.6", "1,234.5.6" },
        // A leading "-" stays outside the groups.
        { "-123456", "-123,456" },
        { "-1234.5", "-1,234.5" },
        { "-123", "-123" },
        { "-", "-" },
    };
    for (const auto& c : add)
        EXPECT_EQ(ValueStringUnit::amountAddDouhao(c.input), c.expected) << c.input;
    EXPECT_EQ(ValueStringUnit::amountRemoveDouhao("1,234,567.89"), "1234567.89");
    EXPECT_EQ(
        ValueStringUnit::amountRemoveDouhao(ValueStringUnit::amountAddDouhao("-9876543.21")), "-9876543.21");
}

} // namespace
