#pragma once

#include "Platform/UI/View.h"

#include <functional>
#include <memory>

namespace platform::ui {
class Button;
class Label;
} // namespace platform::ui

// The introduction for a user without a loan account: the picture, "先买后付，购物理财两不误", the rule
// and "立即开通", whose tap runs `next`. Sizes follow a 375 × 667 screen, scaled.
class FundLoanIntroduceView : public platform::ui::View {
public:
    static std::shared_ptr<FundLoanIntroduceView> initWithFrame(
        const platform::gfx::Rect& frame, std::function<void()> next);
    const std::shared_ptr<platform::ui::Label>& themeLabel() const { return themeLabel_; }
    const std::shared_ptr<platform::ui::Button>& nextBtn() const { return nextBtn_; }

private:
    explicit FundLoanIntroduceView(const platform::gfx::Rect& frame)
        : View(frame)
    {
    }
    std::shared_ptr<platform::ui::Label> themeLabel_;
    std::shared_ptr<platform::ui::Label> introduceLabel_;
    std::shared_ptr<platform::ui::Button> nextBtn_;
};
