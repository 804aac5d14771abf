#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"

#include <optional>
#include <string>

// The bill service's answer of an asset total: when it was made and the wealth-management and overall
// totals. `status` is never filled from the reply.
class MyAssetDTO : public CommonDTO {
public:
    void encodeFromDictionary(const platform::Value& dictionary) override;

    std::optional<std::string> tradeTime;
    std::optional<std::string> tradeDate;
    std::optional<std::string> status;
    std::optional<std::string> licaiAsset;
    std::optional<std::string> assetTotal;
};
