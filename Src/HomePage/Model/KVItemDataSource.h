#pragma once

#include "Platform/Foundation/Value.h"
#include "Src/HomePage/Model/KVAppItemDataSource.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class KVHomeItemDTO;

// Decodes icon configurations into item records. An item is accepted when its "joinType" is "1"
// (whatever its code) or "0" with one of the app's native codes; anything else, an absent kind too, is
// left out. An accepted item without a corner address makes the corner-mark store forget its code, so a
// mark configured again later shows again. Decoding never fails as a whole and touches no page state.
class KVItemDataSource {
public:
    using Items = std::vector<std::shared_ptr<KVHomeItemDTO>>;
    // The codes to forget in the corner-mark store. Given, the decoders only collect them (the icon
    // request hands them to the main thread); absent, the store forgets them at once.
    using Forgets = std::vector<std::string>;

    // The home reply's parts that were present and not null-like.
    struct HomeIcons {
        std::optional<Items> homepageIcons;
        std::shared_ptr<KVHomeItemDTO> floatBoxInfo;
        std::optional<platform::Value> topUI;
        std::optional<platform::Value> navigateIcons;
    };

    // One item object; none when it is rejected.
    static std::shared_ptr<KVHomeItemDTO> encodeFromDictionary(
        const platform::Value& dictionary, Forgets* forgets = nullptr);
    static HomeIcons encodeHomeFromDictionary(const platform::Value& reply, Forgets* forgets = nullptr);
    // None without "lifepageIcons".
    static std::optional<Items> encodeLifeHomeFromDictionary(
        const platform::Value& reply, Forgets* forgets = nullptr);
    // None without "apppageIcons"; a group keeps its place with the items that were accepted.
    static std::optional<KVAppItemDataSource::Groups> encodeAllAppFromDictionary(
        const platform::Value& reply, Forgets* forgets = nullptr);

    // Present, and neither the null object nor the text "null" or "(null)".
    static bool isUsableValue(const platform::Value& value);
};
