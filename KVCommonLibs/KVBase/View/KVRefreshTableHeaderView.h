#pragma once

#include "Platform/UI/View.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::ui {
class ActivityIndicatorView;
class ImageView;
class Label;
} // namespace platform::ui

// The header of the paged lists' pull-to-refresh: a view above a table's content that shows, along
// its bottom edge, an arrow and a text for its state (pulling: releasing refreshes; normal; loading,
// with a spinner) and the time of the last update. The list drives the state; this view only shows it.
class KVRefreshTableHeaderView : public platform::ui::View {
public:
    enum State { Pulling = 0, Normal = 1, Loading = 2 };

    static std::shared_ptr<KVRefreshTableHeaderView> create(const platform::gfx::Rect& frame);

    State state() const { return state_; }
    void setState(State state);
    // Records now as the last update and shows it.
    void setCurrentDate();
    std::optional<double> lastUpdate() const { return lastUpdate_; }
    const std::shared_ptr<platform::ui::Label>& statusLabel() const { return statusLabel_; }
    const std::shared_ptr<platform::ui::Label>& lastUpdatedLabel() const { return lastUpdatedLabel_; }

protected:
    explicit KVRefreshTableHeaderView(const platform::gfx::Rect& frame);
    void layoutSubviews() override;

private:
    void setUp();

    State state_ = Normal;
    std::optional<double> lastUpdate_;
    std::shared_ptr<platform::ui::Label> statusLabel_;
    std::shared_ptr<platform::ui::Label> lastUpdatedLabel_;
    std::shared_ptr<platform::ui::ImageView> arrow_;
    std::shared_ptr<platform::ui::ActivityIndicatorView> spinner_;
};
