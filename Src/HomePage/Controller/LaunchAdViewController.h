#pragma once

#include "KVCommonLibs/KVShared/EGOImageLoading/EGOImageView.h"
#include "Platform/UI/ViewController.h"

#include <functional>
#include <memory>
#include <string>

namespace platform::ui {
class Button;
class NavigationController;
class Window;
} // namespace platform::ui

// The launch advert: the launch picture over the screen at a cold start, the advert picture once the
// query accepted one, "跳过" and 2 s once it has loaded, a tap that opens its link once, then a
// 0.5 s fade. Once the fade starts the page is gone: later adverts and dismissals are ignored and
// `goneBlock` (the shell wakes a waiting fingerprint prompt) runs once, when the view has left.
class LaunchAdViewController : public platform::ui::ViewController, public EGOImageViewDelegate {
public:
    static std::shared_ptr<LaunchAdViewController> create();

    void showOnWindow(const std::shared_ptr<platform::ui::Window>& window);
    void setLaunchAdImageUrl(const std::string& imageUrl, const std::string& linkUrl);
    void dismissAd();
    void skipAction();
    void clickAction();
    void dimissAction();
    void dimissAnimate();

    const std::shared_ptr<EGOImageView>& adImageView();
    const std::shared_ptr<platform::ui::Button>& skipButton();
    const std::string& imageName() const { return imageName_; }
    const std::string& imgLinkUrl() const { return imgLinkUrl_; }
    const std::string& imageUrl() const { return imageUrl_; }
    bool isSucess() const { return isSucess_; }
    bool isClick() const { return isClick_; }
    bool isGone() const { return gone_; }
    bool isDismissed() const { return removed_; }

    void setGoneBlock(std::function<void()> block) { goneBlock_ = std::move(block); }
    // Links in this scheme carry a route after "key=".
    void setAppScheme(std::string scheme) { appScheme_ = std::move(scheme); }
    // The home page (route source) and its navigation controller (web pages are pushed there).
    void setHomePage(std::weak_ptr<platform::ui::ViewController> home) { homePage_ = std::move(home); }

    // The launch picture for a screen mode in pixels.
    static std::string launchImageNameForMode(double width, double height);

    void imageViewLoadedImage(EGOImageView& imageView) override;
    void imageViewFailedToLoadImage(EGOImageView& imageView, const std::string& message) override;

    static constexpr const char* kPageName = "普路摩-启动页-启动页";

protected:
    LaunchAdViewController();
    void viewDidLoad() override;

private:
    std::shared_ptr<LaunchAdViewController> self();
    void loadingEnded();
    void scheduleDismiss(double seconds);

    std::shared_ptr<EGOImageView> adImageView_;
    std::shared_ptr<platform::ui::Button> skipButton_;
    std::string imageName_;
    std::string imgLinkUrl_;
    std::string imageUrl_;
    bool isSucess_ = false;
    bool isClick_ = false;
    bool gone_ = false;
    bool removed_ = false;
    bool loading_ = false;
    unsigned long dismissGeneration_ = 0;
    std::function<void()> goneBlock_;
    std::string appScheme_;
    std::weak_ptr<platform::ui::ViewController> homePage_;
};
