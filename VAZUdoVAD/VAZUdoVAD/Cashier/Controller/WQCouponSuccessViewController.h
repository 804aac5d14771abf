#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseViewController.h"

#include "Platform/Foundation/Value.h"
#include "Platform/UI/GestureRecognizer.h"

#include <memory>
#include <string>

namespace platform::ui {
class Button;
class ImageView;
class Label;
class TapGestureRecognizer;
} // namespace platform::ui

// The coupon a payment won, as a red card over the merchant's page: "恭喜获得", the value in yuan, the
// type tag, where to find it and "好的". The button or a tap outside the card closes it; then the
// simple-password offer when due, else the end of the order. The texts must be set before the view loads.
class WQCouponSuccessViewController : public WQBaseViewController,
                                      public platform::ui::GestureRecognizerDelegate {
public:
    static std::shared_ptr<WQCouponSuccessViewController> create();

    // The reply's "discountAmount" (fen) and "couponType" as they came.
    const platform::Value& discountAmount() const { return discountAmount_; }
    void setDiscountAmount(platform::Value amount) { discountAmount_ = std::move(amount); }
    const platform::Value& couponType() const { return couponType_; }
    void setCouponType(platform::Value type) { couponType_ = std::move(type); }
    // "%.2f" of the fen divided by 100; "0.00" for an unset or non-numeric amount.
    static std::string couponValueText(const platform::Value& discountAmount);

    const std::shared_ptr<platform::ui::ImageView>& redBgImageView() const { return redBgImageView_; }
    const std::shared_ptr<platform::ui::Label>& couponValueLabel() const { return couponValueLabel_; }
    const std::shared_ptr<platform::ui::Button>& couponCategoryButton() const
    {
        return couponCategoryButton_;
    }
    const std::shared_ptr<platform::ui::Button>& watchCouponButton() const { return watchCouponButton_; }

    void dismiss();
    bool shouldReceiveTouch(platform::ui::GestureRecognizer& recognizer, platform::ui::Touch& touch) override;

protected:
    WQCouponSuccessViewController() = default;
    void viewDidLoad() override;

private:
    platform::Value discountAmount_;
    platform::Value couponType_;
    bool dismissing_ = false;
    std::shared_ptr<platform::ui::ImageView> contentView_;
    std::shared_ptr<platform::ui::ImageView> redBgImageView_;
    std::shared_ptr<platform::ui::Label> congratulationLabel_;
    std::shared_ptr<platform::ui::Label> couponValueLabel_;
    std::shared_ptr<platform::ui::Button> couponCategoryButton_;
    std::shared_ptr<platform::ui::Label> plumoraLabel_;
    std::shared_ptr<platform::ui::Button> watchCouponButton_;
    std::shared_ptr<platform::ui::TapGestureRecognizer> tap_;
};
