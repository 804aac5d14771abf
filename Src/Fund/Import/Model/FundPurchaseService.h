#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

struct FundPurchaseDTO;

// Creates the purchase order ("purse/createOrder.do", "purse_create_order"): "errorCode" "0000" with a
// "payUrl" is the order text for the cashier (the order number is recorded with the product code
// "051025"). Without a form or an account number it reports (NO, the busy text) at once rather than
// leaving its caller waiting.
class FundPurchaseService : public std::enable_shared_from_this<FundPurchaseService> {
public:
    using Completion = std::function<void(bool success, const std::optional<std::string>& payUrl,
        const std::optional<std::string>& orderNo, const std::optional<std::string>& errorMsg)>;
    static std::shared_ptr<FundPurchaseService> create() { return std::make_shared<FundPurchaseService>(); }
    void sendFundPurchaseRequest(const std::shared_ptr<FundPurchaseDTO>& form, Completion isSuccess);
    // The "k=v" text of the order, nothing when a value would change its pairs.
    static std::optional<std::string> orderText(
        const FundPurchaseDTO& form, const std::string& accountNo, const std::string& userName);
};
