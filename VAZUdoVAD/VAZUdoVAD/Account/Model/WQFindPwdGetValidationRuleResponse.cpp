#include "VAZUdoVAD/VAZUdoVAD/Account/Model/WQFindPwdGetValidationRuleResponse.h"

#include "Platform/Foundation/ValueText.h"

bool wqFindPwdBoolValue(const platform::Value& value)
{
    if (value.isBool())
        return value.boolValue();
    if (value.isNumber())
        return value.doubleValue() != 0;
    if (!value.isString() || value.string().empty())
        return false;
    const char first = value.string()[0];
    return first == 'Y' || first == 'y' || first == 'T' || first == 't' || (first >= '1' && first <= '9');
}

WQQuickPayAuthInfo::WQQuickPayAuthInfo(const platform::Value& dictionary)
    : cardNo_(platform::presentTextOrWholeNumber(dictionary["cardNo"]))
    , bankName_(platform::presentTextOrWholeNumber(dictionary["bankName"]))
{
}

WQFindPwdGetValidationRuleResponse::WQFindPwdGetValidationRuleResponse(const platform::Value& dictionary)
{
    isQuickCard_ = wqFindPwdBoolValue(dictionary["quickCard"]);
    isSendSMS_ = wqFindPwdBoolValue(dictionary["sendSMS"]);
    const auto& list = dictionary["quickPayAuthInfo"];
    if (!list.isArray())
        return;
    for (const auto& entry : list.arrayItems())
        if (entry.isDictionary())
            quickPayAuthInfoList_.emplace_back(entry);
}

WQResetPwdSendSMSResponse::WQResetPwdSendSMSResponse(const platform::Value& dictionary)
    : isSendSMS_(wqFindPwdBoolValue(dictionary["sendSMS"]))
{
}
