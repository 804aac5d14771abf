#pragma once

#include "Platform/Foundation/Value.h"
#include "Platform/UI/WebView/WebView.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace platform::ui {

// The script bridge of a web view: native handlers that the page calls by name with data and an
// optional answer, and page handlers that native code calls the same way. Once made, the bridge is
// the web view's delegate and passes every event on to the web-view delegate given at its making.
//
// In the page: `WebViewJavascriptBridge.callHandler(name, data, function(answer) {...})`,
// `WebViewJavascriptBridge.send(data, callback)` (to the default handler) and
// `WebViewJavascriptBridge.registerHandler(name, function(data, respond) {...})`; a page may define
// `window.onWebViewJavascriptBridgeReady`, called once the bridge is there. The messages travel as
// JSON texts over the web view's message channel; handlers run on the main run loop.
class WebViewJavascriptBridge : public WebViewDelegate,
                                public std::enable_shared_from_this<WebViewJavascriptBridge> {
public:
    using ResponseCallback = std::function<void(const Value& responseData)>;
    using Handler = std::function<void(const Value& data, ResponseCallback responseCallback)>;
    // A handler that also gets the document that called it, for handlers that check their caller.
    using SenderHandler = std::function<void(
        const Value& data, ResponseCallback responseCallback, const WebView::ScriptMessageSender& sender)>;

    static std::shared_ptr<WebViewJavascriptBridge> bridgeForWebView(const std::shared_ptr<WebView>& webView,
        std::weak_ptr<WebViewDelegate> webViewDelegate = {}, Handler defaultHandler = nullptr);
    ~WebViewJavascriptBridge() override;

    void registerHandler(const std::string& name, Handler handler);
    void registerHandler(const std::string& name, SenderHandler handler);
    void removeHandler(const std::string& name);
    bool hasHandler(const std::string& name) const { return handlers_.count(name) > 0; }
    void callHandler(
        const std::string& name, const Value& data = Value(), ResponseCallback responseCallback = nullptr);
    void send(const Value& data, ResponseCallback responseCallback = nullptr);
    // Logs every message both ways at debug level, for every bridge of the process.
    static void enableLogging();

    std::shared_ptr<WebView> webView() const { return webView_.lock(); }
    std::shared_ptr<WebViewDelegate> webViewDelegate() const { return webViewDelegate_.lock(); }
    void setWebViewDelegate(std::weak_ptr<WebViewDelegate> delegate)
    {
        webViewDelegate_ = std::move(delegate);
    }

    // WebViewDelegate: passed on.
    bool shouldStartLoadWithRequest(
        WebView& webView, const net::URLRequest& request, NavigationType type) override;
    void webViewDidStartLoad(WebView& webView) override;
    void webViewDidFinishLoad(WebView& webView) override;
    void didFailLoadWithError(WebView& webView, const net::URLError& error) override;

    // The script that sets up the page side; the web view runs it at the start of every document.
    static const std::string& pageScript();

    WebViewJavascriptBridge() = default;

private:
    void receiveMessage(const std::string& message, const WebView::ScriptMessageSender& sender);
    void sendToPage(const Value& message);

    std::weak_ptr<WebView> webView_;
    std::weak_ptr<WebViewDelegate> webViewDelegate_;
    Handler defaultHandler_;
    std::map<std::string, SenderHandler> handlers_;
    std::map<std::string, ResponseCallback> responseCallbacks_;
    long nextCallbackId_ = 0;
};

} // namespace platform::ui
