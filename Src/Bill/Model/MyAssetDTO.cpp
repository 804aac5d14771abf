#include "Src/Bill/Model/MyAssetDTO.h"

using platform::Value;

namespace {

std::optional<std::string> presentText(const Value& dictionary, const char* key)
{
    const Value& value = dictionary[key];
    std::string text;
    if (value.isString())
        text = value.string();
    else if (value.isNumber() && !value.isBool())
        text = value.description();
    else
        return std::nullopt;
    if (text == "null" || text == "(null)")
        return std::nullopt;
    return text;
}

} // namespace

void MyAssetDTO::encodeFromDictionary(const Value& dictionary)
{
    CommonDTO::encodeFromDictionary(dictionary);
    if (auto v = presentText(dictionary, "tradeTime"))
        tradeTime = v;
    if (auto v = presentText(dictionary, "tradeDate"))
        tradeDate = v;
    if (auto v = presentText(dictionary, "licaiAsset"))
        licaiAsset = v;
    if (auto v = presentText(dictionary, "assetTotal"))
        assetTotal = v;
}
