#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseViewController.h"

#include "Platform/Foundation/Value.h"
#include "Platform/UI/WebView/WebView.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::net {
class URLSession;
}
namespace platform::ui {
class Label;
}

// One agreement in a web view, presented in a navigation controller of the component; its back button
// dismisses it. The address is fetched without cache (60 s) and shown with its title; when the server
// has no such agreement (404) the generic quick-pay agreement of the static pages is shown instead,
// titled "快捷支付协议". Only http(s) addresses are loaded, with the standard TLS checks, and the page
// gets no native bridge.
class WQBankAgreementServiceViewController : public WQBaseViewController,
                                             public platform::ui::WebViewDelegate {
public:
    static constexpr const char* kFallbackTitle = "快捷支付协议";
    static constexpr const char* kFallbackPath = "/bank/QuickPayment/SigningDoc/QAVQuickPayment.htm";

    static std::shared_ptr<WQBankAgreementServiceViewController> create();
    ~WQBankAgreementServiceViewController() override;

    const std::string& titleString() const { return titleString_; }
    void setTitleString(std::string title) { titleString_ = std::move(title); }
    const std::string& protocolURLString() const { return protocolURLString_; }
    void setProtocolURLString(std::string url) { protocolURLString_ = std::move(url); }
    // Whether the address is one the page loads (http or https).
    static bool isLoadableAddress(const std::string& url);

    // What the page shows: the address it loaded last and the title over it.
    const std::string& loadedURLString() const { return loadedURLString_; }
    const std::shared_ptr<platform::ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::ui::WebView>& webView() const { return webView_; }
    // The back button: dismisses the navigation that holds the page.
    virtual void close();

    bool shouldStartLoadWithRequest(platform::ui::WebView& webView, const platform::net::URLRequest& request,
        NavigationType navigationType) override;

protected:
    WQBankAgreementServiceViewController() = default;
    void viewDidLoad() override;
    // The page draws its own header, so the navigation controller's bar stays hidden.
    void viewWillAppear(bool animated) override;

private:
    void load(const std::string& url, const std::string& title, bool fallBackOn404);

    std::string titleString_;
    std::string protocolURLString_;
    std::string loadedURLString_;
    std::shared_ptr<platform::ui::Label> titleLabel_;
    std::shared_ptr<platform::ui::WebView> webView_;
    std::shared_ptr<platform::net::URLSession> session_;
};
