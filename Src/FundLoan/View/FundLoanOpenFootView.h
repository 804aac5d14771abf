#pragma once

#include "Platform/UI/View.h"

#include <functional>
#include <memory>

namespace platform::ui {
class Button;
class Label;
} // namespace platform::ui

// The opening page's footer: the agreement box with "我已阅读并同意" and "《服务协议》", and "确认开通".
class FundLoanOpenFootView : public platform::ui::View {
public:
    struct Actions {
        std::function<void()> rememberProtocol;
        std::function<void()> gotoFundLoanProtocolCtr;
        std::function<void()> beginOpenFundLoanRequest;
    };
    static std::shared_ptr<FundLoanOpenFootView> initWithFrame(
        const platform::gfx::Rect& frame, Actions actions);
    const std::shared_ptr<platform::ui::Button>& rememberProtocolBtn() const { return rememberProtocolBtn_; }
    const std::shared_ptr<platform::ui::Button>& linkUrlBtn() const { return linkUrlBtn_; }
    const std::shared_ptr<platform::ui::Button>& nextBtn() const { return nextBtn_; }
    // Lines 0.5 thick in dddddd along the edges whose flag is set.
    void drawLineTop(bool top, bool bottom, bool left, bool right);

private:
    explicit FundLoanOpenFootView(const platform::gfx::Rect& frame)
        : View(frame)
    {
    }
    std::shared_ptr<platform::ui::Button> rememberProtocolBtn_;
    std::shared_ptr<platform::ui::Label> rememberProtocolLbl_;
    std::shared_ptr<platform::ui::Button> linkUrlBtn_;
    std::shared_ptr<platform::ui::Button> nextBtn_;
};
