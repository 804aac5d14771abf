#pragma once

#include "Src/UIWebView/KVWebViewController.h"

#include <memory>
#include <string>

namespace platform::ui {
class Button;
} // namespace platform::ui

// The result page of a paid top-up (and of transfers): a web page without a back button, with "完成"
// on the right that goes back to the page that opened it. A page that does not load is shown as
// finished, without the container's error view.
class ChongZhiSuccessViewController : public KVWebViewController {
public:
    static constexpr const char* kClassName = "ChongZhiSuccessViewController";
    static std::shared_ptr<ChongZhiSuccessViewController> initWithUrl(const std::string& url);
    static void registerClass();

    void finishBtn();
    void finishClickBtn();
    std::shared_ptr<platform::ui::Button> doneButton() const;

    void finishLoadOrNavigation(const platform::net::URLRequest& request) override;
    void failLoadOrNavigation(
        const platform::net::URLRequest& request, const platform::net::URLError& error) override;

protected:
    ChongZhiSuccessViewController() = default;
    void viewDidLoad() override;
};
