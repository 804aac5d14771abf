#include "Tests/Fuzz/FuzzTargets.h"

#include "Platform/Net/URL.h"
#include "Src/Application/Routes/ZtRoutes.h"

#include <string>
#include <string_view>

namespace {

// What the last handler call saw.
struct FuzzAppLinkSeen {
    int calls = 0;
    std::string pattern;
    bool hasURL = false;
};

FuzzAppLinkSeen& fuzzAppLinkSeen()
{
    static FuzzAppLinkSeen seen;
    return seen;
}

ZtRoutes::Handler fuzzAppLinkHandler(bool accepts)
{
    return [accepts](const ZtRouteParameters& parameters) {
        auto& seen = fuzzAppLinkSeen();
        ++seen.calls;
        seen.pattern = parameters.text(ZtRoutes::kZtRoutePatternKey);
        seen.hasURL = parameters.url(ZtRoutes::kZtRouteURLKey) != nullptr;
        return accepts;
    };
}

// The app's own scheme with routes of each kind the app registers: a variable, a wildcard, a
// declining route before an accepting one, and the global namespace behind it.
void fuzzAppLinkRegisterOnce()
{
    static const bool registered = [] {
        auto routes = ZtRoutes::routesForScheme("fuzzapp");
        routes->setShouldFallbackToGlobalRoutes(true);
        routes->addPattern("/pay/:orderId", fuzzAppLinkHandler(true));
        routes->addPattern("/user/*", fuzzAppLinkHandler(true));
        routes->addPattern("/:key", 5, fuzzAppLinkHandler(false));
        routes->addPattern("/:key", fuzzAppLinkHandler(true));
        ZtRoutes::globalRoutes()->addPattern("/global/:key", fuzzAppLinkHandler(true));
        return true;
    }();
    (void)registered;
}

} // namespace

// An app link from outside (a scanned code, another app, a push): any text is parsed as an address
// and routed. Routing never crashes, asking whether a link routes agrees with routing it, and a routed
// link reaches a registered route with its address.
int fuzzAppLink(const std::uint8_t* data, std::size_t size)
{
    fuzzAppLinkRegisterOnce();
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const std::string& address : { text, "fuzzapp://" + text, "fuzzapp://host/" + text }) {
        const auto url = platform::net::URL::parse(address);
        const bool routable = ZtRoutes::canRouteURL(url);
        auto& seen = fuzzAppLinkSeen();
        seen = {};
        const bool routed = ZtRoutes::routeURL(url);
        FUZZ_CHECK(routed == routable);
        if (!routed)
            continue;
        FUZZ_CHECK(seen.calls >= 1);
        FUZZ_CHECK(seen.hasURL);
        FUZZ_CHECK(seen.pattern == "/pay/:orderId" || seen.pattern == "/user/*" || seen.pattern == "/:key"
            || seen.pattern == "/global/:key");
    }
    return 0;
}
