/*
 * Lets native code and a page's script call each other by handler name, through JSON messages. The
 * bridge installs itself as the web view's delegate and message receiver and adds a script that
 * provides the page's half. A call that wants an answer carries a callbackId; the other side
 * returns it as responseId, which picks the waiting callback out of a table. Incoming text goes
 * through receiveMessage and outgoing messages through sendToPage, while load events are passed on
 * to the delegate given at creation.
 */
#include "Platform/UI/WebView/Bridge/WebViewJavascriptBridge.h"

#include "Platform/Foundation/Logger.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Script/ScriptContext.h"

#include <atomic>

namespace platform::ui {

namespace {

// One switch for the bridges of the whole process, atomic so that it can be set from any thread.
std::atomic<bool> bridgeLoggingEnabled { false };

// Message fields: "handlerName", "data", "callbackId" (page → native, asking for an answer),
// "responseId" and "responseData" (an answer to a call of the other side).
const char* const kBridgePageScript = R"JS(
(function () {
  if (window.WebViewJavascriptBridge) return;
  var handlers = {};
  var callbacks = {};
  var seq = 0;
  function post(message, callback) {
    if (callback) { var id = 'cb_' + (++seq); callbacks[id] = callback; message.callbackId = id; }
    window.platformWebView.postMessage(JSON.stringify(message));
  }
  window.WebViewJavascriptBridge = {
    registerHandler: function (name, fn) { handlers[name] = fn; },
    callHandler: function (name, data, callback) {
      if (typeof data === 'function') { callback = data; data = null; }
      post({ handlerName: name, data: data === undefined ? null : data }, callback);
    },
    send: function (data, callback) {
      if (typeof data === 'function') { callback = data; data = null; }
      post({ data: data === undefined ? null : data }, callback);
    },
    _handleMessageFromNative: function (message) {
      if (message.responseId) {
        var cb = callbacks[message.responseId];
        if (cb) { delete callbacks[message.responseId]; cb(message.responseData); }
        return;
      }
      var respond = message.callbackId ? function (answer) {
        post({ responseId: message.callbackId, responseData: answer === undefined ? null : answer });
      } : function () {};
      var handler = message.handlerName ? handlers[message.handlerName] : null;
      if (handler) handler(message.data, respond);
    }
  };
  if (typeof window.onWebViewJavascriptBridgeReady === 'function') window.onWebViewJavascriptBridgeReady(window.WebViewJavascriptBridge);
  window.addEventListener('DOMContentLoaded', function () {
    if (typeof window.onWebViewJavascriptBridgeReady === 'function' && !window.__bridgeReadyTold) {
      window.__bridgeReadyTold = true;
      window.onWebViewJavascriptBridgeReady(window.WebViewJavascriptBridge);
    }
  });
})();
)JS";

} // namespace

// The string is built once and shared. Running the script again in the same page does no harm: it
// returns at once when the bridge object exists, so handlers already registered there are kept.
const std::string& WebViewJavascriptBridge::pageScript()
{
    static const std::string script = kBridgePageScript;
    return script;
}

// The bridge takes the web view's delegate slot, so the caller's own delegate has to be passed in
// here to keep receiving load events. With a null web view the result is still usable, but
// whatever it sends is dropped.
std::shared_ptr<WebViewJavascriptBridge> WebViewJavascriptBridge::bridgeForWebView(
    const std::shared_ptr<WebView>& webView, std::weak_ptr<WebViewDelegate> webViewDelegate,
    Handler defaultHandler)
{
    auto bridge = std::make_shared<WebViewJavascriptBridge>();
    bridge->webView_ = webView;
    bridge->webViewDelegate_ = std::move(webViewDelegate);
    bridge->defaultHandler_ = std::move(defaultHandler);
    if (webView) {
        webView->setDelegate(bridge);
        webView->addUserScript(pageScript());
        // The web view keeps this lambda, so a strong capture would tie the bridge's life to it.
        // Messages that arrive after the bridge is gone are ignored.
        std::weak_ptr<WebViewJavascriptBridge> weakBridge = bridge;
        webView->setMessageHandler(
            [weakBridge](WebView&, const std::string& message, const WebView::ScriptMessageSender& sender) {
                if (auto bridge = weakBridge.lock())
                    bridge->receiveMessage(message, sender);
            });
    }
    return bridge;
}

WebViewJavascriptBridge::~WebViewJavascriptBridge() = default;

void WebViewJavascriptBridge::enableLogging()
{
    bridgeLoggingEnabled = true;
}

// Wrapped in the longer signature, dropping the sender, so both kinds share one table. Registering
// a name again replaces its earlier handler.
void WebViewJavascriptBridge::registerHandler(const std::string& name, Handler handler)
{
    handlers_[name] = [handler = std::move(handler)](const Value& data, ResponseCallback respond,
                          const WebView::ScriptMessageSender&) { handler(data, std::move(respond)); };
}

void WebViewJavascriptBridge::registerHandler(const std::string& name, SenderHandler handler)
{
    handlers_[name] = std::move(handler);
}

void WebViewJavascriptBridge::removeHandler(const std::string& name)
{
    handlers_.erase(name);
}

