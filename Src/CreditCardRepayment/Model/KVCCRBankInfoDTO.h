#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"

#include <optional>
#include <string>

// One bank whose credit cards can be repaid. Name, code, product and head letter become the empty
// text when the reply lacks them or sends a null-like value; `isHot` and `iconUrl` stay as they come
// (absent when missing).
class KVCCRBankInfoDTO : public CommonDTO {
public:
    std::string bankName;
    std::string bankCode;
    std::string productId;
    std::string bankHeadChar;
    std::optional<std::string> isHot = std::string();
    std::optional<std::string> iconUrl = std::string();

    // `dictionary` is one element of the reply's product list; the base's reading is not used.
    void encodeFromDictionary(const platform::Value& dictionary) override;
    bool hot() const { return isHot && *isHot == "T"; }
};
