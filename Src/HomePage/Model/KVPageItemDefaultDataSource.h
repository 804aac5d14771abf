#pragma once

#include "Src/HomePage/Model/KVAppItemDataSource.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class KVHomeItemDTO;

// The item lists the pages show when no configuration is at hand: home 10 items, life 9, all apps two
// groups of 7 and 4. Default items carry no kind, pictures or addresses, so the dispatcher treats them
// as native items.
class KVPageItemDefaultDataSource {
public:
    using Items = std::vector<std::shared_ptr<KVHomeItemDTO>>;

    // What a page name gives: items for "homepage" and "lifepage", groups for "apppage", nothing else.
    struct PageDefaults {
        std::optional<Items> items;
        std::optional<KVAppItemDataSource::Groups> groups;
    };
    static PageDefaults getItemDefaultDataSourceWithPage(const std::string& page);

    static Items getHomeItemDefaultData();
    static Items getLifeHomeItemDefaultData();
    static KVAppItemDataSource::Groups getAppItemDefaultData();
    // A record per title, with the code at the same position (the code list is at least as long).
    static Items getItemDTOArrWithTitles(
        const std::vector<std::string>& titles, const std::vector<std::string>& itemCodes);
};
