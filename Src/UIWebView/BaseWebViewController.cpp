#include "Src/UIWebView/BaseWebViewController.h"

#include "KVCommonLibs/KVFoundation/KVSystemInfo/KVSystemInfo.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Net/URLError.h"
#include "Platform/UI/WebView/Bridge/WebViewJavascriptBridge.h"

#include <mutex>

using namespace platform;

namespace {

std::mutex& baseWebAgentMutex()
{
    static std::mutex mutex;
    return mutex;
}
bool& baseWebAgentRegistered()
{
    static bool registered = false;
    return registered;
}

} // namespace

void BaseWebViewController::registerWebUserAgent()
{
    std::lock_guard lock(baseWebAgentMutex());
    if (baseWebAgentRegistered())
        return;
    baseWebAgentRegistered() = true;
    auto& defaults = UserDefaults::standard();
    // A stored value would be read instead of the platform's own agent and carry the token twice.
    if (!defaults.objectForKey(kUserAgentKey).isNull())
        defaults.removeObjectForKey(kUserAgentKey);
    // What a web view sends without a registered agent (a registered default of this process would
    // already carry the product token).
    std::string platformAgent = ui::WebView::platformUserAgent();
    std::string agent = platformAgent + "; KVPlumora/" + KVSystemInfo::appVersion();
    Value::Dictionary registered;
    registered.set(kUserAgentKey, Value(agent));
    defaults.registerDefaults(registered);
}

void BaseWebViewController::resetWebUserAgentForTesting()
{
    std::lock_guard lock(baseWebAgentMutex());
    baseWebAgentRegistered() = false;
}

BaseWebViewController::BaseWebViewController()
{
    registerWebUserAgent();
}

BaseWebViewController::~BaseWebViewController()
{
    if (webView_)
        webView_->stopLoading();
}

void BaseWebViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    configureWebView();
    if (!enableJSBridge_) {
        std::weak_ptr<ui::WebViewDelegate> self
            = std::dynamic_pointer_cast<ui::WebViewDelegate>(sharedController());
        webView_->setDelegate(self);
    }
    view()->addSubview(webView_);
}

void BaseWebViewController::configureWebView()
{
    // The platform has no class "__WKWebView", so every page runs on the classic web view.
    webView_ = ui::WebView::create(view()->bounds());
    webView_->setScalesPageToFit(true);
    if (enableJSBridge_) {
        std::weak_ptr<ui::WebViewDelegate> self
            = std::dynamic_pointer_cast<ui::WebViewDelegate>(sharedController());
        jsBridge_ = ui::WebViewJavascriptBridge::bridgeForWebView(
            webView_, self, [](const Value&, ui::WebViewJavascriptBridge::ResponseCallback respond) {
                if (respond)
                    respond(Value(kDefaultHandlerAnswer));
            });
    }
}

bool BaseWebViewController::shouldStartDecidePolicy(const net::URLRequest&)
{
    return true;
}
void BaseWebViewController::didStartNavigation() { }
void BaseWebViewController::failLoadOrNavigation(const net::URLRequest&, const net::URLError&) { }
void BaseWebViewController::finishLoadOrNavigation(const net::URLRequest&) { }

bool BaseWebViewController::shouldStartLoadWithRequest(
    ui::WebView&, const net::URLRequest& request, NavigationType)
{
    return shouldStartDecidePolicy(request);
}

void BaseWebViewController::webViewDidStartLoad(ui::WebView&)
{
    didStartNavigation();
}

void BaseWebViewController::webViewDidFinishLoad(ui::WebView& webView)
{
    finishLoadOrNavigation(webView.request());
}

void BaseWebViewController::didFailLoadWithError(ui::WebView& webView, const net::URLError& error)
{
    failLoadOrNavigation(webView.request(), error);
}
