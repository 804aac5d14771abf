/*
 * Turns one reply into per-kind texts and chart rows. getResponseAnalysisOfAssetsData clears the
 * rows, then calls one parser per key in the reply's order, so the call order is the row order.
 * Each parser sets its text fields and may add a row through append or appendDefault. Row numbers
 * are fixed per kind, so dot and colour follow the kind wherever it stands.
 */
#include "Src/Assets/Model/AnalysisAssetDTO.h"

#include "Src/Assets/Model/AnalysisRows.h"
#include "Src/Assets/Model/AssetsReply.h"

using platform::Value;

namespace {
constexpr const char* kSeeIncome = "查看收益";
}

AnalysisRows AnalysisAssetDTO::rows()
{
    // The order must match AnalysisRows' members: names, values and dots have the same type, so a
    // swap would still compile. The result refers to this record's vectors and must not outlive
    // it.
    return { analysisAssetNames, analysistAssetAllValues, analysistAssetAllColor,
        assetsOfAnalysisLeftImagesNSA };
}

void AnalysisAssetDTO::append(int number, const std::string& value, const Value& kind, const char* name)
{
    rows().append(number, value, kind, name);
}

void AnalysisAssetDTO::appendDefault(int number, const char* name)
{
    rows().appendDefault(number, name);
}

// A null or non-dictionary reply leaves no rows and a total of "----", while the kind texts keep
// their earlier values. Keys without a parser are skipped.
void AnalysisAssetDTO::getResponseAnalysisOfAssetsData(const Value& data)
{
    rows().clear();
    analysisTotalAsset = "----";
    if (AssetsReply::isNull(data) || !data.isDictionary())
        return;
    const Value& total = data["totalAsset"];
    if (AssetsReply::isValidBlock(total))
        analysisTotalAsset = AssetsReply::yuan(total["assetTotal"], true);
    for (const auto& key :
        AnalysisRows::order(data, { "accountBalance", "zoz", "period", "fund", "myAssert" })) {
        if (key == "accountBalance")
            accountBalanceParse(data);
        else if (key == "zoz")
            zozParse(data);
        else if (key == "period")
            periodParse(data);
        else if (key == "fund")
            fundParse(data);
        else if (key == "myAssert")
            myAssertParse(data);
    }
}

void AnalysisAssetDTO::accountBalanceParse(const Value& data)
{
    const Value& kind = data["accountBalance"];
    if (!AssetsReply::isValidBlock(kind)) {
        appendDefault(1, "普路摩余额");
        analysisAccountBalance = "点滴耕耘";
        return;
    }
    analysisAccountBalance = AssetsReply::yuan(kind["useAmt"], true);
    append(1, analysisAccountBalance, kind, "普路摩余额");
}

void AnalysisAssetDTO::zozParse(const Value& data)
{
    const Value& kind = data["zoz"];
    // Unlike the other kinds, a missing block adds no row here.
    if (AssetsReply::isNull(kind) || !kind.isDictionary()) {
        zozIncome_yesterdayIncome = kSeeIncome;
        analysisZoz = "多场景 很灵活";
        return;
    }
    // "1" shows the holding and adds row 2. "0" shows the slogan and the invitation to transfer
    // in, without a row. Another state changes nothing.
    const std::string open = AssetsReply::text(kind["isOpen"]);
    if (open == "1") {
        analysisZoz = AssetsReply::yuan(kind["marketValue"], true);
        append(2, analysisZoz, kind, "澄苑");
        zozIncome_yesterdayIncome = AssetsReply::yuan(kind["yesterdayIncome"], true);
    } else if (open == "0") {
        zozIncome_yesterdayIncome = "立即转入";
        analysisZoz = "多场景 很灵活";
    }
}

void AnalysisAssetDTO::periodParse(const Value& data)
{
    marketKindParse(
        data["period"], 3, "定期理财", "高收益 更安心", analysisPeriod, periodIncome_yesterdayIncome);
}

void AnalysisAssetDTO::fundParse(const Value& data)
{
    marketKindParse(data["fund"], 4, "基金", "费率低 种类多", analysisFund, fundIncome_yesterdayIncome);
}

// `value` and `income` are the caller's fields, written in place. For a missing block the field
// gets the slogan while the chart row reads "----".
void AnalysisAssetDTO::marketKindParse(const Value& kind, int number, const char* name, const char* slogan,
    std::string& value, std::string& income)
{
    if (AssetsReply::isNull(kind) || !kind.isDictionary()) {
        appendDefault(number, name);
        value = slogan;
        income = kSeeIncome;
        return;
    }
    value = AssetsReply::yuan(kind["marketValue"], true);
    append(number, value, kind, name);
    income = AssetsReply::yuan(kind["yesterdayIncome"], true);
}

void AnalysisAssetDTO::myAssertParse(const Value& data)
{
    const Value& kind = data["myAssert"];
    if (!AssetsReply::isValidBlock(kind)) {
        appendDefault(5, "众筹");
        // Crowdfunding falls back to an empty text, not a slogan.
        analysisMyAssert.clear();
        return;
    }
    analysisMyAssert = AssetsReply::yuan(kind["totleAssert"], true);
    append(5, analysisMyAssert, kind, "众筹");
}
