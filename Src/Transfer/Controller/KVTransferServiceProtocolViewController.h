#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"

#include <memory>
#include <string>

namespace platform::ui {
class WebView;
}

// One agreement of the static-page host shown modally: the title, the page at the static base joined
// with the given path, and "关闭" to close. Its openers present it as the root of a navigation controller.
class KVTransferServiceProtocolViewController : public CommonViewController {
public:
    static constexpr const char* kClassName = "KVTransferServiceProtocolViewController";
    static std::shared_ptr<KVTransferServiceProtocolViewController> initWithTitle(
        const std::string& title, const std::string& protocolUrl);

    const std::string& protocolPath() const { return protocolPath_; }
    // The static-page base joined with the path.
    std::string protocolAddress() const;
    const std::shared_ptr<platform::ui::WebView>& protocolWebView();
    void submitEvent(platform::ui::Button& sender) override;

protected:
    KVTransferServiceProtocolViewController() = default;
    void viewDidLoad() override;

private:
    std::string pageTitle_;
    std::string protocolPath_;
    std::shared_ptr<platform::ui::WebView> protocolWebView_;
};
