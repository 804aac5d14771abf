#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"

#include <memory>
#include <vector>

class KVAdvertisementDTO;

// The adverts of one advert reply, in the reply's order.
class KVAdvertisementDataSource : public CommonDTO {
public:
    // Reads the whole reply: one advert per element of "responseData".
    void encodeFromDictionary(const platform::Value& dictionary) override;

    std::vector<std::shared_ptr<KVAdvertisementDTO>> adDataArray;
};
