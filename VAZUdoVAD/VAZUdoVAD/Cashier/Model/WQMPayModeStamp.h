#pragma once

#include "Platform/Foundation/Value.h"

#include <memory>
#include <optional>
#include <string>

class WQCouponInfoV2;
class WQMQpayStamp;
class WQPromotion;
class WQSalesInfo;

// One pay method the server offers for an order (an element of the cashier data's "payModeStamp"): its
// codes, amounts, limits, texts and agreement addresses, its bound card and its promotion, and the
// questions the cashier asks about it. Changed in place while the cashier runs (isChecked follows the
// user's choice; finalPayAmount and promotion follow a confirmed instalment row).
class WQMPayModeStamp {
public:
    static constexpr const char* kCreditPayTypeCode = "QAV_CREDITPAYMENT";
    // Kinds of sale, as bits.
    static constexpr long kSaleCoupon = 4; // an instalment coupon applies
    static constexpr long kSaleAllPeriods = 2; // a channel sale applies whatever the period count
    static constexpr long kSalePeriod = 1; // a channel sale applies to the period count asked about

    WQMPayModeStamp();
    explicit WQMPayModeStamp(const platform::Value& dictionary);
    ~WQMPayModeStamp();

    const std::optional<std::string>& channelCode() const { return channelCode_; }
    void setChannelCode(std::optional<std::string> v) { channelCode_ = std::move(v); }
    const std::optional<std::string>& payTypeCode() const { return payTypeCode_; }
    void setPayTypeCode(std::optional<std::string> v) { payTypeCode_ = std::move(v); }
    const std::optional<std::string>& providerCode() const { return providerCode_; }
    void setProviderCode(std::optional<std::string> v) { providerCode_ = std::move(v); }
    const std::optional<std::string>& rcsCode() const { return rcsCode_; }
    void setRcsCode(std::optional<std::string> v) { rcsCode_ = std::move(v); }
    // Available balance in fen of a balance method.
    const std::optional<std::string>& balance() const { return balance_; }
    void setBalance(std::optional<std::string> v) { balance_ = std::move(v); }
    // Limits in yuan, a trailing ".00" cut ("5000", "49.90").
    const std::optional<std::string>& monthSumLimit() const { return monthSumLimit_; }
    void setMonthSumLimit(std::optional<std::string> v) { monthSumLimit_ = std::move(v); }
    // Fen to pay with this method after its discounts.
    const std::optional<std::string>& finalPayAmount() const { return finalPayAmount_; }
    void setFinalPayAmount(std::optional<std::string> v) { finalPayAmount_ = std::move(v); }
    const std::optional<std::string>& name() const { return name_; }
    void setName(std::optional<std::string> v) { name_ = std::move(v); }
    const std::optional<std::string>& payMode() const { return payMode_; }
    void setPayMode(std::optional<std::string> v) { payMode_ = std::move(v); }
    const std::optional<std::string>& protocolUrl() const { return protocolUrl_; }
    void setProtocolUrl(std::optional<std::string> v) { protocolUrl_ = std::move(v); }
    const std::optional<std::string>& singleLimit() const { return singleLimit_; }
    void setSingleLimit(std::optional<std::string> v) { singleLimit_ = std::move(v); }
    const std::optional<std::string>& dayLimit() const { return dayLimit_; }
    void setDayLimit(std::optional<std::string> v) { dayLimit_ = std::move(v); }
    // "00": the consumer-credit method is activated.
    const std::optional<std::string>& activeStatus() const { return activeStatus_; }
    void setActiveStatus(std::optional<std::string> v) { activeStatus_ = std::move(v); }
    const std::optional<std::string>& autoRepayProtocolUrl() const { return autoRepayProtocolUrl_; }
    void setAutoRepayProtocolUrl(std::optional<std::string> v) { autoRepayProtocolUrl_ = std::move(v); }
    // "00": automatic repayment is signed.
    const std::optional<std::string>& autoRepayStatus() const { return autoRepayStatus_; }
    void setAutoRepayStatus(std::optional<std::string> v) { autoRepayStatus_ = std::move(v); }
    const std::optional<std::string>& creditPayProtocolUrl() const { return creditPayProtocolUrl_; }
    void setCreditPayProtocolUrl(std::optional<std::string> v) { creditPayProtocolUrl_ = std::move(v); }
    // The server's preselected period count, a decimal text.
    const std::optional<std::string>& installments() const { return installments_; }
    void setInstallments(std::optional<std::string> v) { installments_ = std::move(v); }
    const std::optional<std::string>& tips() const { return tips_; }
    void setTips(std::optional<std::string> v) { tips_ = std::move(v); }
    const std::optional<std::string>& highlightTips() const { return highlightTips_; }
    void setHighlightTips(std::optional<std::string> v) { highlightTips_ = std::move(v); }
    // Only a text is taken.
    const std::optional<std::string>& authCode() const { return authCode_; }
    void setAuthCode(std::optional<std::string> v) { authCode_ = std::move(v); }
    // Only a text is taken.
    const std::optional<std::string>& rate() const { return rate_; }
    void setRate(std::optional<std::string> v) { rate_ = std::move(v); }
    bool isChecked() const { return isChecked_; }
    void setIsChecked(bool v) { isChecked_ = v; }
    // Every sale and coupon question answers 0 or none for an unusable method.
    bool isUsable() const { return isUsable_; }
    void setIsUsable(bool v) { isUsable_ = v; }
    bool canInstallment() const { return canInstallment_; }
    void setCanInstallment(bool v) { canInstallment_ = v; }
    bool supportInstallments() const { return supportInstallments_; }
    void setSupportInstallments(bool v) { supportInstallments_ = v; }
    // The bound card of a quick-pay method; none unless the reply held an object.
    const std::shared_ptr<WQMQpayStamp>& qpayStamp() const { return qpayStamp_; }
    void setQpayStamp(std::shared_ptr<WQMQpayStamp> v) { qpayStamp_ = std::move(v); }
    // None only when the reply sent null.
    const std::shared_ptr<WQPromotion>& promotion() const { return promotion_; }
    void setPromotion(std::shared_ptr<WQPromotion> v) { promotion_ = std::move(v); }

