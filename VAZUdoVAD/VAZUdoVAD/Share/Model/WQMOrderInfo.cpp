/*
 * Copies the order's fields out of the reply unconverted, so readers must handle whatever type the
 * server sent.
 */
#include "VAZUdoVAD/VAZUdoVAD/Share/Model/WQMOrderInfo.h"

using platform::Value;

WQMOrderInfo::WQMOrderInfo(const Value& dictionary)
{
    payOrderId_ = dictionary["payOrderId"];
    totalFee_ = dictionary["totalFee"];
    tradeOrderId_ = dictionary["tradeOrderId"];
    orderType_ = dictionary["orderType"];
    // An empty list is kept as an empty vector, distinct from the absent value left when the entry
    // is no array.
    if (dictionary["merchantOrderIds"].isArray())
        merchantOrderIds_ = dictionary["merchantOrderIds"].arrayItems();
}
