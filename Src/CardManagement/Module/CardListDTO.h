#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"

#include <optional>
#include <string>
#include <vector>

// The decoded answer of the card list: the user's cards in the reply's order, each held as the reply's
// dictionary (a bank card record), and the card-safety insurance link shown under them.
class CardListDTO : public CommonDTO {
public:
    std::vector<platform::Value> cardList;
    std::optional<std::string> baoxianText;
    std::optional<std::string> baoxianUrl;

    void encodeFromDictionary(const platform::Value& dictionary) override;
};
