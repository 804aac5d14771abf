#pragma once

#include "Platform/Foundation/Value.h"
#include "Platform/UI/WebView/WebView.h"

#include <memory>
#include <string>
#include <vector>

// The proxy of one web view, put before the delegate the app assigned while the web-view hook is on.
// It lives as long as its web view and holds the app's delegate weakly; each of the web view's calls
// does the proxy's own work, then goes on to the app's delegate with the same arguments (whose answer
// to shouldStartLoad is the answer; without a delegate every load goes on). At the start of a page it
// makes a fresh random page key (only its MD5 leaves the device) and injects the key line and
// "imageload" into the page's fresh script context; when the page has loaded it injects "kv_webview"
// and then the bridge "kvJsBridge", whose reports become the page's timing, resource, ajax and
// script-error records. A web view whose pages run in another process gets the same scripts at the
// start of each document instead, and the bridge's calls come back as messages (watchPagesElsewhere).
// The values of tickets ("ticket=") in a page's texts never reach a record or the log.
class WebViewHookDelegate : public platform::ui::WebViewDelegate,
                            public std::enable_shared_from_this<WebViewHookDelegate> {
public:
    WebViewHookDelegate(std::weak_ptr<platform::ui::WebView> webView,
        std::weak_ptr<platform::ui::WebViewDelegate> realDelegate);

    // The delegate the app assigned; nullptr once it is gone.
    std::shared_ptr<platform::ui::WebViewDelegate> realDelegate() const { return realDelegate_.lock(); }
    // The app's delegate's class name at the assignment, the records' webViewId.
    const std::string& webViewName() const { return webViewName_; }

    // The web view's calls.
    bool shouldStartLoadWithRequest(platform::ui::WebView& webView, const platform::net::URLRequest& request,
        NavigationType type) override;
    void webViewDidStartLoad(platform::ui::WebView& webView) override;
    void webViewDidFinishLoad(platform::ui::WebView& webView) override;
    void didFailLoadWithError(platform::ui::WebView& webView, const platform::net::URLError& error) override;
    void didCreateScriptContext(
        platform::ui::WebView& webView, platform::script::ScriptContext& context) override;
    const std::string& timeIntervalStr() const { return timeIntervalStr_; }
    // The page key of the current load.
    const std::string& getWebViewKey() const { return pageKey_; }

    // The proxy's own work at those calls.
    void webViewDidStartLoad();
    // A fresh document context of the load: the key line and "imageload" go in before the page's scripts.
    void documentContextCreated(platform::script::ScriptContext& context);
    void webViewDidFinishLoad();
    void didFailLoadWithError(const std::string& description);

    // The script "if(typeof _kvWebviewKey == 'undefined') _kvWebviewKey = '<key>';" and the resource's
    // text; empty resource text when the bundle has none.
    std::string evaluteJs(const std::string& name, const std::string& type) const;

    // The bridge's operations, as the page calls them (the arguments the script passed).
    platform::Value logDebug(const std::vector<platform::Value>& arguments);
    platform::Value onPushResData(const std::vector<platform::Value>& arguments);
    platform::Value onPushPageData(const std::vector<platform::Value>& arguments);
    platform::Value onPushAjaxData(const std::vector<platform::Value>& arguments);
    platform::Value onCollectJsError(const std::vector<platform::Value>& arguments);
    platform::Value onSaveResult(const std::vector<platform::Value>& arguments);

    // Bounds of what a page may hand over: longer texts are not taken.
    static constexpr std::size_t kMaxTextLength = 64 * 1024;
    static constexpr std::size_t kMaxUrlLength = 8 * 1024;
    // A whole report on the channel of a web view whose pages run elsewhere: its texts in JSON.
    static constexpr std::size_t kMaxMessageLength = 4 * kMaxTextLength;
    // That channel's name and the group of the scripts put into its pages.
    static constexpr const char* kChannelName = "kvJsBridge";
    static constexpr const char* kScriptGroup = "kvWebViewMonitor";

    // For a web view whose pages run in another process (no script context to reach): the key line
    // and "imageload", the bridge's page side and "kv_webview" go in as scripts at the start of every
    // document, and the bridge's calls come back as messages on a channel of their own. Nothing for
    // a web view that offers script contexts.
    void watchPagesElsewhere();
    // Takes the scripts and the channel out of the web view again.
    static void unwatchPagesElsewhere(platform::ui::WebView& webView);
    // One message of that channel: a JSON array of the operation's name and its arguments. Taken only
    // from an http(s) main frame, whose address, as the web view reports it, is the page's address
    // of the record.
    void receiveReport(const std::string& message, const platform::ui::WebView::ScriptMessageSender& sender);

    // The sampling of every record: webViewPercent above 0 and a draw of 0..99 not above it.
    static bool passesSampling();

private:
    void installBridge(platform::script::ScriptContext& context);
    void evaluate(platform::script::ScriptContext& context, const std::string& script, const char* logLine);

    std::weak_ptr<platform::ui::WebView> webView_;
    std::weak_ptr<platform::ui::WebViewDelegate> realDelegate_;
    std::string webViewName_;
    std::string timeIntervalStr_;
    std::string pageKey_;
    // The key of the proxy's pages elsewhere: each document adds a random part of its own.
    std::string elsewhereKey_;
};
