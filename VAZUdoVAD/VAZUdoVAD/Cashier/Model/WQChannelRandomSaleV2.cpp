#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQChannelRandomSaleV2.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Model/WQMReadingRules.h"

using platform::Value;

WQChannelRandomSaleV2::WQChannelRandomSaleV2(const Value& dictionary)
{
    activityName_ = wqReadText(dictionary["activityName"]);
    isChannelRandomSales_ = wqReadFlag(dictionary["isChannelRandomSales"]);
}

Value WQChannelRandomSaleV2::toDictionary() const
{
    Value out = Value::dictionary();
    if (activityName_)
        out.set("activityName", *activityName_);
    out.set("isChannelRandomSales", isChannelRandomSales_);
    return out;
}
