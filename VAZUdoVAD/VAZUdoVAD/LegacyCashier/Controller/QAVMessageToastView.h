#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseViewController.h"

#include "Platform/UI/WebView/WebView.h"

#include <functional>
#include <memory>
#include <string>

namespace platform::ui {
class Button;
class Label;
} // namespace platform::ui

// The legacy cashier's help card for a code that does not arrive: "收不到验证码?", the help page of the
// static-page server on a light grey background, and "完成", which runs the opener's dismiss block.
// The page is loaded over http(s) only and gets no native bridge.
class QAVMessageToastView : public WQBaseViewController, public platform::ui::WebViewDelegate {
public:
    static constexpr const char* kBackgroundStyle = "HTML{background-color: #f8f8f8}";

    // The path goes after the static-page base of the selected server environment.
    static std::shared_ptr<QAVMessageToastView> create(const std::string& path);

    const std::string& url() const { return url_; }
    void setDismissBlock(std::function<void()> block) { dismissBlock_ = std::move(block); }
    std::shared_ptr<platform::ui::Label> navTitleLable();
    std::shared_ptr<platform::ui::WebView> messageContent();
    std::shared_ptr<platform::ui::Button> complexButton();
    void dismissView();

    void webViewDidFinishLoad(platform::ui::WebView& webView) override;
    bool shouldStartLoadWithRequest(platform::ui::WebView& webView, const platform::net::URLRequest& request,
        NavigationType navigationType) override;

protected:
    explicit QAVMessageToastView(std::string url);
    void viewDidLoad() override;

private:
    std::string url_;
    std::function<void()> dismissBlock_;
    std::shared_ptr<platform::ui::Label> navTitleLable_;
    std::shared_ptr<platform::ui::WebView> messageContent_;
    std::shared_ptr<platform::ui::Button> complexButton_;
};
