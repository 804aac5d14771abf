#pragma once

#include "Platform/UI/View.h"

#include <memory>

namespace platform::ui {
class ActivityIndicatorView;
class Label;
} // namespace platform::ui

// What the component's loading views have in common: a message label and a spinner, each a subview that
// a setter replaces (the old one leaves the view), and the spinner's start and stop. Each loading view
// builds its own label, spinner and layout on top.
class WQLoadingContentView : public platform::ui::View {
public:
    const std::shared_ptr<platform::ui::Label>& messageTitle() const { return messageTitle_; }
    void setMessageTitle(std::shared_ptr<platform::ui::Label> label);
    const std::shared_ptr<platform::ui::ActivityIndicatorView>& activityView() const { return activityView_; }
    void setActivityView(std::shared_ptr<platform::ui::ActivityIndicatorView> spinner);

    void startActivityViewAnimating();
    void stopActivityViewAnimating();

protected:
    explicit WQLoadingContentView(const platform::gfx::Rect& frame);

private:
    std::shared_ptr<platform::ui::Label> messageTitle_;
    std::shared_ptr<platform::ui::ActivityIndicatorView> activityView_;
};
