// The fixed-term and fund kinds of the two analysis records, which both records read the same way
// each: a block's figures, or the kind's default row and texts when the block is missing.

#include "Src/Assets/Model/AnalysisAssetDTO.h"
#include "Src/Assets/Model/AnalysisShouYiDTO.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;

struct AnalysisKindCase {
    const char* key;
    Value block; // null: the reply has no block for the kind
    // The distribution record.
    std::string value, income, assetRow;
    // The income record.
    std::string incomeText, incomeRow;
};

TEST(AnalysisKindsTest, FixedTermAndFundsReadTheirBlockOrTakeTheirDefaults)
{
    const Value figures = Value::dictionary({ { "marketValue", "123456" }, { "yesterdayIncome", "789" } });
    const AnalysisKindCase cases[] = {
        { "period", figures, "1234.56", "7.89", "1234.56", "7.89", "7.89" },
        { "fund", figures, "1234.56", "7.89", "1234.56", "7.89", "7.89" },
        { "period", Value(), "高收益 更安心", "查看收益", "----", "查看收益", "----" },
        { "fund", Value(), "费率低 种类多", "查看收益", "----", "查看收益", "----" },
        { "fund", Value("null"), "费率低 种类多", "查看收益", "----", "查看收益", "----" },
    };
    for (const auto& c : cases) {
        const std::string what = std::string(c.key) + " " + c.block.description();
        // Only this kind is ordered, so its row is the only one.
        Value reply = Value::dictionary({ { "orders", c.key } });
        if (!c.block.isNull())
            reply.set(c.key, c.block);

        AnalysisAssetDTO assets;
        assets.getResponseAnalysisOfAssetsData(reply);
        const bool period = std::string(c.key) == "period";
        EXPECT_EQ(period ? assets.analysisPeriod : assets.analysisFund, c.value) << what;
        EXPECT_EQ(period ? assets.periodIncome_yesterdayIncome : assets.fundIncome_yesterdayIncome, c.income)
            << what;
        EXPECT_EQ(assets.analysisAssetNames, (std::vector<std::string> { period ? "定期理财" : "基金" }))
            << what;
        EXPECT_EQ(assets.analysistAssetAllValues, (std::vector<std::string> { c.assetRow })) << what;
        EXPECT_EQ(assets.assetsOfAnalysisLeftImagesNSA,
            (std::vector<std::string> { period ? "point_3" : "point_4" }))
            << what;

        AnalysisShouYiDTO income;
        income.getResponseAnalysisOfShouYiData(reply);
        EXPECT_EQ(
            period ? income.periodIncome_yesterdayIncome : income.fundIncome_yesterdayIncome, c.incomeText)
            << what;
        EXPECT_EQ(income.analysisIncomeNames, (std::vector<std::string> { period ? "定期理财" : "基金" }))
            << what;
        EXPECT_EQ(income.analysisIncomeAllValues, (std::vector<std::string> { c.incomeRow })) << what;
        EXPECT_EQ(income.analysisIncomeAllLeftImagesNSA,
            (std::vector<std::string> { period ? "point_2" : "point_3" }))
            << what;
    }
}

} // namespace
