#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Platform/UI/WebView/WebView.h"

#include <memory>
#include <string>

class KVWebViewProvider;

namespace platform::ui {
class Button;
}

// A plain web page of a remote link. Opened as "订单信息" after a paid store order, it has only "关闭",
// which goes home to the shopping bills; with any other title it keeps its back button. Main thread.
class ScanQRCodeRemoteHTMLController : public CommonViewController, public platform::ui::WebViewDelegate {
public:
    static constexpr const char* kClassName = "ScanQRCodeRemoteHTMLController";
    static constexpr const char* kOrderTitle = "订单信息";

    // The shopping site's mobile base address (http, ending in "/"); the host is a setting.
    static std::string shoppingMobileBaseURL();
    static void setShoppingMobileBaseURL(std::string url);

    static std::shared_ptr<ScanQRCodeRemoteHTMLController> create();

    const std::string& urlString() const { return urlString_; }
    void setUrlString(std::string url) { urlString_ = std::move(url); }
    std::shared_ptr<platform::ui::WebView> webView();
    const std::shared_ptr<platform::ui::Button>& closeButton() const { return closeButton_; }
    void closeAction();
    void backNavItemTapped() override;

    void webViewDidStartLoad(platform::ui::WebView& webView) override;
    void webViewDidFinishLoad(platform::ui::WebView& webView) override;

protected:
    ScanQRCodeRemoteHTMLController();
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

private:
    void loadRemoteHTML();
    std::string urlString_;
    std::shared_ptr<KVWebViewProvider> provider_;
    std::shared_ptr<platform::ui::WebView> webView_;
    std::shared_ptr<platform::ui::Button> closeButton_;
};
