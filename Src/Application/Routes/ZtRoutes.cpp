/*
 * Matches a URL against the patterns of one namespace and runs the fitting handlers until one
 * accepts. Calls that name no namespace pick it by the URL's scheme, or take the global one, and
 * all routing ends in routeIn. It serves two kinds of route: plain ones answer true or false, page
 * ones hand back a page. Routes are tried from the highest priority down. One mutex guards the
 * namespaces and their route lists, and it is released before handlers run, since a handler may
 * register routes itself.
 */
#include "Src/Application/Routes/ZtRoutes.h"

#include "KVCommonLibs/KVCommon/Protocols/KVPageRegistration.h"
#include "Platform/Foundation/Logger.h"
#include "Platform/UI/ViewController.h"
#include "Src/Application/Routes/NSString+ZtRoutes.h"

#include <atomic>
#include <map>
#include <mutex>

namespace {

// The mutex covers the map and also the routes_ of every namespace. It is not recursive, so code
// that holds it must not call globalRoutes, routesForScheme or routesSnapshot, which lock it
// again.
struct ZtRoutesRegistry {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<ZtRoutes>> namespaces;
};

ZtRoutesRegistry& ztRoutesRegistry()
{
    // Made once and never destroyed: routes may be registered before main and used until exit.
    static auto* registry = new ZtRoutesRegistry;
    return *registry;
}

// Components below the app add their page routes through the common library's seam: a page route
// whose page comes whatever the parameters.
const bool ztRoutesPageRegistrationReceived = [] {
    // Set during static initialisation, so a route arriving that early relies on the registry
    // being made on first use. A route without a factory is still added but yields no page, and
    // routing then goes on to the next match.
    KVPageRegistration::setPageRouteReceiver([](const KVPageRegistration::PageRoute& route) {
        ZtRoutes::kv_addRoute(route.pattern,
            [factory = route.factory](const ZtRouteParameters&) { return factory ? factory() : nullptr; });
    });
    return true;
}();

std::atomic<bool> ztRoutesDecodePlus { true };
std::atomic<bool> ztRoutesVerbose { false };

// Path components without the empty ones that separators and a leading "/" leave.
std::vector<std::string> ztRoutesComponents(const std::string& path)
{
    // "/a//b/" gives "a" and "b". The loop also runs with start equal to the size, where nothing
    // is left to add, and ends on the step after.
    std::vector<std::string> components;
    std::size_t start = 0;
    while (start <= path.size()) {
        auto end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        if (end > start)
            components.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return components;
}

} // namespace

// One registered pattern with the handler of its kind.
class ZtRoutes::Route {
public:
    // Weak because the namespace owns its routes; a shared pointer back would keep both alive for
    // good.
    std::weak_ptr<ZtRoutes> parentRoutesController;
    std::string pattern;
    // addPattern fills block and kv_addPattern fills kv_block. The other one stays empty, which is
    // how routeIn tells the kinds apart.
    Handler block;
    PageHandler kv_block;
    unsigned long priority = 0;

    const std::vector<std::string>& patternPathComponents()
    {
        // Split once, at the first match, even when several threads route through the same shared
        // route. The pattern must be set before that, as a later change would not reach the
        // components.
        std::call_once(componentsOnce_, [this] { components_ = ztRoutesComponents(pattern); });
        return components_;
    }

