#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"
#include "Platform/Graphics/Color.h"

#include <string>
#include <vector>

struct AnalysisRows;

// The distribution of the user's assets over the wallet balance, the money-market fund, fixed-term
// wealth, funds and crowdfunding: per-kind texts (yuan or the kind's slogan) and the parallel rows of
// the analysis chart. Kinds the reply does not list keep their earlier texts.
class AnalysisAssetDTO : public CommonDTO {
public:
    void getResponseAnalysisOfAssetsData(const platform::Value& data);

    void accountBalanceParse(const platform::Value& data);
    void zozParse(const platform::Value& data);
    void periodParse(const platform::Value& data);
    void fundParse(const platform::Value& data);
    void myAssertParse(const platform::Value& data);

    std::string analysisTotalAsset = "----";
    std::string analysisAccountBalance = "点滴耕耘";
    std::string analysisZoz = "多场景 很灵活";
    std::string analysisPeriod = "高收益 更安心";
    std::string analysisFund = "费率低 种类多";
    std::string analysisMyAssert;
    std::vector<std::string> analysisAssetNames;
    std::vector<std::string> analysistAssetAllValues;
    std::vector<platform::gfx::Color> analysistAssetAllColor;
    std::vector<std::string> assetsOfAnalysisLeftImagesNSA;
    std::string zozIncome_yesterdayIncome = "查看收益";
    std::string periodIncome_yesterdayIncome = "查看收益";
    std::string fundIncome_yesterdayIncome = "查看收益";

private:
    // The chart's row lists of this record.
    AnalysisRows rows();
    // A kind with a market value and yesterday's income (fixed-term, funds): its figures, or its default
    // row, its slogan and "查看收益" when the block is missing.
    void marketKindParse(const platform::Value& kind, int number, const char* name, const char* slogan,
        std::string& value, std::string& income);
    void append(int number, const std::string& value, const platform::Value& kind, const char* name);
    void appendDefault(int number, const char* name);
};
