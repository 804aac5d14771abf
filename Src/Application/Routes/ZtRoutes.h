#pragma once

#include "Src/Application/Routes/ZtRouteParameters.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {
class ViewController;
}

// The registry of URL routes. Each namespace (one per URL scheme, and the global one) keeps its routes
// in matching order (by priority, older first among equals, priority 0 last). Routing a URL picks the
// namespace of its scheme or the global one, takes parameters from the query, the fragment and the
// pattern's ":variables", and runs the first matching route's handler that accepts: a yes/no handler
// acts itself, a page handler answers the page for the caller to show. A route has one kind of
// handler; routing of the other kind treats it as declining. Unrouted URLs fall back to the global
// namespace where asked, then reach the namespace's unmatched handler. Namespaces live for the
// process. Registration may run before main; routing runs on the main thread.
//
// The class operations keep their names; the same operations on one namespace are the instance
// members `addPattern`, `kv_addPattern`, `removePattern`, `removeAll`, `route`, `canRoute`, `kv_route`.
class ZtRoutes : public std::enable_shared_from_this<ZtRoutes> {
public:
    using Handler = std::function<bool(const ZtRouteParameters& parameters)>;
    using PageHandler
        = std::function<std::shared_ptr<platform::ui::ViewController>(const ZtRouteParameters& parameters)>;
    using UnmatchedURLHandler = std::function<void(
        ZtRoutes& routes, const platform::net::URL& url, const ZtRouteParameters& parameters)>;
    using OptionalURL = std::optional<platform::net::URL>;

    static constexpr const char* kZtRoutesGlobalNamespace = "ZtRoutesGlobalNamespace";
    static constexpr const char* kZtRoutePatternKey = "ZtRoutePattern";
    static constexpr const char* kZtRouteURLKey = "ZtRouteURL";
    static constexpr const char* kZtRouteNamespaceKey = "ZtRouteNamespace";
    static constexpr const char* kZtRouteWildcardComponentsKey = "ZtRouteWildcardComponents";

    // Class operations (process-wide)
    static std::shared_ptr<ZtRoutes> globalRoutes();
    // The namespace of that name, made on first request.
    static std::shared_ptr<ZtRoutes> routesForScheme(const std::string& scheme);
    static void unregisterRouteScheme(const std::string& scheme);
    static void addRoute(const std::string& pattern, Handler handler);
    static void addRoute(const std::string& pattern, unsigned long priority, Handler handler);
    static void kv_addRoute(const std::string& pattern, PageHandler handler);
    static void removeRoute(const std::string& pattern);
    static void removeAllRoutes();
    static bool routeURL(const OptionalURL& url);
    static bool routeURL(const OptionalURL& url, const ZtRouteParameters& parameters);
    static bool routeURL(const OptionalURL& url, const ZtRouteParameters& parameters, bool executeRouteBlock);
    static bool canRouteURL(const OptionalURL& url);
    static bool canRouteURL(const OptionalURL& url, const ZtRouteParameters& parameters);
    static std::shared_ptr<platform::ui::ViewController> kv_routeURL(
        const OptionalURL& url, const ZtRouteParameters& parameters);
    static std::shared_ptr<platform::ui::ViewController> kv_routeURL(
        const OptionalURL& url, const ZtRouteParameters& parameters, bool executeRouteBlock);
    // Routing in the given namespace.
    static bool routeURL(const OptionalURL& url, const std::shared_ptr<ZtRoutes>& routesController);
    static bool routeURL(const OptionalURL& url, const std::shared_ptr<ZtRoutes>& routesController,
        const ZtRouteParameters& parameters);
    static bool routeURL(const OptionalURL& url, const std::shared_ptr<ZtRoutes>& routesController,
        const ZtRouteParameters& parameters, bool executeBlock);
    static std::shared_ptr<platform::ui::ViewController> kv_routeURL(const OptionalURL& url,
        const std::shared_ptr<ZtRoutes>& routesController, const ZtRouteParameters& parameters,
        bool executeBlock);
    static void setShouldDecodePlusSymbols(bool decode);
    static bool shouldDecodePlusSymbols();
    static void setVerboseLoggingEnabled(bool enabled);
    static bool isVerboseLoggingEnabled();
    // Logs "[ZtRoutes]: <text>" while verbose logging is on.
    static void verboseLog(const std::string& text);
    // "\n" and every namespace's name with its routes.
    static std::string description();

    // One namespace
    bool shouldFallbackToGlobalRoutes() const { return shouldFallbackToGlobalRoutes_; }
    void setShouldFallbackToGlobalRoutes(bool fallback) { shouldFallbackToGlobalRoutes_ = fallback; }
    const UnmatchedURLHandler& unmatchedURLHandler() const { return unmatchedURLHandler_; }
    void setUnmatchedURLHandler(UnmatchedURLHandler handler) { unmatchedURLHandler_ = std::move(handler); }
    const std::string& namespaceKey() const { return namespaceKey_; }
    bool isGlobalRoutesController() const { return namespaceKey_ == kZtRoutesGlobalNamespace; }

    void addPattern(const std::string& pattern, Handler handler);
    void addPattern(const std::string& pattern, unsigned long priority, Handler handler);
    void kv_addPattern(const std::string& pattern, PageHandler handler);
    void kv_addPattern(const std::string& pattern, unsigned long priority, PageHandler handler);
    // `routes[pattern] = handler`.
    void setObjectForKeyedSubscript(Handler handler, const std::string& pattern);
    // Removes the first route whose pattern equals the text with a leading "/" (added when missing).
    void removePattern(const std::string& pattern);
    void removeAll();
    bool route(const OptionalURL& url, const ZtRouteParameters& parameters = {});
    bool canRoute(const OptionalURL& url, const ZtRouteParameters& parameters = {});
    std::shared_ptr<platform::ui::ViewController> kv_route(
        const OptionalURL& url, const ZtRouteParameters& parameters = {});

    // The patterns in matching order.
    std::vector<std::string> routePatterns() const;
    // The routes, one "ZtRoute <pattern> (<priority>)" a line.
    std::string routesDescription() const;

    ~ZtRoutes();

private:
    class Route;
    explicit ZtRoutes(std::string namespaceKey);
    void insertRoute(std::shared_ptr<Route> route);
    std::vector<std::shared_ptr<Route>> routesSnapshot() const;
    // Both kinds of routing: the page answer is kept in `page`.
    static bool routeIn(const platform::net::URL& url, const std::shared_ptr<ZtRoutes>& routes,
        const ZtRouteParameters& parameters, bool execute, bool pageRouting,
        std::shared_ptr<platform::ui::ViewController>* page);

    bool shouldFallbackToGlobalRoutes_ = false;
    UnmatchedURLHandler unmatchedURLHandler_;
    std::vector<std::shared_ptr<Route>> routes_;
    std::string namespaceKey_;
};
