#include "Src/HomePage/Model/KVHomeLinkRouter.h"

#include "Platform/Net/URL.h"
#include "Platform/UI/NavigationController.h"
#include "Src/Application/Routes/ZtRouteParameters.h"
#include "Src/Application/Routes/ZtRoutes.h"
#include "Src/UIWebView/KVWebSettings.h"
#include "Src/UIWebView/KVWebViewController.h"

std::string KVHomeLinkRouter::routeAddressOfAppLink(const std::string& link, const std::string& scheme)
{
    constexpr std::size_t kSkipped = 4; // "://" and one more character, not compared
    constexpr std::string_view kKey = "key=";
    if (scheme.empty() || link.compare(0, scheme.size(), scheme) != 0)
        return {};
    const std::size_t keyAt = scheme.size() + kSkipped;
    // The length is tested first because compare throws when its start lies past the end of the
    // string.
    if (link.size() < keyAt + kKey.size() || link.compare(keyAt, kKey.size(), kKey) != 0)
        return {};
    return scheme + "://" + link.substr(keyAt + kKey.size());
}

bool KVHomeLinkRouter::openLink(
    const std::string& link, const std::shared_ptr<platform::ui::ViewController>& page)
{
    if (link.empty() || !page)
        return false;
    const std::string scheme = KVWebSettings::appURLScheme();
    // A link that starts with the scheme never falls through to the web branch, even when its
    // route is missing.
    if (!scheme.empty() && link.compare(0, scheme.size(), scheme) == 0) {
        const std::string address = routeAddressOfAppLink(link, scheme);
        if (address.empty())
            return false;
        ZtRouteParameters parameters;
        parameters.setController("sourceViewController", page);
        return ZtRoutes::routeURL(platform::net::URL::parse(address), parameters);
    }
    // Only web addresses open; other schemes from server data go nowhere.
    if (link.rfind("https://", 0) != 0 && link.rfind("http://", 0) != 0)
        return false;
    // A page outside a navigation controller has nowhere to push, so the link counts as not
    // opened.
    auto navigation = page->navigationController();
    if (!navigation)
        return false;
    navigation->pushViewController(KVWebViewController::initWithUrl(link), true);
    return true;
}
