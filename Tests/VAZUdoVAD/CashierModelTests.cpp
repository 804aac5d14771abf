// The cashier data records by their reading rules: pay modes with cards, promotions, sales and coupons,
// the init model's account, order and security, the submit reply, and the submission dictionary.
#include "Platform/Testing/PlatformTest.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/ChannelSalesModeOutCardStamp.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQApplyInstallmentRequest.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQApplyInstallmentResponse.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQChannelRandomSaleV2.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQCouponInfoV2.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQCouponsInfo.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMCashierInitModel.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMOrderInfo.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMPayModeStamp.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMQavAccountUserInfoList.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMQpayStamp.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMSecurity.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQOrderRandomSales.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQPromotion.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQQavCouponsInfo.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQQavSalesInfo.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQSalesInfo.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQSalesStamp.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQSmsInfo.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQSubmitPayDictionary.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQSubmitPaysMode.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;

// The tests share one process-wide WQDataCenter: some set its coupon switch, init model or
// password mode, and the cashier records read these back when asked. The fixture therefore clears
// it on both sides of each test, so that no result depends on which test ran before.
class CashierModelTest : public platform::testing::PlatformTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the data center is cleared while
        // the platform fixture is in place.
        PlatformTest::SetUp();
        WQDataCenter::sharedInstance().resetForTesting();
    }
    void TearDown() override
    {
        WQDataCenter::sharedInstance().resetForTesting();
        PlatformTest::TearDown();
    }

    // The parse result is unwrapped without a check, so each literal handed in has to be valid
    // JSON.
    static Value json(const char* text) { return Value::fromJSON(text).value(); }

    // A consumer-credit method with instalment coupons for 3 and 6 periods and a channel sale for `periods`.
    static WQMPayModeStamp creditMode(
        const char* periods, bool usable = true, const char* finalAmount = "9000")
    {
        // `periods` is pasted in as raw JSON, so callers pass an array literal such as ["6"] or
        // [], not a bare number. `finalAmount` is pasted between quotes and arrives as text. The
        // second coupon spells its count "06" on purpose, to test matching by number.
        std::string text
            = std::string(R"({"payTypeCode":"QAV_CREDITPAYMENT","payChannelCode":"CP","rcsCode":"R",
            "providerCode":"P","canInstallment":"1","isUsable":)")
            + (usable ? "true" : "false") + R"(,"finalPayAmount":")" + finalAmount + R"(",
            "promotion":{"couponInfos":[{"couponCode":"C3","discountAmount":"300","installmentPeriods":"3"},
                                        {"couponCode":"C6","discountAmount":"600","installmentPeriods":"06"}],
                         "qavSalesInfo":{"salesInfo":[{"isChannelSale":true,"orderSaleAmount":"100","salesId":"S1",
                                         "activityCode":"A1","instalmentPeriods":)"
            + periods + R"(}],"totalAmount":"100"}}})";
        return WQMPayModeStamp(json(text.c_str()));
    }
};

TEST_F(CashierModelTest, LimitsReadFenAsYuanWithoutATrailingZeroFraction)
{
    // Two decimals are kept as soon as one of them is not zero: 4990 gives 49.90, not 49.9, while
    // 100000 loses its fraction and gives 1000. Text and number input read alike. The words "null"
    // and "(null)" count as no value, the same as a real null, but 0 is a value and gives "0".
    const std::vector<std::pair<Value, std::optional<std::string>>> cases = {
        { Value("100000"), "1000" },
        { Value("100050"), "1000.50" },
        { Value(4990), "49.90" },
        { Value("5"), "0.05" },
        { Value(0), "0" },
        { Value("null"), std::nullopt },
        { Value("(null)"), std::nullopt },
        { Value(), std::nullopt },
    };
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(value.toJSON());
        // One value goes into all three limits, so a single table holds the three getters to the
        // same rule.
        WQMPayModeStamp mode(Value::dictionary(
            { { "singleLimit", value }, { "dayLimit", value }, { "monthSumLimit", value } }));
        EXPECT_EQ(mode.singleLimit(), expected);
        EXPECT_EQ(mode.dayLimit(), expected);
        EXPECT_EQ(mode.monthSumLimit(), expected);
    }
    EXPECT_EQ(WQMPayModeStamp(Value::dictionary()).singleLimit(), std::nullopt) << "absent";
}

TEST_F(CashierModelTest, TheSchemeFollowsTheSecurityFlagsAtEveryCall)
{
    struct Case {
        bool faceFree, required, phone;
        int scheme;
        const char* background;
    };
    // Face-free wins over the other two flags and gives 3. Without it, a required password gives 0
    // or 1, depending on the phone password flag, and no required password gives 2 whatever that
    // flag says. Only scheme 0 uses the sample background.
    const Case cases[] = {
        { true, true, true, 3, "complex_view_bg" },
        { true, false, false, 3, "complex_view_bg" },
        { false, true, true, 0, "sample_view_bg" },
        { false, true, false, 1, "complex_view_bg" },
        { false, false, true, 2, "complex_view_bg" },
        { false, false, false, 2, "complex_view_bg" },
    };
    for (const auto& c : cases) {
        // The three flags are sent in three forms, a boolean, "Y" or "N", and 1 or 0, because the
        // security record has to accept each of them as a yes or no.
        WQMCashierInitModel model(Value::dictionary({ { "security",
            Value::dictionary({ { "isFaceFreePwd", c.faceFree },
                { "isReqPaymentPwd", c.required ? "Y" : "N" }, { "isOpenPhonePwd", c.phone ? 1 : 0 } }) } }));
        EXPECT_EQ(model.currentViewScheme(), c.scheme);
        EXPECT_EQ(model.cashierDeskBgImgName(), c.background);
    }
    // The two flags left out read as false, so the required password alone leads to scheme 1.
    WQMCashierInitModel model(json(R"({"security":{"isReqPaymentPwd":true}})"));
    EXPECT_EQ(model.currentViewScheme(), 1);
    // security() hands out the model's own object, so the change is seen by the next
    // currentViewScheme() call. A scheme stored at construction would still answer 1 here.
    model.security()->setIsReqPaymentPwd(false);
    EXPECT_EQ(model.currentViewScheme(), 2) << "the rewrite for the amount changes the scheme at once";
}

TEST_F(CashierModelTest, AnEmptyReplyGivesAnOrderAndSecurityButNoModesOrAccount)
{
    // Code that uses the model may go through orderInfo() and security() without a null check even
    // after an empty reply. The account and the random sale have no such default and come back as
    // null pointers, so they need the check.
    WQMCashierInitModel model(Value::dictionary());
    EXPECT_TRUE(model.payModeStamp().empty());
    EXPECT_EQ(model.qavAccountUserInfo(), nullptr);
    ASSERT_NE(model.orderInfo(), nullptr);
    ASSERT_NE(model.security(), nullptr);
    EXPECT_TRUE(model.orderInfo()->payOrderId().isNull());
    EXPECT_FALSE(model.security()->isReqPaymentPwd());
    // With an empty security record all flags are false, which is the last row of the scheme
    // table: 2 with the complex background.
    EXPECT_EQ(model.currentViewScheme(), 2);
    EXPECT_EQ(model.cashierDeskBgImgName(), "complex_view_bg");
    EXPECT_EQ(model.orderRandomSales(), nullptr);
    EXPECT_EQ(model.notice(), std::nullopt);
}

TEST_F(CashierModelTest, OnlyTextAndOnlyObjectFieldsIgnoreOtherKinds)
{
    // Each field here has the wrong kind. Texts become empty optionals, lists become empty lists,
    // and the order and security still become objects without content.
    WQMCashierInitModel odd(json(R"({"noticeList":["a"],"notice":5,"orderRandomSales":"x","orderInfo":"x",
        "orderInfo2":1,"security":[1],"payModeStamp":{"a":1},"isExistCoupon":"yes"})"));
    EXPECT_EQ(odd.noticeList(), std::nullopt);
    EXPECT_EQ(odd.notice(), std::nullopt);
    EXPECT_EQ(odd.orderRandomSales(), nullptr);
    EXPECT_NE(odd.orderInfo(), nullptr);
    EXPECT_NE(odd.security(), nullptr);
    EXPECT_TRUE(odd.payModeStamp().empty());
    // A flag is more lenient than a text: the word "yes" counts as true.
    EXPECT_TRUE(odd.isExistCoupon());

    // This reply mixes good fields with bad ones, to show that a bad field is dropped alone and
    // its neighbours are still read.
    WQMCashierInitModel model(json(R"({"noticeList":"新卡立减","notice":"提示",
        "orderRandomSales":{"isOrderRandomSales":"true","activityName":7},
        "orderInfo":{"overseasProtocol":1,"mainTitle":"咖啡","totalFee":"1250","merchantOrderIds":["M1","M2"]},
        "channelSalesModeOutCardStamp":[{"desc":"新卡首单立减","salesId":null},5],
        "payModeStamp":[{"name":"A"},"junk"],
        "qavAccountUserInfoList":[{"aliasType":3,"userName":"first"},{"aliasType":"3","userName":"second"}]})"));
    EXPECT_EQ(model.noticeList(), "新卡立减");
    EXPECT_EQ(model.notice(), "提示");
    ASSERT_NE(model.orderRandomSales(), nullptr);
    EXPECT_TRUE(model.orderRandomSales()->isOrderRandomSales());
    EXPECT_EQ(model.orderRandomSales()->activityName(), std::nullopt) << "a number is no activity name";
    EXPECT_EQ(model.orderInfo()->overseasProtocol(), std::nullopt);
    EXPECT_EQ(model.orderInfo()->mainTitle(), "咖啡");
    EXPECT_EQ(model.orderInfo()->merchantOrderIds()->size(), 2u);
    // The stray 5 keeps its place in the list as an empty record, so positions in the model match
    // positions in the reply.
    ASSERT_EQ(model.channelSalesModeOutCardStampList().size(), 2u);
    EXPECT_EQ(model.channelSalesModeOutCardStampList()[0]->desc(), "新卡首单立减");
    EXPECT_EQ(model.channelSalesModeOutCardStampList()[0]->salesId(), std::nullopt);
    ASSERT_EQ(model.payModeStamp().size(), 2u) << "a non-object element reads as an empty object";
    EXPECT_EQ(model.payModeStamp()[1]->name(), std::nullopt);
    EXPECT_EQ(model.qavAccountUserInfo()->userName(), "first") << "only the first account is used";
    EXPECT_EQ(model.qavAccountUserInfo()->aliasType(), 0) << "a JSON number is not read";
    EXPECT_EQ(model.qavAccountUserInfoList()[1]->aliasType(), 3);
}

TEST_F(CashierModelTest, RecordsWriteBackOnlyTheirNamedKeys)
{
    // Besides the keys that are written back, the input carries some that are only read, such as
    // finalPayAmount, tips, aliasType, overseasProtocol, merchantOrderIds and notice. They must be
    // missing from the output.
    WQMCashierInitModel model(json(R"({
        "payModeStamp":[{"name":"余额","payChannelCode":"CH","payTypeCode":"T","balance":"100","singleLimit":"500000",
                         "finalPayAmount":"10","isChecked":"1","providerCode":"P","rcsCode":"R","tips":"x"}],
        "qavAccountUserInfoList":[{"accountNo":"A","memberId":"M","aliasType":"2","isBindPhone":true,"isActivate":"Y"}],
        "orderInfo":{"payOrderId":"P1","totalFee":"100","overseasProtocol":"https://x","merchantOrderIds":["M"]},
        "security":{"jotAmount":"5000","isFaceFreePwd":true,"isFirstSimplePwd":true},
        "notice":"n"})"));
    // The output is not a copy of the input. singleLimit went in as 500000 fen and comes out as
    // its yuan reading "5000", while jotAmount passes unchanged. "1" and "Y" become true, and
    // flags missing from the reply, such as isUsable, are written as false. Comparing the JSON
    // text also fixes the order of the keys.
    EXPECT_EQ(model.toDictionary().toJSON(),
        R"({"payModeStamp":[{"balance":"100","isChecked":true,"isUsable":false,"name":"余额","singleLimit":"5000",)"
        R"("payChannelCode":"CH","payTypeCode":"T","providerCode":"P","rcsCode":"R"}],)"
        R"("qavAccountUserInfoList":[{"accountNo":"A","isActivate":true,"isFirstLogin":false,"memberId":"M"}],)"
        R"("orderInfo":{"payOrderId":"P1","totalFee":"100"},)"
        R"("security":{"isOpenPhonePwd":false,"isReqPaymentPwd":false,"isOpenJotPay":false,"jotAmount":"5000"}})");
    WQMQpayStamp card(json(R"({"authPK":"K","bankName":"B","bankRescId":"12","endNum":"**12","quikAuthId":"Q",
        "isReqSmsCheck":1})"));
    // bankRescId changes from text to the number 12, and quikAuthId is left out of the dictionary
    // although the record holds it.
    EXPECT_EQ(card.toDictionary().toJSON(),
        R"({"authPK":"K","bankName":"B","bankRescId":12,"endNum":"**12","isReqSmsCheck":true,"isSameQavAndBank":false})");
    EXPECT_EQ(card.quikAuthId(), "Q");
}

TEST_F(CashierModelTest, TheTitleNamesTheCardWithItsBareTail)
{
    struct Case {
        const char* reply;
        const char* title;
    };
    // The title is bank name, card type and the tail in brackets, with the stars removed and other
    // characters kept: "**** 6688" leaves a space before 6688, and "**12-3*" leaves 12-3. A card
    // object with nothing but a type is not enough, so the mode's own name is used. A missing type
    // simply adds nothing.
    const Case cases[] = {
        { R"({"name":"账户余额"})", "账户余额" },
        { R"({"name":"卡","qpayStamp":"not an object"})", "卡" },
        { R"({"name":"卡","qpayStamp":{"typecn":"储蓄卡"}})", "卡" },
        { R"({"name":"卡","qpayStamp":{"bankName":"中国银行","typecn":"储蓄卡","endNum":"**** 6688"}})",
            "中国银行储蓄卡( 6688)" },
        { R"({"qpayStamp":{"bankName":"招商银行","endNum":"**12-3*"}})", "招商银行(12-3)" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(WQMPayModeStamp(json(c.reply)).payModeTitle(), c.title) << c.reply;
}

TEST_F(CashierModelTest, BalancedAndCreditQuestions)
{
    // A mode counts as balanced when nothing is left to pay, and a missing amount is taken as
    // nothing left. The credit type code is compared with its exact case.
    EXPECT_TRUE(WQMPayModeStamp(json(R"({"finalPayAmount":"0"})")).isBalanced());
    EXPECT_TRUE(WQMPayModeStamp(json(R"({})")).isBalanced());
    EXPECT_FALSE(WQMPayModeStamp(json(R"({"finalPayAmount":"1"})")).isBalanced());
    EXPECT_TRUE(WQMPayModeStamp(json(R"({"payTypeCode":"QAV_CREDITPAYMENT"})")).isInstallMentPay());
    EXPECT_FALSE(WQMPayModeStamp(json(R"({"payTypeCode":"qav_creditpayment"})")).isInstallMentPay());
}

TEST_F(CashierModelTest, SaleKindsOfTheCreditMethodByPeriodAndCouponSwitch)
{
    struct Case {
        const char* periods;
        bool switchOn;
        long n;
        long kinds;
        bool influence;
    };
    // The kinds add up from parts: 1 for a channel sale bound to this count, 2 for a channel sale
    // with an empty period list, 4 for a coupon of this count while the switch is on. So ["6"]
    // asked for 6 gives 1 + 4 = 5, and [] asked for 3 gives 2 + 4 = 6. The influence answer
    // follows the channel sale alone: ["6"] asked for 3 has the coupon's 4 but no influence.
    const Case cases[] = {
        { R"(["6"])", true, 6, 5, true },
        { R"(["6"])", false, 6, 1, true },
        { R"(["6"])", true, 3, 4, false },
        { R"(["6"])", false, 3, 0, false },
        { R"(["6"])", true, 12, 0, false },
        { R"([])", true, 3, 6, true },
        { R"([])", false, 12, 2, true },
        { R"([])", true, 6, 6, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.periods) + " n=" + std::to_string(c.n) + (c.switchOn ? " on" : " off"));
        // The switch is set before the mode is built and asked, because the coupon part of the
        // answer depends on it.
        WQDataCenter::sharedInstance().setIsOpenInatallMentCoupon(c.switchOn);
        auto mode = creditMode(c.periods);
        EXPECT_EQ(mode.salesWithInstallMent(c.n), c.kinds);
        EXPECT_EQ(mode.hasAnySalseWithInstallMent(c.n), c.kinds != 0);
        EXPECT_EQ(mode.hasInfluenceOnSalesModeWithInstallMent(c.n), c.influence);
    }
    // The last row leaves the switch on, so both questions are asked with coupons allowed. No
    // count is given here, and the parts add up in the same way: 1 + 4 and 2 + 4.
    EXPECT_EQ(creditMode(R"(["6"])").salesType(), 5);
    EXPECT_EQ(creditMode(R"([])").salesType(), 6);

    WQDataCenter::sharedInstance().setIsOpenInatallMentCoupon(true);
    auto six = creditMode(R"(["6"])").installMentCouponWithWithInstallment(6);
    ASSERT_NE(six, nullptr);
    EXPECT_EQ(six->couponCode(), "C6") << "\"06\" matches 6 by its integer value";
    EXPECT_EQ(creditMode(R"(["6"])").installMentCouponWithWithInstallment(12), nullptr);

    // This mode has a sale for any count and coupons for 3 and 6, so each of these questions would
    // find something if the mode were usable. An unusable mode must offer nothing.
    auto unusable = creditMode(R"([])", false);
    for (long n : { 1L, 3L, 6L }) {
        EXPECT_EQ(unusable.salesWithInstallMent(n), 0);
        EXPECT_EQ(unusable.installMentCouponWithWithInstallment(n), nullptr);
    }
    EXPECT_EQ(unusable.salesType(), 0);
}

TEST_F(CashierModelTest, OtherMethodsHaveAChannelSaleForEveryCountOrNone)
{
    // Outside the credit method the period list has no effect: a sale listed for 6 still applies
    // when 3 is asked, and its kind is 2, not 1.
    WQMPayModeStamp withSale(json(R"({"isUsable":true,"promotion":{"qavSalesInfo":{"salesInfo":[
        {"isChannelSale":"1","instalmentPeriods":["6"]}]}}})"));
    EXPECT_EQ(withSale.salesType(), 2);
    EXPECT_EQ(withSale.salesWithInstallMent(3), 2);
    // A sale whose flag is "0" belongs to the order rather than the channel, so it adds no kind to
    // the mode.
    WQMPayModeStamp orderSale(json(R"({"isUsable":true,"promotion":{"qavSalesInfo":{"salesInfo":[
        {"isChannelSale":"0"}]}}})"));
    EXPECT_EQ(orderSale.salesType(), 0);
    // An explicit null gives a mode without a promotion object, and salesType() has to cope with
    // that.
    EXPECT_EQ(WQMPayModeStamp(json(R"({"isUsable":true,"promotion":null})")).salesType(), 0);
    EXPECT_EQ(WQMPayModeStamp(json(R"({"isUsable":true,"promotion":null})")).promotion(), nullptr);
}

