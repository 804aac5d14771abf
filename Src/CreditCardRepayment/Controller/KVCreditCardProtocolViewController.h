#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Platform/UI/WebView/WebView.h"

#include <memory>
#include <string>

// The repayment agreement: the app's own "creditcardprotocol.html" in a plain web view, without a
// script bridge. Only that file is shown; a link or a script that navigates elsewhere is refused.
class KVCreditCardProtocolViewController : public CommonViewController, public platform::ui::WebViewDelegate {
public:
    static constexpr const char* kClassName = "KVCreditCardProtocolViewController";
    static std::shared_ptr<KVCreditCardProtocolViewController> create();
    // The title and address are not used: the page always shows the bundled agreement.
    static std::shared_ptr<KVCreditCardProtocolViewController> initWithTitle(
        const std::string& title, const std::string& protocolUrl);

    const std::shared_ptr<platform::ui::WebView>& protocolWebView() const { return protocolWebView_; }
    // The file address the page loads; empty when the app has no such resource.
    static std::string protocolFileURL();

    void viewDidLoad() override;
    void submitEvent(platform::ui::Button& sender) override;

    bool shouldStartLoadWithRequest(platform::ui::WebView& webView, const platform::net::URLRequest& request,
        NavigationType type) override;

private:
    KVCreditCardProtocolViewController();
    std::shared_ptr<platform::ui::WebView> protocolWebView_;
};
