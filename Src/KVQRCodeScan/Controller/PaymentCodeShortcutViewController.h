#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"

#include <memory>

namespace platform::ui {
class Button;
class ImageView;
class NavigationController;
} // namespace platform::ui

// "创建快捷方式": how to put the payment code on the home screen, a picture and a yellow button on the
// pay container's blue gradient; the button goes back. Opened by its class name. Main thread.
class PaymentCodeShortcutViewController : public CommonViewController {
public:
    static constexpr const char* kClassName = "PaymentCodeShortcutViewController";
    static constexpr const char* kTitle = "创建快捷方式";
    static constexpr const char* kSubmitTitle = "立即创建";

    static std::shared_ptr<PaymentCodeShortcutViewController> create();
    static void registerClass();

    const std::shared_ptr<platform::ui::Button>& submitBtn() const { return submitBtn_; }
    const std::shared_ptr<platform::ui::ImageView>& shortcutImage() const { return shortcutImage_; }

protected:
    PaymentCodeShortcutViewController();
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    std::shared_ptr<platform::ui::Button> submitBtn_;
    std::shared_ptr<platform::ui::ImageView> shortcutImage_;
    std::weak_ptr<platform::ui::NavigationController> shownNavigation_;
};
