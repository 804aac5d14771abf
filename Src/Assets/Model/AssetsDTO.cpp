/*
 * Turns the two reply payloads into display strings, writing them over the same record in place.
 * Each block of the overview is judged on its own, so a block that fails gets its placeholder
 * while its neighbours still show figures. Where a branch assigns nothing, the text from the
 * previous reply survives, so the order of replies matters. The policy count has its own method
 * because it arrives with a separate reply.
 */
#include "Src/Assets/Model/AssetsDTO.h"

#include "Src/Assets/Model/AssetsReply.h"

using platform::Value;

AssetsDTO::AssetsDTO()
    : cellHeadContentServiceNSMutableArray(4)
    , cellListContentLeftServiceNSMutableArray { "活期理财提现快", "青禾购物 我来付", "未来很美 因为有梦",
        "欣然你我 栈享生活" }
    , cellListContentRightServiceNSMutableArray { "管理", "购物享收益", "从未如此安心", "无处不优惠" }
{
}

void AssetsDTO::getResponseData(const Value& data)
{
    using namespace AssetsReply;
    // With no usable payload, figures from an earlier reply must not linger, so the overview texts
    // go back to placeholders here, the policy count included, and no block is read.
    if (isNull(data) || !data.isDictionary()) {
        totalAsset_assetTotal = kNoTotal;
        totalIncome = kNoTotal;
        cellHeadContentServiceNSMutableArray.assign(4, kNoTotal);
        licaiAsset_licaiAsset.clear();
        accountBalance_useAmt = kBalanceSlogan;
        changeCreditPay_availableLimit = kLoanSlogan;
        creditPay_availAmount = kCreditSlogan;
        zozMobileHome_incomeAndBalanceInfo = kZozCaption;
        zozMobileHome_yestodayIncome = kSeeIncome;
        myAssert_totleAssert = kCrowdfundingSlogan;
        myAssert_yesterdayProfit = kSeeIncome;
        insuranceCount = kInsuranceSlogan;
        return;
    }
    const Value& total = data["totalAsset"];
    totalAsset_assetTotal = isValidBlock(total) ? yuan(total["assetTotal"], true) : std::string(kNoTotal);

    const Value& balance = data["accountBalance"];
    accountBalance_useAmt
        = isValidBlock(balance) ? yuan(balance["useAmt"], false) : std::string(kBalanceSlogan);

    const Value& licai = data["licaiAsset"];
    // Guarantees that index 2 exists before it is written; resizing to the same length keeps the
    // other entries as they were.
    cellHeadContentServiceNSMutableArray.resize(4);
    cellHeadContentServiceNSMutableArray[2] = isValidBlock(licai) ? yuan(licai["licaiAsset"], true) : "---";

    const Value& zoz = data["zozMobileHome"];
    const Value& products = zoz["productDetails"];
    // The first product that is open and has flag "0" supplies yesterday's income and ends the
    // search. Products before it write the transfer-in text, which a match then replaces. With a
    // closed product followed by a matching one, the field is first "立即转入" and ends as "昨日收益 "
    // plus the amount; with no match the transfer-in text stays.
    if (isValidBlock(zoz) && products.isArray() && products.size() > 0) {
        for (const auto& item : products.arrayItems()) {
            const bool open = text(item["openAccountInfo"]["isOpen"]) == "T";
            const Value& income = item["incomeAndBalanceInfo"];
            if (open && text(income["flag"]) == "0") {
                zozMobileHome_yestodayIncome = "昨日收益 " + yuan(income["yestodayIncome"], false);
                break;
            }
            zozMobileHome_incomeAndBalanceInfo = kZozCaption;
            zozMobileHome_yestodayIncome = kTransferIn;
        }
    } else {
        zozMobileHome_incomeAndBalanceInfo = kZozCaption;
        zozMobileHome_yestodayIncome = kSeeIncome;
    }

    const Value& credit = data["creditPay"];
    if (!isValidBlock(credit)) {
        creditPay_availAmount = kCreditSlogan;
    } else {
        // Other statuses are not settled: the last figure stays.
        const std::string status = text(credit["accountAtatus"]);
        if (status == "0000")
            creditPay_availAmount = yuan(credit["availAmount"], false);
        else if (status == "0001")
            creditPay_availAmount = kCreditSlogan;
    }

    const Value& loan = data["changeCreditPay"];
    changeCreditPay_availableLimit
        = isValidBlock(loan) ? yuan(loan["availableLimit"], false) : std::string(kLoanSlogan);

    const Value& crowd = data["myAssert"];
    // Both crowdfunding figures lose their fraction before conversion, unlike the balance, credit
    // and loan figures above.
    if (isValidBlock(crowd)) {
        myAssert_totleAssert = yuan(crowd["totleAssert"], true);
        myAssert_yesterdayProfit = yuan(crowd["yesterdayProfit"], true);
    } else {
        myAssert_totleAssert = kCrowdfundingSlogan;
        myAssert_yesterdayProfit = kSeeIncome;
    }
}

void AssetsDTO::getResponseBaoXinData(const Value& data)
{
    // A count of 0 is not null-like, so it is kept as a figure; only a missing or null-like count,
    // or an unusable payload, brings the slogan back.
    if (!AssetsReply::isNull(data) && data.isDictionary() && !AssetsReply::isNull(data["insuranceCount"])) {
        insuranceCount = data["insuranceCount"].description();
        return;
    }
    insuranceCount = kInsuranceSlogan;
}
