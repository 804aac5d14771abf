/*
 * Builds what a payment submission sends from the chosen pay method and the shared data centre.
 * make collects the order's ids and the pass mode from the centre, while payModeParts turns the
 * method, its sale and its coupons into one flat, ordered list. The method and the centre have to
 * be up to date beforehand, since their values are copied into the result as they are at the call.
 */
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQSubmitPayDictionary.h"

#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQCouponInfoV2.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMPayModeStamp.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMQpayStamp.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQPromotion.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQQavCouponsInfo.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQSalesInfo.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Foundation/NSString+KVMPay.h"

using platform::Value;

Value WQSubmitPayDictionary::payModeParts(const WQMPayModeStamp& payMode, long installments)
{
    // Turns an unset text into "", so the sale and method parts below keep these keys even without
    // values.
    auto text = [](const std::optional<std::string>& v) { return Value(v.value_or("")); };
    Value parts = Value::array();

    auto sale = payMode.firstSale();
    // A channel sale is left for the later test. This part sends "payMoney" as a number, so "500"
    // becomes 500, whereas toPayModeDictionary sends text and drops empty keys.
    if (sale && !sale->isChannelSale()) {
        parts.append(Value::dictionary({ { "salesId", text(sale->salesId()) },
            { "rcsCode", text(sale->rcsCode()) }, { "activityCode", text(sale->activityCode()) },
            { "providerCode", text(sale->providerCode()) }, { "payTypeCode", text(sale->payTypeCode()) },
            { "payChannelCode", text(sale->payChannelCode()) },
            { "payMoney", wq_longLongValue(sale->orderSaleAmount().value_or("")) } }));
    }

    // A balanced method adds no part of its own, but its sale and coupons can still be listed.
    if (!payMode.isBalanced()) {
        const auto& card = payMode.qpayStamp();
        Value part = Value::dictionary({ { "rcsCode", text(payMode.rcsCode()) },
            { "quickAuthId", text(card ? card->quikAuthId() : std::nullopt) },
            { "providerCode", text(payMode.providerCode()) }, { "payTypeCode", text(payMode.payTypeCode()) },
            { "payChannelCode", text(payMode.channelCode()) },
            { "bankName", text(card ? card->bankName() : std::nullopt) },
            { "payMoney", text(payMode.finalPayAmount()) } });
        if (payMode.isInstallMentPay()) {
            // Counts of 0 and 1 both send "1", and 6 sends "6". The coupon lookup gets the count
            // unchanged.
            part.set("instalment", installments > 1 ? std::to_string(installments) : std::string("1"));
            if (auto coupon = payMode.installMentCouponWithWithInstallment(installments))
                part.set("couponInfos", coupon->toDictionary());
        }
        parts.append(part);
    }

    if (sale && payMode.hasInfluenceOnSalesModeWithInstallMent(installments))
        parts.append(sale->toPayModeDictionary());

    const auto& promotion = payMode.promotion();
    const auto& coupons = promotion ? promotion->qavCouponsInfo() : nullptr;
    if (coupons && coupons->couponsInfo() && !coupons->couponsInfo()->empty()) {
        // The list is a temporary: keep it alive while its elements are copied.
        const Value list = coupons->couponDictionaryList();
        // Coupons are appended one by one, so they sit beside the other parts rather than in a
        // nested list.
        for (const auto& coupon : list.arrayItems())
            parts.append(coupon);
    }
    return parts;
}

Value WQSubmitPayDictionary::make(const WQMPayModeStamp& payMode, long installments)
{
    auto& center = WQDataCenter::sharedInstance();
    Value merchantOrderIds = Value::array();
    for (const auto& id : center.orderInfo_merchantOrderIds())
        merchantOrderIds.append(id);
    // An installments of 0 is sent as "1" and 3 as "3"; an unset pass mode is sent as "".
    Value out = Value::dictionary({ { "payOrderId", center.orderInfo_payOrderId() }, { "orderType", "00" },
        { "merchantOrderIds", merchantOrderIds }, { "payPwd", "" },
        { "installment", installments == 0 ? std::string("1") : std::to_string(installments) },
        { "payMode", payModeParts(payMode, installments) },
        { "simplePass", center.simPassMode().value_or("") } });
    center.setPayMoney(payMode.finalPayAmount());
    return out;
}
