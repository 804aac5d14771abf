#pragma once

#include "Platform/UI/Button.h"

#include <memory>

namespace platform::ui {
class ImageView;
class Label;
} // namespace platform::ui

// One fund's choice tile: the yield's title, the rate and the mark at the right edge. Selection shows
// only through the colours and the mark.
class FundSelectButton : public platform::ui::Button {
public:
    static std::shared_ptr<FundSelectButton> initWithFrame(const platform::gfx::Rect& frame);
    const std::shared_ptr<platform::ui::Label>& sevenDayLabel() const { return sevenDayLabel_; }
    const std::shared_ptr<platform::ui::Label>& rateLabel() const { return rateLabel_; }
    const std::shared_ptr<platform::ui::ImageView>& selectImageView() const { return selectImageView_; }
    void setSelected(bool selected) override;

private:
    explicit FundSelectButton(const platform::gfx::Rect& frame);
    std::shared_ptr<platform::ui::Label> sevenDayLabel_;
    std::shared_ptr<platform::ui::Label> rateLabel_;
    std::shared_ptr<platform::ui::ImageView> selectImageView_;
};
