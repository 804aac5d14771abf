#pragma once

#include "Platform/UI/View.h"

#include <functional>
#include <memory>

namespace platform::ui {
class Button;
class Label;
} // namespace platform::ui

// The transfer-in footer: in states 0 and 1 the agreement box (1001) with "同意" and "《服务协议》"
// (1000); always "立即转入" (1012, disabled at first), the expected earnings date and the guarantee note.
// Every button runs `pressed` with its tag.
class FundProductFootView : public platform::ui::View {
public:
    static constexpr long kProtocolTag = 1000;
    static constexpr long kRememberTag = 1001;
    static constexpr long kNextTag = 1012;
    static std::shared_ptr<FundProductFootView> initWithFundSelectState(
        int state, const platform::gfx::Rect& frame, std::function<void(long tag)> pressed);
    const std::shared_ptr<platform::ui::Button>& rememberProtocolBtn() const { return rememberProtocolBtn_; }
    const std::shared_ptr<platform::ui::Button>& linkUrlBtn() const { return linkUrlBtn_; }
    const std::shared_ptr<platform::ui::Button>& nextStepBtn() const { return nextStepBtn_; }
    const std::shared_ptr<platform::ui::Label>& dataLabel() const { return dataLabel_; }
    const std::shared_ptr<platform::ui::Label>& promptLabel() const { return promptLabel_; }

private:
    explicit FundProductFootView(const platform::gfx::Rect& frame)
        : View(frame)
    {
    }
    std::shared_ptr<platform::ui::Button> rememberProtocolBtn_;
    std::shared_ptr<platform::ui::Label> rememberProtocolLbl_;
    std::shared_ptr<platform::ui::Button> linkUrlBtn_;
    std::shared_ptr<platform::ui::Button> nextStepBtn_;
    std::shared_ptr<platform::ui::Label> dataLabel_;
    std::shared_ptr<platform::ui::Label> promptLabel_;
};
