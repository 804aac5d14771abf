/*
 * Declares a page that is given its address and title at creation and acts as the delegate of its
 * own web view.
 */
#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Platform/UI/WebView/WebView.h"

#include <memory>
#include <string>

// One loan agreement's web page. Only http(s) pages load, without the script bridge.
class FundLoanProtocolViewController : public CommonViewController, public platform::ui::WebViewDelegate {
public:
    static constexpr const char* kClassName = "FundLoanProtocolViewController";
    static std::shared_ptr<FundLoanProtocolViewController> initWithFundLoanUrl(
        const std::string& url, const std::string& title);
    // The address as passed in, even when its scheme keeps it from being loaded.
    const std::string& requestHtml() const { return requestHtml_; }
    const std::shared_ptr<platform::ui::WebView>& fundLoanProtocolView() const
    {
        return fundLoanProtocolView_;
    }

    void webViewDidStartLoad(platform::ui::WebView& webView) override;
    void webViewDidFinishLoad(platform::ui::WebView& webView) override;
    void didFailLoadWithError(platform::ui::WebView& webView, const platform::net::URLError& error) override;

protected:
    // Protected, so that pages are made through initWithFundLoanUrl, which also registers the
    // class.
    FundLoanProtocolViewController() = default;
    void viewDidLoad() override;

private:
    std::string requestHtml_;
    // Null until viewDidLoad has run.
    std::shared_ptr<platform::ui::WebView> fundLoanProtocolView_;
};
