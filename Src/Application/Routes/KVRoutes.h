#pragma once

#include "Src/Application/Routes/ZtRouteParameters.h"

#include <functional>
#include <memory>
#include <string>

namespace platform::ui {
class NavigationController;
class ViewController;
} // namespace platform::ui

// The façade that turns a page route ("paycode", "/KVRedPaper/HomePage") into a shown page: the page
// is resolved on the calling thread through the router's page routing, and pushed or presented on
// the main thread (at once when called there, else posted to it). Nothing happens for an empty address,
// an address no page route answers, or a missing navigation or presenting controller.
class KVRoutes {
public:
    // The page the router's page routing answers for the address, or none.
    static std::shared_ptr<platform::ui::ViewController> routeURL(
        const std::string& url, const ZtRouteParameters& parmas);
    static void pushViewControllerWithRoutesUrl(const std::string& url, const ZtRouteParameters& params,
        const std::shared_ptr<platform::ui::NavigationController>& fromNav, bool animate);
    static void presentViewControllerWithRoutesUrl(const std::string& url, const ZtRouteParameters& params,
        const std::shared_ptr<platform::ui::ViewController>& fromViewController, bool animate,
        std::function<void()> completion);
};
