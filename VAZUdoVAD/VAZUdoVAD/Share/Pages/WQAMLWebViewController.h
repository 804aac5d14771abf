#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseViewController.h"

#include "Platform/UI/AlertView.h"
#include "Platform/UI/WebView/WebView.h"

#include <memory>
#include <string>

// The wallet's advanced real-name page, as the top page of a component navigation controller shown as a
// popup. It loads the wallet mobile web's "realAuth/requestAdvancedRealAuth.htm" with the fixed return
// page as "backUrl"; reaching that page, or answering "确定" to the back question, closes the popup and
// ends the order as cancelled: through the transfer coordinator for type 2, the 2.0 one for type 1.
// Only http(s) pages load, and the page gets no native bridge.
class WQAMLWebViewController : public WQBaseViewController,
                               public platform::ui::WebViewDelegate,
                               public platform::ui::AlertViewDelegate {
public:
    static constexpr const char* kBackQuestion = "尚未完成高级实名认证,确定放弃当前操作?";
    static constexpr const char* kRequestPath = "realAuth/requestAdvancedRealAuth.htm";
    static constexpr const char* kReturnPath = "realAuth/advancedRealAuthResult.htm";

    static std::shared_ptr<WQAMLWebViewController> create();

    long type() const { return type_; }
    void setType(long type) { type_ = type; }
    // The address the page opens and the return page that ends it.
    static std::string requestURL();
    static std::string returnURL();
    const std::shared_ptr<platform::ui::WebView>& webView() const { return webView_; }
    void backAction();

    bool shouldStartLoadWithRequest(platform::ui::WebView& webView, const platform::net::URLRequest& request,
        NavigationType navigationType) override;
    void clickedButtonAtIndex(platform::ui::AlertView& alertView, long buttonIndex) override;

protected:
    WQAMLWebViewController() = default;
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    void closeAndCancel();

    long type_ = 1;
    bool closing_ = false;
    std::shared_ptr<platform::ui::WebView> webView_;
};