    // The variables of a match, or none when the URL's components do not fit the pattern.
    std::optional<platform::Value> parametersForURL(const std::vector<std::string>& components)
    {
        const auto& patternComponents = patternPathComponents();
        const bool wildcard = pattern.find('*') != std::string::npos;
        // Without "*" the counts must agree: "/order/:id" fits "order", "7" but not "order" alone.
        // With "*" the loop below decides.
        if (patternComponents.size() != components.size() && !wildcard)
            return std::nullopt;
        auto variables = platform::Value::dictionary();
        for (std::size_t i = 0; i < patternComponents.size(); ++i) {
            const std::string& part = patternComponents[i];
            const std::string* component = nullptr;
            if (i < components.size())
                component = &components[i];
            else if (part == "*" && !components.empty())
                component = &components.back();
            // front() needs a non-empty part, which ztRoutesComponents ensures by dropping empty
            // ones.
            if (part.front() == ':') {
                const std::string name = part.substr(1);
                // A component that does not decode leaves its variable out, yet the route still
                // matches, so a handler must allow for a missing name.
                if (!name.empty() && component) {
                    if (auto decoded = ZtRoutes_URLDecodedString(*component))
                        variables.set(name, platform::Value(std::move(*decoded)));
                }
                continue;
            }
            if (part == "*") {
                platform::Value::Array rest;
                for (std::size_t j = i; j < components.size(); ++j)
                    rest.emplace_back(components[j]);
                variables.set(kZtRouteWildcardComponentsKey, platform::Value(std::move(rest)));
                return variables;
            }
            if (!component || *component != part)
                return std::nullopt;
        }
        return variables;
    }

