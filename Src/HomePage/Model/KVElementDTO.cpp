/*
 * Decodes elements in layers: the image element runs the plain element's decoding first, then adds
 * its own text and picture address. A corner picture comes from a separate call with its own
 * dictionary.
 */
#include "Src/HomePage/Model/KVElementDTO.h"

#include "Src/HomePage/Model/KVHomePageSettings.h"

namespace {

std::optional<std::string> elementText(const platform::Value& dictionary, std::string_view key)
{
    return EncodeStringFromDictionary(dictionary, key);
}

std::optional<std::string> elementImageAddress(const platform::Value& dictionary)
{
    auto path = EncodeStringFromDictionary(dictionary, "picUrl");
    // Host and path are joined with nothing between them. A missing "picUrl" gives the bare host
    // address, so a set image address does not prove that a picture was sent.
    return KVHomePageSettings::imageHostBaseURL() + path.value_or("");
}

} // namespace

void KVElementDTO::encodeFromDictionary(const platform::Value& dictionary)
{
    CommonDTO::encodeFromDictionary(dictionary);
    title = elementText(dictionary, "elementName");
    subTitle = elementText(dictionary, "elementDesc");
    textColorStr = elementText(dictionary, "color");
    linkType = static_cast<int>(dictionary["linkType"].integerValue());
    linkContent = elementText(dictionary, "linkUrl");
    trickPoint = elementText(dictionary, "trickPoint");
}

void KVImageElementDTO::encodeFromDictionary(const platform::Value& dictionary)
{
    KVElementDTO::encodeFromDictionary(dictionary);
    thirdTitle = elementText(dictionary, "productSpecialFlag");
    imageUrl = elementImageAddress(dictionary);
}

void KVImageElementDTO::encodeCornerImageFromDictionary(const platform::Value& dictionary)
{
    isShowCorner = true;
    // Reads the same "picUrl" key but stores it apart, so the element's own imageUrl stays
    // unchanged.
    cornerImageUrl = elementImageAddress(dictionary);
}

void KVProductElementDTO::encodeFromDictionary(const platform::Value&) { }
