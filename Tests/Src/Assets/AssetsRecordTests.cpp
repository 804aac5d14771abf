// The Mine tab's records read from replies: the overview's yuan texts and placeholders, the analysis
// rows that the ring chart and its legend share, the masking rules of hidden amounts, and the ring's
// arcs.

#include "Src/Assets/Model/AnalysisAssetDTO.h"
#include "Src/Assets/Model/AnalysisRows.h"
#include "Src/Assets/Model/AnalysisShouYiDTO.h"
#include "Src/Assets/Model/AssetKinds.h"
#include "Src/Assets/Model/AssetsDTO.h"
#include "Src/Assets/Model/AssetsReply.h"
#include "Src/Assets/View/KVPieView.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;
using platform::gfx::Color;

// Builds a block that AssetsReply::isValidBlock accepts. The success code is set after the given
// entries, so a case lists just its figures, and ok({}) is a valid block that carries none.
Value ok(std::initializer_list<Value::Entry> entries)
{
    Value block = Value::dictionary(entries);
    block.set("responseCode", "0000");
    return block;
}

// Builds the counterpart of ok(): a block that is present but has another code and no figures. The
// records are expected to treat it differently from a reply that is missing altogether, as the
// tests below show.
Value refused()
{
    return Value::dictionary({ { "responseCode", "0001" }, { "responseMsg", "未开通" } });
}

// Null here covers a missing value and also the texts "null" and "(null)", which a reply may carry
// in place of a figure. An empty text and "0" are real values and must not be taken for null.
TEST(AssetsReplyTest, NullLikeValuesAndValidBlocks)
{
    EXPECT_TRUE(AssetsReply::isNull(Value()));
    EXPECT_TRUE(AssetsReply::isNull(Value("null")));
    EXPECT_TRUE(AssetsReply::isNull(Value("(null)")));
    EXPECT_FALSE(AssetsReply::isNull(Value("")));
    EXPECT_FALSE(AssetsReply::isNull(Value("0")));

    // Validity depends on the code alone, so a block without figures passes. The number 0 is not
    // the text "0000", a dictionary without a code fails, and the bare text "0000" fails because
    // it is no block.
    EXPECT_TRUE(AssetsReply::isValidBlock(ok({})));
    EXPECT_FALSE(AssetsReply::isValidBlock(refused()));
    EXPECT_FALSE(AssetsReply::isValidBlock(Value::dictionary({ { "responseCode", 0 } })));
    EXPECT_FALSE(AssetsReply::isValidBlock(Value::dictionary()));
    EXPECT_FALSE(AssetsReply::isValidBlock(Value("0000")));
}

