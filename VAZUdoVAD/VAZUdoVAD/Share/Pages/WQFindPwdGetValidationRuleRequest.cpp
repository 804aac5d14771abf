/*
 * Packs the recovery query's order ids into one dictionary.
 */
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQFindPwdGetValidationRuleRequest.h"

platform::Value WQFindPwdGetValidationRuleRequest::toDictonary() const
{
    // Both keys are present even when nothing was set: "" and an empty array.
    return platform::Value::dictionary({ { "payOrderId", payOrderId_ },
        { "merchantOrderIds", platform::Value(platform::Value::Array(merchantOrderIds_)) } });
}
