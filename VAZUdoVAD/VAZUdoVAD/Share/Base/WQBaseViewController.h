#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQPageFeedback.h"

#include "Platform/Foundation/Value.h"
#include "Platform/UI/ViewController.h"

#include <memory>
#include <string>

namespace platform::ui {
class Button;
class Label;
class View;
} // namespace platform::ui

// The base of the component's half-screen pages (the cashier and its sub-pages, the coupon-won page,
// plain account pages). Those pages hide the navigation bar and draw a 50-point header of their own
// from the parts made here; the base also gives them the white title, the next-step button, the
// text sheets and loading overlays and the component's orientations. No lifecycle of its own.
class WQBaseViewController : public platform::ui::ViewController {
public:
    static constexpr long kNextStepButtonTag = 1000;
    static constexpr double kHeaderHeight = 50;

    static std::shared_ptr<WQBaseViewController> create();

    // A white 18-point label as the navigation item's title view; the page's own title stays unset.
    void setTitle(std::string title) override;
    unsigned supportedInterfaceOrientations() const override;
    bool shouldAutorotate() const override { return true; }
    long preferredInterfaceOrientationForPresentation() const;

    std::shared_ptr<platform::ui::Button> createWQBaseNextStepBtnWithTitle(
        const std::string& title, WQPageAction action);
    // A text sheet 50 points above the middle for 2 s (6 s from 21 characters); nothing for a
    // missing, null or blank text.
    void presentBaseSheet(const platform::Value& text);
    void showWQLoading();
    void showWQV2LoadingWithText(const std::string& text);
    void dismissWQHuD();
    void hideWQKeyboard();

    // Header parts, returned for the page to add.
    std::shared_ptr<platform::ui::Button> leftBtnWithImageName(
        const std::string& imageName, WQPageAction action);
    std::shared_ptr<platform::ui::Button> rightBtnWithTitle(const std::string& title, WQPageAction action);
    std::shared_ptr<platform::ui::View> navLineView();
    std::shared_ptr<platform::ui::Label> navigationLabelWithTitle(const std::string& text);

protected:
    WQBaseViewController() = default;
};
