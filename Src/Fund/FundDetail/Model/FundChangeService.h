#pragma once

#include <memory>
#include <optional>
#include <string>

class FundChangeDelegate {
public:
    virtual ~FundChangeDelegate() = default;
    virtual void getFundChangeResponce(bool result, const std::optional<std::string>& errorMsg) = 0;
};

// The pay-fund change ("fundService/doubleFund.do" "zoz_fund_mobile_change", encrypted, GET): the given
// product's fund becomes the one wallet payments draw on. "005" means the change would leave no pay
// fund. One answer per request to the weak delegate, on the main queue.
class FundChangeService : public std::enable_shared_from_this<FundChangeService> {
public:
    static constexpr const char* kOnlyOneFund = "您目前只持有一家基金，不能关闭其支付功能";
    static std::shared_ptr<FundChangeService> create() { return std::make_shared<FundChangeService>(); }
    void setDelegate(std::weak_ptr<FundChangeDelegate> delegate) { delegate_ = std::move(delegate); }

    void beginGetFundChangeRequest(const std::string& productId);
    void getFundChange(bool result, const std::optional<std::string>& errorMsg);

private:
    std::weak_ptr<FundChangeDelegate> delegate_;
};
