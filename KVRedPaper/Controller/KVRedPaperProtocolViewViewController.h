#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"

#include <memory>
#include <string>

namespace platform::ui {
class WebView;
class WebViewDelegate;
} // namespace platform::ui

// The red-packet service agreement ("服务协议"): the static document under the static-page base,
// whatever the module's server environment, in a plain web view over https with no script bridge.
// Links that leave the static host are not followed inside the page. No overlay, no error of its own.
class KVRedPaperProtocolViewViewController : public CommonViewController {
public:
    static std::shared_ptr<KVRedPaperProtocolViewViewController> create();

    const std::shared_ptr<platform::ui::WebView>& webView() const { return webView_; }
    // The static base joined with kDocumentPath.
    static std::string documentURL();

    static constexpr const char* kTitle = "服务协议";
    static constexpr const char* kDocumentPath = "/qavClientApp/html/hongbao/protocol/red-protocol.html";
    static constexpr const char* kPageName = "拼手气首页-发起任务-红包协议";

protected:
    KVRedPaperProtocolViewViewController() = default;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    std::shared_ptr<platform::ui::WebView> webView_;
    std::shared_ptr<platform::ui::WebViewDelegate> guard_;
};
