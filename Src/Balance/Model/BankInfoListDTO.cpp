/*
 * Decodes one bank group from a reply, building a BankInfoDTO for each entry.
 */
#include "Src/Balance/Model/BankInfoListDTO.h"

void BankInfoDTO::encodeFromDictionary(const platform::Value& dictionary)
{
    CommonDTO::encodeFromDictionary(dictionary);
    readString(dictionary, "bankCode", bankCode);
    readString(dictionary, "bankName", bankName);
}

void BankInfoListDTO::encodeFromDictionary(const platform::Value& dictionary)
{
    CommonDTO::encodeFromDictionary(dictionary);
    readString(dictionary, "firstLetter", firstLetter);
    const platform::Value& banks = dictionary["banks"];
    if (!banks.isArray())
        return;
    // Cleared only once a real array is there: a reply without one keeps the earlier banks, and
    // decoding twice does not double them.
    bankArray.clear();
    for (std::size_t i = 0; i < banks.size(); ++i)
        bankArray.push_back(dtoFromDic<BankInfoDTO>(banks[i]));
}
