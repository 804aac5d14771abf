#pragma once

#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/View.h"

#include <memory>

// Covers the part of a spinner that is not yet revealed: a pie slice in `maskColor` from the end of
// the revealed part (`percent` of a turn clockwise from twelve o'clock) back to twelve o'clock.
// Nothing is drawn at 1 or more.
class KVActivityMaskView : public platform::ui::View {
public:
    static std::shared_ptr<KVActivityMaskView> initWithFrame(const platform::gfx::Rect& frame);
    platform::gfx::Color maskColor() const { return maskColor_; }
    void setMaskColor(platform::gfx::Color color) { maskColor_ = color; }
    double percent() const { return percent_; }
    void setPercent(double percent) { percent_ = percent; }
    void drawRect(platform::gfx::DrawingContext& context, const platform::gfx::Rect& rect) override;

protected:
    explicit KVActivityMaskView(const platform::gfx::Rect& frame)
        : View(frame)
    {
    }

private:
    platform::gfx::Color maskColor_;
    double percent_ = 0;
};

// The spinner that is revealed like a clock hand as the user pulls (the coloured refresh header).
class KVActivityIndicatorView : public platform::ui::ActivityIndicatorView {
public:
    static std::shared_ptr<KVActivityIndicatorView> initWithActivityIndicatorStyle(
        platform::ui::ActivityIndicatorViewStyle style);
    const std::shared_ptr<KVActivityMaskView>& maskView() const { return maskView_; }
    void setMaskColor(platform::gfx::Color color) { maskView_->setMaskColor(color); }
    // Reveals the fraction; at 1 or more the mask goes away.
    void displayWithPercent(double percent);

protected:
    explicit KVActivityIndicatorView(platform::ui::ActivityIndicatorViewStyle style);
    void layoutSubviews() override;

private:
    std::shared_ptr<KVActivityMaskView> maskView_;
};
