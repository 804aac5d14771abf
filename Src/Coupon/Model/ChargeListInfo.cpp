#include "Src/Coupon/Model/ChargeListInfo.h"

#include "Src/Coupon/Model/ChargeListDTO.h"

#include <algorithm>

void ChargeListInfo::encodeFromDictionary(const platform::Value& dictionary)
{
    CommonDTO::encodeFromDictionary(dictionary);
    readString(dictionary, "totalRecord", totalCount);
    readString(dictionary, "totalPage", totalPage);
    readString(dictionary, "pageSize", pageSize);
    readString(dictionary, "pageNumber", currentPage);
    const platform::Value& items = dictionary["commisionDetailList"];
    if (!items.isArray())
        return;
    for (const auto& item : items.arrayItems()) {
        if (!item.isDictionary())
            continue;
        auto record = CommonDTO::dtoFromDic<ChargeListDTO>(item);
        const std::string month = record->monthKey();
        auto group = std::find_if(
            infoArray.begin(), infoArray.end(), [&](const MonthGroup& g) { return g.month == month; });
        if (group != infoArray.end())
            group->records.push_back(record);
        else
            infoArray.push_back({ month, { record } });
    }
}
