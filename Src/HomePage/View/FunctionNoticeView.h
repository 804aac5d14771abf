#pragma once

#include "Platform/UI/View.h"

#include <memory>
#include <string>

namespace platform::ui {
class Button;
class ImageView;
class ScrollingLabel;
} // namespace platform::ui

// The thin notice bar of a feature page: a horn icon, the notice text scrolling sideways (100 points
// between repeats, system font 12, centred) and a close button. The bank-card list ("bankCard") has a
// light bar with orange text; every other function a dark bar with white text. Positions are set on
// every layout. Main thread.
class FunctionNoticeView : public platform::ui::View {
public:
    static std::shared_ptr<FunctionNoticeView> initWithFrame(const platform::gfx::Rect& frame);
    static std::shared_ptr<FunctionNoticeView> initWithFrame(
        const platform::gfx::Rect& frame, const std::string& noticeType);

    static constexpr const char* kBankCardType = "bankCard";

    const std::string& noticeType() const { return noticeType_; }
    const std::shared_ptr<platform::ui::ImageView>& noticeIcon() const { return noticeIcon_; }
    const std::shared_ptr<platform::ui::Button>& closeBtn() const { return closeBtn_; }
    const std::shared_ptr<platform::ui::ScrollingLabel>& noticeLabel() const { return noticeLabel_; }
    // Sets the label's text only.
    void setNoticeString(const std::string& text);
    const std::string& noticeString() const;

protected:
    FunctionNoticeView(const platform::gfx::Rect& frame, std::string noticeType);
    void layoutSubviews() override;

private:
    void install();
    bool isBankCard() const { return noticeType_ == kBankCardType; }

    std::string noticeType_;
    std::shared_ptr<platform::ui::ImageView> noticeIcon_;
    std::shared_ptr<platform::ui::Button> closeBtn_;
    std::shared_ptr<platform::ui::ScrollingLabel> noticeLabel_;
};
