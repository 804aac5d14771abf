#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"

#include <functional>
#include <memory>
#include <string>

namespace platform::ui {
class Button;
class Label;
} // namespace platform::ui

// The coupon a paid order earned: its amount and kind, and a close button that runs the dismiss block
// (the presenter dismisses the page in it). The least the payment code needs until the coupon feature
// brings its own page of this name.
class KVCouponSuccessViewController : public CommonViewController {
public:
    static constexpr const char* kClassName = "KVCouponSuccessViewController";
    static std::shared_ptr<KVCouponSuccessViewController> create();

    void setDiscountAmount(std::string amount) { discountAmount_ = std::move(amount); }
    void setCouponType(std::string type) { couponType_ = std::move(type); }
    void setDismissBlock(std::function<void()> block) { dismissBlock_ = std::move(block); }
    const std::shared_ptr<platform::ui::Button>& closeButton() const { return closeButton_; }
    void closeAction();

protected:
    KVCouponSuccessViewController();
    void viewDidLoad() override;

private:
    std::string discountAmount_;
    std::string couponType_;
    std::function<void()> dismissBlock_;
    std::shared_ptr<platform::ui::Button> closeButton_;
};
