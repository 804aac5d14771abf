#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"
#include "Platform/Graphics/Color.h"

#include <string>
#include <vector>

struct AnalysisRows;

// Yesterday's income per kind (money-market fund, fixed-term, funds, crowdfunding), the total of
// yesterday and the cumulative income, with the parallel rows of the analysis chart.
class AnalysisShouYiDTO : public CommonDTO {
public:
    void getResponseAnalysisOfShouYiData(const platform::Value& data);

    void chengyuanParse(const platform::Value& data);
    void periodParse(const platform::Value& data);
    void fundParse(const platform::Value& data);
    void myAssertParse(const platform::Value& data);

    std::string totalIncome_yesterdayIncome;
    std::string zozIncome_yesterdayIncome = "查看收益";
    std::string periodIncome_yesterdayIncome = "查看收益";
    std::string fundIncome_yesterdayIncome = "查看收益";
    std::string myAssertIncome_yesterdayIncome = "查看收益";
    std::string income_sumIncome;
    std::vector<std::string> analysisIncomeNames;
    std::vector<std::string> analysisIncomeAllValues;
    std::vector<platform::gfx::Color> analysisIncomeAllColor;
    std::vector<std::string> analysisIncomeAllLeftImagesNSA;

private:
    // The chart's row lists of this record.
    AnalysisRows rows();
    // A kind whose row is yesterday's income (fixed-term, funds): the income, or its default row and
    // "查看收益" when the block is missing.
    void incomeKindParse(const platform::Value& kind, int number, const char* name, std::string& income);
    void append(int number, const std::string& value, const platform::Value& kind, const char* name);
    void appendDefault(int number, const char* name);
};
