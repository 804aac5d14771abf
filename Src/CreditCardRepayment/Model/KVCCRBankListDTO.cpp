/*
 * Reads one letter group from nested reply data, checking the type at each level before going
 * deeper. A level of the wrong type ends the reading, and whatever was read before it stays.
 */
#include "Src/CreditCardRepayment/Model/KVCCRBankListDTO.h"

namespace {

// Counts the words "null" and "(null)" as missing, besides a real null.
bool kvccrBankListNullLike(const platform::Value& value)
{
    return value.isNull() || (value.isString() && (value.string() == "null" || value.string() == "(null)"));
}

} // namespace

void KVCCRBankListDTO::encodeFromDictionary(const platform::Value& dictionary)
{
    CommonDTO::encodeFromDictionary(dictionary);
    const platform::Value& bank = dictionary["bank"];
    if (!bank.isDictionary())
        return;
    const platform::Value& letter = bank["firstLetter"];
    if (!kvccrBankListNullLike(letter) && letter.isString())
        firstLetter = letter.string();
    const platform::Value& letterBanks = bank["letterBanks"];
    if (!letterBanks.isArray() || letterBanks.size() == 0)
        return;
    // Only the first element of "letterBanks" is read; further elements are ignored.
    const platform::Value& banks = letterBanks[0]["letterBank"];
    if (!kvccrBankListNullLike(banks) && banks.isArray())
        parserBankInfo(banks);
}

void KVCCRBankListDTO::parserBankInfo(const platform::Value& banks)
{
    // Banks are appended without clearing the list, so reading into the same record twice adds
    // them twice.
    for (std::size_t i = 0; i < banks.size(); ++i)
        bankArr.push_back(CommonDTO::dtoFromDic<KVCCRBankInfoDTO>(banks[i]));
}
