#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"

#include <string>
#include <vector>

// The Mine tab's assets record: the account overview and the policy count as ready-to-show yuan texts,
// with fixed placeholder texts wherever a figure is missing. The cells tell a missing figure by
// comparing with exactly these placeholders, so they are part of the data.
class AssetsDTO : public CommonDTO {
public:
    static constexpr const char* kNoTotal = "----";
    static constexpr const char* kBalanceSlogan = "点滴耕耘";
    static constexpr const char* kLoanSlogan = "购物款赚钱";
    static constexpr const char* kCreditSlogan = "惠分期 购无忧";
    static constexpr const char* kInsuranceSlogan = "从未如此安心";
    static constexpr const char* kCrowdfundingSlogan = "吃喝玩乐大消费";
    static constexpr const char* kSeeIncome = "查看收益";
    static constexpr const char* kTransferIn = "立即转入";
    static constexpr const char* kZozCaption = "多场景 很灵活";

    AssetsDTO();

    // The overview's "responseData", or null after a failed request.
    void getResponseData(const platform::Value& data);
    // The policy count's "responseData", or null after a failed request.
    void getResponseBaoXinData(const platform::Value& data);

    std::optional<std::string> accountBalance_status;
    std::string accountBalance_useAmt = kBalanceSlogan;
    std::optional<std::string> accountBalance_overAmt;
    std::string licaiAsset_licaiAsset;
    std::string changeCreditPay_availableLimit = kLoanSlogan;
    std::string creditPay_availAmount = kCreditSlogan;
    std::optional<std::string> zozMobileHome_isOpen;
    std::optional<std::string> zozMobileHome_flag;
    std::string zozMobileHome_yestodayIncome = kSeeIncome;
    std::string zozMobileHome_incomeAndBalanceInfo = kZozCaption;
    std::string totalAsset_assetTotal;
    std::string myAssert_totleAssert = kCrowdfundingSlogan;
    std::string myAssert_yesterdayProfit = kSeeIncome;
    std::string insuranceCount = kInsuranceSlogan;
    std::string totalIncome;
    std::vector<std::string> cellHeadContentServiceNSMutableArray;
    std::vector<std::string> cellListContentLeftServiceNSMutableArray;
    std::vector<std::string> cellListContentRightServiceNSMutableArray;
    std::string freezeAssertNumber = "0";
};
