/*
 * Declares an agreement page that acts as the delegate of its own web view. The factory fills the
 * two texts, the view is made later in viewDidLoad, and the accessors hand out what is held.
 */
#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Platform/UI/WebView/WebView.h"

#include <memory>
#include <string>

// One fund agreement's web page, shown modally with "关闭": "广发货币基金协议" (company "1"),
// "汇添富货币基金协议" ("2") or "澄苑协议". Only http(s) pages load, without the script bridge.
class FundCompanyProtocolViewController : public CommonViewController, public platform::ui::WebViewDelegate {
public:
    static constexpr const char* kClassName = "FundCompanyProtocolViewController";
    static std::shared_ptr<FundCompanyProtocolViewController> initWithFundCompanyUrl(
        const std::string& url, const std::string& companyId);
    static std::string titleForCompany(const std::string& companyId);
    const std::string& companyId() const { return companyId_; }
    // The address given at creation, whether or not it was accepted for loading.
    const std::string& companyRequest() const { return url_; }
    // Null until viewDidLoad has made the web view.
    const std::shared_ptr<platform::ui::WebView>& chengyuanProtocolView() const
    {
        return chengyuanProtocolView_;
    }

    void webViewDidStartLoad(platform::ui::WebView& webView) override;
    void webViewDidFinishLoad(platform::ui::WebView& webView) override;
    void didFailLoadWithError(platform::ui::WebView& webView, const platform::net::URLError& error) override;

protected:
    // Protected, so that outside code goes through initWithFundCompanyUrl, which sets the fields.
    FundCompanyProtocolViewController() = default;
    void viewDidLoad() override;

private:
    std::string companyId_;
    std::string url_;
    std::shared_ptr<platform::ui::WebView> chengyuanProtocolView_;
};
