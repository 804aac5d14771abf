/*
 * Reads the shared sale texts and a list of periods, but writes back the texts alone, without the
 * periods.
 */
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQSalesStamp.h"

using platform::Value;

WQSalesStamp::WQSalesStamp(const Value& dictionary)
    : WQSaleTexts(dictionary)
{
    if (dictionary["instalmentPeriods"].isArray())
        instalmentPeriods_ = dictionary["instalmentPeriods"];
}

Value WQSalesStamp::toDictionary() const
{
    Value out = Value::dictionary();
    putTexts(out);
    return out;
}
