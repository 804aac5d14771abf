/*
 * Checks the settlement helpers that turn amounts into yuan texts and back, and those that move a
 * tab bar off the screen and on again. The fixture pins the process-wide locale to zh_CN, on which
 * number formatting can depend, and puts the old one back afterwards.
 */
#include "KVSharedTest.h"

#include "KVCommonLibs/KVShared/SettlementUtil/SettlementUtil.h"
#include "Platform/Foundation/Locale.h"
#include "Platform/UI/TabBar.h"
#include "Platform/UI/View.h"
#include "Platform/UI/ViewController.h"

#include <gtest/gtest.h>

using platform::gfx::Rect;

namespace {

class SettlementUtilTest : public KVSharedTest {
protected:
    void SetUp() override
    {
        KVSharedTest::SetUp();
        savedLocale_ = platform::Locale::current().identifier();
        platform::Locale::setCurrent(platform::Locale("zh_CN"));
    }
    void TearDown() override
    {
        platform::Locale::setCurrent(platform::Locale(savedLocale_));
        KVSharedTest::TearDown();
    }

private:
    std::string savedLocale_;
};

TEST_F(SettlementUtilTest, AmountsWithTheYuanSign)
{
    struct Case {
        double amount;
        const char* text;
    } cases[] = {
        { 12, "￥12.00" },
        { 12.5, "￥12.5" },
        { 0, "￥0.00" },
        { 1234.5, "￥1,234.5" },
        { 123456.78, "￥123,456.78" }, // kept in double: the cents survive
        { 9876543.21, "￥9,876,543.21" },
        { 0.125, "￥0.125" },
        { -3.5, "￥-3.5" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(SettlementUtil::convertFloatMoneyToString(c.amount), c.text) << c.amount;
    // The three amounts are only listed in the text; no total is worked out.
    EXPECT_EQ(
        SettlementUtil::generatePaytableMoney(100, 5.5, 0), "原始金额:￥100.00 － 优惠:￥5.5 + 运费:￥0.00");
}

// The yuan sign and the grouping commas are dropped before reading, and a text with no number in
// it gives 0 and not an error.
TEST_F(SettlementUtilTest, AmountTextsBackToNumbers)
{
    EXPECT_DOUBLE_EQ(SettlementUtil::convertStringMoneyToFloat("￥12.5"), 12.5);
    EXPECT_DOUBLE_EQ(SettlementUtil::convertStringMoneyToFloat("1,234.5"), 1234.5);
    EXPECT_DOUBLE_EQ(SettlementUtil::convertStringMoneyToFloat("￥123,456.78"), 123456.78);
    EXPECT_DOUBLE_EQ(SettlementUtil::convertStringMoneyToFloat("abc"), 0);
    EXPECT_DOUBLE_EQ(SettlementUtil::convertStringMoneyToFloat(""), 0);
    EXPECT_DOUBLE_EQ(SettlementUtil::convertStringMoneyToFloat("￥"), 0);
    for (double amount : { 0.01, 99.99, 123456.78 })
        EXPECT_DOUBLE_EQ(
            SettlementUtil::convertStringMoneyToFloat(SettlementUtil::convertFloatMoneyToString(amount)),
            amount);
}

// Hiding moves the bar down by its own height, 431 + 49 = 480. The content keeps its origin and
// width, but its height is set outright: it starts at 411, becomes 480 when the bar is hidden and
// 431 when it is shown.
TEST_F(SettlementUtilTest, HideAndShowTheTabBar)
{
    auto controller = platform::ui::ViewController::create();
    auto root = platform::ui::View::create(Rect(0, 0, 320, 480));
    controller->setView(root);
    auto tabBar = platform::ui::TabBar::create(Rect(0, 431, 320, 49));
    auto content = platform::ui::View::create(Rect(10, 20, 300, 411));
    auto nested = platform::ui::View::create(Rect(0, 0, 50, 50));
    content->addSubview(nested);
    root->addSubview(content);
    root->addSubview(tabBar);

    SettlementUtil::hideTabBar(*controller);
    EXPECT_EQ(tabBar->frame(), Rect(0, 480, 320, 49));
    EXPECT_EQ(content->frame(), Rect(10, 20, 300, 480));
    EXPECT_EQ(nested->frame(), Rect(0, 0, 50, 50)); // only direct subviews

    SettlementUtil::showTabBar(*controller);
    EXPECT_EQ(tabBar->frame(), Rect(0, 431, 320, 49));
    EXPECT_EQ(content->frame(), Rect(10, 20, 300, 431));
}

} // namespace
