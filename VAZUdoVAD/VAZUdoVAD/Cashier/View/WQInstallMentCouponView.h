#pragma once

#include "Platform/UI/View.h"

#include <memory>
#include <string>

namespace platform::ui {
class Label;
}

// The small ticket-shaped tag of an instalment row: "立减" in pink for a channel sale, or a coupon's type
// name in blue; 12 points high and as wide as its title plus 8 on each side (0 without a title).
class WQInstallMentCouponView : public platform::ui::View {
public:
    static std::shared_ptr<WQInstallMentCouponView> create();

    void loadMinusConfig();
    void loadFreeTicketsConfig();
    const std::string& couponTitle() const { return couponTitle_; }
    void setCouponTitle(std::string title);
    platform::gfx::Color bgColor() const { return bgColor_; }
    void drawRect(platform::gfx::DrawingContext& context, const platform::gfx::Rect& rect) override;

protected:
    WQInstallMentCouponView();

private:
    void calculateFrame();
    std::string couponTitle_;
    platform::gfx::Color bgColor_ = platform::gfx::Color::clearColor();
    std::shared_ptr<platform::ui::Label> titleLabel_;
    double titileLabelWidth_ = 0;
};
