#pragma once

#include "Platform/UI/View.h"

#include <memory>

namespace platform::ui {
class Button;
class ImageView;
class Label;
} // namespace platform::ui

// The one-line tappable row of the cashier (title, value, arrow, red dot). It decides nothing: its
// owner picks the preset, writes the value, shows the dot and attaches the action to clickButton.
class WQCashierListView : public platform::ui::View {
public:
    static std::shared_ptr<WQCashierListView> initWithFrame(const platform::gfx::Rect& frame);

    const std::shared_ptr<platform::ui::Label>& leftLabel() const { return leftLabel_; }
    const std::shared_ptr<platform::ui::Label>& midLabel() const { return midLabel_; }
    const std::shared_ptr<platform::ui::ImageView>& rightImageView() const { return rightImageView_; }
    const std::shared_ptr<platform::ui::Button>& clickButton() const { return clickButton_; }
    const std::shared_ptr<platform::ui::View>& line() const { return line_; }
    // Made (hidden) on first use.
    std::shared_ptr<platform::ui::View> redDotView();

    bool isHiddenRightImage() const { return isHiddenRightImage_; }
    void setIsHiddenRightImage(bool hidden);
    double lineHeight() const { return lineHeight_; }
    double labelHeight() const { return 16; }

    void loadPayMethodSetting();
    void loadInstallMentSetting();

protected:
    explicit WQCashierListView(const platform::gfx::Rect& frame);
    void layoutSubviews() override;

private:
    void build();

    std::shared_ptr<platform::ui::Label> leftLabel_;
    std::shared_ptr<platform::ui::Label> midLabel_;
    std::shared_ptr<platform::ui::ImageView> rightImageView_;
    std::shared_ptr<platform::ui::View> redDotView_;
    std::shared_ptr<platform::ui::Button> clickButton_;
    std::shared_ptr<platform::ui::View> line_;
    bool isHiddenRightImage_ = false;
    double lineHeight_ = 0.5;
};
