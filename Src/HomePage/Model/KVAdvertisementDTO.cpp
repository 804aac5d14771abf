/*
 * Fills an advert from a dictionary; a value of another kind leaves its three texts as they were.
 */
#include "Src/HomePage/Model/KVAdvertisementDTO.h"

void KVAdvertisementDTO::encodeFromDictionary(const platform::Value& dictionary)
{
    CommonDTO::encodeFromDictionary(dictionary);
    if (!dictionary.isDictionary())
        return;
    readString(dictionary, "sort", sort);
    readString(dictionary, "imgUrl", imageUrl);
    readString(dictionary, "linkUrl", adUrl);
}
