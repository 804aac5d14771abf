#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"

#include <optional>
#include <string>

// What the back end says of a card number on the add-card road: a saved card of the user when
// `isMatch` is "T" (read from the first of "matchProducts"), otherwise what the card's BIN tells (read
// from "cardBinInfo"). The add-card pages also fill it and send it. Each field starts as the empty
// text; a key the reply lacks (or sends as the null object) leaves the field absent, and texts such
// as "null" stay as they come.
class KVCCRCardbinDTO : public CommonDTO {
public:
    std::optional<std::string> bankName = std::string();
    std::optional<std::string> bankCode = std::string();
    std::optional<std::string> cardType = std::string();
    std::optional<std::string> productId = std::string();
    std::optional<std::string> isMatch = std::string();
    std::optional<std::string> cardNo = std::string();
    std::optional<std::string> remindDay = std::string();
    std::optional<std::string> cardHolderName = std::string();
    std::optional<std::string> remindId = std::string();
    std::optional<std::string> iconUrl = std::string();

    // `dictionary` is the reply's `response` object.
    void encodeFromDictionary(const platform::Value& dictionary) override;
    bool matched() const { return isMatch && *isMatch == "T"; }
};
