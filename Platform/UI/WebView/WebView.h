#pragma once

#include "Platform/Foundation/Data.h"

#include "Platform/Net/URLRequest.h"
#include "Platform/UI/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::net {
class URLError;
class URLSession;
} // namespace platform::net

namespace platform::script {
class ScriptContext;
} // namespace platform::script

namespace platform::ui {

class WebView;

// What a web view asks and tells its delegate, on the main thread.
class WebViewDelegate {
public:
    enum class NavigationType { LinkClicked, FormSubmitted, BackForward, Reload, FormResubmitted, Other };

    virtual ~WebViewDelegate() = default;
    // Asked before every navigation of the main document: the first load, a link, `location.href`
    // set by the page, a redirect, a back step and a reload. NO drops the navigation.
    virtual bool shouldStartLoadWithRequest(
        WebView& webView, const net::URLRequest& request, NavigationType type)
    {
        (void)webView;
        (void)request;
        (void)type;
        return true;
    }
    virtual void webViewDidStartLoad(WebView& webView) { (void)webView; }
    virtual void webViewDidFinishLoad(WebView& webView) { (void)webView; }
    virtual void didFailLoadWithError(WebView& webView, const net::URLError& error)
    {
        (void)webView;
        (void)error;
    }
    // A fresh script context of a main document, before the page's own scripts and the user scripts.
    virtual void didCreateScriptContext(WebView& webView, script::ScriptContext& context)
    {
        (void)webView;
        (void)context;
    }
};

// The classic web view, without an HTML engine of its own: it loads a document through the URL
// loading (the registered URL-protocol classes first, then the network) with the registered
// "UserAgent" default and the shared cookies, reads its title, links, text, inline and linked scripts
// and its images, style sheets and frames, loads those resources with the document as "Referer", and
// runs the scripts in document order in a fresh script context per document. The context offers
// `window`, `document.title`, `document.cookie`, `navigator.userAgent`, `location` (setting `href`
// or calling `assign`, `replace` or `reload` navigates), `setTimeout`/`setInterval` and their clears
// on the main run loop, `console.log`, and a message channel to native code
// (`window.platformWebView.postMessage(text)`; native code answers with evaluated script).
// As a browser's page it also has `XMLHttpRequest` (asynchronous, over the web view's URL session:
// http(s) only, no plain HTTP from an HTTPS page, cross-origin only as a simple request whose reply
// allows the page's origin), `performance.timing` and `performance.navigation` with the load's marks,
// `Date` and `performance.now()` on the platform clock, and uncaught script errors (of the page's
// scripts, timers, events and requests' handlers) told to `window.onerror(message, source, line,
// column, error)` and the window's 'error' listeners.
//
// Drawn as a readable placeholder: the title, the address, the text of the body and its links, each
// link a button that navigates like a tap on it. Main thread only.
class WebView : public View {
public:
    // Who posted a script message: the document's committed address (after redirects), fixed when the
    // document was made, and whether it is the main frame. A receiver checks this, never request(),
    // which already names the next document while a navigation is under way.
    struct ScriptMessageSender {
        net::URL documentURL;
        bool mainFrame = true;
    };
    using MessageHandler = std::function<void(
        WebView& webView, const std::string& message, const ScriptMessageSender& sender)>;

    static std::shared_ptr<WebView> create(const gfx::Rect& frame = {});
    ~WebView() override;

    std::shared_ptr<WebView> sharedWebView() { return std::static_pointer_cast<WebView>(sharedView()); }

    // The web view holds its delegate weakly. While a delegate interceptor is installed, each
    // assignment also asks it for a proxy, which then gets the web view's calls (and hands them on) and
    // lives as long as the web view; delegate() still answers the delegate assigned.
    void setDelegate(std::weak_ptr<WebViewDelegate> delegate);
    std::shared_ptr<WebViewDelegate> delegate() const { return delegate_.lock(); }
    // Who gets the web view's calls: the proxy of the last assignment, else the delegate.
    std::shared_ptr<WebViewDelegate> callDelegate() const;

    virtual void loadRequest(const net::URLRequest& request);
    virtual void loadHTMLString(const std::string& html, const std::optional<net::URL>& baseURL);
    // Shows bytes fetched elsewhere as a document of the MIME type, decoded by the text-encoding name
    // (UTF-8 when none or an unknown one): "text/html" as markup, any other type as plain text. The base
    // URL resolves relative addresses. Bytes that do not decode show an empty document.
    void loadData(const Data& data, const std::string& mimeType,
        const std::optional<std::string>& textEncodingName, const std::optional<net::URL>& baseURL);
    // The request of the document showing (or loading); an empty request before the first load.
    virtual const net::URLRequest& request() const;
    // The address of the document showing (after redirects and in-page navigation, where the kind
    // follows them); by default the request's.
    virtual net::URL committedURL() const { return request().url(); }
    virtual bool isLoading() const;
    virtual bool canGoBack() const;
    virtual bool canGoForward() const;
    virtual void goBack();
    virtual void goForward();
    virtual void reload();
    virtual void stopLoading();
    bool scalesPageToFit() const { return scalesPageToFit_; }
    void setScalesPageToFit(bool scales) { scalesPageToFit_ = scales; }

