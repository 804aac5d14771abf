#pragma once

#include <memory>

namespace platform::ui {
class WebView;
}
class WebViewHookDelegate;

// Watches the pages of every web view of the app while started: each web view gets a
// WebViewHookDelegate for as long as it lives, told of its loads and fresh document contexts through
// the web view's process-wide observers, which start installs and stop removes. Start and stop are
// idempotent; stopped, web views are left entirely to their own delegates.
class WebViewHook {
public:
    WebViewHook() = default;
    ~WebViewHook();
    void startHookAgent();
    void stopHookAgent();
    bool isStarted() const;

    // The watcher of a web view (made on first use while started); nullptr while stopped.
    static std::shared_ptr<WebViewHookDelegate> delegateFor(platform::ui::WebView& webView);
};
