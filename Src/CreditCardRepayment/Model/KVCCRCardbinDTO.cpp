#include "Src/CreditCardRepayment/Model/KVCCRCardbinDTO.h"

namespace {

// The reply's value as it stands: a text unchanged, a number as its text, anything else absent.
std::optional<std::string> kvccrCardbinField(const platform::Value& dictionary, const char* key)
{
    return EncodeStringFromDictionary(dictionary, key);
}

} // namespace

void KVCCRCardbinDTO::encodeFromDictionary(const platform::Value& dictionary)
{
    CommonDTO::encodeFromDictionary(dictionary);
    isMatch = kvccrCardbinField(dictionary, "isMatch");
    if (matched()) {
        const platform::Value& products = dictionary["matchProducts"];
        const platform::Value& saved
            = products.isArray() && products.size() > 0 ? products[0] : platform::Value();
        bankName = kvccrCardbinField(saved, "bankName");
        bankCode = kvccrCardbinField(saved, "bankCode");
        productId = kvccrCardbinField(saved, "productId");
        cardNo = kvccrCardbinField(saved, "cardNo");
        remindDay = kvccrCardbinField(saved, "remindDay");
        cardHolderName = kvccrCardbinField(saved, "cardHolderName");
        remindId = kvccrCardbinField(saved, "remindId");
        iconUrl = kvccrCardbinField(saved, "iconUrl");
        return;
    }
    const platform::Value& bin = dictionary["cardBinInfo"];
    bankName = kvccrCardbinField(bin, "bankName");
    bankCode = kvccrCardbinField(bin, "bankCode");
    cardType = kvccrCardbinField(bin, "cardType");
    productId = kvccrCardbinField(bin, "productId");
    iconUrl = kvccrCardbinField(bin, "iconUrl");
}
