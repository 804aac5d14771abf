#pragma once

#include "Platform/UI/View.h"

#include <functional>
#include <memory>

namespace platform::ui {
class Button;
class Label;
} // namespace platform::ui

// The loan home's limits panel: the total and used limits, the rule text and "提高额度", whose tap
// runs `increase`.
class KVFundLoanFootView : public platform::ui::View {
public:
    static std::shared_ptr<KVFundLoanFootView> initWithFrame(
        const platform::gfx::Rect& frame, std::function<void()> increase);
    const std::shared_ptr<platform::ui::Label>& allAmountLabel() const { return allAmountLabel_; }
    const std::shared_ptr<platform::ui::Label>& usedAmountLabel() const { return usedAmountLabel_; }
    const std::shared_ptr<platform::ui::Label>& noticeLabel() const { return noticeLabel_; }
    const std::shared_ptr<platform::ui::Button>& increaseBtn() const { return increaseBtn_; }

private:
    explicit KVFundLoanFootView(const platform::gfx::Rect& frame)
        : View(frame)
    {
    }
    std::shared_ptr<platform::ui::Label> allAmountLabel_;
    std::shared_ptr<platform::ui::Label> usedAmountLabel_;
    std::shared_ptr<platform::ui::Label> noticeLabel_;
    std::shared_ptr<platform::ui::Button> increaseBtn_;
};
