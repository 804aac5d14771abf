#pragma once

#include "Platform/Net/URLRequest.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform::gfx {
struct Rect;
}
namespace platform::ui {
class WebView;
class WebViewDelegate;
} // namespace platform::ui

// The one interface over both web view kinds, so that the web container holds its web view without
// asking which kind it has: the classic kind (KVUIWebView, evaluating synchronously in its own
// script context) and the engine kind (KVWKWebView, whose pages run in the engine's own process and
// answer later). Main thread only.
class KVWebViewProvider {
public:
    // The result as text (empty when the script yields nothing), or the error's message.
    using EvaluationCompletion
        = std::function<void(const std::string& result, const std::optional<std::string>& error)>;

    virtual ~KVWebViewProvider() = default;

    // A web view of the kind the app shows its pages on: the engine's where the setting chooses it
    // and it runs here, the classic kind otherwise.
    static std::shared_ptr<KVWebViewProvider> createOfChosenKind(const platform::gfx::Rect& frame);

    // Makes the object the web view's event receiver.
    virtual void setDelegateViews(std::weak_ptr<platform::ui::WebViewDelegate> receiver) = 0;
    virtual void loadRequest(const platform::net::URLRequest& request) = 0;
    // A plain request for the address text; nothing loads for a text that is no address.
    void loadRequestFromString(const std::string& address);
    virtual void loadHTMLString(const std::string& html, const std::optional<platform::net::URL>& baseURL)
        = 0;
    virtual bool canGoBack() const = 0;
    virtual void goBack() = 0;
    virtual void reload() = 0;
    // Answers the completion once (none may be given); see each kind for when.
    virtual void evaluateJavaScript(std::string_view script, EvaluationCompletion completion) = 0;
    // The request last loaded; absent before the first load.
    virtual std::optional<platform::net::URLRequest> request() const = 0;
    virtual void setRequest(const platform::net::URLRequest& request) = 0;
    // The current address; absent before the first load.
    virtual std::optional<platform::net::URL> URL() const = 0;
    // Declared by the interface and implemented by neither kind.
    virtual void setURL(const platform::net::URL& url) { (void)url; }
    virtual bool isLoading() const = 0;
    // Code written for the classic kind may send it to either; the engine kind ignores it.
    virtual void setScalesPagesToFit(bool scales) = 0;

    // The view that shows the page.
    virtual std::shared_ptr<platform::ui::WebView> view() const = 0;
};
