/*
 * Builds the income side of the analysis from one reply. getResponseAnalysisOfShouYiData resets
 * the rows and both totals, reads the totals, then runs the parsers in the reply's order. Each
 * parser stores its kind's income text and may add a chart row with that same text. Numbering
 * starts at 1 with "zoz", as the balance has no income row, so a kind's colour here differs from
 * its colour in AnalysisAssetDTO.
 */
#include "Src/Assets/Model/AnalysisShouYiDTO.h"

#include "Src/Assets/Model/AnalysisRows.h"
#include "Src/Assets/Model/AssetsReply.h"

using platform::Value;

namespace {
constexpr const char* kSeeIncomeText = "查看收益";
}

AnalysisRows AnalysisShouYiDTO::rows()
{
    // Same member order as AnalysisRows; the three string lists could be swapped without a compile
    // error.
    return { analysisIncomeNames, analysisIncomeAllValues, analysisIncomeAllColor,
        analysisIncomeAllLeftImagesNSA };
}

void AnalysisShouYiDTO::append(int number, const std::string& value, const Value& kind, const char* name)
{
    rows().append(number, value, kind, name);
}

void AnalysisShouYiDTO::appendDefault(int number, const char* name)
{
    rows().appendDefault(number, name);
}

void AnalysisShouYiDTO::getResponseAnalysisOfShouYiData(const Value& data)
{
    // Clearing first keeps a second reply from adding its rows to those of the first. The per-kind
    // texts are not reset, so a kind absent from the order keeps its last text.
    rows().clear();
    totalIncome_yesterdayIncome = "----";
    income_sumIncome = "----";
    if (AssetsReply::isNull(data) || !data.isDictionary())
        return;
    const Value& total = data["totalIncome"];
    if (!AssetsReply::isNull(total) && total.isDictionary()) {
        totalIncome_yesterdayIncome = AssetsReply::yuan(total["yesterdayIncome"], true);
        // A null cumulative income leaves "----" in place.
        if (!AssetsReply::isNull(total["sumIncome"]))
            income_sumIncome = AssetsReply::yuan(total["sumIncome"], true);
    }
    // An "accountBalance" key in the reply's order matches no branch and is ignored.
    for (const auto& key : AnalysisRows::order(data, { "zoz", "period", "fund", "myAssert" })) {
        if (key == "zoz")
            chengyuanParse(data);
        else if (key == "period")
            periodParse(data);
        else if (key == "fund")
            fundParse(data);
        else if (key == "myAssert")
            myAssertParse(data);
    }
}

void AnalysisShouYiDTO::chengyuanParse(const Value& data)
{
    const Value& kind = data["zoz"];
    if (AssetsReply::isNull(kind) || !kind.isDictionary()) {
        zozIncome_yesterdayIncome = kSeeIncomeText;
        return;
    }
    // An open fund ("1") adds row 1 with its income. A closed one ("0") only changes the text to
    // "立即转入", so the chart leaves it out; a missing block adds no row either.
    const std::string open = AssetsReply::text(kind["isOpen"]);
    if (open == "1") {
        zozIncome_yesterdayIncome = AssetsReply::yuan(kind["yesterdayIncome"], true);
        append(1, zozIncome_yesterdayIncome, kind, "澄苑");
    } else if (open == "0") {
        zozIncome_yesterdayIncome = "立即转入";
    }
}

void AnalysisShouYiDTO::periodParse(const Value& data)
{
    incomeKindParse(data["period"], 2, "定期理财", periodIncome_yesterdayIncome);
}

void AnalysisShouYiDTO::fundParse(const Value& data)
{
    incomeKindParse(data["fund"], 3, "基金", fundIncome_yesterdayIncome);
}

// `income` is the caller's field. It is set before append because the row takes its value from it;
// in the default case the row reads "----" and the field "查看收益".
void AnalysisShouYiDTO::incomeKindParse(const Value& kind, int number, const char* name, std::string& income)
{
    if (AssetsReply::isNull(kind) || !kind.isDictionary()) {
        appendDefault(number, name);
        income = kSeeIncomeText;
        return;
    }
    income = AssetsReply::yuan(kind["yesterdayIncome"], true);
    append(number, income, kind, name);
}

void AnalysisShouYiDTO::myAssertParse(const Value& data)
{
    const Value& kind = data["myAssert"];
    if (!AssetsReply::isValidBlock(kind)) {
        appendDefault(4, "众筹");
        myAssertIncome_yesterdayIncome = kSeeIncomeText;
        return;
    }
    // Crowdfunding names its figure "yesterdayProfit", so it cannot go through incomeKindParse.
    myAssertIncome_yesterdayIncome = AssetsReply::yuan(kind["yesterdayProfit"], true);
    append(4, myAssertIncome_yesterdayIncome, kind, "众筹");
}
