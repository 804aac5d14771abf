// The coupon records and the texts decided without the screen: null-like reply values, the amount
// texts of the list, the detail and the reward cards, and the draw code table.

#include "Platform/Foundation/Value.h"
#include "Src/Coupon/Controller/KVCouponSuccessViewController.h"
#include "Src/Coupon/Controller/KVScanRedPacketStep.h"
#include "Src/Coupon/Model/CouponDTO.h"
#include "Src/Coupon/Model/CouponService.h"
#include "Src/Coupon/Model/RPNetWorkManager.h"
#include "Src/Coupon/Model/RedPacketService.h"
#include "Src/Coupon/View/CouponCell.h"
#include "Src/Coupon/View/CouponDetailView.h"
#include "KVCommonLibs/KVShared/RedPacket/RedPacketContentView.h"
#include "Src/More/Help/HelperViewController.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace {

using platform::Value;

TEST(CouponRecordTest, NullLikeAndMissingValuesReadAsEmptyTextAndNumbersAsDigits)
{
    // The reply mixes three null-like forms: an empty Value, the text "null" and the text
    // "(null)". All must read as empty text. The two numbers cover a whole one, 20, which must not
    // gain decimals, and a fraction, 9.5, which must keep its own.
    const CouponDTO record(
        Value::dictionary({ { "couponNo", "C1" }, { "couponName", Value() }, { "couponAmount", 20 },
            { "couponRuleName", "null" }, { "activityUrl", "(null)" }, { "couponDiscount", 9.5 } }));
    EXPECT_EQ(record.idNo, "C1");
    EXPECT_EQ(record.name, "");
    EXPECT_EQ(record.value, "20");
    EXPECT_EQ(record.ruleName, "");
    EXPECT_EQ(record.activityUrl, "");
    EXPECT_EQ(record.remainValue, "") << "no couponBalance";
    EXPECT_EQ(record.couponDiscount, "9.5");
}

TEST(CouponRecordTest, StatusIndexesSendTheirStatusAndTimeRange)
{
    // An index outside 0 to 2 gives empty text for both fields; 3 and -1 check both ends of the
    // range.
    const struct {
        long status;
        const char* sent;
        const char* range;
    } cases[] = { { 0, "2", "-1" }, { 1, "4", "90" }, { 2, "5", "90" }, { 3, "", "" }, { -1, "", "" } };
    for (const auto& c : cases) {
        EXPECT_EQ(CouponService::couponStatusOf(c.status), c.sent) << c.status;
        EXPECT_EQ(CouponService::timeRangeOf(c.status), c.range) << c.status;
    }
}

// Sets the fields directly, so the amount tests don't depend on how a reply is parsed. Fields not
// named here keep the defaults of CouponDTO. Leaving out the discount makes an ordinary amount
// coupon.
CouponDTO coupon(const char* category, const char* value, const char* balance, const char* discount = "")
{
    CouponDTO record;
    record.category = category;
    record.value = value;
    record.remainValue = balance;
    record.couponDiscount = discount;
    return record;
}

TEST(CouponRecordTest, ListAndDetailAmountsFollowTheCouponKindAndTab)
{
    // Category "0" is the kind that can be partly spent, so its face value and balance differ
    // here, 100 against 60, to show which one a text uses. The third record has no amounts, only a
    // discount, which takes over the whole text and drops the unit mark.
    const auto wealth = coupon("0", "100", "60");
    const auto wallet = coupon("1", "10", "10");
    const auto discount = coupon("1", "", "", "9.5");
    EXPECT_EQ(CouponCell::amountText(wealth, 0), "60") << "the balance on the unused tab";
    EXPECT_EQ(CouponCell::amountText(wealth, 1), "100") << "the face value on the used tab";
    // Only tab 1 switches to the face value; tab 2 goes back to the balance, as on tab 0.
    EXPECT_EQ(CouponCell::amountText(wealth, 2), "60");
    EXPECT_EQ(CouponCell::amountText(wallet, 1), "10");
    EXPECT_EQ(CouponCell::amountText(discount, 0), "9.5折优惠券");
    EXPECT_FALSE(CouponCell::showsUnitMark(discount));
    EXPECT_TRUE(CouponCell::showsUnitMark(wallet));
    EXPECT_EQ(CouponDetailView::amountRowText(wealth), "100元，剩余60元");
    EXPECT_EQ(CouponDetailView::amountRowText(wallet), "10元");
    EXPECT_EQ(CouponDetailView::amountRowText(discount), "9.5折优惠券");
    EXPECT_EQ(CouponDetailView::headerAmountText(wealth, 0), "￥60");
    EXPECT_EQ(CouponDetailView::headerAmountText(wealth, 1), "￥100");
    EXPECT_EQ(CouponDetailView::headerAmountText(discount, 2), "9.5折优惠券");
}

