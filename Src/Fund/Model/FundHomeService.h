#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Value;
}
class FundHomeDTO;

class FundHomeServiceDelegate {
public:
    virtual ~FundHomeServiceDelegate() = default;
    virtual void getFundHomeRequestInfo(bool result, const std::optional<std::string>& errorMsg,
        const std::optional<std::vector<std::shared_ptr<FundHomeDTO>>>& productDetails)
        = 0;
};

// The fund home query ("fundService/fundIncomeInfo.do", "zoz_fund_mobile_home"): all products for the
// empty product id, else the one product. The records are built on the global queue and reach the
// weak delegate on the main queue; a delegate that has gone hears nothing.
class FundHomeService : public std::enable_shared_from_this<FundHomeService> {
public:
    static std::shared_ptr<FundHomeService> create() { return std::make_shared<FundHomeService>(); }
    void setDelegate(std::weak_ptr<FundHomeServiceDelegate> delegate) { delegate_ = std::move(delegate); }
    void beginGetFundHomeRequest(const std::string& productId);
    void getFundHomeRequest(bool result, const std::optional<std::string>& errorMag,
        const std::optional<std::vector<std::shared_ptr<FundHomeDTO>>>& productDetails);
    // The records of a reply's "productDetails" (an empty list for any other shape).
    static std::vector<std::shared_ptr<FundHomeDTO>> parseFundHomeInfo(const platform::Value& reply);

private:
    std::weak_ptr<FundHomeServiceDelegate> delegate_;
};
