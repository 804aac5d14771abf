/*
 * Decodes the card list reply, leaving each card as a raw value.
 */
#include "Src/CardManagement/Module/CardListDTO.h"

void CardListDTO::encodeFromDictionary(const platform::Value& dictionary)
{
    CommonDTO::encodeFromDictionary(dictionary);
    // Cleared first, so decoding a second reply replaces the cards instead of appending.
    cardList.clear();
    const auto& list = dictionary["bankCardInfoList"];
    if (list.isArray())
        for (std::size_t i = 0; i < list.size(); ++i)
            cardList.push_back(list[i]);
    baoxianText = EncodeStringFromDictionary(dictionary, "baoxianText");
    baoxianUrl = EncodeStringFromDictionary(dictionary, "baoxianUrl");
}
