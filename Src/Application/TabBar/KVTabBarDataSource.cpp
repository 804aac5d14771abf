/*
 * Fills dataArray once, at construction, by turning the rows of a fixed table into KVTabBarDTO
 * records in the same order.
 */
#include "Src/Application/TabBar/KVTabBarDataSource.h"

#include "Platform/Graphics/Image.h"
#include "Src/Application/TabBar/KVTabBarDTO.h"

KVTabBarDataSource::KVTabBarDataSource()
{
    struct Row {
        const char* title;
        const char* normal;
        const char* selected;
        const char* clickCode;
        const char* serverName;
    };
    // Row is filled by position, so a new row must keep the order title, normal icon, selected
    // icon, click code, server name. Moving a row moves its tab in dataArray.
    static const Row rows[] = {
        { "首页", "home_icon", "home_icon_selected", "120001", "tabhome" },
        { "理财", "tabbar_licai_icon", "tabbar_licai_icon_selected", "120002", "tabfinance" },
        { "生活", "tabbar_life_icon", "tabbar_life_icon_selected", "120009", "tablife" },
        { "资讯", "tabbar_information_icon", "tabbar_information_icon_selected", "120008", "tabinfo" },
        { "我的", "tabbar_zichan_icon", "tabbar_zichan_icon_selected", "120007", "tabmine" },
    };
    for (const auto& row : rows) {
        auto record = std::make_shared<KVTabBarDTO>();
        record->title = row.title;
        // The image lookup's result is stored unchecked, so a reader of the record has to allow
        // for a missing icon.
        record->normalImage = platform::gfx::Image::imageNamed(row.normal);
        record->selectedImage = platform::gfx::Image::imageNamed(row.selected);
        record->clickCode = row.clickCode;
        record->serverName = row.serverName;
        dataArray.push_back(record);
    }
}

KVTabBarDataSource::~KVTabBarDataSource() = default;
