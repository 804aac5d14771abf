#pragma once

#include "Platform/Foundation/Value.h"

#include <vector>

// How the server lets the user recover the pay password: with a quick-pay card (and which), or by
// identity and SMS (and whether the code went out already). Odd values read as NO or empty.
class WQFindPwdGetValidationRuleResponse {
public:
    WQFindPwdGetValidationRuleResponse() = default;
    explicit WQFindPwdGetValidationRuleResponse(const platform::Value& dictionary);

    bool isQuickCard() const { return isQuickCard_; }
    bool isSendSMS() const { return isSendSMS_; }
    const std::vector<platform::Value>& quickPayAuthInfoList() const { return quickPayAuthInfoList_; }

private:
    bool isQuickCard_ = false;
    bool isSendSMS_ = false;
    std::vector<platform::Value> quickPayAuthInfoList_;
};
