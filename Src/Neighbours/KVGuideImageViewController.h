#pragma once

#include "Platform/UI/ViewController.h"

#include <functional>
#include <memory>

namespace platform::ui {
class Window;
}

// The first-launch guide, until the home feature brings its pages: one full-screen page with the
// line "欢迎使用普路摩钱包" and the button "立即体验", which closes it and runs the dismiss block.
class KVGuideImageViewController : public platform::ui::ViewController {
public:
    static std::shared_ptr<KVGuideImageViewController> create();

    void setDismissBlock(std::function<void()> block) { dismissBlock_ = std::move(block); }
    // Sizes the view to the main screen and adds it to the window.
    void showOnWindow(const std::shared_ptr<platform::ui::Window>& window);
    void dismiss();

protected:
    void viewDidLoad() override;

private:
    std::function<void()> dismissBlock_;
};
