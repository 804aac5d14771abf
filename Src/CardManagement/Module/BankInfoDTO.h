#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// One bank as the bank queries deliver it. Each field is read from the key of its own name; an absent
// or null-like value gives the empty text.
class BankInfoDTO : public CommonDTO {
public:
    std::string bankFullPinyin; // the bank's name in full pinyin
    std::string bankName;
    std::string bankShortPinyin; // pinyin initials
    std::string bankCode;
    std::string bankInfo;
    std::string bankFirstLetter; // the letter the bank is filed under

    void encodeFromDictionary(const platform::Value& dictionary) override;
};

// One letter group of banks: its key ("firstLetter") and its banks ("banks", in reply order). A group
// read without either key leaves that member unset.
class BankInfoListDTO : public CommonDTO {
public:
    std::optional<std::string> firstLetter;
    std::optional<std::vector<std::shared_ptr<BankInfoDTO>>> bankArray;

    void encodeFromDictionary(const platform::Value& dictionary) override;
    // Replaces `bankArray` with one record per element; a null argument changes nothing.
    void parserBankInfo(const platform::Value& banks);
};
