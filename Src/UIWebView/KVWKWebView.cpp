/*
 * Forwards the provider calls to a web-engine view that create makes and stores in view_, which
 * the other methods need. Beside it the object keeps only request_, written by loadRequest and
 * setRequest; loading HTML text, going back and reloading leave it unchanged, so it can differ
 * from what URL reports.
 */
#include "Src/UIWebView/KVWKWebView.h"

#include "Platform/UI/WebView/WebEngine.h"
#include "Platform/UI/WebView/WebView.h"

using namespace platform;

std::shared_ptr<KVWKWebView> KVWKWebView::create(const gfx::Rect& frame)
{
    auto made = std::make_shared<KVWKWebView>();
    made->view_ = ui::web_engine::create(frame);
    return made;
}

void KVWKWebView::setDelegateViews(std::weak_ptr<ui::WebViewDelegate> receiver)
{
    view_->setDelegate(std::move(receiver));
}

void KVWKWebView::loadRequest(const net::URLRequest& request)
{
    // Stored before the load starts, so a delegate called during loading already finds the new
    // request.
    setRequest(request);
    view_->loadRequest(request);
}

void KVWKWebView::loadHTMLString(const std::string& html, const std::optional<net::URL>& baseURL)
{
    view_->loadHTMLString(html, baseURL);
}

bool KVWKWebView::canGoBack() const
{
    return view_->canGoBack();
}

void KVWKWebView::goBack()
{
    view_->goBack();
}

void KVWKWebView::reload()
{
    view_->reload();
}

void KVWKWebView::evaluateJavaScript(std::string_view script, EvaluationCompletion completion)
{
    view_->evaluateJavaScript(script, std::move(completion));
}

std::optional<net::URL> KVWKWebView::URL() const
{
    // An empty committed address becomes no value, so callers test one case.
    net::URL shown = view_->committedURL();
    if (shown.absoluteString().empty())
        return std::nullopt;
    return shown;
}

bool KVWKWebView::isLoading() const
{
    return view_->isLoading();
}

std::shared_ptr<ui::WebView> KVWKWebView::view() const
{
    return view_;
}
