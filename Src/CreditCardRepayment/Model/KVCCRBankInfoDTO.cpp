#include "Src/CreditCardRepayment/Model/KVCCRBankInfoDTO.h"

namespace {

std::string kvccrBankText(const platform::Value& dictionary, const char* key)
{
    auto text = EncodeStringFromDictionary(dictionary, key);
    if (!text || *text == "null" || *text == "(null)")
        return std::string();
    return *text;
}

} // namespace

void KVCCRBankInfoDTO::encodeFromDictionary(const platform::Value& dictionary)
{
    bankName = kvccrBankText(dictionary, "bankName");
    bankCode = kvccrBankText(dictionary, "bankCode");
    productId = kvccrBankText(dictionary, "productId");
    bankHeadChar = kvccrBankText(dictionary, "bankHeadChar");
    isHot = EncodeStringFromDictionary(dictionary, "isHot");
    iconUrl = EncodeStringFromDictionary(dictionary, "iconUrl");
}
