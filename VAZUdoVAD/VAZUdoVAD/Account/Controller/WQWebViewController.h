#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseViewController.h"

#include "Platform/UI/AlertView.h"
#include "Platform/UI/WebView/WebView.h"

#include <memory>
#include <string>

// The wallet's web pages an account goes through before its order can be paid: registration, profile
// completion and identity verification, shown as the root of a component navigation controller over
// the caller's page. The pages are chained by their three success addresses, each compared whole:
// registration done opens the profile completion, profile done opens the verification, and verified
// closes the page and submits the cached order again. Only http(s) addresses load, with the standard
// certificate checks and without any native bridge. Back asks "是否放弃实名认证?" and "确定" ends the
// order as cancelled; a failed load is told in an alert. Main thread only.
class WQWebViewController : public WQBaseViewController,
                            public platform::ui::WebViewDelegate,
                            public platform::ui::AlertViewDelegate {
public:
    static constexpr const char* kBackQuestion = "是否放弃实名认证?\n\n";
    static constexpr const char* kLoadFailedMessage = "页面加载失败，请稍后重试";
    static constexpr long kBackAlertTag = 1;

    static std::shared_ptr<WQWebViewController> create();

    // The address the page loads first.
    const std::string& url() const { return url_; }
    void setUrl(std::string url) { url_ = std::move(url); }
    bool isFirstIn() const { return isFirstIn_; }
    const std::shared_ptr<platform::ui::WebView>& loadErrorWeb();

    // The wallet's step pages, each with its success address as "backUrl" (appended as it is).
    static std::string profileCompletionURL();
    static std::string identityVerificationURL();

    void backAction();
    // What the page does with a navigation to an address; false: the web view does not load it.
    bool handleNavigationTo(const std::string& address);

    bool shouldStartLoadWithRequest(platform::ui::WebView& webView, const platform::net::URLRequest& request,
        NavigationType navigationType) override;
    void webViewDidStartLoad(platform::ui::WebView& webView) override;
    void webViewDidFinishLoad(platform::ui::WebView& webView) override;
    void didFailLoadWithError(platform::ui::WebView& webView, const platform::net::URLError& error) override;
    void clickedButtonAtIndex(platform::ui::AlertView& alertView, long buttonIndex) override;

protected:
    WQWebViewController() = default;
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    void load(const std::string& address);
    void loadNext(const std::string& address);
    void closeAndSubmitAgain();

    std::string url_;
    bool isFirstIn_ = true;
    bool closing_ = false;
    std::shared_ptr<platform::ui::WebView> loadErrorWeb_;
};
