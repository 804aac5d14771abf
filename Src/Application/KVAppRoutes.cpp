/*
 * Opens app items by a short code that arrives through the "/:key" route or, rewritten as route
 * text, in a content link. The handler tests the source page, then the fixed list, then the item
 * data; a code that passes all three reaches the dispatcher. addZtRoutes has to run before such a
 * route can be opened.
 */
#include "Src/Application/KVAppRoutes.h"

#include "Platform/UI/NavigationController.h"
#include "Platform/UI/ViewController.h"
#include "Src/Application/Routes/ZtRoutes.h"
#include "Src/HomePage/Model/KVAppItemDataSource.h"
#include "Src/HomePage/Model/KVHomeItemDTO.h"
#include "Src/HomePage/Model/KVItemDealModel.h"
#include "Src/ProtectedPages/KVProtectedPages.h"

#include <algorithm>

const std::vector<std::string>& KVAppRoutes::routeKeys()
{
    static const std::vector<std::string> keys { "shy", "sjcz", "zz", "xykhk", "lc", "shjf", "xyzq", "sjyl",
        "kvbz", "gp", "hongbao", "customerService", "more", "qhe", "cyn", "bx", "zc", "mfsc", "csykt", "kvk",
        "traintickets", "schoolflower", "bustick", "petrolcard", "paycode" };
    return keys;
}

void KVAppRoutes::addZtRoutes()
{
    KVProtectedPages::load();
    ZtRoutes::addRoute(kKeyRoutePattern, &KVAppRoutes::handleKeyRoute);
}

bool KVAppRoutes::handleKeyRoute(const ZtRouteParameters& parameters)
{
    auto source = parameters.controller(kSourceViewControllerKey);
    if (!source || !source->navigationController())
        return false;
    const std::string key = parameters.text("key");
    if (key.empty())
        return true;
    // The list is tested before the lookup, so an item the data source knows but the list lacks is
    // not opened.
    const auto& keys = routeKeys();
    if (std::find(keys.begin(), keys.end(), key) == keys.end())
        return true;
    const auto item = KVAppItemDataSource::shareInstance().itemForCode(key);
    if (!item)
        return false;
    KVItemDealModel::create()->itemDealWithDto(*item, source, "applicationVC");
    return true;
}

std::optional<std::string> KVAppRoutes::routeTextForAppLink(
    const std::string& link, const std::string& scheme)
{
    constexpr std::size_t kSkipped = 4; // "://" and "?", not compared
    constexpr std::string_view kKey = "key=";
    // An empty scheme would match the start of every link, so it is refused.
    if (scheme.empty() || link.compare(0, scheme.size(), scheme) != 0)
        return std::nullopt;
    const std::size_t keyAt = scheme.size() + kSkipped;
    // The length test must come first: compare throws when its start lies past the end of the
    // link.
    if (link.size() < keyAt + kKey.size() || link.compare(keyAt, kKey.size(), kKey) != 0)
        return std::nullopt;
    return scheme + "://" + link.substr(keyAt + kKey.size());
}
