#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

// One fund product of the user.
struct FundHomeDTO {
    std::string productId;
    bool isFundOpen = false; // `isOpen` of its `openAccountInfo` is "T"
};

class FundHomeServiceDelegate {
public:
    virtual ~FundHomeServiceDelegate() = default;
    virtual void getFundHomeRequestInfo(bool result, const std::optional<std::string>& errorMsg,
        const std::optional<std::vector<FundHomeDTO>>& productDetails)
        = 0;
};

// The least of the fund home query the card-added page needs: the user's fund products and whether
// each is open ("fundService/fundIncomeInfo.do", "zoz_fund_mobile_home"). The fund feature replaces it.
class FundHomeService {
public:
    std::weak_ptr<FundHomeServiceDelegate> delegate;
    void beginGetFundHomeRequest(const std::string& productId);
};

class OpenFundFromQpayServiceDelegate {
public:
    virtual ~OpenFundFromQpayServiceDelegate() = default;
    virtual void openFundFromQpayServiceCompleteResult(
        bool result, const std::optional<std::string>& errorMsg)
        = 0;
};

// The least of opening the user's fund account from the quick-pay card
// ("fundService/doubleFund.do", "zoz_mobile_shortcut_open_account"). The fund feature replaces it.
class OpenFundFromQpayService {
public:
    std::weak_ptr<OpenFundFromQpayServiceDelegate> delegate;
    void beginRequstService();
};
