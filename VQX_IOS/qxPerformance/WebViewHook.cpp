#include "VQX_IOS/qxPerformance/WebViewHook.h"

#include "VQX_IOS/QxLog.h"
#include "VQX_IOS/qxPerformance/WebViewHookDelegate.h"

#include "Platform/Net/URLError.h"
#include "Platform/Script/ScriptContext.h"
#include "Platform/UI/WebView/WebView.h"

#include <map>
#include <mutex>

namespace {

struct WebViewHookState {
    std::mutex mutex;
    bool started = false;
    // One watcher per living web view; entries of web views gone are dropped as they are met.
    std::map<const platform::ui::WebView*,
        std::pair<std::weak_ptr<platform::ui::WebView>, std::shared_ptr<WebViewHookDelegate>>>
        watchers;
};

WebViewHookState& webViewHookState()
{
    static WebViewHookState* state = new WebViewHookState;
    return *state;
}

} // namespace

WebViewHook::~WebViewHook() = default;

std::shared_ptr<WebViewHookDelegate> WebViewHook::delegateFor(platform::ui::WebView& webView)
{
    auto& state = webViewHookState();
    std::lock_guard lock(state.mutex);
    if (!state.started)
        return nullptr;
    for (auto it = state.watchers.begin(); it != state.watchers.end();) {
        if (it->second.first.expired())
            it = state.watchers.erase(it);
        else
            ++it;
    }
    auto found = state.watchers.find(&webView);
    if (found != state.watchers.end())
        return found->second.second;
    auto shared = webView.sharedWebView();
    auto watcher = std::make_shared<WebViewHookDelegate>(shared);
    state.watchers[&webView] = { shared, watcher };
    QxLog::log("webview hook set delegate = " + watcher->webViewName());
    return watcher;
}

void WebViewHook::startHookAgent()
{
    {
        auto& state = webViewHookState();
        std::lock_guard lock(state.mutex);
        if (state.started)
            return;
        state.started = true;
    }
    QxLog::always("UIWebView hook agent start");
    using platform::ui::WebView;
    WebView::setLoadObserver(
        [](WebView& view, WebView::LoadEvent event, const platform::net::URLError* error) {
            auto watcher = delegateFor(view);
            if (!watcher)
                return;
            switch (event) {
            case WebView::LoadEvent::Started:
                watcher->webViewDidStartLoad();
                break;
            case WebView::LoadEvent::Finished:
                watcher->webViewDidFinishLoad();
                break;
            case WebView::LoadEvent::Failed:
                watcher->didFailLoadWithError(error ? error->message() : std::string());
                break;
            }
        });
    WebView::setContextHook([](WebView& view, platform::script::ScriptContext& context) {
        if (auto watcher = delegateFor(view))
            watcher->documentContextCreated(context);
    });
}

void WebViewHook::stopHookAgent()
{
    {
        auto& state = webViewHookState();
        std::lock_guard lock(state.mutex);
        if (!state.started)
            return;
        state.started = false;
        state.watchers.clear();
    }
    platform::ui::WebView::setLoadObserver(nullptr);
    platform::ui::WebView::setContextHook(nullptr);
    QxLog::always("UIWebView hook agent stop");
}

bool WebViewHook::isStarted() const
{
    auto& state = webViewHookState();
    std::lock_guard lock(state.mutex);
    return state.started;
}
