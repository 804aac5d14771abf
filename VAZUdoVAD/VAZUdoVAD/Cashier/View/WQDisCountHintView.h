/*
 * Declares a cashier block whose two optional texts drive everything else: setting one updates its
 * label, resizes the view and schedules the layout that places the remaining lines. Instances come
 * from create, which runs build before handing the view out, so the subviews behind the getters
 * and setters exist by then.
 */
#pragma once

#include "Platform/UI/View.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::ui {
class Button;
class ImageView;
class Label;
} // namespace platform::ui

// The cashier's "优惠信息" block: one line for electronic coupons ("电子券") and one for instant
// reductions ("立减"), each with its amount, and an arrow to the discount details. Its height follows
// its texts: 37 points per non-empty text.
class WQDisCountHintView : public platform::ui::View {
public:
    static std::shared_ptr<WQDisCountHintView> create();

    const std::optional<std::string>& couponDetailStr() const { return couponDetailStr_; }
    // An empty text removes the line just as nullopt does. The frame's height changes before the
    // call returns, so the owner can read it and move what lies below.
    void setCouponDetailStr(std::optional<std::string> text);
    const std::optional<std::string>& salseDetailStr() const { return salseDetailStr_; }
    // Same rule as for the coupon text; when both are set, this line is the lower one.
    void setSalseDetailStr(std::optional<std::string> text);

    const std::shared_ptr<platform::ui::Label>& discountHintLabel() const { return discountHintLabel_; }
    const std::shared_ptr<platform::ui::Label>& couponHintLabel() const { return couponHintLabel_; }
    const std::shared_ptr<platform::ui::Label>& couponDetailLabel() const { return couponDetailLabel_; }
    const std::shared_ptr<platform::ui::Label>& salesHintLabel() const { return salesHintLabel_; }
    const std::shared_ptr<platform::ui::Label>& salseDetailLabel() const { return salseDetailLabel_; }
    const std::shared_ptr<platform::ui::ImageView>& arrowImageView() const { return arrowImageView_; }
    const std::shared_ptr<platform::ui::Button>& clickButton() const { return clickButton_; }

protected:
    // Leaves the subviews unset, and the setters use them unchecked; hence not public.
    WQDisCountHintView();
    void layoutSubviews() override;

private:
    void build();
    // Recomputes the height from the two strings and keeps origin and width.
    void caculateFrame();

    std::optional<std::string> couponDetailStr_;
    std::optional<std::string> salseDetailStr_;
    std::shared_ptr<platform::ui::Label> discountHintLabel_;
    std::shared_ptr<platform::ui::Label> couponHintLabel_;
    std::shared_ptr<platform::ui::Label> couponDetailLabel_;
    std::shared_ptr<platform::ui::Label> salesHintLabel_;
    std::shared_ptr<platform::ui::Label> salseDetailLabel_;
    std::shared_ptr<platform::ui::ImageView> arrowImageView_;
    std::shared_ptr<platform::ui::Button> clickButton_;
    std::shared_ptr<platform::ui::View> line_;
    // Placeholder until build sets one device pixel.
    double lineHeight_ = 0.5;
};
