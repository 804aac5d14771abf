/*
 * Decodes single banks and letter groups of banks from reply values. A group reads its own two
 * keys and hands "banks" to parserBankInfo(), which makes one BankInfoDTO per element. Both levels
 * use isGiven() to tell a real value from a null-like one.
 */
#include "Src/CardManagement/Module/BankInfoDTO.h"

#include "Src/CardManagement/Module/CardManagementText.h"

using platform::Value;

namespace {

// A value that counts as given: present, not the null object and not "null" or "(null)".
bool isGiven(const Value& value)
{
    if (value.isNull())
        return false;
    // The empty string counts as given here, unlike in isNullLike(), and so does a value that is
    // not a string.
    return !value.isString() || (value.string() != "null" && value.string() != "(null)");
}

} // namespace

void BankInfoDTO::encodeFromDictionary(const Value& dictionary)
{
    // Each key is paired with the member it fills. All the members are written on every call, so
    // decoding again leaves no old text behind.
    const std::pair<const char*, std::string*> fields[] = { { "bankFullPinyin", &bankFullPinyin },
        { "bankName", &bankName }, { "bankShortPinyin", &bankShortPinyin }, { "bankCode", &bankCode },
        { "bankInfo", &bankInfo }, { "bankFirstLetter", &bankFirstLetter } };
    for (const auto& [key, field] : fields) {
        const Value& value = dictionary.isDictionary() ? dictionary[key] : Value();
        *field = isGiven(value) ? CardManagementText::replyText(dictionary, key) : std::string();
    }
}

void BankInfoListDTO::encodeFromDictionary(const Value& dictionary)
{
    CommonDTO::encodeFromDictionary(dictionary);
    if (!dictionary.isDictionary())
        return;
    if (isGiven(dictionary["firstLetter"]))
        firstLetter = CardManagementText::replyText(dictionary, "firstLetter");
    if (isGiven(dictionary["banks"]))
        parserBankInfo(dictionary["banks"]);
}

void BankInfoListDTO::parserBankInfo(const Value& banks)
{
    if (banks.isNull())
        return;
    // A value that is neither null nor an array ends as a set but empty `bankArray`.
    std::vector<std::shared_ptr<BankInfoDTO>> records;
    if (banks.isArray())
        for (const auto& element : banks.arrayItems())
            records.push_back(CommonDTO::dtoFromDic<BankInfoDTO>(element));
    bankArray = std::move(records);
}
