#pragma once

#include "Src/UIWebView/KVWebViewProvider.h"

#include "Platform/Graphics/Geometry.h"

// The classic kind behind the provider interface: the platform's text web view. Evaluation runs at
// once in the page's own script context and answers inside the call; `request` and `URL` are those
// of the view's current request; `setRequest` is not implemented by this kind.
class KVUIWebView : public KVWebViewProvider {
public:
    static std::shared_ptr<KVUIWebView> create(const platform::gfx::Rect& frame);

    void setDelegateViews(std::weak_ptr<platform::ui::WebViewDelegate> receiver) override;
    void loadRequest(const platform::net::URLRequest& request) override;
    void loadHTMLString(const std::string& html, const std::optional<platform::net::URL>& baseURL) override;
    bool canGoBack() const override;
    void goBack() override;
    void reload() override;
    void evaluateJavaScript(std::string_view script, EvaluationCompletion completion) override;
    std::optional<platform::net::URLRequest> request() const override;
    void setRequest(const platform::net::URLRequest& request) override { (void)request; }
    std::optional<platform::net::URL> URL() const override;
    bool isLoading() const override;
    void setScalesPagesToFit(bool scales) override;
    std::shared_ptr<platform::ui::WebView> view() const override { return view_; }

private:
    std::shared_ptr<platform::ui::WebView> view_;
};
