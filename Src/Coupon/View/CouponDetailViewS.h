#pragma once

#include "Platform/UI/View.h"

#include <memory>

class CouponDTO;

// The coupon detail panel as laid out for the screen, by tags: 55 the dimmed background, 66 the panel
// at the bottom, and on it 1 the name, 2 the amount, 3 the validity, 33 the status stamp, 77 the
// detail table, 8 the close button and 99 the activity button. The panel is 270 high, 315 for a
// coupon with an activity page.
class CouponDetailViewS : public platform::ui::View {
public:
    static std::shared_ptr<CouponDetailViewS> create(const platform::gfx::Rect& frame);
    void updateDetailViewWith(const CouponDTO& record);
    double detailViewHeightConstraint() const { return panelHeight_; }

protected:
    explicit CouponDetailViewS(const platform::gfx::Rect& frame)
        : View(frame)
    {
    }
    void layoutSubviews() override;

private:
    void build();
    double panelHeight_ = 270;
};
