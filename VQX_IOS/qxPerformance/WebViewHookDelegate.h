#pragma once

#include "Platform/Foundation/Value.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
class WebView;
}
namespace platform::script {
class ScriptContext;
}

// The watcher of one web view's pages while the web-view hook is on. It lives as long as its web view
// and never stands between the web view and the app's delegate, which therefore gets every call with
// its arguments and answers shouldStartLoad itself. At the start of a page it makes a fresh random page
// key (only its MD5 leaves the device) and injects the key line and "imageload" into the page's
// script context; when the page has loaded it injects "kv_webview" and then the bridge "kvJsBridge",
// whose reports become the page's timing, ajax and script-error records.
class WebViewHookDelegate : public std::enable_shared_from_this<WebViewHookDelegate> {
public:
    explicit WebViewHookDelegate(std::weak_ptr<platform::ui::WebView> webView);

    // The web view's delegate's class name, the records' webViewId.
    std::string webViewName() const;
    const std::string& timeIntervalStr() const { return timeIntervalStr_; }
    // The page key of the current load.
    const std::string& getWebViewKey() const { return pageKey_; }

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

    // The sampling of every record: webViewPercent above 0 and a draw of 0..99 not above it.
    static bool passesSampling();

private:
    void installBridge(platform::script::ScriptContext& context);
    void evaluate(platform::script::ScriptContext& context, const std::string& script, const char* logLine);

    std::weak_ptr<platform::ui::WebView> webView_;
    std::string timeIntervalStr_;
    std::string pageKey_;
};
