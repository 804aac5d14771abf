/*
 * Builds one pay method from the server's reply and answers which discounts apply to it. The sale
 * questions keep no cached result: each call works from the current fields, so a changed promotion
 * or usable flag shows at once. They reach the sale through channelSale, which narrows firstSale,
 * and the coupon through installMentCouponWithWithInstallment, which also depends on a switch in
 * the shared WQDataCenter. The answers are bit sets, and the two yes/no methods only test the bits
 * of salesWithInstallMent.
 */
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMPayModeStamp.h"

#include "Platform/Foundation/ValueText.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQCouponInfoV2.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMQpayStamp.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQPromotion.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQQavSalesInfo.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQSalesInfo.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Foundation/NSString+KVMPay.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Model/WQMReadingRules.h"

#include <algorithm>

using platform::Value;

namespace {

// A limit in fen shown in yuan without a trailing ".00"; absent, null, "(null)" and "null" stay unset.
std::optional<std::string> payModeLimitYuan(const Value& value)
{
    // Tested before any number is read, so a missing limit stays unset instead of being formatted
    // as an amount.
    if (wq_isNullMarker(value))
        return std::nullopt;
    const long long fen = value.isString() ? wq_longLongValue(value.string()) : value.integerValue();
    std::string yuan = wq_formatMoneyWithAmount(std::to_string(fen));
    // 500000 fen becomes "5000.00" and then "5000", while 4990 stays "49.90". The length test
    // makes sure something is left in front of the cut.
    if (yuan.size() > 3 && yuan.compare(yuan.size() - 3, 3, ".00") == 0)
        yuan.resize(yuan.size() - 3);
    return yuan;
}

} // namespace

WQMPayModeStamp::WQMPayModeStamp() = default;
WQMPayModeStamp::~WQMPayModeStamp() = default;

WQMPayModeStamp::WQMPayModeStamp(const Value& dictionary)
{
    channelCode_ = wqReadText(dictionary["payChannelCode"]);
    payTypeCode_ = wqReadText(dictionary["payTypeCode"]);
    providerCode_ = wqReadText(dictionary["providerCode"]);
    rcsCode_ = wqReadText(dictionary["rcsCode"]);
    balance_ = wqReadText(dictionary["balance"]);
    monthSumLimit_ = payModeLimitYuan(dictionary["monthSumLimit"]);
    finalPayAmount_ = wqReadText(dictionary["finalPayAmount"]);
    name_ = wqReadText(dictionary["name"]);
    payMode_ = wqReadText(dictionary["payMode"]);
    protocolUrl_ = wqReadText(dictionary["protocolUrl"]);
    singleLimit_ = payModeLimitYuan(dictionary["singleLimit"]);
    dayLimit_ = payModeLimitYuan(dictionary["dayLimit"]);
    activeStatus_ = wqReadText(dictionary["activeStatus"]);
    autoRepayProtocolUrl_ = wqReadText(dictionary["autoRepayProtocolUrl"]);
    autoRepayStatus_ = wqReadText(dictionary["autoRepayStatus"]);
    creditPayProtocolUrl_ = wqReadText(dictionary["creditPayProtocolUrl"]);
    installments_ = wqReadText(dictionary["installments"]);
    tips_ = wqReadText(dictionary["tips"]);
    highlightTips_ = wqReadText(dictionary["highlightTips"]);
    authCode_ = platform::presentString(dictionary["authCode"]);
    rate_ = platform::presentString(dictionary["rate"]);
    isChecked_ = wqReadFlag(dictionary["isChecked"]);
    isUsable_ = wqReadFlag(dictionary["isUsable"]);
    canInstallment_ = wqReadFlag(dictionary["canInstallment"]);
    supportInstallments_ = wqReadFlag(dictionary["supportInstallments"]);
    if (dictionary["qpayStamp"].isDictionary())
        qpayStamp_ = std::make_shared<WQMQpayStamp>(dictionary["qpayStamp"]);
    const Value& promotion = dictionary["promotion"];
    // An absent or non-object promotion still gives an empty record; an explicit null leaves the
    // pointer empty, so users of promotion_ must test it.
    if (!(dictionary.contains("promotion") && promotion.isNull()))
        promotion_
            = std::make_shared<WQPromotion>(promotion.isDictionary() ? promotion : Value::dictionary());
}

std::string WQMPayModeStamp::payModeTitle() const
{
    // A card without a bank name counts as no card here. With bank "A", type "B" and tail "**1234"
    // the title is "AB(1234)"; the brackets stay even when the tail is unset.
    if (!qpayStamp_ || !qpayStamp_->bankName())
        return name_.value_or("");
    return *qpayStamp_->bankName() + qpayStamp_->typecn().value_or("") + "("
        + wq_removeAsterisk(qpayStamp_->endNum().value_or("")) + ")";
}

