#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/ChannelSalesModeOutCardStamp.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Model/WQMReadingRules.h"

using platform::Value;

ChannelSalesModeOutCardStamp::ChannelSalesModeOutCardStamp(const Value& dictionary)
{
    activityCode_ = wqReadText(dictionary["activityCode"]);
    activityName_ = wqReadText(dictionary["activityName"]);
    bankPayChannelCode_ = wqReadText(dictionary["bankPayChannelCode"]);
    bankPayTypeCode_ = wqReadText(dictionary["bankPayTypeCode"]);
    desc_ = wqReadText(dictionary["desc"]);
    payChannelCode_ = wqReadText(dictionary["payChannelCode"]);
    payTypeCode_ = wqReadText(dictionary["payTypeCode"]);
    providerCode_ = wqReadText(dictionary["providerCode"]);
    rcsCode_ = wqReadText(dictionary["rcsCode"]);
    salesId_ = wqReadText(dictionary["salesId"]);
}
