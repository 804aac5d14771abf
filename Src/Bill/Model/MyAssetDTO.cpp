/*
 * Copies four reply values into optional texts, pairing each key with a pointer to its member.
 */
#include "Src/Bill/Model/MyAssetDTO.h"

#include "Platform/Foundation/ValueText.h"

using platform::Value;

void MyAssetDTO::encodeFromDictionary(const Value& dictionary)
{
    CommonDTO::encodeFromDictionary(dictionary);
    for (const auto& [key, field] : { std::pair { "tradeTime", &MyAssetDTO::tradeTime },
             std::pair { "tradeDate", &MyAssetDTO::tradeDate },
             std::pair { "licaiAsset", &MyAssetDTO::licaiAsset },
             std::pair { "assetTotal", &MyAssetDTO::assetTotal } }) {
        // A rejected value leaves the field untouched, so decoding again into the same object can
        // keep older text.
        if (auto v = platform::presentWithoutNullWord(platform::presentTextOrNonBoolNumber(dictionary, key)))
            this->*field = v;
    }
}
