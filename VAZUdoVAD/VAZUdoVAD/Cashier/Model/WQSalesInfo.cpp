#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQSalesInfo.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Model/WQMReadingRules.h"

using platform::Value;

WQSalesInfo::WQSalesInfo(const Value& dictionary)
{
    activityCode_ = wqReadText(dictionary["activityCode"]);
    activityName_ = wqReadText(dictionary["activityName"]);
    bankPayChannelCode_ = wqReadText(dictionary["bankPayChannelCode"]);
    bankPayTypeCode_ = wqReadText(dictionary["bankPayTypeCode"]);
    desc_ = wqReadText(dictionary["desc"]);
    orderSaleAmount_ = wqReadText(dictionary["orderSaleAmount"]);
    payChannelCode_ = wqReadText(dictionary["payChannelCode"]);
    payTypeCode_ = wqReadText(dictionary["payTypeCode"]);
    providerCode_ = wqReadText(dictionary["providerCode"]);
    rcsCode_ = wqReadText(dictionary["rcsCode"]);
    salesId_ = wqReadText(dictionary["salesId"]);
    sign_ = wqReadText(dictionary["sign"]);
    isChannelSale_ = wqReadFlag(dictionary["isChannelSale"]);
    if (!dictionary["instalmentPeriods"].isNull())
        instalmentPeriods_ = dictionary["instalmentPeriods"];
}

std::vector<std::string> WQSalesInfo::instalmentPeriodTexts() const
{
    std::vector<std::string> texts;
    if (!instalmentPeriods_.isArray())
        return texts;
    for (const auto& item : instalmentPeriods_.arrayItems()) {
        if (auto text = wqReadText(item))
            texts.push_back(*text);
    }
    return texts;
}

Value WQSalesInfo::toDictionary() const
{
    Value out = Value::dictionary();
    auto put = [&](const char* key, const std::optional<std::string>& v) {
        if (v && !v->empty())
            out.set(key, *v);
    };
    put("activityCode", activityCode_);
    put("activityName", activityName_);
    put("bankPayChannelCode", bankPayChannelCode_);
    put("bankPayTypeCode", bankPayTypeCode_);
    put("desc", desc_);
    put("orderSaleAmount", orderSaleAmount_);
    put("payChannelCode", payChannelCode_);
    put("payTypeCode", payTypeCode_);
    put("providerCode", providerCode_);
    put("rcsCode", rcsCode_);
    put("salesId", salesId_);
    put("sign", sign_);
    if (!instalmentPeriods_.isNull())
        out.set("instalmentPeriods", instalmentPeriods_);
    out.set("isChannelSale", isChannelSale_);
    return out;
}

Value WQSalesInfo::toPayModeDictionary() const
{
    Value out = Value::dictionary();
    auto put = [&](const char* key, const std::optional<std::string>& v) {
        if (v && !v->empty())
            out.set(key, *v);
    };
    put("activityCode", activityCode_);
    put("payMoney", orderSaleAmount_);
    put("payChannelCode", payChannelCode_);
    put("payTypeCode", payTypeCode_);
    put("providerCode", providerCode_);
    put("rcsCode", rcsCode_);
    put("salesId", salesId_);
    return out;
}