TEST_F(CashierModelTest, PromotionBlocksByPresenceAndKind)
{
    // A missing block gets a default object, so callers can ask it at once, and the default is
    // written back with its flag as false. The coupon list stays an empty optional, so "no list"
    // can be told from "a list with nothing in it".
    WQPromotion absent(Value::dictionary());
    ASSERT_NE(absent.channelRandomSales(), nullptr);
    EXPECT_FALSE(absent.channelRandomSales()->isChannelRandomSales());
    ASSERT_NE(absent.qavSalesInfo(), nullptr);
    EXPECT_EQ(absent.couponInfos(), std::nullopt);
    EXPECT_EQ(absent.toDictionary()["channelRandomSales"].toJSON(), R"({"isChannelRandomSales":false})");

    // An explicit null differs from a missing key: the block becomes a null pointer and is left
    // out when the promotion is written.
    WQPromotion odd(
        json(R"({"couponInfos":{"a":1},"qavCouponsInfo":null,"qavSalesInfo":{"salesInfo":"x"}})"));
    EXPECT_EQ(odd.couponInfos(), std::nullopt);
    EXPECT_EQ(odd.qavCouponsInfo(), nullptr);
    EXPECT_EQ(odd.qavSalesInfo()->salesInfo(), std::nullopt);
    EXPECT_FALSE(odd.toDictionary().contains("qavCouponsInfo"));

    // When both totals are sent, couponTotalAmount wins. It is written back under the one key
    // totalAmount, so 10 is lost and 12 remains.
    WQQavCouponsInfo both(json(R"({"totalAmount":"10","couponTotalAmount":"12","couponsInfo":[]})"));
    EXPECT_EQ(both.totalAmount(), "12");
    EXPECT_EQ(both.couponDictionaryList().size(), 0u);
    EXPECT_EQ(both.toDictionary().toJSON(), R"({"couponsInfo":[],"totalAmount":"12"})");
}

