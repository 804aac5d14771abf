#pragma once

#include "Src/Application/Routes/ZtRouteParameters.h"

#include <optional>
#include <string>
#include <vector>

// What the app does with the router: the one yes/no route of its own scheme, "/:key", which hands a
// listed app-item code to the item dispatcher from the page given as "sourceViewController", and the
// app-link form content and other apps use ("<scheme>://?key=<code>"). Links from outside reach only
// the registered routes and the listed codes, and need a source page inside a navigation controller.
class KVAppRoutes {
public:
    // The launch's route set-up: the feature page routes first, then "/:key" in the global namespace.
    static void addZtRoutes();
    // The "/:key" handler: NO without a source page in a navigation controller; YES and nothing for an
    // absent, empty or unlisted key; YES after dispatching a listed code found in the all-apps list
    // ("applicationVC"); NO for a listed code the list lacks.
    static bool handleKeyRoute(const ZtRouteParameters& parameters);
    // The 25 item codes "/:key" opens, in the order of registration.
    static const std::vector<std::string>& routeKeys();
    // A content link "<scheme>" + any four characters + "key=<code>" as the route text
    // "<scheme>://<code>"; none when the link does not start with the scheme or has no "key=" there.
    static std::optional<std::string> routeTextForAppLink(const std::string& link, const std::string& scheme);

    static constexpr const char* kKeyRoutePattern = "/:key";
    static constexpr const char* kSourceViewControllerKey = "sourceViewController";
};
