#pragma once

#include <memory>
#include <string>

namespace platform::ui {
class ViewController;
}

// Where the links of the home and life tabs (adverts, notices) lead. A link in the app's own scheme
// carries its route after "key=": the scheme and the four characters after it ("://" and one more) are
// skipped, "key=" must follow, and the scheme, "://" and the rest go to the route registry with the page
// as "sourceViewController". A web address (http or https) opens in the web container pushed on the
// page's navigation controller. Anything else, and an empty link, does nothing. Main thread.
class KVHomeLinkRouter {
public:
    // The route address of an app-scheme link, or empty when it is not one or has no "key=".
    static std::string routeAddressOfAppLink(const std::string& link, const std::string& scheme);
    // True when the link was routed or opened.
    static bool openLink(const std::string& link, const std::shared_ptr<platform::ui::ViewController>& page);
};
