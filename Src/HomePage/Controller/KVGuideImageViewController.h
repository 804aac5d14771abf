#pragma once

#include "Platform/UI/ScrollView.h"
#include "Platform/UI/ViewController.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
class Button;
class ImageView;
class PageControl;
class Window;
} // namespace platform::ui

// The first-launch picture guide: five full-screen pictures to swipe through and an empty sixth page.
// The fifth picture carries the button "立即体验", which slides the guide out to the left in 0.6 s;
// resting on the empty page removes it at once. The status bar is hidden while it shows. It is not
// presented: it adds its view to the lock window when there is one, else the key window. A picture is
// decoded when its page is about to show (the first at once, the others as the strip moves towards
// them), not all five up front. Main thread.
class KVGuideImageViewController : public platform::ui::ViewController,
                                   public platform::ui::ScrollViewDelegate {
public:
    static std::shared_ptr<KVGuideImageViewController> create();

    static constexpr int kPictures = 5;
    static constexpr double kSlideDuration = 0.6;
    // Posted when a guide is added to its window and when it is removed.
    static constexpr const char* kShownNotification = "KVGuideImageViewShown";
    static constexpr const char* kRemovedNotification = "KVGuideImageViewRemoved";
    // Whether a guide lies over the app now.
    static bool isShown();

    void setDismissBlock(std::function<void()> block) { dismissBlock_ = std::move(block); }
    // Sizes the view to the main screen and adds it to the window.
    void showOnWindow(const std::shared_ptr<platform::ui::Window>& window);
    void nextBtnAction();
    void dismissView();
    void removeView();
    // Page i's rectangle in the strip.
    platform::gfx::Rect createFrame(long page) const;

    const std::shared_ptr<platform::ui::ScrollView>& myScrollView() const { return myScrollView_; }
    const std::shared_ptr<platform::ui::PageControl>& pageControl();
    const std::shared_ptr<platform::ui::Button>& nextButton() const { return nextButton_; }
    double btnYInset() const { return btnYInset_; }

    void scrollViewDidScroll(platform::ui::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(platform::ui::ScrollView& scrollView, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(platform::ui::ScrollView& scrollView) override;

protected:
    KVGuideImageViewController() = default;
    void viewDidLoad() override;

private:
    bool shown_ = false;
    void removeWhenOnEmptyPage(platform::ui::ScrollView& scrollView);
    // Gives the pages that show at offset `x` their pictures (and the next one once the strip moved).
    void loadPicturesNear(double x);

    std::string pictureStem_;
    std::vector<std::shared_ptr<platform::ui::ImageView>> pictures_;
    std::function<void()> dismissBlock_;
    std::shared_ptr<platform::ui::ScrollView> myScrollView_;
    std::shared_ptr<platform::ui::PageControl> pageControl_;
    std::shared_ptr<platform::ui::Button> nextButton_;
    double btnWidth_ = 169;
    double btnHeight_ = 40;
    double btnYInset_ = 41;
};
