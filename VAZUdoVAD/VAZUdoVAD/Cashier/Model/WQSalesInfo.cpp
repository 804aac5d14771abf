/*
 * Adds the channel flag and the periods to the shared sale texts, for reading and for writing.
 */
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQSalesInfo.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Model/WQMReadingRules.h"

using platform::Value;

WQSalesInfo::WQSalesInfo(const Value& dictionary)
    : WQSaleTexts(dictionary)
    , isChannelSale_(wqReadFlag(dictionary["isChannelSale"]))
{
    if (!dictionary["instalmentPeriods"].isNull())
        instalmentPeriods_ = dictionary["instalmentPeriods"];
}

Value WQSalesInfo::toDictionary() const
{
    Value out = Value::dictionary();
    putTexts(out);
    // Only null counts as absent, so an empty list is still written.
    if (!instalmentPeriods_.isNull())
        out.set("instalmentPeriods", instalmentPeriods_);
    out.set("isChannelSale", isChannelSale_);
    return out;
}
