#pragma once

#include "Platform/UI/TableViewCell.h"

#include <memory>

namespace platform::ui {
class ImageView;
class Label;
class TapGestureRecognizer;
class View;
} // namespace platform::ui

// The home page's last row: feedback on the left, the service centre on the right, each a tap area
// whose recognizer exists from the start and does nothing until the page adds its action. Main thread.
class KVHomeBottomTableViewCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kIdentifier = "KVHomeBottomTableViewCellIdentifier";
    static constexpr double kHeight = 104;
    static std::shared_ptr<KVHomeBottomTableViewCell> create();

    const std::shared_ptr<platform::ui::View>& leftView() const { return leftView_; }
    const std::shared_ptr<platform::ui::View>& rightView() const { return rightView_; }
    std::shared_ptr<platform::ui::View> feedbackImageView() const { return leftView_->viewWithTag(1); }
    const std::shared_ptr<platform::ui::TapGestureRecognizer>& leftGesture() const { return leftGesture_; }
    const std::shared_ptr<platform::ui::TapGestureRecognizer>& rightGesture() const { return rightGesture_; }
    // The actions the page hands out with the cell; a new one replaces the old.
    void setLeftAction(std::function<void()> action) { leftAction_ = std::move(action); }
    void setRightAction(std::function<void()> action) { rightAction_ = std::move(action); }

protected:
    KVHomeBottomTableViewCell();
    void layoutSubviews() override;

private:
    void awakeFromNib();
    std::shared_ptr<platform::ui::View> makeArea(const char* picture, const char* title, const char* detail);

    std::shared_ptr<platform::ui::View> leftView_;
    std::shared_ptr<platform::ui::View> rightView_;
    std::shared_ptr<platform::ui::View> middleLine_;
    std::shared_ptr<platform::ui::View> topLine_;
    std::shared_ptr<platform::ui::View> bottomLine_;
    std::shared_ptr<platform::ui::TapGestureRecognizer> leftGesture_;
    std::shared_ptr<platform::ui::TapGestureRecognizer> rightGesture_;
    std::function<void()> leftAction_;
    std::function<void()> rightAction_;
};
