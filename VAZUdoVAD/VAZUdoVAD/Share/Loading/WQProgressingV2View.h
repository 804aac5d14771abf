#pragma once

#include "Platform/UI/View.h"

#include <memory>

namespace platform::ui {
class ActivityIndicatorView;
class Label;
} // namespace platform::ui

// The 2.0 loading view: a grey spinner with an optional small grey text 2 points below it, the
// screen's width wide and 32 high whatever frame it is given. Its overlay is clear, so only these show. The
// spinner turns from the start and hides when stopped.
class WQProgressingV2View : public platform::ui::View {
public:
    static std::shared_ptr<WQProgressingV2View> initWithFrame(const platform::gfx::Rect& frame = {});

    const std::shared_ptr<platform::ui::Label>& messageTitle() const { return messageTitle_; }
    void setMessageTitle(std::shared_ptr<platform::ui::Label> label);
    const std::shared_ptr<platform::ui::ActivityIndicatorView>& activityView() const { return activityView_; }
    void setActivityView(std::shared_ptr<platform::ui::ActivityIndicatorView> spinner);

    void startActivityViewAnimating();
    void stopActivityViewAnimating();

protected:
    WQProgressingV2View();
    void layoutSubviews() override;

private:
    void build();

    std::shared_ptr<platform::ui::Label> messageTitle_;
    std::shared_ptr<platform::ui::ActivityIndicatorView> activityView_;
};
