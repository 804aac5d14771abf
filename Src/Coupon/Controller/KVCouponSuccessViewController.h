#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Platform/UI/GestureRecognizer.h"

#include <functional>
#include <memory>
#include <string>

namespace platform::ui {
class Button;
class ImageView;
class Label;
} // namespace platform::ui

// The coupon a payment-code payment won, over its presenter (presented over the current context so the
// paying page stays visible under the grey): "恭喜获得", the amount in yuan, the coupon's kind, where to
// find it and "好的". Closing is the presenter's: "好的" and a tap outside the card run `dismissBlock`;
// without one nothing closes the page. A tap on the card does nothing.
class KVCouponSuccessViewController : public CommonViewController,
                                      public platform::ui::GestureRecognizerDelegate {
public:
    static constexpr const char* kClassName = "KVCouponSuccessViewController";
    static constexpr const char* kWhereToFind = "您可以到 普路摩-电子券 中查看";
    static std::shared_ptr<KVCouponSuccessViewController> create();

    const std::string& discountAmount() const { return discountAmount_; }
    void setDiscountAmount(std::string amount) { discountAmount_ = std::move(amount); }
    const std::string& couponType() const { return couponType_; }
    void setCouponType(std::string type) { couponType_ = std::move(type); }
    void setDismissBlock(std::function<void()> block) { dismissBlock_ = std::move(block); }

    void dismiss();
    void dismissAction();
    void dismiss4Btn();
    // "%.2f" of the fen (an empty amount reads 0).
    static std::string amountText(const std::string& fen);

    const std::shared_ptr<platform::ui::ImageView>& contentView() const { return contentView_; }
    const std::shared_ptr<platform::ui::ImageView>& redBgImageView() const { return redBgImageView_; }
    const std::shared_ptr<platform::ui::Label>& couponValueLabel() const { return couponValueLabel_; }
    const std::shared_ptr<platform::ui::Label>& plumoraLabel() const { return plumoraLabel_; }
    const std::shared_ptr<platform::ui::Button>& couponCategoryButton() const
    {
        return couponCategoryButton_;
    }
    const std::shared_ptr<platform::ui::Button>& watchCouponButton() const { return watchCouponButton_; }
    // The "好的" button (the payment-code page's tests know it by this name).
    const std::shared_ptr<platform::ui::Button>& closeButton() const { return watchCouponButton_; }

    bool shouldReceiveTouch(platform::ui::GestureRecognizer& recognizer, platform::ui::Touch& touch) override;

protected:
    KVCouponSuccessViewController();
    void viewDidLoad() override;

private:
    std::string discountAmount_;
    std::string couponType_;
    std::function<void()> dismissBlock_;
    std::shared_ptr<platform::ui::ImageView> contentView_;
    std::shared_ptr<platform::ui::ImageView> redBgImageView_;
    std::shared_ptr<platform::ui::Label> congratulationLabel_;
    std::shared_ptr<platform::ui::Label> couponValueLabel_;
    std::shared_ptr<platform::ui::Button> couponCategoryButton_;
    std::shared_ptr<platform::ui::Label> plumoraLabel_;
    std::shared_ptr<platform::ui::Button> watchCouponButton_;
};
