#include "Src/Assets/Model/AnalysisAssetDTO.h"

#include "Src/Assets/Model/AnalysisRows.h"
#include "Src/Assets/Model/AssetsReply.h"

using platform::Value;

namespace {
constexpr const char* kSeeIncome = "查看收益";
}

void AnalysisAssetDTO::append(int number, const std::string& value, const Value& kind, const char* name)
{
    AnalysisRows { analysisAssetNames, analysistAssetAllValues, analysistAssetAllColor,
        assetsOfAnalysisLeftImagesNSA }
        .append(number, value, kind, name);
}

void AnalysisAssetDTO::appendDefault(int number, const char* name)
{
    AnalysisRows { analysisAssetNames, analysistAssetAllValues, analysistAssetAllColor,
        assetsOfAnalysisLeftImagesNSA }
        .appendDefault(number, name);
}

void AnalysisAssetDTO::getResponseAnalysisOfAssetsData(const Value& data)
{
    AnalysisRows { analysisAssetNames, analysistAssetAllValues, analysistAssetAllColor,
        assetsOfAnalysisLeftImagesNSA }
        .clear();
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
    if (AssetsReply::isNull(kind) || !kind.isDictionary()) {
        zozIncome_yesterdayIncome = kSeeIncome;
        analysisZoz = "多场景 很灵活";
        return;
    }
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
    const Value& kind = data["period"];
    if (AssetsReply::isNull(kind) || !kind.isDictionary()) {
        appendDefault(3, "定期理财");
        analysisPeriod = "高收益 更安心";
        periodIncome_yesterdayIncome = kSeeIncome;
        return;
    }
    analysisPeriod = AssetsReply::yuan(kind["marketValue"], true);
    append(3, analysisPeriod, kind, "定期理财");
    periodIncome_yesterdayIncome = AssetsReply::yuan(kind["yesterdayIncome"], true);
}

void AnalysisAssetDTO::fundParse(const Value& data)
{
    const Value& kind = data["fund"];
    if (AssetsReply::isNull(kind) || !kind.isDictionary()) {
        appendDefault(4, "基金");
        analysisFund = "费率低 种类多";
        fundIncome_yesterdayIncome = kSeeIncome;
        return;
    }
    analysisFund = AssetsReply::yuan(kind["marketValue"], true);
    append(4, analysisFund, kind, "基金");
    fundIncome_yesterdayIncome = AssetsReply::yuan(kind["yesterdayIncome"], true);
}

void AnalysisAssetDTO::myAssertParse(const Value& data)
{
    const Value& kind = data["myAssert"];
    if (!AssetsReply::isValidBlock(kind)) {
        appendDefault(5, "众筹");
        analysisMyAssert.clear();
        return;
    }
    analysisMyAssert = AssetsReply::yuan(kind["totleAssert"], true);
    append(5, analysisMyAssert, kind, "众筹");
}
