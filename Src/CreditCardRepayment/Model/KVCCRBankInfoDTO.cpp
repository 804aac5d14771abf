/*
 * Fills one bank from its dictionary, turning null-like words into empty text for the four fields
 * that grouping and requests can then use without an absence check.
 */
#include "Src/CreditCardRepayment/Model/KVCCRBankInfoDTO.h"

#include "Platform/Foundation/ValueText.h"

void KVCCRBankInfoDTO::encodeFromDictionary(const platform::Value& dictionary)
{
    bankName = platform::withoutNullWord(platform::textOrNumber(dictionary, "bankName"));
    bankCode = platform::withoutNullWord(platform::textOrNumber(dictionary, "bankCode"));
    productId = platform::withoutNullWord(platform::textOrNumber(dictionary, "productId"));
    bankHeadChar = platform::withoutNullWord(platform::textOrNumber(dictionary, "bankHeadChar"));
    // hot() compares this text with "T", so an absent mark counts as not hot.
    isHot = EncodeStringFromDictionary(dictionary, "isHot");
    iconUrl = EncodeStringFromDictionary(dictionary, "iconUrl");
}
