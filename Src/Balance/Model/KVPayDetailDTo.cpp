#include "Src/Balance/Model/KVPayDetailDTo.h"

KVPayDetailDTo& KVPayDetailDTo::shareInstance()
{
    static KVPayDetailDTo record;
    return record;
}

void KVPayDetailDTo::encodeFromDictionary(const platform::Value& dictionary)
{
    CommonDTO::encodeFromDictionary(dictionary);
    readString(dictionary, "page", currentPage);
    const platform::Value& list = dictionary["payDetailDtoList"];
    const std::size_t count = list.isArray() ? list.size() : 0;
    totalPage = std::to_string(count);
    for (std::size_t i = 0; i < count; ++i)
        payDetailList.push_back(list[i]);
}