// Amounts travel in fen and are shown in yuan with two decimals. With cut set, the fraction of a
// fen is dropped, not rounded: "123456.78" becomes 123456 fen and then "1234.56", and "500.5"
// becomes "5.00". The fen may come as text or as a number.
TEST(AssetsReplyTest, FenBecomeYuanWithOrWithoutTheirFraction)
{
    struct Case {
        Value fen;
        bool cut;
        const char* yuan;
    };
    const Case cases[] = {
        { Value("123456.78"), true, "1234.56" },
        { Value("500.5"), true, "5.00" },
        { Value("500"), false, "5.00" },
        { Value("1"), false, "0.01" },
        { Value(1288850), false, "12888.50" },
        { Value("0"), true, "0.00" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(AssetsReply::yuan(c.fen, c.cut), c.yuan) << c.fen.description() << " cut " << c.cut;
    // Zero is judged by amount and not by spelling, so "0" and "0.00" both count, while a single
    // fen, "0.01", does not.
    EXPECT_TRUE(AssetsReply::isZero("0.00"));
    EXPECT_TRUE(AssetsReply::isZero("0"));
    EXPECT_FALSE(AssetsReply::isZero("0.01"));
}

// A reply in which all seven blocks succeed. The keys must match what the record reads letter for
// letter, including accountAtatus, totleAssert and yestodayIncome; a respelled key would leave its
// figure unread.
Value fullOverview()
{
    // The single product is open ("T") and has flag "0". The income line needs both, as the money
    // market fund cases below show.
    Value products
        = Value::array({ Value::dictionary({ { "openAccountInfo", Value::dictionary({ { "isOpen", "T" } }) },
            { "incomeAndBalanceInfo",
                Value::dictionary({ { "flag", "0" }, { "yestodayIncome", "1234" },
                    { "holdingFundAmount", "100000" } }) } }) });
    return Value::dictionary({
        { "totalAsset", ok({ { "assetTotal", "123456.78" } }) },
        { "accountBalance", ok({ { "useAmt", "1288850" } }) },
        { "licaiAsset", ok({ { "licaiAsset", "20000" } }) },
        { "zozMobileHome", ok({ { "productDetails", products } }) },
        { "creditPay", ok({ { "accountAtatus", "0000" }, { "availAmount", "300000" } }) },
        { "changeCreditPay", ok({ { "availableLimit", "500000" } }) },
        { "myAssert", ok({ { "totleAssert", "50000" }, { "yesterdayProfit", "120" } }) },
    });
}

// Each figure goes from fen to yuan. The total also loses its fraction: "123456.78" shows as
// "1234.56" and not as "1234.57".
TEST(AssetsRecordTest, AFullOverviewFillsEveryFigure)
{
    AssetsDTO record;
    record.getResponseData(fullOverview());
    EXPECT_EQ(record.totalAsset_assetTotal, "1234.56");
    EXPECT_EQ(record.accountBalance_useAmt, "12888.50");
    // The licaiAsset figure has no field checked here; it is read from index 2 of the header
    // texts, 20000 fen giving "200.00". Reordering that list would break this lookup.
    EXPECT_EQ(record.cellHeadContentServiceNSMutableArray.at(2), "200.00");
    // This field holds a whole line, prefix included, whereas myAssert_yesterdayProfit below holds
    // the bare amount.
    EXPECT_EQ(record.zozMobileHome_yestodayIncome, "昨日收益 12.34");
    EXPECT_EQ(record.creditPay_availAmount, "3000.00");
    EXPECT_EQ(record.changeCreditPay_availableLimit, "5000.00");
    EXPECT_EQ(record.myAssert_totleAssert, "500.00");
    EXPECT_EQ(record.myAssert_yesterdayProfit, "1.20");
}

// A refused block must replace the figure shown before it. The record is therefore filled first;
// on a fresh record, texts that were simply left at their initial values could pass as well.
TEST(AssetsRecordTest, RefusedBlocksTakeTheirSlogans)
{
    AssetsDTO record;
    record.getResponseData(fullOverview());
    Value data = Value::dictionary({ { "totalAsset", refused() }, { "accountBalance", refused() },
        { "licaiAsset", refused() }, { "zozMobileHome", refused() }, { "creditPay", refused() },
        { "changeCreditPay", refused() }, { "myAssert", refused() } });
    record.getResponseData(data);
    EXPECT_EQ(record.totalAsset_assetTotal, AssetsDTO::kNoTotal);
    EXPECT_EQ(record.accountBalance_useAmt, AssetsDTO::kBalanceSlogan);
    // A refused licaiAsset block gives three dashes, while a failed request gives four in the next
    // test. The two texts are distinct and compared exactly.
    EXPECT_EQ(record.cellHeadContentServiceNSMutableArray.at(2), "---");
    EXPECT_EQ(record.zozMobileHome_yestodayIncome, AssetsDTO::kSeeIncome);
    EXPECT_EQ(record.creditPay_availAmount, AssetsDTO::kCreditSlogan);
    EXPECT_EQ(record.changeCreditPay_availableLimit, AssetsDTO::kLoanSlogan);
    EXPECT_EQ(record.myAssert_totleAssert, AssetsDTO::kCrowdfundingSlogan);
    EXPECT_EQ(record.myAssert_yesterdayProfit, AssetsDTO::kSeeIncome);
}

// A null value stands for a request that failed. Both the overview and the policy count are filled
// beforehand, so the test shows that old figures are cleared and not left on screen as if they
// were current.
TEST(AssetsRecordTest, AFailedRequestLeavesDashesAndSlogans)
{
    AssetsDTO record;
    record.getResponseData(fullOverview());
    record.getResponseBaoXinData(Value::dictionary({ { "insuranceCount", "2" } }));
    record.getResponseData(Value());
    record.getResponseBaoXinData(Value());
    EXPECT_EQ(record.totalAsset_assetTotal, "----");
    EXPECT_EQ(record.totalIncome, "----");
    // The whole header list is reset, not just index 2. The parentheses matter: they build a list
    // of four equal entries.
    EXPECT_EQ(record.cellHeadContentServiceNSMutableArray, std::vector<std::string>(4, "----"));
    EXPECT_EQ(record.accountBalance_useAmt, AssetsDTO::kBalanceSlogan);
    EXPECT_EQ(record.creditPay_availAmount, AssetsDTO::kCreditSlogan);
    EXPECT_EQ(record.myAssert_totleAssert, AssetsDTO::kCrowdfundingSlogan);
    EXPECT_EQ(record.insuranceCount, AssetsDTO::kInsuranceSlogan);
}

// The count is shown as text whether the reply has "2" or the number 3. A "null" text, a missing
// key and a reply that is itself "null" all lead to the slogan.
TEST(AssetsRecordTest, ThePolicyCountOrItsSlogan)
{
    struct Case {
        Value data;
        const char* shown;
    };
    const Case cases[] = {
        { Value::dictionary({ { "insuranceCount", "2" } }), "2" },
        { Value::dictionary({ { "insuranceCount", 3 } }), "3" },
        { Value::dictionary({ { "insuranceCount", "null" } }), AssetsDTO::kInsuranceSlogan },
        { Value::dictionary(), AssetsDTO::kInsuranceSlogan },
        { Value("null"), AssetsDTO::kInsuranceSlogan },
    };
    for (const auto& c : cases) {
        AssetsDTO record;
        record.getResponseBaoXinData(c.data);
        EXPECT_EQ(record.insuranceCount, c.shown) << c.data.description();
    }
}

// The line has three outcomes. An open product with flag "0" shows its income, an open product
// with another flag offers the transfer in, and an empty product list or a refused block shows the
// text for seeing the income.
TEST(AssetsRecordTest, TheMoneyMarketFundLineFollowsTheFirstOpenPayFund)
{
    // Makes one entry of productDetails with just the three fields that decide the line.
    auto product = [](const char* open, const char* flag, const char* income) {
        return Value::dictionary({ { "openAccountInfo", Value::dictionary({ { "isOpen", open } }) },
            { "incomeAndBalanceInfo",
                Value::dictionary({ { "flag", flag }, { "yestodayIncome", income } }) } });
    };
    struct Case {
        const char* name;
        Value block;
        const char* line;
    };
    // In the second case the closed product comes first with 1 fen and must be skipped, so the
    // line shows the second product's 500 fen as "5.00" and not "0.01".
    const Case cases[] = {
        { "open pay fund", ok({ { "productDetails", Value::array({ product("T", "0", "1234") }) } }),
            "昨日收益 12.34" },
        { "closed then open pay fund",
            ok({ { "productDetails", Value::array({ product("F", "0", "1"), product("T", "0", "500") }) } }),
            "昨日收益 5.00" },
        { "open but not the pay fund",
            ok({ { "productDetails", Value::array({ product("T", "1", "1234") }) } }),
            AssetsDTO::kTransferIn },
        { "nothing held", ok({ { "productDetails", Value::array() } }), AssetsDTO::kSeeIncome },
        { "refused", refused(), AssetsDTO::kSeeIncome },
    };
    for (const auto& c : cases) {
        AssetsDTO record;
        record.getResponseData(Value::dictionary({ { "zozMobileHome", c.block } }));
        EXPECT_EQ(record.zozMobileHome_yestodayIncome, c.line) << c.name;
    }
}

// The block is valid in each case, so accountAtatus alone decides: "0000" writes the amount,
// 300000 fen as "3000.00", and "0001" brings back the slogan.
TEST(AssetsRecordTest, TheConsumerCreditFigureByItsAccountStatus)
{
    struct Case {
        const char* status;
        const char* before;
        const char* after;
    };
    // Statuses other than open or not opened keep what was shown before.
    const Case cases[] = {
        { "0000", AssetsDTO::kCreditSlogan, "3000.00" },
        { "0001", "12.00", AssetsDTO::kCreditSlogan },
        { "0002", "12.00", "12.00" },
        { "", AssetsDTO::kCreditSlogan, AssetsDTO::kCreditSlogan },
    };
    for (const auto& c : cases) {
        AssetsDTO record;
        // The earlier text is put in before the reply is read. With status "0002", the surviving
        // "12.00" proves that neither the amount nor the slogan was written.
        record.creditPay_availAmount = c.before;
        record.getResponseData(Value::dictionary(
            { { "creditPay", ok({ { "accountAtatus", c.status }, { "availAmount", "300000" } }) } }));
        EXPECT_EQ(record.creditPay_availAmount, c.after) << "status " << c.status;
    }
}

// The orders text decides which rows exist and in what sequence; names, values and images are
// parallel lists indexed by row. The zoz and period blocks have no name, and fund has no block at
// all, yet each gets a row.
TEST(AnalysisRecordTest, RowsFollowTheOrdersAndOnlyFiguresGetColours)
{
    AnalysisAssetDTO record;
    record.getResponseAnalysisOfAssetsData(Value::dictionary({
        { "totalAsset", ok({ { "assetTotal", "1338850" } }) },
        { "orders", "zoz,accountBalance,period,fund,myAssert" },
        { "accountBalance", ok({ { "useAmt", "1288850" }, { "name", "普路摩余额" } }) },
        { "zoz",
            Value::dictionary({ { "isOpen", "1" }, { "marketValue", "0" }, { "yesterdayIncome", "0" } }) },
        { "period", Value::dictionary({ { "marketValue", "20000" }, { "yesterdayIncome", "300" } }) },
        { "myAssert", ok({ { "totleAssert", "50000" }, { "name", "众筹" } }) },
    }));
    EXPECT_EQ(record.analysisTotalAsset, "13388.50");
    // A kind without a name takes its own, the lists stay parallel.
    EXPECT_EQ(record.analysisAssetNames,
        (std::vector<std::string> { "澄苑", "普路摩余额", "定期理财", "基金", "众筹" }));
    // Rows keep the sequence of the orders text: zoz at zero gives "0.00", period's 20000 fen give
    // "200.00", and the missing fund gives dashes instead of dropping its row.
    EXPECT_EQ(record.analysistAssetAllValues,
        (std::vector<std::string> { "0.00", "12888.50", "200.00", "----", "500.00" }));
    // The image belongs to the kind and not to the position: zoz comes first here and still has
    // point_2.
    EXPECT_EQ(record.assetsOfAnalysisLeftImagesNSA,
        (std::vector<std::string> { "point_2", "point_1", "point_3", "point_4", "point_5" }));
    // Zero and dashes get no colour, so five rows yield three colours. This list is shorter than
    // the others and can't be indexed by row number.
    EXPECT_EQ(record.analysistAssetAllColor,
        (std::vector<Color> {
            AnalysisRows::colorOf(1), AnalysisRows::colorOf(3), AnalysisRows::colorOf(5) }));
    EXPECT_EQ(record.periodIncome_yesterdayIncome, "3.00");
    EXPECT_EQ(record.fundIncome_yesterdayIncome, "查看收益");
    EXPECT_EQ(record.analysisFund, "费率低 种类多");
}

// The same reply is read twice to show that rows are rebuilt; appending would give eight names
// instead of four. With no orders text the usual order applies, and zoz with isOpen "0" gets no
// row, just the invitation text in its income field.
TEST(AnalysisRecordTest, AFreshReplyReplacesTheRowsAndMissingOrdersTakeTheUsualOrder)
{
    AnalysisAssetDTO record;
    const Value data = Value::dictionary({ { "accountBalance", ok({ { "useAmt", "100" } }) },
        { "zoz", Value::dictionary({ { "isOpen", "0" } }) } });
    record.getResponseAnalysisOfAssetsData(data);
    record.getResponseAnalysisOfAssetsData(data);
    EXPECT_EQ(record.analysisTotalAsset, "----");
    EXPECT_EQ(
        record.analysisAssetNames, (std::vector<std::string> { "普路摩余额", "定期理财", "基金", "众筹" }));
    EXPECT_EQ(record.analysistAssetAllValues, (std::vector<std::string> { "1.00", "----", "----", "----" }));
    EXPECT_EQ(record.analysistAssetAllColor.size(), 1u);
    EXPECT_EQ(record.zozIncome_yesterdayIncome, "立即转入");

    // A failed request empties the row lists, but the total keeps its dashes so that there is
    // still something to show.
    record.getResponseAnalysisOfAssetsData(Value());
    EXPECT_TRUE(record.analysisAssetNames.empty());
    EXPECT_TRUE(record.analysistAssetAllValues.empty());
    EXPECT_EQ(record.analysisTotalAsset, "----");
}

// Each kind names its income differently: zoz is read from yesterdayIncome (300 fen, "3.00") and
// myAssert from yesterdayProfit (120 fen, "1.20"). The totals come from their own block and are
// not summed from the rows.
TEST(AnalysisRecordTest, IncomeRowsAndTheirTotals)
{
    AnalysisShouYiDTO record;
    record.getResponseAnalysisOfShouYiData(Value::dictionary({
        { "totalIncome", Value::dictionary({ { "yesterdayIncome", "420" }, { "sumIncome", "10000" } }) },
        { "orders", "zoz,period,fund,myAssert" },
        { "zoz", Value::dictionary({ { "isOpen", "1" }, { "yesterdayIncome", "300" }, { "name", "澄苑" } }) },
        { "myAssert", ok({ { "yesterdayProfit", "120" } }) },
    }));
    EXPECT_EQ(record.totalIncome_yesterdayIncome, "4.20");
    EXPECT_EQ(record.income_sumIncome, "100.00");
    // Names, values and images are matched by position, so a difference in length stops the test
    // before the first and last rows are compared.
    ASSERT_EQ(record.analysisIncomeNames.size(), record.analysisIncomeAllValues.size());
    ASSERT_EQ(record.analysisIncomeNames.size(), record.analysisIncomeAllLeftImagesNSA.size());
    EXPECT_EQ(record.analysisIncomeNames.front(), "澄苑");
    EXPECT_EQ(record.analysisIncomeAllValues.front(), "3.00");
    EXPECT_EQ(record.analysisIncomeNames.back(), "众筹");
    EXPECT_EQ(record.analysisIncomeAllValues.back(), "1.20");
    // Only zoz and myAssert bring a figure. Period and fund have no block, so they take no colour.
    EXPECT_EQ(record.analysisIncomeAllColor.size(), 2u);
}

// An empty text, the text "null" and a missing key all mean that no order was given, so the
// caller's fallback is returned unchanged.
TEST(AnalysisRowsTest, OrdersTextOrFallback)
{
    const std::vector<std::string> fallback { "a", "b" };
    EXPECT_EQ(AnalysisRows::order(Value::dictionary({ { "orders", "x,y,z" } }), fallback),
        (std::vector<std::string> { "x", "y", "z" }));
    EXPECT_EQ(AnalysisRows::order(Value::dictionary({ { "orders", "" } }), fallback), fallback);
    EXPECT_EQ(AnalysisRows::order(Value::dictionary({ { "orders", "null" } }), fallback), fallback);
    EXPECT_EQ(AnalysisRows::order(Value::dictionary(), fallback), fallback);
}

// A kind's text as the assets list shows it, with the amounts hidden or not.
struct KindTextCase {
    // One of the AssetKinds constants. Two tests share this struct: one passes the fields to
    // maskedAmount, the other to incomeLine.
    int kind;
    const char* text;
    bool hidden;
    const char* shown;
};

// Hiding replaces a figure with "****" but leaves a kind's own placeholder readable, since it
// reveals no amount. Insurance shows both sides: its slogan stays, while the count "2" is masked.
// An empty text depends on the kind: it stays empty for Fund and Insurance but is masked for
// Crowdfunding.
TEST(AssetKindsTest, HiddenAmountsAreMaskedButPlaceholdersStay)
{
    using namespace AssetKinds;
    const KindTextCase cases[] = {
        { Balance, "12888.50", true, "****" },
        { Balance, "12888.50", false, "12888.50" },
        { Balance, "点滴耕耘", true, "点滴耕耘" },
        { Fund, "", true, "" },
        { Insurance, "", true, "" },
        { Insurance, "从未如此安心", true, "从未如此安心" },
        { Insurance, "2", true, "****" },
        { Crowdfunding, "吃喝玩乐大消费", true, "吃喝玩乐大消费" },
        { Crowdfunding, "", true, "****" },
        { ConsumerCredit, "惠分期 购无忧", true, "惠分期 购无忧" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(maskedAmount(c.kind, c.text, c.hidden), c.shown) << entry(c.kind).name << " " << c.text;
}

// A visible figure gets the income prefix and a hidden one becomes "****". Placeholders are known
// per kind: the transfer invitation is one for Zoz and stays bare, while Period treats the same
// text as an ordinary figure and puts the prefix before it.
TEST(AssetKindsTest, YesterdaysIncomeLines)
{
    using namespace AssetKinds;
    const KindTextCase cases[] = {
        { Zoz, "3.00", false, "昨日收益 3.00" },
        { Zoz, "3.00", true, "****" },
        { Zoz, "立即转入", true, "立即转入" },
        { Period, "查看收益", true, "查看收益" },
        { Period, "立即转入", false, "昨日收益 立即转入" },
        { Fund, "", true, "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(incomeLine(c.kind, c.text, c.hidden), c.shown) << entry(c.kind).name << " " << c.text;
}

// With separators, each value is preceded by a 2 degree arc, and the values share what is left.
// For 1 and 3 that is 360 - 4 = 356, split into 89 and 267. Without separators they get 90 and
// 270. A lone value fills the ring with no separator, and a zero keeps an arc of 0 degrees.
TEST(KVPieViewArcsTest, ArcsShareTheRingByValue)
{
    const Color a = Color::fromHex(0x3BD290);
    const Color b = Color::fromHex(0xFA8481);
    struct Case {
        std::vector<std::string> values;
        bool separators;
        std::vector<double> degrees;
    };
    const Case cases[] = {
        { { "1.00", "3.00" }, true, { 2, 89, 2, 267 } },
        { { "1.00", "3.00" }, false, { 90, 270 } },
        { { "5.00" }, true, { 360 } },
        { { "0", "2" }, false, { 0, 360 } },
    };
    for (const auto& c : cases) {
        // One colour serves all values here because just the angles are compared; colours are
        // checked after the loop.
        const std::vector<Color> colors(c.values.size(), a);
        const auto arcs = KVPieView::arcsFor(c.values, colors, c.separators);
        ASSERT_EQ(arcs.size(), c.degrees.size()) << c.values.size() << " values";
        for (std::size_t i = 0; i < arcs.size(); ++i)
            EXPECT_NEAR(arcs[i].degrees, c.degrees[i], 1e-6) << i;
    }
    // The arcs alternate, starting with a white separator, so the values sit at indexes 1 and 3
    // and keep their own colours.
    const auto parted = KVPieView::arcsFor({ "1.00", "3.00" }, { a, b }, true);
    EXPECT_EQ(parted[0].color, Color::whiteColor());
    EXPECT_EQ(parted[1].color, a);
    EXPECT_EQ(parted[3].color, b);
}

// With no values, zeros alone or nothing but dashes, there is no sum to divide by. A single grey
// ring is drawn instead, without separators even though they are asked for.
TEST(KVPieViewArcsTest, NothingToShareDrawsOneGreyRing)
{
    const Color a = Color::fromHex(0x3BD290);
    const std::vector<std::vector<std::string>> cases { {}, { "0", "0.00" }, { "----" } };
    for (const auto& values : cases) {
        const auto arcs = KVPieView::arcsFor(values, std::vector<Color>(values.size(), a), true);
        ASSERT_EQ(arcs.size(), 1u) << values.size();
        EXPECT_DOUBLE_EQ(arcs[0].degrees, 360);
        EXPECT_EQ(arcs[0].color, Color::fromHex(0xF2F2F2));
    }
}

// A single negative value is returned as it came, while in a list of two "-1.00" turns into "1.00"
// and takes its share by size.
TEST(KVPieViewArcsTest, SignsAreDroppedOnlyFromTwoOrMoreValues)
{
    EXPECT_EQ(KVPieView::dataIfNegative({ "-1.00" }), (std::vector<std::string> { "-1.00" }));
    EXPECT_EQ(KVPieView::dataIfNegative({ "-1.00", "2.00" }), (std::vector<std::string> { "1.00", "2.00" }));
}

} // namespace