TEST_F(CashierModelTest, SalesAndCouponsMapTheirKeys)
{
    struct Case {
        const char* reply;
        bool channel;
    };
    const Case flags[] = { { R"({"isChannelSale":"0"})", false }, { R"({})", false },
        { R"({"isChannelSale":"1"})", true }, { R"({"isChannelSale":true})", true } };
    for (const auto& c : flags)
        EXPECT_EQ(WQSalesInfo(json(c.reply)).isChannelSale(), c.channel) << c.reply;

    WQSalesInfo sale(json(R"({"activityCode":"A","orderSaleAmount":"100","rcsCode":"","sign":"S",
        "instalmentPeriods":"3","payTypeCode":"T"})"));
    // The pay part renames orderSaleAmount to payMoney and leaves out the empty rcsCode and the
    // sign. The full dictionary keeps the sign and the original name of the amount.
    EXPECT_EQ(
        sale.toPayModeDictionary().toJSON(), R"({"activityCode":"A","payMoney":"100","payTypeCode":"T"})");
    EXPECT_EQ(sale.toDictionary().toJSON(),
        R"({"activityCode":"A","orderSaleAmount":"100","payTypeCode":"T","sign":"S","instalmentPeriods":"3",)"
        R"("isChannelSale":false})");
    EXPECT_TRUE(sale.instalmentPeriodTexts().empty()) << "a text is no period list";
    // The two records treat a period value that is not a list differently: WQSalesInfo keeps it
    // and writes it back, while WQSalesStamp drops it. The stamp does not write a proper list
    // either.
    EXPECT_TRUE(WQSalesStamp(json(R"({"instalmentPeriods":"3"})")).instalmentPeriods().isNull());
    EXPECT_EQ(WQSalesStamp(json(R"({"salesId":"S","instalmentPeriods":["3"]})")).toDictionary().toJSON(),
        R"({"salesId":"S"})");

    // The key starts with a capital I, and the lower-case spelling is not recognised.
    EXPECT_FALSE(WQCouponsInfo(json(R"({"isChannelCoupon":true})")).isChannelCoupon());
    EXPECT_TRUE(WQCouponsInfo(json(R"({"IsChannelCoupon":true})")).isChannelCoupon());
    WQQavCouponsInfo coupons(json(R"({"couponsInfo":[{"couponNum":"N1","balance":"50","payChannelCode":"C",
        "payTypeCode":"T","providerCode":"P","rcsCode":"R","couponName":"券"},{"couponNum":"N2","balance":"20"}]})"));
    // For the payment couponNum becomes couponNumber and balance becomes payMoney. Fields the
    // coupon lacks are omitted, so the second entry has two keys only.
    EXPECT_EQ(coupons.couponDictionaryList().toJSON(),
        R"([{"couponNumber":"N1","payMoney":"50","payChannelCode":"C","payTypeCode":"T","providerCode":"P",)"
        R"("rcsCode":"R"},{"couponNumber":"N2","payMoney":"20"}])");
    EXPECT_EQ(WQCouponInfoV2(json(R"({"couponCode":"C","discountAmount":"5","couponName":"x"})"))
                  .toDictionary()
                  .toJSON(),
        R"({"couponCode":"C","discountAmount":"5"})");
    EXPECT_EQ(WQChannelRandomSaleV2(json(R"({"activityName":"随机立减","isChannelRandomSales":"Y"})"))
                  .toDictionary()
                  .toJSON(),
        R"({"activityName":"随机立减","isChannelRandomSales":true})");
}

