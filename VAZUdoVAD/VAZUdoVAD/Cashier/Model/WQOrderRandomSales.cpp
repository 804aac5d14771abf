/*
 * Reads the flag and the activity name independently, so a name is kept even when the flag is
 * false.
 */
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQOrderRandomSales.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Model/WQMReadingRules.h"

using platform::Value;

WQOrderRandomSales::WQOrderRandomSales(const Value& dictionary)
{
    isOrderRandomSales_ = wqReadFlag(dictionary["isOrderRandomSales"]);
    if (dictionary["activityName"].isString())
        activityName_ = dictionary["activityName"].string();
}
