#pragma once

#include "Platform/UI/View.h"

#include <memory>

namespace platform::ui {
class ActivityIndicatorView;
class Label;
} // namespace platform::ui

// The payment-result view shown in a progress overlay while a submitted payment is confirmed: a
// white spinner and "支付结果处理中" in one line, 110 x 30 points whatever frame it is given. The spinner
// turns from the start and hides when stopped.
class WQProgressingView : public platform::ui::View {
public:
    static std::shared_ptr<WQProgressingView> initWithFrame(const platform::gfx::Rect& frame = {});

    const std::shared_ptr<platform::ui::Label>& messageTitle() const { return messageTitle_; }
    void setMessageTitle(std::shared_ptr<platform::ui::Label> label);
    const std::shared_ptr<platform::ui::ActivityIndicatorView>& activityView() const { return activityView_; }
    void setActivityView(std::shared_ptr<platform::ui::ActivityIndicatorView> spinner);

    void startActivityViewAnimating();
    void stopActivityViewAnimating();

protected:
    WQProgressingView();

private:
    void build();

    std::shared_ptr<platform::ui::Label> messageTitle_;
    std::shared_ptr<platform::ui::ActivityIndicatorView> activityView_;
};
