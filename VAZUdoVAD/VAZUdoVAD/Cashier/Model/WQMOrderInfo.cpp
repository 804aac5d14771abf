#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMOrderInfo.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Model/WQMReadingRules.h"

using platform::Value;

WQMOrderInfo::WQMOrderInfo(const Value& dictionary)
{
    mainTitle_ = wqReadText(dictionary["mainTitle"]);
    orderType_ = dictionary["orderType"];
    payOrderId_ = dictionary["payOrderId"];
    subDesc_ = wqReadText(dictionary["subDesc"]);
    supportPayChannel_ = wqReadText(dictionary["supportPayChannel"]);
    totalFee_ = dictionary["totalFee"];
    tradeOrderId_ = dictionary["tradeOrderId"];
    if (dictionary["merchantOrderIds"].isArray())
        merchantOrderIds_ = dictionary["merchantOrderIds"].arrayItems();
    if (dictionary["overseasProtocol"].isString())
        overseasProtocol_ = dictionary["overseasProtocol"].string();
}

Value WQMOrderInfo::toDictionary() const
{
    Value out = Value::dictionary();
    auto put = [&](const char* key, const std::optional<std::string>& v) {
        if (v)
            out.set(key, *v);
    };
    auto putValue = [&](const char* key, const Value& v) {
        if (!v.isNull())
            out.set(key, v);
    };
    put("mainTitle", mainTitle_);
    putValue("orderType", orderType_);
    putValue("payOrderId", payOrderId_);
    put("subDesc", subDesc_);
    put("supportPayChannel", supportPayChannel_);
    putValue("totalFee", totalFee_);
    putValue("tradeOrderId", tradeOrderId_);
    return out;
}
