#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseViewController.h"

#include "Platform/Graphics/AttributedString.h"

#include <memory>
#include <string>

namespace platform::ui {
class Button;
class ImageView;
class Label;
} // namespace platform::ui

// The page after a payment that offers the six-digit simple password: the amount paid, the suggestion
// and "马上设置", which leads to the explanation page; "跳过" ends the order as paid.
class WQGuideSimPwdViewController : public WQBaseViewController {
public:
    static constexpr const char* kSuggestion
        = "建议您开通六位数支付密码,在手机上使用六位数支付密码,更方便、快捷.";

    static std::shared_ptr<WQGuideSimPwdViewController> create();

    const std::shared_ptr<platform::ui::ImageView>& contentBgView();
    const std::shared_ptr<platform::ui::Label>& successLabel() const { return successLabel_; }
    // "成功支付12.34元" for 1234 fen, the amount highlighted.
    static platform::gfx::AttributedString successText(const std::string& fen);

    void backAction();
    void nextStepAction();
    // Kept for callers that declined by name.
    void decline() { backAction(); }

protected:
    WQGuideSimPwdViewController() = default;
    void viewDidLoad() override;

private:
    void loadActivateToastView();

    std::shared_ptr<platform::ui::ImageView> contentBgView_;
    std::shared_ptr<platform::ui::Label> successLabel_;
};