    std::string description() const { return "ZtRoute " + pattern + " (" + std::to_string(priority) + ")"; }

private:
    std::once_flag componentsOnce_;
    std::vector<std::string> components_;
};

ZtRoutes::ZtRoutes(std::string namespaceKey)
    : namespaceKey_(std::move(namespaceKey))
{
}

ZtRoutes::~ZtRoutes() = default;

std::shared_ptr<ZtRoutes> ZtRoutes::globalRoutes()
{
    return routesForScheme(kZtRoutesGlobalNamespace);
}

std::shared_ptr<ZtRoutes> ZtRoutes::routesForScheme(const std::string& scheme)
{
    auto& registry = ztRoutesRegistry();
    std::lock_guard lock(registry.mutex);
    // The lookup adds an empty slot that is filled under the same lock, so two threads asking for
    // a new scheme get the same namespace.
    auto& routes = registry.namespaces[scheme];
    if (!routes)
        routes = std::shared_ptr<ZtRoutes>(new ZtRoutes(scheme));
    return routes;
}

void ZtRoutes::unregisterRouteScheme(const std::string& scheme)
{
    auto& registry = ztRoutesRegistry();
    std::lock_guard lock(registry.mutex);
    // Whoever still holds the namespace can go on using it; the next routesForScheme with this
    // name makes a new, empty one.
    registry.namespaces.erase(scheme);
}

void ZtRoutes::addRoute(const std::string& pattern, Handler handler)
{
    globalRoutes()->addPattern(pattern, std::move(handler));
}

void ZtRoutes::addRoute(const std::string& pattern, unsigned long priority, Handler handler)
{
    globalRoutes()->addPattern(pattern, priority, std::move(handler));
}

void ZtRoutes::kv_addRoute(const std::string& pattern, PageHandler handler)
{
    globalRoutes()->kv_addPattern(pattern, std::move(handler));
}

void ZtRoutes::removeRoute(const std::string& pattern)
{
    globalRoutes()->removePattern(pattern);
}

void ZtRoutes::removeAllRoutes()
{
    globalRoutes()->removeAll();
}

bool ZtRoutes::routeURL(const OptionalURL& url)
{
    return routeURL(url, ZtRouteParameters(), true);
}

bool ZtRoutes::routeURL(const OptionalURL& url, const ZtRouteParameters& parameters)
{
    return routeURL(url, parameters, true);
}

namespace {

std::shared_ptr<ZtRoutes> ztRoutesNamespaceFor(const platform::net::URL& url)
{
    {
        auto& registry = ztRoutesRegistry();
        std::lock_guard lock(registry.mutex);
        // find adds nothing. Going through routesForScheme would create an empty namespace for
        // each scheme seen, and that one would then be chosen instead of the global routes. The
        // inner block ends the lock before globalRoutes takes it again.
        auto it = registry.namespaces.find(url.scheme());
        if (it != registry.namespaces.end())
            return it->second;
    }
    return ZtRoutes::globalRoutes();
}

} // namespace

bool ZtRoutes::routeURL(const OptionalURL& url, const ZtRouteParameters& parameters, bool executeRouteBlock)
{
    if (!url || !url->isValid())
        return false;
    return routeIn(*url, ztRoutesNamespaceFor(*url), parameters, executeRouteBlock, false, nullptr);
}

bool ZtRoutes::canRouteURL(const OptionalURL& url)
{
    return routeURL(url, ZtRouteParameters(), false);
}

bool ZtRoutes::canRouteURL(const OptionalURL& url, const ZtRouteParameters& parameters)
{
    return routeURL(url, parameters, false);
}

std::shared_ptr<platform::ui::ViewController> ZtRoutes::kv_routeURL(
    const OptionalURL& url, const ZtRouteParameters& parameters)
{
    return kv_routeURL(url, parameters, true);
}

std::shared_ptr<platform::ui::ViewController> ZtRoutes::kv_routeURL(
    const OptionalURL& url, const ZtRouteParameters& parameters, bool executeRouteBlock)
{
    if (!url || !url->isValid())
        return nullptr;
    return kv_routeURL(url, ztRoutesNamespaceFor(*url), parameters, executeRouteBlock);
}

bool ZtRoutes::routeURL(const OptionalURL& url, const std::shared_ptr<ZtRoutes>& routesController)
{
    return routeURL(url, routesController, ZtRouteParameters(), true);
}

bool ZtRoutes::routeURL(const OptionalURL& url, const std::shared_ptr<ZtRoutes>& routesController,
    const ZtRouteParameters& parameters)
{
    return routeURL(url, routesController, parameters, true);
}

bool ZtRoutes::routeURL(const OptionalURL& url, const std::shared_ptr<ZtRoutes>& routesController,
    const ZtRouteParameters& parameters, bool executeBlock)
{
    if (!url || !url->isValid() || !routesController)
        return false;
    return routeIn(*url, routesController, parameters, executeBlock, false, nullptr);
}

std::shared_ptr<platform::ui::ViewController> ZtRoutes::kv_routeURL(const OptionalURL& url,
    const std::shared_ptr<ZtRoutes>& routesController, const ZtRouteParameters& parameters, bool executeBlock)
{
    if (!url || !url->isValid() || !routesController)
        return nullptr;
    // The page stays null when no route gives one, so the result of routeIn is not needed.
    std::shared_ptr<platform::ui::ViewController> page;
    routeIn(*url, routesController, parameters, executeBlock, true, &page);
    return page;
}

bool ZtRoutes::routeIn(const platform::net::URL& url, const std::shared_ptr<ZtRoutes>& routes,
    const ZtRouteParameters& parameters, bool execute, bool pageRouting,
    std::shared_ptr<platform::ui::ViewController>* page)
{
    verboseLog("Trying to route URL " + url.absoluteString());
    const platform::Value queryParameters = ZtRoutes_URLParameterDictionary(url.query().value_or(""));
    const platform::Value fragmentParameters = ZtRoutes_URLParameterDictionary(url.fragment().value_or(""));
    verboseLog("Parsed query parameters: " + queryParameters.description());
    verboseLog("Parsed fragment parameters: " + fragmentParameters.description());
    std::vector<std::string> components = ztRoutesComponents(url.path());
    // A host without a dot counts as the first path component: host "order" with path "/list"
    // gives "order", "list". A host with a dot is left out of the matching.
    if (!url.host().empty() && url.host().find('.') == std::string::npos)
        components.insert(components.begin(), url.host());
    // verboseLog checks the switch as well, but only after its text is built; this check spares
    // building the list.
    if (isVerboseLoggingEnabled()) {
        platform::Value::Array listed;
        for (const auto& component : components)
            listed.emplace_back(component);
        verboseLog("URL path components: " + platform::Value(std::move(listed)).description());
    }

    // A handler may add routes: the walk goes over the routes as they were when it started.
    for (const auto& route : routes->routesSnapshot()) {
        auto variables = route->parametersForURL(components);
        if (!variables)
            continue;
        verboseLog("Successfully matched " + route->description());
        // For a mere check the first fitting pattern settles the answer, before parameters are
        // built and without running the route's handler.
        if (!execute)
            return !pageRouting;
        // Later merges win: query, fragment, path variables, then the caller's parameters. With
        // id=1 in the query, 2 from the path and 3 from the caller, the handler gets 3.
        ZtRouteParameters final = ZtRouteParameters::fromDictionary(queryParameters);
        final.merge(ZtRouteParameters::fromDictionary(fragmentParameters));
        final.merge(ZtRouteParameters::fromDictionary(*variables));
        final.merge(parameters);
        // Set after the merges, so these three keys hold the router's own data even if the URL or
        // the caller used the same names.
        final.setValue(kZtRoutePatternKey, platform::Value(route->pattern));
        final.setURL(kZtRouteURLKey, url);
        auto parent = route->parentRoutesController.lock();
        // The namespace may be gone while its routes live on in a snapshot; the handler then gets
        // a null value here.
        final.setValue(
            kZtRouteNamespaceKey, parent ? platform::Value(parent->namespaceKey()) : platform::Value());
        verboseLog("Final parameters are " + final.description());
        if (pageRouting) {
            if (!route->kv_block)
                continue;
            // A handler that gives no page declines the URL, and the walk tries the next route.
            if (auto answer = route->kv_block(final)) {
                if (page)
                    *page = std::move(answer);
                return true;
            }
        } else if (route->block && route->block(final)) {
            return true;
        }
    }
    verboseLog("Could not find a matching route, returning NO");
    // The check for the global routes ends the recursion. The page pointer is passed along, so a
    // page found there reaches the first caller.
    if (routes->shouldFallbackToGlobalRoutes_ && !routes->isGlobalRoutesController()) {
        verboseLog("Falling back to global routes...");
        if (routeIn(url, globalRoutes(), parameters, execute, pageRouting, page))
            return true;
    }
    // Called only after the fallback has failed too. It is told of the URL but cannot change the
    // result.
    if (routes->unmatchedURLHandler_)
        routes->unmatchedURLHandler_(*routes, url, parameters);
    return false;
}

void ZtRoutes::setShouldDecodePlusSymbols(bool decode)
{
    ztRoutesDecodePlus = decode;
}

bool ZtRoutes::shouldDecodePlusSymbols()
{
    return ztRoutesDecodePlus;
}

void ZtRoutes::setVerboseLoggingEnabled(bool enabled)
{
    ztRoutesVerbose = enabled;
}

bool ZtRoutes::isVerboseLoggingEnabled()
{
    return ztRoutesVerbose;
}

void ZtRoutes::verboseLog(const std::string& text)
{
    // The text goes in as an argument and not as the format, since a URL's percent escapes would
    // be read as format codes.
    if (isVerboseLoggingEnabled())
        PLATFORM_LOG_VERBOSE("[ZtRoutes]: %s", text.c_str());
}

std::string ZtRoutes::description()
{
    // Copied under the lock and described after it is released, because routesDescription takes
    // the same mutex through routesSnapshot.
    std::vector<std::shared_ptr<ZtRoutes>> namespaces;
    {
        auto& registry = ztRoutesRegistry();
        std::lock_guard lock(registry.mutex);
        for (const auto& [name, routes] : registry.namespaces)
            namespaces.push_back(routes);
    }
    std::string text = "\n";
    for (const auto& routes : namespaces)
        text += "\"" + routes->namespaceKey() + "\":\n" + routes->routesDescription() + "\n\n";
    return text;
}

void ZtRoutes::addPattern(const std::string& pattern, Handler handler)
{
    addPattern(pattern, 0, std::move(handler));
}

void ZtRoutes::addPattern(const std::string& pattern, unsigned long priority, Handler handler)
{
    auto route = std::make_shared<Route>();
    route->pattern = pattern;
    route->priority = priority;
    // Without a handler a match alone counts as handled and ends the walk.
    route->block = handler ? std::move(handler) : Handler([](const ZtRouteParameters&) { return true; });
    // Gives a usable pointer only if a shared_ptr owns this object, as it does for those made by
    // routesForScheme.
    route->parentRoutesController = weak_from_this();
    insertRoute(std::move(route));
}

void ZtRoutes::kv_addPattern(const std::string& pattern, PageHandler handler)
{
    kv_addPattern(pattern, 0, std::move(handler));
}

void ZtRoutes::kv_addPattern(const std::string& pattern, unsigned long priority, PageHandler handler)
{
    auto route = std::make_shared<Route>();
    route->pattern = pattern;
    route->priority = priority;
    // Unlike a plain route, a page route without a handler accepts nothing: it matches, gives no
    // page and lets later routes try.
    route->kv_block = handler
        ? std::move(handler)
        : PageHandler([](const ZtRouteParameters&) -> std::shared_ptr<platform::ui::ViewController> {
              return nullptr;
          });
    route->parentRoutesController = weak_from_this();
    insertRoute(std::move(route));
}

// Takes the handler before the pattern, the reverse of addPattern, and adds it with priority 0.
void ZtRoutes::setObjectForKeyedSubscript(Handler handler, const std::string& pattern)
{
    addPattern(pattern, std::move(handler));
}

void ZtRoutes::insertRoute(std::shared_ptr<Route> route)
{
    auto& registry = ztRoutesRegistry();
    std::lock_guard lock(registry.mutex);
    // Priorities are unsigned, so none is below 0 and the end of the list is the right place.
    if (route->priority == 0) {
        routes_.push_back(std::move(route));
        return;
    }
    // Keeps the list in falling order, with equal priorities in order of registration: adding a 3
    // to 5, 3, 0 puts it before the 0, after the older 3.
    for (auto it = routes_.begin(); it != routes_.end(); ++it) {
        if ((*it)->priority < route->priority) {
            routes_.insert(it, std::move(route));
            return;
        }
    }
    routes_.push_back(std::move(route));
}

void ZtRoutes::removePattern(const std::string& pattern)
{
    const std::string wanted = !pattern.empty() && pattern.front() == '/' ? pattern : "/" + pattern;
    auto& registry = ztRoutesRegistry();
    std::lock_guard lock(registry.mutex);
    for (auto it = routes_.begin(); it != routes_.end(); ++it) {
        if ((*it)->pattern == wanted) {
            routes_.erase(it);
            return;
        }
    }
}

void ZtRoutes::removeAll()
{
    auto& registry = ztRoutesRegistry();
    std::lock_guard lock(registry.mutex);
    // Routing already under way still finishes with the routes in its snapshot.
    routes_.clear();
}

// The copy shares the Route objects, so a route removed during a walk stays alive until the walk
// ends.
std::vector<std::shared_ptr<ZtRoutes::Route>> ZtRoutes::routesSnapshot() const
{
    auto& registry = ztRoutesRegistry();
    std::lock_guard lock(registry.mutex);
    return routes_;
}

bool ZtRoutes::route(const OptionalURL& url, const ZtRouteParameters& parameters)
{
    // Stays with this namespace whatever the URL's scheme. shared_from_this throws
    // std::bad_weak_ptr when no shared_ptr owns the object.
    return routeURL(url, shared_from_this(), parameters, true);
}

bool ZtRoutes::canRoute(const OptionalURL& url, const ZtRouteParameters& parameters)
{
    return routeURL(url, shared_from_this(), parameters, false);
}

std::shared_ptr<platform::ui::ViewController> ZtRoutes::kv_route(
    const OptionalURL& url, const ZtRouteParameters& parameters)
{
    return kv_routeURL(url, shared_from_this(), parameters, true);
}

std::vector<std::string> ZtRoutes::routePatterns() const
{
    std::vector<std::string> patterns;
    // The patterns come in the order in which routing tries them.
    for (const auto& route : routesSnapshot())
        patterns.push_back(route->pattern);
    return patterns;
}

std::string ZtRoutes::routesDescription() const
{
    std::string text = "(";
    for (const auto& route : routesSnapshot())
        text += "\n    " + route->description();
    return text + "\n)";
}
