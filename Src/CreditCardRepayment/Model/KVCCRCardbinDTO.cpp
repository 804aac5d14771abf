/*
 * Reads the answer for a card number into one flat record from one of two sources, a saved card or
 * the BIN details. The match flag picks the source, so callers find bank and product in the same
 * fields either way.
 */
#include "Src/CreditCardRepayment/Model/KVCCRCardbinDTO.h"

#include "Platform/Foundation/ValueText.h"

void KVCCRCardbinDTO::encodeFromDictionary(const platform::Value& dictionary)
{
    CommonDTO::encodeFromDictionary(dictionary);
    // Must be read before matched() is called, because that method looks at this field.
    isMatch = platform::presentTextOrNumber(dictionary, "isMatch");
    if (matched()) {
        const platform::Value& products = dictionary["matchProducts"];
        // The conditional yields a temporary, either a copy of the first product or an empty
        // value, and the const reference keeps it alive to the end of the block.
        const platform::Value& saved
            = products.isArray() && products.size() > 0 ? products[0] : platform::Value();
        bankName = platform::presentTextOrNumber(saved, "bankName");
        bankCode = platform::presentTextOrNumber(saved, "bankCode");
        productId = platform::presentTextOrNumber(saved, "productId");
        cardNo = platform::presentTextOrNumber(saved, "cardNo");
        remindDay = platform::presentTextOrNumber(saved, "remindDay");
        cardHolderName = platform::presentTextOrNumber(saved, "cardHolderName");
        remindId = platform::presentTextOrNumber(saved, "remindId");
        iconUrl = platform::presentTextOrNumber(saved, "iconUrl");
        // The card type is not read on this path and keeps its earlier value, the empty text in a
        // new record.
        return;
    }
    const platform::Value& bin = dictionary["cardBinInfo"];
    bankName = platform::presentTextOrNumber(bin, "bankName");
    bankCode = platform::presentTextOrNumber(bin, "bankCode");
    cardType = platform::presentTextOrNumber(bin, "cardType");
    productId = platform::presentTextOrNumber(bin, "productId");
    iconUrl = platform::presentTextOrNumber(bin, "iconUrl");
}
