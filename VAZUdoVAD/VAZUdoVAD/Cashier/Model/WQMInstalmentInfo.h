#pragma once

#include "Platform/Foundation/Value.h"

#include <memory>
#include <optional>
#include <string>

class WQCouponInfoV2;
class WQPromotion;
class WQSalesInfo;

// One period count the consumer-credit method offers for the order: the server's amount and fee texts
// (shown as sent, in front of "元"), the amount in fen the order then costs and the promotion that applies.
class WQMInstalmentInfo {
public:
    WQMInstalmentInfo() = default;
    explicit WQMInstalmentInfo(const platform::Value& dictionary);

    const std::optional<std::string>& eachWareAmount() const { return eachWareAmount_; }
    const std::optional<std::string>& finalAmount() const { return finalAmount_; }
    const std::optional<std::string>& firstWareAmount() const { return firstWareAmount_; }
    long instalments() const { return instalments_; }
    void setInstalments(long v) { instalments_ = v; }
    const std::optional<std::string>& totalFee() const { return totalFee_; }
    const std::optional<std::string>& eachWareFee() const { return eachWareFee_; }
    const std::optional<std::string>& repayDate() const { return repayDate_; }
    const std::optional<std::string>& authCode() const { return authCode_; }
    const std::optional<std::string>& rate() const { return rate_; }
    const std::optional<std::string>& finalEachWareFee() const { return finalEachWareFee_; }
    const std::optional<std::string>& finalPayAmount() const { return finalPayAmount_; }
    const std::shared_ptr<WQPromotion>& promotion() const { return promotion_; }
    void setPromotion(std::shared_ptr<WQPromotion> v) { promotion_ = std::move(v); }

    // An instalment coupon applies: the promotion lists one and the order's coupon switch is on.
    bool hasCoupon() const;
    std::shared_ptr<WQSalesInfo> installStageDiscountCoupon() const;
    std::shared_ptr<WQCouponInfoV2> freeTicketCoupon() const;
    // 0 no channel sale, 1 a channel sale for this period count, 2 one for other (or no listed) counts.
    long salseType() const;

    platform::Value toDictionary() const;

private:
    std::optional<std::string> eachWareAmount_;
    std::optional<std::string> finalAmount_;
    std::optional<std::string> firstWareAmount_;
    long instalments_ = 0;
    std::optional<std::string> totalFee_;
    std::optional<std::string> eachWareFee_;
    std::optional<std::string> repayDate_;
    std::optional<std::string> authCode_;
    std::optional<std::string> rate_;
    std::optional<std::string> finalEachWareFee_;
    std::optional<std::string> finalPayAmount_;
    std::shared_ptr<WQPromotion> promotion_;
};
