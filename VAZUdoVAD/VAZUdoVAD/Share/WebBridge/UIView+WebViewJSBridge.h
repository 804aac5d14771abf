#pragma once

#include <memory>

namespace platform::ui {
class WebView;
class WebViewJavascriptBridge;
} // namespace platform::ui

// One script bridge per web view, kept for the web view's life: both entries of the component that
// attach to a web view read and store it here, so a web view attached twice keeps one bridge.
// The store holds the bridge (the web view holds its delegate only weakly) and forgets it once the
// web view has gone. Main thread only.
std::shared_ptr<platform::ui::WebViewJavascriptBridge> wq_wvJSBridge(const platform::ui::WebView& webView);
void wq_setWvJSBridge(const std::shared_ptr<platform::ui::WebView>& webView,
    std::shared_ptr<platform::ui::WebViewJavascriptBridge> bridge);