// For category "0" the hint depends on the amounts: 100 of 100 left hides it, 60 of 100 shows it.
// For category "1" the amounts are equal in all three checks and only tab 1 shows it.
TEST(CouponRecordTest, TheUsageHintShowsForAPartlySpentWealthCouponOrAUsedWalletOne)
{
    EXPECT_FALSE(CouponDetailView::showsUsageHint(coupon("0", "100", "100"), 0));
    EXPECT_TRUE(CouponDetailView::showsUsageHint(coupon("0", "100", "60"), 0));
    EXPECT_TRUE(CouponDetailView::showsUsageHint(coupon("1", "10", "10"), 1));
    EXPECT_FALSE(CouponDetailView::showsUsageHint(coupon("1", "10", "10"), 0));
    EXPECT_FALSE(CouponDetailView::showsUsageHint(coupon("1", "10", "10"), 2));
}

TEST(CouponRecordTest, DrawCodesGiveTheirCards)
{
    // The two kinds share their cards except for "-2", which gives "07" for a recharge and "08"
    // for the fund. An absent code is not the same as an empty one: no value gives "07", while ""
    // falls in with "-1" and "7" at "04".
    const struct {
        std::optional<std::string> code;
        const char* recharge;
        const char* fund;
    } cases[] = {
        { "1", "01", "01" },
        { "0", "02", "02" },
        { "16", "02", "02" },
        { "-2", "07", "08" },
        { "8", "05", "05" },
        { "15", "06", "06" },
        { "3", "09", "09" },
        { "-1", "04", "04" },
        { "7", "04", "04" },
        { "", "04", "04" },
        { "11", "07", "07" },
        { std::nullopt, "07", "07" },
    };
    for (const auto& c : cases) {
        // The second argument picks the column: false for recharge, true for fund.
        EXPECT_EQ(RedPacketService::cardTypeForResultCode(c.code, false), c.recharge)
            << c.code.value_or("none");
        EXPECT_EQ(RedPacketService::cardTypeForResultCode(c.code, true), c.fund) << c.code.value_or("none");
    }
    // 7004 and 6008 share card "13", while the other four codes have a card each.
    const struct {
        long code;
        const char* card;
    } scan[]
        = { { 0, "14" }, { 7001, "10" }, { 7002, "11" }, { 7003, "12" }, { 7004, "13" }, { 6008, "13" } };
    for (const auto& c : scan)
        EXPECT_EQ(KVScanRedPacketStep::cardTypeForCode(c.code), c.card) << c.code;
    EXPECT_EQ(KVScanRedPacketStep::codeOf(Value::dictionary({})), 0) << "absent reads 0";
    // The code may arrive as text, so "6007" has to be read as the number 6007.
    EXPECT_EQ(KVScanRedPacketStep::codeOf(Value::dictionary({ { "errorCode", "6007" } })), 6007);
}

TEST(CouponRecordTest, AmountsShowWholeYuanWithoutDecimalsAndOthersWithTwo)
{
    // moneyText takes fen as text: 1050 / 100 gives 10.50, and 1000 / 100 gives a whole 10 whose
    // decimals are dropped.
    EXPECT_EQ(RedPacketService::moneyText("1000"), "10元");
    EXPECT_EQ(RedPacketService::moneyText("1050"), "10.50元");
    EXPECT_EQ(RedPacketService::moneyText("250"), "2.50元");
    // This one takes yuan, not fen, as a number or as text, so 5 is "5元" and not "0.05元". "14.00"
    // loses its decimals because the value is whole, whatever the text looked like.
    EXPECT_EQ(RedPacketContentView::moneyValueText(Value(5)), "5元");
    EXPECT_EQ(RedPacketContentView::moneyValueText(Value(12.8)), "12.80元") << "not cut to its integer part";
    EXPECT_EQ(RedPacketContentView::moneyValueText(Value("0.5")), "0.50元");
    EXPECT_EQ(RedPacketContentView::moneyValueText(Value("14.00")), "14元");
    // Takes fen again, but keeps two decimals even for whole amounts and adds no unit. Empty text
    // counts as zero.
    EXPECT_EQ(KVCouponSuccessViewController::amountText("500"), "5.00");
    EXPECT_EQ(KVCouponSuccessViewController::amountText("1234"), "12.34");
    EXPECT_EQ(KVCouponSuccessViewController::amountText(""), "0.00");
}

TEST(CouponRecordTest, TheScanRewardManagerIsOneInstanceMadeOnlyBySharedInstance)
{
    // These two are checked when the test is compiled: making the constructor public or the class
    // copyable would stop the build, not fail a run.
    static_assert(!std::is_default_constructible_v<RPNetWorkManager>);
    static_assert(!std::is_copy_constructible_v<RPNetWorkManager>);
    EXPECT_EQ(&RPNetWorkManager::sharedInstance(), &RPNetWorkManager::sharedInstance());
}

TEST(CouponRecordTest, FAQDocumentTypesNameTheirLists)
{
    // The position in this array is the document type, so its order and the loop's bound of 6 must
    // change together.
    const char* files[]
        = { "CommonFAQ", "AccountFAQ", "ChengYuanFAQ", "LifeAPPFAQ", "ScreenInsuranceFAQ", "PaymentCodeFAQ" };
    for (long type = 0; type < 6; ++type)
        EXPECT_EQ(HelperViewController::documentFileName(type), files[type]);
    EXPECT_EQ(HelperViewController::documentFileName(6), "");
    EXPECT_EQ(HelperViewController::documentFileName(-1), "");
}

} // namespace