// The first call to "open" with data 5 and a callback sends handlerName "open", data 5 and
// callbackId "objc_cb_1". The callback is stored before the message leaves, so the answer finds it
// waiting.
void WebViewJavascriptBridge::callHandler(
    const std::string& name, const Value& data, ResponseCallback responseCallback)
{
    Value message = Value::dictionary({ { "handlerName", Value(name) }, { "data", data } });
    if (responseCallback) {
        std::string id = "objc_cb_" + std::to_string(++nextCallbackId_);
        responseCallbacks_[id] = std::move(responseCallback);
        message.set("callbackId", Value(id));
    }
    sendToPage(message);
}

void WebViewJavascriptBridge::send(const Value& data, ResponseCallback responseCallback)
{
    Value message = Value::dictionary({ { "data", data } });
    if (responseCallback) {
        // Draws on the same counter as callHandler, because both put their callbacks in one table
        // and a repeated id would overwrite a waiting one.
        std::string id = "objc_cb_" + std::to_string(++nextCallbackId_);
        responseCallbacks_[id] = std::move(responseCallback);
        message.set("callbackId", Value(id));
    }
    sendToPage(message);
}

void WebViewJavascriptBridge::sendToPage(const Value& message)
{
    auto view = webView_.lock();
    if (!view)
        return;
    std::string json = message.toJSON();
    if (bridgeLoggingEnabled)
        PLATFORM_LOG_TEXT(LogFlag::Debug, "bridge send: " + json);
    // The JSON is embedded as a quoted string literal and parsed by the page, so quotes or line
    // breaks in the data cannot end the script expression early. Answers travel back as separate
    // messages, so the result of the evaluation is not needed.
    view->evaluateJavaScript("WebViewJavascriptBridge._handleMessageFromNative(JSON.parse("
            + script::ScriptContext::quoted(json) + "))",
        nullptr);
}

// Text that is not JSON, or not a dictionary, is dropped. An answer is recognised by its
// responseId and never reaches a handler; everything else is a call from the page.
void WebViewJavascriptBridge::receiveMessage(
    const std::string& text, const WebView::ScriptMessageSender& sender)
{
    if (bridgeLoggingEnabled)
        PLATFORM_LOG_TEXT(LogFlag::Debug, "bridge receive: " + text);
    auto message = Value::fromJSON(text);
    if (!message || !message->isDictionary())
        return;
    const Value& responseId = (*message)["responseId"];
    if (responseId.isString()) {
        auto found = responseCallbacks_.find(responseId.string());
        if (found == responseCallbacks_.end())
            return;
        // Taken out of the table before it runs, so the callback may itself make new calls that
        // change the table, and a repeated answer finds nothing.
        ResponseCallback callback = std::move(found->second);
        responseCallbacks_.erase(found);
        if (callback)
            callback((*message)["responseData"]);
        return;
    }
    // Stays empty when the page asked for no answer, so a handler has to test it before calling
    // it.
    ResponseCallback respond;
    const Value& callbackId = (*message)["callbackId"];
    if (callbackId.isString()) {
        std::weak_ptr<WebViewJavascriptBridge> weakBridge = weak_from_this();
        std::string id = callbackId.string();
        // The id is copied because a handler may answer long after this message is gone. A second
        // answer has no effect in the page, whose script deletes its callback on the first.
        respond = [weakBridge, id](const Value& answer) {
            if (auto bridge = weakBridge.lock())
                bridge->sendToPage(
                    Value::dictionary({ { "responseId", Value(id) }, { "responseData", answer } }));
        };
    }
    const Value& name = (*message)["handlerName"];
    // Copied out of the table, so a handler may remove or replace its own registration while it
    // runs.
    SenderHandler handler;
    if (name.isString()) {
        auto found = handlers_.find(name.string());
        if (found != handlers_.end())
            handler = found->second;
    }
    // Messages without a name, or with one nobody registered, go to the default handler, which is
    // not given the sender. If there is none either, the page's callback is never answered.
    if (handler)
        handler((*message)["data"], respond, sender);
    else if (auto fallback = defaultHandler_)
        fallback((*message)["data"], respond);
}

// Without a living delegate every load is allowed.
bool WebViewJavascriptBridge::shouldStartLoadWithRequest(
    WebView& webView, const net::URLRequest& request, NavigationType type)
{
    if (auto delegate = webViewDelegate_.lock())
        return delegate->shouldStartLoadWithRequest(webView, request, type);
    return true;
}

// This and the two methods below only forward; the delegate is held weakly, so once it is gone the
// events end here.
void WebViewJavascriptBridge::webViewDidStartLoad(WebView& webView)
{
    if (auto delegate = webViewDelegate_.lock())
        delegate->webViewDidStartLoad(webView);
}

void WebViewJavascriptBridge::webViewDidFinishLoad(WebView& webView)
{
    if (auto delegate = webViewDelegate_.lock())
        delegate->webViewDidFinishLoad(webView);
}

void WebViewJavascriptBridge::didFailLoadWithError(WebView& webView, const net::URLError& error)
{
    if (auto delegate = webViewDelegate_.lock())
        delegate->didFailLoadWithError(webView, error);
}

} // namespace platform::ui
