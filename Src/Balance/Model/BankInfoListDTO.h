#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"

#include <memory>
#include <string>
#include <vector>

// One bank of a withdrawal bank group: its code and name.
class BankInfoDTO : public CommonDTO {
public:
    std::string bankCode;
    std::string bankName;
    void encodeFromDictionary(const platform::Value& dictionary) override;
};

// One group of the withdrawal bank list: the heading and its banks ("banks" of the reply).
class BankInfoListDTO : public CommonDTO {
public:
    std::string firstLetter;
    std::vector<std::shared_ptr<BankInfoDTO>> bankArray;
    void encodeFromDictionary(const platform::Value& dictionary) override;
};
