#pragma once

#include <memory>

namespace platform::ui {
class WebView;
}
class WebViewHookDelegate;

// Watches the pages of the app's web views while started: every delegate assignment made while it is
// on puts a WebViewHookDelegate before the assigned delegate (through the web view's process-wide
// delegate interceptor, which start installs and stop removes). The proxy does its own work at each
// call and hands the call on; it lives as long as its web view. Stop also takes the proxies out again,
// so every web view is left to its own delegate. Start and stop are idempotent.
class WebViewHook {
public:
    WebViewHook() = default;
    ~WebViewHook();
    void startHookAgent();
    void stopHookAgent();
    bool isStarted() const;

    // The proxy of a web view; nullptr when it has none (assigned while stopped) or the hook is stopped.
    static std::shared_ptr<WebViewHookDelegate> delegateFor(platform::ui::WebView& webView);
};
