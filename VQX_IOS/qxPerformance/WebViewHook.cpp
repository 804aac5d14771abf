/*
 * Switches the watching of web views on and off for the whole process. Starting installs an
 * interceptor that wraps each newly assigned delegate in a WebViewHookDelegate and remembers the
 * view weakly; stopping removes the interceptor first and then gives the remembered views their
 * own delegates back. The started flag and the list sit in one shared state behind a mutex.
 */
#include "VQX_IOS/qxPerformance/WebViewHook.h"

#include "VQX_IOS/QxLog.h"
#include "VQX_IOS/qxPerformance/WebViewHookDelegate.h"

#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/WebView/WebView.h"

#include <mutex>
#include <vector>

namespace {

struct WebViewHookState {
    std::mutex mutex;
    bool started = false;
    // The web views given a proxy, so that stop can take the proxies out again.
    std::vector<std::weak_ptr<platform::ui::WebView>> proxied;
};

// Allocated once and not destroyed, so the state stays usable for calls made while the process is
// shutting down.
WebViewHookState& webViewHookState()
{
    static WebViewHookState* state = new WebViewHookState;
    return *state;
}

} // namespace

// Destroying a WebViewHook does not stop the hook, because the state belongs to the process and
// not to the object.
WebViewHook::~WebViewHook() = default;

std::shared_ptr<WebViewHookDelegate> WebViewHook::delegateFor(platform::ui::WebView& webView)
{
    {
        auto& state = webViewHookState();
        std::lock_guard lock(state.mutex);
        if (!state.started)
            return nullptr;
    }
    return std::dynamic_pointer_cast<WebViewHookDelegate>(webView.callDelegate());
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
    WebView::setDelegateInterceptor(
        [](WebView& view, const std::weak_ptr<platform::ui::WebViewDelegate>& appDelegate) {
            auto proxy = std::make_shared<WebViewHookDelegate>(view.sharedWebView(), appDelegate);
            {
                auto& state = webViewHookState();
                std::lock_guard lock(state.mutex);
                // Entries of destroyed views are dropped at each assignment, so the list does not
                // grow with views long gone. A view assigned twice is listed twice, which does no
                // harm: its second turn in the restore loop finds no proxy.
                std::erase_if(state.proxied, [](const auto& weak) { return weak.expired(); });
                state.proxied.push_back(view.sharedWebView());
            }
            // Called after make_shared because it needs weak_from_this(), which gives nothing
            // useful inside the constructor.
            proxy->watchPagesElsewhere();
            QxLog::log("webview hook set delegate = " + proxy->webViewName());
            return std::static_pointer_cast<platform::ui::WebViewDelegate>(proxy);
        });
}

void WebViewHook::stopHookAgent()
{
    std::vector<std::weak_ptr<platform::ui::WebView>> proxied;
    {
        auto& state = webViewHookState();
        std::lock_guard lock(state.mutex);
        if (!state.started)
            return;
        state.started = false;
        proxied.swap(state.proxied);
    }
    // Has to precede the restore, or assigning the delegate again would wrap it in a new proxy.
    platform::ui::WebView::setDelegateInterceptor(nullptr);
    // Assigning the app's delegate again, with no interceptor, makes it the direct delegate. Web views
    // belong to the main thread.
    auto restore = [proxied] {
        for (const auto& weak : proxied)
            if (auto view = weak.lock())
                if (std::dynamic_pointer_cast<WebViewHookDelegate>(view->callDelegate())) {
                    view->setDelegate(view->delegate());
                    WebViewHookDelegate::unwatchPagesElsewhere(*view);
                }
    };
    // Off the main thread the restore is only posted, so proxies can still be in place for a while
    // after this method returns.
    if (platform::RunLoop::main().isCurrent())
        restore();
    else
        platform::RunLoop::main().post(restore);
    QxLog::always("UIWebView hook agent stop");
}

bool WebViewHook::isStarted() const
{
    auto& state = webViewHookState();
    std::lock_guard lock(state.mutex);
    return state.started;
}
