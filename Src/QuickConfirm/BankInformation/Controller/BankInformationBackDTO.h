#pragma once

#include "Platform/Foundation/Value.h"

#include <memory>
#include <string>

// The reply of the signing SMS request: the session and the quick-pay authorisation the submit sends
// back with the typed code.
class BankInformationBackDTO {
public:
    static std::shared_ptr<BankInformationBackDTO> dtoFromDic(const platform::Value& reply);
    void encodeFromDictionary(const platform::Value& reply);

    std::string phoneValidateCode;
    std::string bankTitle;
    std::string smsSessionId;
    std::string authPK;
};
