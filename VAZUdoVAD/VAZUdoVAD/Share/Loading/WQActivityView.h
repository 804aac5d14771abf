#pragma once

#include "Platform/UI/View.h"

#include <memory>

namespace platform::ui {
class ActivityIndicatorView;
class Label;
} // namespace platform::ui

// The security-check view shown in a progress overlay while an order is handed to a cashier: the
// payment platform's logo, "正在安全检测..." and a white spinner, 140 x 80 points whatever frame it
// is given. The spinner turns from the start and hides when stopped.
class WQActivityView : public platform::ui::View {
public:
    static std::shared_ptr<WQActivityView> initWithFrame(const platform::gfx::Rect& frame = {});

    const std::shared_ptr<platform::ui::Label>& messageTitle() const { return messageTitle_; }
    void setMessageTitle(std::shared_ptr<platform::ui::Label> label);
    const std::shared_ptr<platform::ui::ActivityIndicatorView>& activityView() const { return activityView_; }
    void setActivityView(std::shared_ptr<platform::ui::ActivityIndicatorView> spinner);

    void startActivityViewAnimating();
    void stopActivityViewAnimating();
    // The image view with "qav_logo_activity".
    const std::shared_ptr<platform::ui::View>& logoView() const { return logoView_; }

protected:
    WQActivityView();

private:
    void build();

    std::shared_ptr<platform::ui::View> logoView_;
    std::shared_ptr<platform::ui::Label> messageTitle_;
    std::shared_ptr<platform::ui::ActivityIndicatorView> activityView_;
};
