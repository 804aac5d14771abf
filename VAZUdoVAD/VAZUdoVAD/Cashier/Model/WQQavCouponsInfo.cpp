/*
 * Reads the ordinary coupons of a pay method with their total, and gives them out in two shapes.
 * toDictionary writes the records under their own keys, while couponDictionaryList makes a shorter
 * list with some keys renamed.
 */
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQQavCouponsInfo.h"

#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQCouponsInfo.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Model/WQMReadingRules.h"

using platform::Value;

WQQavCouponsInfo::WQQavCouponsInfo() = default;
WQQavCouponsInfo::~WQQavCouponsInfo() = default;

WQQavCouponsInfo::WQQavCouponsInfo(const Value& dictionary)
{
    static const Value emptyObject = Value::dictionary();
    if (dictionary["couponsInfo"].isArray()) {
        couponsInfo_.emplace();
        for (const auto& item : dictionary["couponsInfo"].arrayItems())
            couponsInfo_->push_back(
                std::make_shared<WQCouponsInfo>(item.isDictionary() ? item : emptyObject));
    }
    // The order matters: "couponTotalAmount" is read second and replaces "totalAmount" when both
    // keys are present, so 500 and then 300 leaves 300. Either way the value goes out as
    // "totalAmount".
    if (dictionary.contains("totalAmount"))
        totalAmount_ = wqReadText(dictionary["totalAmount"]);
    if (dictionary.contains("couponTotalAmount"))
        totalAmount_ = wqReadText(dictionary["couponTotalAmount"]);
}

Value WQQavCouponsInfo::toDictionary() const
{
    Value out = Value::dictionary();
    if (couponsInfo_) {
        Value list = Value::array();
        for (const auto& coupon : *couponsInfo_)
            list.append(coupon->toDictionary());
        out.set("couponsInfo", list);
    }
    if (totalAmount_)
        out.set("totalAmount", *totalAmount_);
    return out;
}

// Gives an empty array for an unset list as well as for an empty one, where toDictionary would
// leave the key out in the first case.
Value WQQavCouponsInfo::couponDictionaryList() const
{
    Value list = Value::array();
    if (!couponsInfo_)
        return list;
    for (const auto& coupon : *couponsInfo_) {
        Value part = Value::dictionary();
        auto put = [&](const char* key, const std::optional<std::string>& v) {
            if (v)
                part.set(key, *v);
        };
        // The coupon's number goes out as "couponNumber" and its balance as "payMoney"; the four
        // codes below keep their names. A coupon with none of these set still adds an empty
        // object, so the entries match the coupons one to one.
        put("couponNumber", coupon->couponNum());
        put("payMoney", coupon->balance());
        put("payChannelCode", coupon->payChannelCode());
        put("payTypeCode", coupon->payTypeCode());
        put("providerCode", coupon->providerCode());
        put("rcsCode", coupon->rcsCode());
        list.append(part);
    }
    return list;
}
