/*
 * Reads the recovery rules out of a server reply, field by field.
 */
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQFindPwdGetValidationRuleResponse.h"

WQFindPwdGetValidationRuleResponse::WQFindPwdGetValidationRuleResponse(const platform::Value& dictionary)
{
    isQuickCard_ = dictionary["isQuickCard"].boolValue();
    isSendSMS_ = dictionary["isSendSMS"].boolValue();
    // Anything but an array leaves the list empty, as it was default-constructed.
    if (dictionary["quickPayAuthInfoList"].isArray())
        quickPayAuthInfoList_ = dictionary["quickPayAuthInfoList"].arrayItems();
}
