#pragma once

#include "Src/UIWebView/KVWebViewProvider.h"

#include "Platform/Graphics/Geometry.h"

namespace platform::ui {
class WebView;
}

// The engine kind behind the provider interface: the platform's web-engine view. Evaluation answers
// later, on the main run loop, and with an error when the page went away first. `request` is the
// request last handed to loadRequest (remembered here, absent before the first), not the page that
// shows after in-page navigation or redirects; `URL` is what the engine shows.
class KVWKWebView : public KVWebViewProvider {
public:
    static std::shared_ptr<KVWKWebView> create(const platform::gfx::Rect& frame);

    void setDelegateViews(std::weak_ptr<platform::ui::WebViewDelegate> receiver) override;
    void loadRequest(const platform::net::URLRequest& request) override;
    void loadHTMLString(const std::string& html, const std::optional<platform::net::URL>& baseURL) override;
    bool canGoBack() const override;
    void goBack() override;
    void reload() override;
    void evaluateJavaScript(std::string_view script, EvaluationCompletion completion) override;
    std::optional<platform::net::URLRequest> request() const override { return request_; }
    void setRequest(const platform::net::URLRequest& request) override { request_ = request; }
    std::optional<platform::net::URL> URL() const override;
    bool isLoading() const override;
    void setScalesPagesToFit(bool scales) override { (void)scales; }
    std::shared_ptr<platform::ui::WebView> view() const override;

private:
    std::shared_ptr<platform::ui::WebView> view_;
    std::optional<platform::net::URLRequest> request_;
};
