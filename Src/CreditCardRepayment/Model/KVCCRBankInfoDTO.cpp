#include "Src/CreditCardRepayment/Model/KVCCRBankInfoDTO.h"

#include "Platform/Foundation/ValueText.h"

void KVCCRBankInfoDTO::encodeFromDictionary(const platform::Value& dictionary)
{
    bankName = platform::textOrNumberUnlessNull(dictionary, "bankName");
    bankCode = platform::textOrNumberUnlessNull(dictionary, "bankCode");
    productId = platform::textOrNumberUnlessNull(dictionary, "productId");
    bankHeadChar = platform::textOrNumberUnlessNull(dictionary, "bankHeadChar");
    isHot = EncodeStringFromDictionary(dictionary, "isHot");
    iconUrl = EncodeStringFromDictionary(dictionary, "iconUrl");
}