TEST_F(CashierModelTest, BothSaleRecordsReadAndWriteEveryTextAlike)
{
    // Each text of a sale: its key, its reading from the shared base, and its key in the pay part
    // (none: not sent with a payment).
    struct Case {
        const char* key;
        // The pointer refers to the getter of the shared base, so the same row can be applied to
        // both records.
        const std::optional<std::string>& (WQSaleTexts::*read)() const;
        const char* payKey;
    };
    const Case cases[] = { { "activityCode", &WQSaleTexts::activityCode, "activityCode" },
        { "activityName", &WQSaleTexts::activityName, nullptr },
        { "bankPayChannelCode", &WQSaleTexts::bankPayChannelCode, nullptr },
        { "bankPayTypeCode", &WQSaleTexts::bankPayTypeCode, nullptr },
        { "desc", &WQSaleTexts::desc, nullptr },
        { "orderSaleAmount", &WQSaleTexts::orderSaleAmount, "payMoney" },
        { "payChannelCode", &WQSaleTexts::payChannelCode, "payChannelCode" },
        { "payTypeCode", &WQSaleTexts::payTypeCode, "payTypeCode" },
        { "providerCode", &WQSaleTexts::providerCode, "providerCode" },
        { "rcsCode", &WQSaleTexts::rcsCode, "rcsCode" }, { "salesId", &WQSaleTexts::salesId, "salesId" },
        { "sign", &WQSaleTexts::sign, nullptr } };
    for (const auto& c : cases) {
        // The reply holds one key only, so any extra key written by a record shows up in the
        // comparison.
        Value reply = Value::dictionary({ { c.key, "v" } });
        const WQSalesInfo info(reply);
        const WQSalesStamp stamp(reply);
        EXPECT_EQ((info.*c.read)(), std::optional<std::string>("v")) << c.key;
        EXPECT_EQ((stamp.*c.read)(), std::optional<std::string>("v")) << c.key;
        // WQSalesInfo also writes its channel flag, so only the tested key is compared here. The
        // stamp adds nothing and is compared as a whole.
        EXPECT_EQ(info.toDictionary()[c.key], Value("v")) << c.key;
        EXPECT_EQ(stamp.toDictionary().toJSON(), reply.toJSON()) << c.key;
        const Value payPart = c.payKey ? Value::dictionary({ { c.payKey, "v" } }) : Value::dictionary();
        EXPECT_EQ(info.toPayModeDictionary().toJSON(), payPart.toJSON()) << c.key;
        EXPECT_EQ(stamp.toPayModeDictionary().toJSON(), payPart.toJSON()) << c.key;

        // An empty text is read but never written.
        const WQSalesStamp empty(Value::dictionary({ { c.key, "" } }));
        EXPECT_EQ((empty.*c.read)(), std::optional<std::string>("")) << c.key;
        EXPECT_EQ(empty.toDictionary().toJSON(), "{}") << c.key;
        EXPECT_EQ(empty.toPayModeDictionary().toJSON(), "{}") << c.key;
    }
    // The period lists read alike, numbers as their decimal text.
    const Value periods = json(R"({"instalmentPeriods":["3",6,null]})");
    // A null in the list is skipped rather than turned into an empty text, so three elements give
    // two periods.
    EXPECT_EQ(WQSalesInfo(periods).instalmentPeriodTexts(), (std::vector<std::string> { "3", "6" }));
    EXPECT_EQ(WQSalesStamp(periods).instalmentPeriodTexts(), (std::vector<std::string> { "3", "6" }));
}

