#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Src/Global/PageClass/KVDocumentPage.h"

#include <memory>
#include <string>

namespace platform::ui {
class WebView;
}

// One agreement of the static-page host shown modally: the title, the page at the static base joined
// with the given path, and "关闭" to close. Its openers present it as the root of a navigation controller.
// Made by its class name it shows the transfer agreement until its opener gives it another document.
class KVTransferServiceProtocolViewController : public CommonViewController, public KVDocumentPage {
public:
    static constexpr const char* kClassName = "KVTransferServiceProtocolViewController";
    static void registerClass();
    static std::shared_ptr<KVTransferServiceProtocolViewController> initWithTitle(
        const std::string& title, const std::string& protocolUrl);

    void showDocument(const std::string& title, const std::string& path) override;
    const std::string& protocolPath() const { return protocolPath_; }
    // The static host's page base ("/qavClientApp") joined with the path.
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
