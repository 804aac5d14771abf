/*
 * Builds the fallback item lists from pairs of titles and codes written out here. A page name
 * selects one of the list builders, and each of them passes through getItemDTOArrWithTitles, which
 * adds the icon and operation from the built-in tables. Every call makes new records, so a caller
 * may change its items without affecting later calls.
 */
#include "Src/HomePage/Model/KVPageItemDefaultDataSource.h"

#include "Src/HomePage/Model/KVHomeItemDTO.h"
#include "Src/HomePage/Model/KVItemDefaultDataSource.h"

KVPageItemDefaultDataSource::PageDefaults KVPageItemDefaultDataSource::getItemDefaultDataSourceWithPage(
    const std::string& page)
{
    // Both members start unset and at most one is filled, so an unknown page name gives neither,
    // which differs from an empty list.
    PageDefaults defaults;
    if (page == "homepage")
        defaults.items = getHomeItemDefaultData();
    else if (page == "lifepage")
        defaults.items = getLifeHomeItemDefaultData();
    else if (page == "apppage")
        defaults.groups = getAppItemDefaultData();
    return defaults;
}

KVPageItemDefaultDataSource::Items KVPageItemDefaultDataSource::getHomeItemDefaultData()
{
    // Titles and codes are paired by position alone: insert or remove an entry at the same place
    // in both lists, or every later title gets the wrong code.
    return getItemDTOArrWithTitles({ "澄苑", "青禾", "理财", "转账", "手机充值", "信用卡还款", "生活缴费",
                                       "拼手气红包", "校园专区", "全部应用" },
        { "cyn", "qhe", "lc", "zz", "sjcz", "xykhk", "shjf", "hongbao", "xyzq", "more" });
}

KVPageItemDefaultDataSource::Items KVPageItemDefaultDataSource::getLifeHomeItemDefaultData()
{
    return getItemDTOArrWithTitles({ "青禾", "拼手气红包", "转账", "手机充值", "信用卡还款", "生活缴费",
                                       "股票", "校园专区", "在线客服" },
        { "qhe", "hongbao", "zz", "sjcz", "xykhk", "shjf", "gp", "xyzq", "customerService" });
}

KVAppItemDataSource::Groups KVPageItemDefaultDataSource::getAppItemDefaultData()
{
    KVAppItemDataSource::Groups groups;
    groups.push_back({ "生活娱乐",
        getItemDTOArrWithTitles(
            { "拼手气红包", "转账", "手机充值", "信用卡还款", "生活缴费", "校园专区", "在线客服" },
            { "hongbao", "zz", "sjcz", "xykhk", "shjf", "xyzq", "customerService" }) });
    groups.push_back({ "投资理财",
        getItemDTOArrWithTitles({ "澄苑", "青禾", "理财", "股票" }, { "cyn", "qhe", "lc", "gp" }) });
    return groups;
}

KVPageItemDefaultDataSource::Items KVPageItemDefaultDataSource::getItemDTOArrWithTitles(
    const std::vector<std::string>& titles, const std::vector<std::string>& itemCodes)
{
    const auto& tables = KVItemDefaultDataSource::shareInstance();
    Items items;
    // Stops at the shorter list: three titles with two codes give two items.
    for (std::size_t i = 0; i < titles.size() && i < itemCodes.size(); ++i) {
        auto item = std::make_shared<KVHomeItemDTO>();
        item->appFunctionCode = itemCodes[i];
        item->appFunctionName = titles[i];
        item->iconImageName = tables.iconImageNameForCode(itemCodes[i]);
        // A code without a table entry gets an empty text, not an error: "lc" receives
        // "licaiDeal", while "qhe" has an icon but an empty operation.
        item->appFunction = tables.functionNameForCode(itemCodes[i]);
        items.push_back(std::move(item));
    }
    return items;
}