TEST_F(CashierModelTest, TheSubmitReplyKeepsItsSmsFields)
{
    // The SMS block exists even in an empty reply, so callers can reach its fields without a null
    // check.
    WQSubmitPaysMode empty(Value::dictionary());
    ASSERT_NE(empty.smsInfo(), nullptr);
    EXPECT_FALSE(empty.needSms());
    WQSubmitPaysMode reply(json(R"({"needSms":"true","payOrderId":"P","uuid":"U","uuidStr":"S","signTime":"1",
        "smsInfo":{"hidePhone":"138****8000","sendSmsStatus":1,"smsSessionId":"SS"}})"));
    EXPECT_TRUE(reply.needSms());
    EXPECT_EQ(reply.uuid(), "U");
    EXPECT_EQ(reply.smsInfo()->hidePhone(), "138****8000");
    // needSms is written as the number 1 although it came as the text "true". uuid is read but not
    // written back, whereas uuidStr is.
    EXPECT_EQ(reply.toDictionary().toJSON(),
        R"({"needSms":1,"payOrderId":"P","smsInfo":{"hidePhone":"138****8000","sendSmsStatus":1,)"
        R"("smsSessionId":"SS"},"uuidStr":"S","signTime":"1"})");
}

TEST_F(CashierModelTest, TheSubmissionListsTheSaleTheModeTheChannelSaleAndTheCoupons)
{
    auto& center = WQDataCenter::sharedInstance();
    // The order ids in a submission come from the init model held by the data center, not from the
    // pay mode, so this model has to be in place before make() is called. The password mode set
    // next ends up as simplePass.
    center.setCashierInitModel(std::make_shared<WQMCashierInitModel>(
        json(R"({"orderInfo":{"payOrderId":"P1","merchantOrderIds":["M1"]}})")));
    center.setSimPassMode(std::string("1"));
    center.setIsOpenInatallMentCoupon(true);

    auto credit = creditMode(R"(["6"])");
    // Six periods match both the coupon and the channel sale. The coupon goes inside the mode's
    // own part, and the sale follows as a part of its own with payMoney 100. payPwd is left empty
    // for the caller to fill in.
    Value six = WQSubmitPayDictionary::make(credit, 6);
    EXPECT_EQ(six.toJSON(),
        R"({"payOrderId":"P1","orderType":"00","merchantOrderIds":["M1"],"payPwd":"","installment":"6",)"
        R"("payMode":[{"rcsCode":"R","quickAuthId":"","providerCode":"P","payTypeCode":"QAV_CREDITPAYMENT",)"
        R"("payChannelCode":"CP","bankName":"","payMoney":"9000","instalment":"6",)"
        R"("couponInfos":{"couponCode":"C6","discountAmount":"600"}},)"
        R"({"activityCode":"A1","payMoney":"100","salesId":"S1"}],"simplePass":"1"})");
    // Building the dictionary has a side effect: it records the mode's amount in the data center.
    EXPECT_EQ(center.payMoney(), std::optional<std::string>("9000"));

    // A count of 0 is sent as 1. Neither the coupon nor the sale covers one period, so a single
    // part without coupon is left.
    Value one = WQSubmitPayDictionary::make(credit, 0);
    EXPECT_EQ(one["installment"], Value("1"));
    ASSERT_EQ(one["payMode"].size(), 1u) << "the channel sale for 6 periods does not apply to 1";
    EXPECT_EQ(one["payMode"][0]["instalment"], Value("1"));
    EXPECT_FALSE(one["payMode"][0].contains("couponInfos"));

    WQMPayModeStamp covered(json(R"({"payTypeCode":"QAV_BALANCE","isUsable":true,"finalPayAmount":"0",
        "promotion":{"qavSalesInfo":{"salesInfo":[{"isChannelSale":false,"orderSaleAmount":"700","salesId":"S"}]},
                     "qavCouponsInfo":{"couponsInfo":[{"couponNum":"N","balance":"300"}]}}})"));
    // With nothing left to pay the mode has no part of its own. The order sale comes before the
    // coupon and writes its missing texts as empty ones, unlike the channel sale above, which
    // omits them.
    Value parts = WQSubmitPayDictionary::payModeParts(covered, 1);
    EXPECT_EQ(parts.toJSON(),
        R"([{"salesId":"S","rcsCode":"","activityCode":"","providerCode":"","payTypeCode":"","payChannelCode":"",)"
        R"("payMoney":700},{"couponNumber":"N","payMoney":"300"}])")
        << "a covered mode sends only its discounts; the order sale's money is a number";
}

