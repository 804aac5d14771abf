/*
 * Appends one advert per list element without clearing the array first, so decoding into the same
 * object again adds to it.
 */
#include "Src/HomePage/Model/KVAdvertisementDataSource.h"

#include "Src/HomePage/Model/KVAdvertisementDTO.h"

void KVAdvertisementDataSource::encodeFromDictionary(const platform::Value& dictionary)
{
    CommonDTO::encodeFromDictionary(dictionary);
    const auto& list = dictionary["responseData"];
    if (!list.isArray())
        return;
    for (const auto& entry : list.arrayItems())
        adDataArray.push_back(CommonDTO::dtoFromDic<KVAdvertisementDTO>(entry));
}
