#include "Src/CreditCardRepayment/Model/KVMyCreditCardQueryDTO.h"

#include "Platform/Foundation/Text.h"

namespace {

void kvccrCardRead(const platform::Value& dictionary, const char* key, std::string& field)
{
    const auto& value = dictionary[key];
    if (value.isString())
        field = value.string();
    else if (value.isNumber())
        field = value.description();
}

} // namespace

void KVMyCreditCardQueryDTO::encodeFromDictionary(const platform::Value& dictionary)
{
    CommonDTO::encodeFromDictionary(dictionary);
    kvccrCardRead(dictionary, "bankName", bankName);
    kvccrCardRead(dictionary, "bankCode", bankCode);
    kvccrCardRead(dictionary, "cardNo", cardNo);
    kvccrCardRead(dictionary, "cardHolderName", cardHolderName);
    kvccrCardRead(dictionary, "remindDay", remindDay);
    kvccrCardRead(dictionary, "remindId", remindId);
    kvccrCardRead(dictionary, "productId", productId);
    kvccrCardRead(dictionary, "cardType", cardType);
    kvccrCardRead(dictionary, "iconUrl", iconUrl);
    kvccrCardRead(dictionary, "bankColour", bankColour);
}

std::string KVMyCreditCardQueryDTO::cardTail() const
{
    const long length = platform::Text::length(cardNo);
    if (length <= 4)
        return cardNo;
    return platform::Text::substringFrom(cardNo, length - 4);
}