TEST_F(CashierModelTest, TheApplyInstalmentRecordsSendTheSetFieldsAndReadOnlyTexts)
{
    WQApplyInstallmentRequest empty;
    EXPECT_EQ(empty.toDictionary(), Value::dictionary({ { "merchantOrderIds", Value::array() } }))
        << "the ids go even when there are none";
    WQApplyInstallmentRequest full;
    // These are plain fields filled in by the caller, and the dictionary holds just those that
    // were set, plus the id list.
    full.amount = "100.00";
    full.installmentNum = "6";
    full.payOrderId = "P1";
    full.merchantOrderIds = { "M1", "M2" };
    EXPECT_EQ(full.toDictionary(),
        Value::dictionary({ { "amount", "100.00" }, { "installmentNum", "6" }, { "payOrderId", "P1" },
            { "merchantOrderIds", Value::array({ Value("M1"), Value("M2") }) } }));

    struct ReplyCase {
        Value reply;
        std::optional<std::string> authCode;
        std::optional<std::string> rate;
    };
    // Only texts are taken: the number 12 is no auth code, while the text "0" is a valid rate and
    // must not be mistaken for a missing one. A reply that is not a record at all leaves both
    // fields empty.
    const ReplyCase cases[] = {
        { Value::dictionary({ { "authCode", "A9" }, { "rate", "0.006" } }), "A9", "0.006" },
        { Value::dictionary({ { "authCode", 12LL }, { "rate", Value() } }), std::nullopt, std::nullopt },
        { Value::dictionary({ { "rate", "0" } }), std::nullopt, "0" },
        { Value("not a record"), std::nullopt, std::nullopt },
    };
    for (const auto& c : cases) {
        WQApplyInstallmentResponse response(c.reply);
        EXPECT_EQ(response.authCode, c.authCode) << c.reply.toJSON();
        EXPECT_EQ(response.rate, c.rate) << c.reply.toJSON();
    }
}

} // namespace
