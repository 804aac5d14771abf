#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseViewController.h"

#include "Platform/UI/WebView/WebView.h"

#include <memory>
#include <string>

// The wallet's account-category page ("账户类别") a refused pay method's tips link to, presented in the
// component's navigation controller. It loads the address it was given in its web view (web addresses
// only, no native bridge) and closes itself, leaving the order as it was, by its back arrow or when its
// page turns to exactly its back address.
class WQUpgradeAccountLevelWebViewController : public WQBaseViewController,
                                               public platform::ui::WebViewDelegate {
public:
    static std::shared_ptr<WQUpgradeAccountLevelWebViewController> create();
    const std::string& url() const { return url_; }
    void setUrl(std::string url) { url_ = std::move(url); }
    // The back address of the link, when its query holds one ("backUrl=").
    std::string backUrl() const;
    // Closes the page when the address is exactly the back address; answers whether it did.
    bool pageDidTurnTo(const std::string& address);
    const std::shared_ptr<platform::ui::WebView>& loadErrorWeb() const { return loadErrorWeb_; }
    void backAction();

    bool shouldStartLoadWithRequest(platform::ui::WebView& webView, const platform::net::URLRequest& request,
        NavigationType navigationType) override;
    void webViewDidStartLoad(platform::ui::WebView& webView) override;
    void webViewDidFinishLoad(platform::ui::WebView& webView) override;
    void didFailLoadWithError(platform::ui::WebView& webView, const platform::net::URLError& error) override;

protected:
    WQUpgradeAccountLevelWebViewController() = default;
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    std::string url_;
    std::shared_ptr<platform::ui::WebView> loadErrorWeb_;
};