    // The name, or "<bank><card type>(<tail without asterisks>)" for a bound card.
    std::string payModeTitle() const;
    // Nothing is left to pay (finalPayAmount reads 0, also when unset).
    bool isBalanced() const;
    // The consumer-credit method ("QAV_CREDITPAYMENT", exact case).
    bool isInstallMentPay() const { return payTypeCode_ && *payTypeCode_ == kCreditPayTypeCode; }
    // The first sale of the promotion, or none.
    std::shared_ptr<WQSalesInfo> firstSale() const;
    // The kinds of sale (bits above) with no period count given, and for `installments` periods.
    long salesType() const;
    long salesWithInstallMent(long installments) const;
    bool hasAnySalseWithInstallMent(long installments) const;
    // A sale (not merely a coupon) changes the amount for this period count.
    bool hasInfluenceOnSalesModeWithInstallMent(long installments) const;
    // The first instalment coupon for this period count, while the order's instalment coupons are on.
    std::shared_ptr<WQCouponInfoV2> installMentCouponWithWithInstallment(long installments) const;

    platform::Value toDictionary() const;

private:
    std::shared_ptr<WQSalesInfo> channelSale() const;

    std::optional<std::string> channelCode_;
    std::optional<std::string> payTypeCode_;
    std::optional<std::string> providerCode_;
    std::optional<std::string> rcsCode_;
    std::optional<std::string> balance_;
    std::optional<std::string> monthSumLimit_;
    std::optional<std::string> finalPayAmount_;
    std::optional<std::string> name_;
    std::optional<std::string> payMode_;
    std::optional<std::string> protocolUrl_;
    std::optional<std::string> singleLimit_;
    std::optional<std::string> dayLimit_;
    std::optional<std::string> activeStatus_;
    std::optional<std::string> autoRepayProtocolUrl_;
    std::optional<std::string> autoRepayStatus_;
    std::optional<std::string> creditPayProtocolUrl_;
    std::optional<std::string> installments_;
    std::optional<std::string> tips_;
    std::optional<std::string> highlightTips_;
    std::optional<std::string> authCode_;
    std::optional<std::string> rate_;
    bool isChecked_ = false;
    bool isUsable_ = false;
    bool canInstallment_ = false;
    bool supportInstallments_ = false;
    std::shared_ptr<WQMQpayStamp> qpayStamp_;
    std::shared_ptr<WQPromotion> promotion_;
};
