#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseViewController.h"

#include "Platform/UI/WebView/WebView.h"

#include <functional>
#include <memory>
#include <string>

namespace platform::net {
class URLSession;
}
namespace platform::ui {
class Button;
class Label;
} // namespace platform::ui

// The help card of the 2.0 and transfer SMS pages for a code that does not arrive: "收不到验证码?",
// the help page of the static-page server and "完成", which runs the opener's dismiss block. The page
// is fetched without local cache through the component's session and shown with the reply's MIME
// type ("text/html" when it has none) and encoding; each load gets the light grey background. Only
// http(s) addresses load, with the standard TLS checks, and the page gets no native bridge.
class WQMessageToastView : public WQBaseViewController, public platform::ui::WebViewDelegate {
public:
    static constexpr const char* kBackgroundStyle = "HTML{background-color: #f8f8f8}";
    static constexpr const char* kHelpPath = "/html/remind/MobileMsg.html";

    // The path goes right after the static-page base of the selected server environment.
    static std::shared_ptr<WQMessageToastView> initWithURL(const std::string& path);
    ~WQMessageToastView() override;

    const std::string& url() const { return url_; }
    void setDismissBlock(std::function<void()> block) { dismissBlock_ = std::move(block); }
    std::shared_ptr<platform::ui::Label> navTitleLable();
    std::shared_ptr<platform::ui::WebView> messageContent();
    std::shared_ptr<platform::ui::Button> complexButton();
    void dismissView();
    // What the last fetch handed to the web view ("" before it answered).
    const std::string& loadedMimeType() const { return loadedMimeType_; }

    void webViewDidFinishLoad(platform::ui::WebView& webView) override;
    bool shouldStartLoadWithRequest(platform::ui::WebView& webView, const platform::net::URLRequest& request,
        NavigationType navigationType) override;

protected:
    explicit WQMessageToastView(std::string url);
    void viewDidLoad() override;

private:
    void fetchHelpPage();

    std::string url_;
    std::function<void()> dismissBlock_;
    std::shared_ptr<platform::ui::Label> navTitleLable_;
    std::shared_ptr<platform::ui::WebView> messageContent_;
    std::shared_ptr<platform::ui::Button> complexButton_;
    std::shared_ptr<platform::net::URLSession> session_;
    std::string loadedMimeType_;
};
