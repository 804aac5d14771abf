#include "Src/Bill/Model/MyAssetDTO.h"

#include "Platform/Foundation/ValueText.h"

using platform::Value;

void MyAssetDTO::encodeFromDictionary(const Value& dictionary)
{
    CommonDTO::encodeFromDictionary(dictionary);
    if (auto v
        = platform::presentWithoutNullWord(platform::presentTextOrNonBoolNumber(dictionary, "tradeTime")))
        tradeTime = v;
    if (auto v
        = platform::presentWithoutNullWord(platform::presentTextOrNonBoolNumber(dictionary, "tradeDate")))
        tradeDate = v;
    if (auto v
        = platform::presentWithoutNullWord(platform::presentTextOrNonBoolNumber(dictionary, "licaiAsset")))
        licaiAsset = v;
    if (auto v
        = platform::presentWithoutNullWord(platform::presentTextOrNonBoolNumber(dictionary, "assetTotal")))
        assetTotal = v;
}
