#pragma once

#include "Src/UIWebView/KVWebViewController.h"

#include <memory>
#include <string>

namespace platform::ui {
class Button;
}

// The result web page after a QR payment: the web container on the server's result link, without a
// back button; its only way out is "完成", which pops it back to the navigation's root. A page that
// fails to load ends like a loaded one, with "完成".
class KVPaySuccessViewController : public KVWebViewController {
public:
    static constexpr const char* kClassName = "KVPaySuccessViewController";
    static std::shared_ptr<KVPaySuccessViewController> initWithUrl(const std::string& url);

    const std::shared_ptr<platform::ui::Button>& finishButton() const { return finishButton_; }
    void finishAction();

    void finishLoadOrNavigation(const platform::net::URLRequest& request) override;
    void failLoadOrNavigation(
        const platform::net::URLRequest& request, const platform::net::URLError& error) override;

protected:
    KVPaySuccessViewController() = default;
    void viewDidLoad() override;

private:
    void addFinishButton();
    std::shared_ptr<platform::ui::Button> finishButton_;
};
