#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"

#include <string>

// One app item of the grids, the floating box and the item routes: its code, titles, pictures,
// addresses and kind ("1" a web item, "0" a native one). An empty text stands for an absent value.
// The built-in icon name and the dispatcher operation name are not read from the reply: the decoder
// fills them from the built-in tables.
class KVHomeItemDTO : public CommonDTO {
public:
    void encodeFromDictionary(const platform::Value& dictionary) override;

    std::string appFunctionCode; // "appFunction"
    std::string appFunctionName; // "appFunctionName"
    std::string detailTitle; // "imgWord"
    std::string iconImageName; // built-in icon of the code
    std::string iconImageUrlStr; // "appPicUrl"
    std::string cornerImageUrlStr; // "signUrl"
    std::string contentUrlStr; // "url"
    std::string appFunction; // dispatcher operation of the code
    std::string joinType; // "joinType"
    std::string closeable; // "closeable"
};
