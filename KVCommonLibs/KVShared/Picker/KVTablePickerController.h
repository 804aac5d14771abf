#pragma once

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Geometry.h"
#include "Platform/UI/NavigationController.h"

#include <functional>
#include <memory>
#include <string>

namespace platform::ui {
class Button;
class ImageView;
} // namespace platform::ui

// A navigation controller shown as a small sheet (x 45, 230 x 294, top 144 on a 568-point-high main
// screen and 94 on any other) over a page dimmed to 0.5 black, inside a stretchable border 8 points
// wider on every side, with a shadow under its bar. It hosts any page as its root and keeps a result
// target and action for that page, which it never calls itself. Shown with a 0.4-s fade; hidden by
// `hide` or a tap on the dimmed page with a 0.3-s fade, `isVisible` staying YES until that ends.
class KVTablePickerController : public platform::ui::NavigationController {
public:
    using OkSelector = std::function<void(const std::shared_ptr<void>& result)>;

    static std::shared_ptr<KVTablePickerController> initWithRootViewController(
        std::shared_ptr<platform::ui::ViewController> root, const std::shared_ptr<void>& pickDelegate,
        OkSelector didOkSelector);

    const std::shared_ptr<platform::ui::Button>& backGroundButton();
    const std::shared_ptr<platform::ui::ImageView>& backGroundImageView();
    const std::shared_ptr<platform::ui::View>& backGroundBlack();
    const std::shared_ptr<platform::ui::View>& shadowView();
    std::shared_ptr<void> pickDelegate() const { return pickDelegate_.lock(); }
    const OkSelector& didOkSelector() const { return didOkSelector_; }
    bool isVisible() const { return isVisible_; }

    void showInView(platform::ui::View& parent);
    void hide();
    // Styles the sheet's bar: its background image (stretched from the middle) where the bar takes
    // one, else a bar made by the factory; the tint either way.
    void setNavigationBar(
        const BarFactory& barFactory, platform::gfx::Color tint, const std::string& backgroundImageName);

    // The sheet's frame for the current main screen.
    static platform::gfx::Rect sheetFrame();
    static constexpr double showDuration = 0.4;
    static constexpr double hideDuration = 0.3;

protected:
    KVTablePickerController();
    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    std::shared_ptr<platform::ui::Button> backGroundButton_;
    std::shared_ptr<platform::ui::ImageView> backGroundImageView_;
    std::shared_ptr<platform::ui::View> backGroundBlack_;
    std::shared_ptr<platform::ui::View> shadowView_;
    std::weak_ptr<void> pickDelegate_;
    OkSelector didOkSelector_;
    bool isVisible_ = false;
};
