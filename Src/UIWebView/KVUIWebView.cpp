/*
 * Forwards the provider calls to one platform web view, which create makes and stores in view_.
 * Objects must come from create, because the methods rely on view_ and a plainly constructed
 * object holds none. The view itself keeps the page state, and request and URL are worked out from
 * it on each call.
 */
#include "Src/UIWebView/KVUIWebView.h"

#include "Platform/UI/WebView/WebView.h"

using namespace platform;

std::shared_ptr<KVUIWebView> KVUIWebView::create(const gfx::Rect& frame)
{
    auto made = std::make_shared<KVUIWebView>();
    made->view_ = ui::WebView::create(frame);
    return made;
}

void KVUIWebView::setDelegateViews(std::weak_ptr<ui::WebViewDelegate> receiver)
{
    view_->setDelegate(std::move(receiver));
}

void KVUIWebView::loadRequest(const net::URLRequest& request)
{
    view_->loadRequest(request);
}

void KVUIWebView::loadHTMLString(const std::string& html, const std::optional<net::URL>& baseURL)
{
    view_->loadHTMLString(html, baseURL);
}

bool KVUIWebView::canGoBack() const
{
    return view_->canGoBack();
}

void KVUIWebView::goBack()
{
    view_->goBack();
}

void KVUIWebView::reload()
{
    view_->reload();
}

void KVUIWebView::evaluateJavaScript(std::string_view script, EvaluationCompletion completion)
{
    // The completion runs before this call returns and its error is never set; without a
    // completion the script still runs.
    std::string result = view_->stringByEvaluatingJavaScriptFromString(script);
    if (completion)
        completion(result, std::nullopt);
}

std::optional<net::URLRequest> KVUIWebView::request() const
{
    // An empty address counts as no request, and URL() inherits that answer.
    if (view_->request().url().absoluteString().empty())
        return std::nullopt;
    return view_->request();
}

std::optional<net::URL> KVUIWebView::URL() const
{
    auto current = request();
    if (!current)
        return std::nullopt;
    return current->url();
}

bool KVUIWebView::isLoading() const
{
    return view_->isLoading();
}

void KVUIWebView::setScalesPagesToFit(bool scales)
{
    view_->setScalesPageToFit(scales);
}
