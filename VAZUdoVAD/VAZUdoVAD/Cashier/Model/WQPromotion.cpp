/*
 * Builds the discount records of a pay method and writes them back as JSON. The three single
 * blocks share one rule for absent and null input, while the coupon list follows its own. The pay
 * method's sale and coupon questions read the records made here.
 */
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQPromotion.h"

#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQChannelRandomSaleV2.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQCouponInfoV2.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQQavCouponsInfo.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQQavSalesInfo.h"

using platform::Value;

WQPromotion::WQPromotion() = default;
WQPromotion::~WQPromotion() = default;

WQPromotion::WQPromotion(const Value& dictionary)
{
    // Static because block returns its address: a temporary inside the lambda would be gone before
    // the record is built.
    static const Value emptyObject = Value::dictionary();
    // An absent block reads as an empty object; a null one gives no record; anything but an object
    // reads as empty.
    auto block = [&](const char* key) -> const Value* {
        const Value& v = dictionary[key];
        if (dictionary.contains(key) && v.isNull())
            return nullptr;
        return v.isDictionary() ? &v : &emptyObject;
    };
    if (auto v = block("channelRandomSales"))
        channelRandomSales_ = std::make_shared<WQChannelRandomSaleV2>(*v);
    if (auto v = block("qavCouponsInfo"))
        qavCouponsInfo_ = std::make_shared<WQQavCouponsInfo>(*v);
    if (auto v = block("qavSalesInfo"))
        qavSalesInfo_ = std::make_shared<WQQavSalesInfo>(*v);
    // Unlike the blocks above, an absent list and a null one both leave couponInfos_ unset. An
    // empty array gives a set but empty list.
    if (dictionary["couponInfos"].isArray()) {
        couponInfos_.emplace();
        // An item that is not an object becomes an empty record instead of being dropped, so the
        // list keeps the length and order of the reply.
        for (const auto& item : dictionary["couponInfos"].arrayItems())
            couponInfos_->push_back(
                std::make_shared<WQCouponInfoV2>(item.isDictionary() ? item : emptyObject));
    }
}

Value WQPromotion::toDictionary() const
{
    Value out = Value::dictionary();
    if (qavSalesInfo_)
        out.set("qavSalesInfo", qavSalesInfo_->toDictionary());
    if (channelRandomSales_)
        out.set("channelRandomSales", channelRandomSales_->toDictionary());
    // A set but empty list is written as an empty array, an unset one not at all. The entries must
    // not be null.
    if (couponInfos_) {
        Value list = Value::array();
        for (const auto& coupon : *couponInfos_)
            list.append(coupon->toDictionary());
        out.set("couponInfos", list);
    }
    if (qavCouponsInfo_)
        out.set("qavCouponsInfo", qavCouponsInfo_->toDictionary());
    return out;
}
