#pragma once

#include "Platform/UI/ViewController.h"

#include <memory>
#include <string>

namespace platform::ui {
class Window;
}

// The launch advert page, until the home feature brings it: a full-screen page that shows the advert's
// image address and link once it has them and is taken away by dismissAd.
class LaunchAdViewController : public platform::ui::ViewController {
public:
    static std::shared_ptr<LaunchAdViewController> create();

    // Adds the view to the window and brings it to the front.
    void showOnWindow(const std::shared_ptr<platform::ui::Window>& window);
    void setLaunchAdImageUrl(const std::string& imageUrl, const std::string& linkUrl);
    void dismissAd();

    const std::string& imageUrl() const { return imageUrl_; }
    bool isDismissed() const { return dismissed_; }

private:
    std::string imageUrl_;
    std::string linkUrl_;
    bool dismissed_ = false;
};
