#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseViewController.h"

#include "Platform/Graphics/Color.h"
#include "Platform/UI/WebView/WebView.h"

#include <functional>
#include <memory>
#include <string>

namespace platform::net {
class URL;
}
namespace platform::ui {
class Button;
class Label;
} // namespace platform::ui

// The card both cashiers' SMS pages show for a code that does not arrive: "收不到验证码?", a web view
// for the help page on the light grey background, and "完成", which runs the opener's dismiss block. Only
// http(s) addresses load and the page gets no native bridge. Each card loads the page its own way and
// gives "完成" its own colour.
class WQSmsHelpCard : public WQBaseViewController, public platform::ui::WebViewDelegate {
public:
    static constexpr const char* kBackgroundStyle = "HTML{background-color: #f8f8f8}";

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
    // url: the help page's full address; doneColor: the normal title colour of "完成".
    WQSmsHelpCard(std::string url, const platform::gfx::Color& doneColor);
    void viewDidLoad() override;
    // Called once, when the web view is made and url() is an http(s) address.
    virtual void loadHelpPage(const platform::net::URL& address) = 0;
    // The web view, or null before messageContent() made it.
    const std::shared_ptr<platform::ui::WebView>& loadedMessageContent() const { return messageContent_; }

private:
    std::string url_;
    platform::gfx::Color doneColor_;
    std::function<void()> dismissBlock_;
    std::shared_ptr<platform::ui::Label> navTitleLable_;
    std::shared_ptr<platform::ui::WebView> messageContent_;
    std::shared_ptr<platform::ui::Button> complexButton_;
};
