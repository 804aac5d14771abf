/*
 * Builds item records from icon configurations for the home, life and all-apps pages. The three
 * page decoders pick their parts of the reply and send each entry through encodeFromDictionary,
 * which alone decides acceptance. The forgets pointer is handed down unchanged, so one vector
 * gathers the codes of a whole reply.
 */
#include "Src/HomePage/Model/KVItemDataSource.h"

#include "Src/HomePage/Model/KVHomeItemDTO.h"
#include "Src/HomePage/Model/KVItemCornerDTOManager.h"
#include "Src/HomePage/Model/KVItemDefaultDataSource.h"

bool KVItemDataSource::isUsableValue(const platform::Value& value)
{
    if (value.isNull())
        return false;
    return !(value.isString() && (value.string() == "null" || value.string() == "(null)"));
}

std::shared_ptr<KVHomeItemDTO> KVItemDataSource::encodeFromDictionary(
    const platform::Value& dictionary, Forgets* forgets)
{
    if (!dictionary.isDictionary())
        return nullptr;
    const auto& tables = KVItemDefaultDataSource::shareInstance();
    auto item = CommonDTO::dtoFromDic<KVHomeItemDTO>(dictionary);
    // Icon and function name come from the app's own tables by code and replace whatever the
    // decoding put there, so the server's data does not choose which function runs.
    item->iconImageName = tables.iconImageNameForCode(item->appFunctionCode);
    item->appFunction = tables.functionNameForCode(item->appFunctionCode);
    const bool accepted
        = item->joinType == "1" || (item->joinType == "0" && tables.isNativeCode(item->appFunctionCode));
    if (!accepted)
        return nullptr;
    // Reached by accepted items alone, so a rejected item leaves its remembered mark as it was.
    // With a vector given, the store is not touched here, and the caller has to carry out the
    // deletions.
    if (item->cornerImageUrlStr.empty()) {
        if (forgets)
            forgets->push_back(item->appFunctionCode);
        else
            KVItemCornerDTOManager::shareInstance().deleteDataWithFunctionCode(item->appFunctionCode);
    }
    return item;
}

namespace {

KVItemDataSource::Items itemDataSourceList(const platform::Value& list, KVItemDataSource::Forgets* forgets)
{
    KVItemDataSource::Items items;
    for (const auto& entry : list.arrayItems()) {
        if (auto item = KVItemDataSource::encodeFromDictionary(entry, forgets))
            items.push_back(std::move(item));
    }
    return items;
}

} // namespace

KVItemDataSource::HomeIcons KVItemDataSource::encodeHomeFromDictionary(
    const platform::Value& reply, Forgets* forgets)
{
    HomeIcons icons;
    // A usable list whose items were all rejected still sets an empty list, which differs from the
    // unset value of a missing part.
    if (const auto& list = reply["homepageIcons"]; isUsableValue(list))
        icons.homepageIcons = itemDataSourceList(list, forgets);
    // The pointer stays null both for a missing box and for a rejected one.
    if (const auto& box = reply["floatBoxInfo"]; isUsableValue(box))
        icons.floatBoxInfo = encodeFromDictionary(box, forgets);
    if (const auto& top = reply["topUI"]; isUsableValue(top))
        icons.topUI = top;
    if (const auto& navigation = reply["navigateIcons"]; isUsableValue(navigation))
        icons.navigateIcons = navigation;
    return icons;
}

std::optional<KVItemDataSource::Items> KVItemDataSource::encodeLifeHomeFromDictionary(
    const platform::Value& reply, Forgets* forgets)
{
    const auto& list = reply["lifepageIcons"];
    if (!isUsableValue(list))
        return std::nullopt;
    return itemDataSourceList(list, forgets);
}

std::optional<KVAppItemDataSource::Groups> KVItemDataSource::encodeAllAppFromDictionary(
    const platform::Value& reply, Forgets* forgets)
{
    const auto& list = reply["apppageIcons"];
    if (!isUsableValue(list))
        return std::nullopt;
    KVAppItemDataSource::Groups groups;
    for (const auto& entry : list.arrayItems()) {
        KVAppItemDataSource::Group group;
        // A group without a title keeps its place under an empty one.
        group.iconTypeCn = EncodeStringFromDictionary(entry, "iconTypeCn").value_or("");
        // Rejected items shrink the group but do not remove it, so groups keep the reply's order
        // and number.
        group.icons = itemDataSourceList(entry["icons"], forgets);
        groups.push_back(std::move(group));
    }
    return groups;
}
