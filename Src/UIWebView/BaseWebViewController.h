#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Platform/UI/WebView/WebView.h"

#include <memory>
#include <string>

class KVWebViewProvider;

namespace platform::ui {
class WebViewJavascriptBridge;
}
namespace platform::net {
class URLError;
}

// The page that holds one web view and its script bridge. It registers the app's web user agent
// once per process, makes the web view of the kind the web settings name (the engine kind when it is
// chosen and can run here, else the classic kind) behind the provider interface and, unless
// `enableJSBridge` was turned off before the view loads, its bridge, which receives the web view's
// events and passes them on to this page. Subclasses override the four template operations.
class BaseWebViewController : public CommonViewController, public platform::ui::WebViewDelegate {
public:
    static constexpr const char* kUserAgentKey = "UserAgent";
    // The fixed answer of the default handler to a page message that names no handler.
    static constexpr const char* kDefaultHandlerAnswer = "Response for message from ObjC";

    ~BaseWebViewController() override;

    bool enableJSBridge() const { return enableJSBridge_; }
    void setEnableJSBridge(bool enable) { enableJSBridge_ = enable; }
    // The page's web view behind the interface both kinds share.
    const std::shared_ptr<KVWebViewProvider>& webViewProvider() const { return provider_; }
    // The view that shows it.
    const std::shared_ptr<platform::ui::WebView>& webView() const { return webView_; }
    const std::shared_ptr<platform::ui::WebViewJavascriptBridge>& jsBridge() const { return jsBridge_; }

    virtual void configureWebView();

    // Template operations.
    virtual bool shouldStartDecidePolicy(const platform::net::URLRequest& request);
    virtual void didStartNavigation();
    virtual void failLoadOrNavigation(
        const platform::net::URLRequest& request, const platform::net::URLError& error);
    virtual void finishLoadOrNavigation(const platform::net::URLRequest& request);

    // WebViewDelegate
    bool shouldStartLoadWithRequest(platform::ui::WebView& webView, const platform::net::URLRequest& request,
        NavigationType type) override;
    void webViewDidStartLoad(platform::ui::WebView& webView) override;
    void webViewDidFinishLoad(platform::ui::WebView& webView) override;
    void didFailLoadWithError(platform::ui::WebView& webView, const platform::net::URLError& error) override;

    // Forms "<platform agent>; KVPlumora/<version>" and registers it as the "UserAgent" default, once
    // per process (a stale stored value is removed first). Called before the first page is made.
    static void registerWebUserAgent();
    // For tests of a fresh process.
    static void resetWebUserAgentForTesting();

protected:
    BaseWebViewController();
    void viewDidLoad() override;

private:
    bool enableJSBridge_ = true;
    std::shared_ptr<KVWebViewProvider> provider_;
    std::shared_ptr<platform::ui::WebView> webView_;
    std::shared_ptr<platform::ui::WebViewJavascriptBridge> jsBridge_;
};