    // Evaluates the script in the document's context and answers String(result), empty for
    // undefined, null, an error or when no document is there. Only this kind evaluates
    // synchronously; a kind whose pages run in another process answers empty and logs.
    virtual std::string stringByEvaluatingJavaScriptFromString(std::string_view script);
    // Answers once: the result as text (empty for undefined or null), or the error's message. This
    // kind evaluates at once and answers inside the call; a kind whose pages run elsewhere answers
    // later on the main run loop, and with an error when the page went away first.
    using EvaluationCompletion
        = std::function<void(const std::string& result, const std::optional<std::string>& error)>;
    virtual void evaluateJavaScript(std::string_view script, EvaluationCompletion completion);
    // The document's script context, nullptr before the first document and for a kind whose pages
    // run in another process.
    virtual script::ScriptContext* scriptContext() const;

    // Messages the page posts (`window.platformWebView.postMessage(text)`), delivered on the main
    // run loop after the posting script has returned, with the posting document. A message whose
    // document has been replaced, or is being navigated away from, by then is dropped.
    virtual void setMessageHandler(MessageHandler handler);
    // Scripts run at the start of every document, before its own scripts, in the order added.
    virtual void addUserScript(std::string script);

    // For a tool that watches pages (timings, script errors) where the pages run in another
    // process and offer no script context: whether this kind offers one to the tool instead
    // (didCreateScriptContext, scriptContext()).
    virtual bool offersScriptContexts() const { return true; }
    // A channel of its own for such a tool: the page's top frame posts a text with
    // `platformChannels.<name>(text)` (from the next document on), heard with the sender as the kind
    // reports it; what other frames post on it is not heard. An empty handler closes it. Answers false for a
    // kind that offers script contexts instead (it has no such channel).
    virtual bool setScriptMessageChannel(const std::string& name, MessageHandler handler);
    // The tool's scripts, run at the start of every document after the ones added; a new set of the
    // same group replaces the old one, an empty one removes it. Ignored by a kind that offers script
    // contexts instead.
    virtual void setUserScriptGroup(const std::string& group, std::vector<std::string> scripts);
    // Told on the main loop how far the page's load has come (0 to 1, 1 when it is complete), for a
    // progress bar. The engine kind reports its own estimate; the text kind loads in one step and
    // reports nothing. One observer; an empty one removes it.
    using ProgressObserver = std::function<void(double progress)>;
    virtual void setProgressObserver(ProgressObserver observer) { (void)observer; }

    // What the document shows.
    virtual std::string title() const;
    virtual const std::string& bodyText() const;
    struct Link {
        std::string text;
        std::string href;
    };
    virtual const std::vector<Link>& links() const;
    // Follows a link of the document as a tap on it does (asks the delegate with LinkClicked).
    virtual void followLink(const std::string& href);

    // The platform's own agent text (Mozilla/5.0 ... Mac OS X ...), what a web view sends when no
    // "UserAgent" default is registered.
    static std::string platformUserAgent();
    // The agent the next load sends: the "UserAgent" value of the standard user defaults, else the
    // platform's.
    static std::string currentUserAgent();
    // Consulted at every delegate assignment of every web view, for tools that watch pages (load
    // timings, script errors): it answers a proxy to put before the assigned delegate, or nullptr for
    // none. One per process; an empty one removes it (proxies already in place stay until their web
    // view's next assignment).
    using DelegateInterceptor = std::function<std::shared_ptr<WebViewDelegate>(
        WebView& webView, const std::weak_ptr<WebViewDelegate>& delegate)>;
    static void setDelegateInterceptor(DelegateInterceptor interceptor);

    std::string displayedText() const override;

    // The loading state, opaque outside the source file.
    struct Impl;

protected:
    explicit WebView(const gfx::Rect& frame);
    void layoutSubviews() override;
    void drawRect(gfx::DrawingContext& context, const gfx::Rect& rect) override;

private:
    friend struct WebViewEngine;
    std::weak_ptr<WebViewDelegate> delegate_;
    std::shared_ptr<WebViewDelegate> delegateProxy_;
    std::shared_ptr<Impl> impl_;
    bool scalesPageToFit_ = false;
};

} // namespace platform::ui
