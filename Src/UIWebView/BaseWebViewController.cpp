#include "Src/UIWebView/BaseWebViewController.h"

#include "KVCommonLibs/KVFoundation/KVSystemInfo/KVSystemInfo.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Net/URLError.h"
#include "Platform/Foundation/Logger.h"
#include "Platform/UI/WebView/Bridge/WebViewJavascriptBridge.h"
#include "Platform/UI/WebView/WebEngine.h"
#include "Src/UIWebView/KVWebSettings.h"
#include "Src/UIWebView/KVWebViewProvider.h"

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
    // What a web view of the chosen kind sends without a registered agent (a registered default of
    // this process would already carry the product token).
    std::string platformAgent = KVWebSettings::usesWebEngine() ? ui::web_engine::engineUserAgent()
                                                               : ui::WebView::platformUserAgent();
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
    // The setting stands where a check for the engine's class would: the app host chooses the
    // engine, headless unit tests the classic kind.
    provider_ = KVWebViewProvider::createOfChosenKind(view()->bounds());
    provider_->setScalesPagesToFit(true); // the engine's kind lays pages out by itself and ignores it
    webView_ = provider_->view();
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