bool WQMPayModeStamp::isBalanced() const
{
    return wq_longLongValue(finalPayAmount_.value_or("")) == 0;
}

std::shared_ptr<WQSalesInfo> WQMPayModeStamp::firstSale() const
{
    if (!promotion_ || !promotion_->qavSalesInfo())
        return nullptr;
    return promotion_->qavSalesInfo()->firstSale();
}

std::shared_ptr<WQSalesInfo> WQMPayModeStamp::channelSale() const
{
    // Looks at the first sale alone: if that one is not a channel sale, later ones are not tried.
    auto sale = firstSale();
    return sale && sale->isChannelSale() ? sale : nullptr;
}

// Outside the consumer-credit method the answer is 2 or 0. Within it the bits combine: a non-empty
// coupon list and a sale tied to certain periods give 4 | 1 = 5 when canInstallment_ is set. The
// coupon bit here does not consult the WQDataCenter switch.
long WQMPayModeStamp::salesType() const
{
    if (!isUsable_)
        return 0;
    auto sale = channelSale();
    if (!isInstallMentPay())
        return sale ? kSaleAllPeriods : 0;
    const bool hasCoupons = promotion_ && promotion_->couponInfos() && !promotion_->couponInfos()->empty();
    long kinds = canInstallment_ && hasCoupons ? kSaleCoupon : 0;
    if (sale) {
        if (sale->instalmentPeriodTexts().empty())
            kinds |= kSaleAllPeriods;
        else if (canInstallment_)
            kinds |= kSalePeriod;
    }
    return kinds;
}

// Narrows salesType to one period count: the coupon must match it, and so must a sale that lists
// periods. With periods "3" and "6" and canInstallment_ set, 6 gives kSalePeriod and 12 gives no
// sale bit.
long WQMPayModeStamp::salesWithInstallMent(long installments) const
{
    if (!isUsable_)
        return 0;
    auto sale = channelSale();
    if (!isInstallMentPay())
        return sale ? kSaleAllPeriods : 0;
    const bool hasCoupons = promotion_ && promotion_->couponInfos() && !promotion_->couponInfos()->empty();
    long kinds = canInstallment_ && hasCoupons && installMentCouponWithWithInstallment(installments)
        ? kSaleCoupon
        : 0;
    if (sale) {
        const auto periods = sale->instalmentPeriodTexts();
        // A sale that lists no periods holds for every count and does not need canInstallment_.
        // Listed periods are compared as text, so "06" would not match 6.
        if (periods.empty())
            kinds |= kSaleAllPeriods;
        else if (canInstallment_
            && std::find(periods.begin(), periods.end(), std::to_string(installments)) != periods.end())
            kinds |= kSalePeriod;
    }
    return kinds;
}

bool WQMPayModeStamp::hasAnySalseWithInstallMent(long installments) const
{
    return salesWithInstallMent(installments) != 0;
}

// Masks out the coupon bit: 4 & 3 is 0, so a coupon alone gives false, while 5 & 3 is 1 and gives
// true.
bool WQMPayModeStamp::hasInfluenceOnSalesModeWithInstallMent(long installments) const
{
    return (salesWithInstallMent(installments) & (kSalePeriod | kSaleAllPeriods)) != 0;
}

std::shared_ptr<WQCouponInfoV2> WQMPayModeStamp::installMentCouponWithWithInstallment(long installments) const
{
    if (!isUsable_ || !WQDataCenter::sharedInstance().isOpenInatallMentCoupon())
        return nullptr;
    if (!promotion_ || !promotion_->couponInfos())
        return nullptr;
    // Periods are compared as numbers, and a coupon without a period count is passed over. Entries
    // are dereferenced untested, so a list put into the promotion must hold no null pointers.
    for (const auto& coupon : *promotion_->couponInfos()) {
        if (coupon->installmentPeriods() && wq_longLongValue(*coupon->installmentPeriods()) == installments)
            return coupon;
    }
    return nullptr;
}

// Writes a selection of the fields; the final amount, the day limit, the card and the promotion
// are not among them. Unset texts leave their key out, and the limits go out as stored, already in
// yuan.
Value WQMPayModeStamp::toDictionary() const
{
    Value out = Value::dictionary();
    auto put = [&](const char* key, const std::optional<std::string>& v) {
        if (v)
            out.set(key, *v);
    };
    put("balance", balance_);
    put("monthSumLimit", monthSumLimit_);
    out.set("isChecked", isChecked_);
    out.set("isUsable", isUsable_);
    put("name", name_);
    put("payMode", payMode_);
    put("singleLimit", singleLimit_);
    put("payChannelCode", channelCode_);
    put("payTypeCode", payTypeCode_);
    put("providerCode", providerCode_);
    put("rcsCode", rcsCode_);
    return out;
}
