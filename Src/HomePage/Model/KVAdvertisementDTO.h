#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"

#include <string>

// One advert of a page: its rank as sent, its picture and its link (an app route or a web address;
// empty for an advert without a link). Values are stored as received.
class KVAdvertisementDTO : public CommonDTO {
public:
    void encodeFromDictionary(const platform::Value& dictionary) override;

    std::string sort; // "sort"
    std::string imageUrl; // "imgUrl"
    std::string adUrl; // "linkUrl"
};
