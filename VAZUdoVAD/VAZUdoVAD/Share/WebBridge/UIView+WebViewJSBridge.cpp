/*
 * Keeps script bridges in a map keyed by web view address, beside a weak reference that shows
 * whether the view still lives. Getter and setter both prune dead entries before using the map, so
 * a bridge may outlast its view until the next call.
 */
#include "VAZUdoVAD/VAZUdoVAD/Share/WebBridge/UIView+WebViewJSBridge.h"

#include "Platform/UI/WebView/Bridge/WebViewJavascriptBridge.h"
#include "Platform/UI/WebView/WebView.h"

#include <map>

namespace {

struct WQStoredWebBridge {
    // Weak, so the store never prolongs the web view's life.
    std::weak_ptr<platform::ui::WebView> webView;
    std::shared_ptr<platform::ui::WebViewJavascriptBridge> bridge;
};

std::map<const platform::ui::WebView*, WQStoredWebBridge>& wqStoredWebBridges()
{
    static std::map<const platform::ui::WebView*, WQStoredWebBridge> bridges;
    return bridges;
}

// A gone web view's address may be reused by a new one: its entry must not be found again.
void wqPruneWebBridges()
{
    std::erase_if(wqStoredWebBridges(), [](const auto& entry) { return entry.second.webView.expired(); });
}

} // namespace

std::shared_ptr<platform::ui::WebViewJavascriptBridge> wq_wvJSBridge(const platform::ui::WebView& webView)
{
    wqPruneWebBridges();
    auto found = wqStoredWebBridges().find(&webView);
    return found == wqStoredWebBridges().end() ? nullptr : found->second.bridge;
}

void wq_setWvJSBridge(const std::shared_ptr<platform::ui::WebView>& webView,
    std::shared_ptr<platform::ui::WebViewJavascriptBridge> bridge)
{
    wqPruneWebBridges();
    if (!webView)
        return;
    // Storing a null bridge removes the entry, so the getter then returns null.
    if (!bridge) {
        wqStoredWebBridges().erase(webView.get());
        return;
    }
    wqStoredWebBridges()[webView.get()] = { webView, std::move(bridge) };
}
