#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseTableViewController.h"

#include <memory>
#include <string>

// The base of the legacy cashier's form pages. It shares the look, overlays and next-step button of
// the component's form base; what is the legacy cashier's own: the sheets sit 20 points below the
// middle, and each page class says what leaving it means (no question, giving the payment up, or
// giving the account security setting up after the payment went through) and what its next-step
// rule adds. Main thread only.
class QAVBaseTableViewController : public WQBaseTableViewController {
public:
    static constexpr long kAbandonPaymentAlertTag = 1110;
    static constexpr long kAbandonSecuritySettingAlertTag = 1140;
    static constexpr const char* kAbandonPaymentMessage = "付款未完成，是否放弃支付?\n\n";
    static constexpr const char* kAbandonSecuritySettingMessage = "是否放弃账户安全设置?\n\n";

    enum class LeaveQuestion { None, AbandonPayment, AbandonSecuritySetting, AbandonSecuritySettingUntagged };

    // 2 s (6 s from 21 characters) 20 points below the middle; nothing for a blank text.
    void presentSheet(const platform::Value& text);
    void presentSheet(const platform::Value& text, double posY);
    void setNextButtonStaus(platform::ui::TextField* sender);
    void backAction() override;
    void clickedButtonAtIndex(platform::ui::AlertView& alertView, long buttonIndex) override;
    // The question shown, for the tests and the pages.
    std::shared_ptr<platform::ui::AlertView> askLeaveQuestion(LeaveQuestion question);

protected:
    QAVBaseTableViewController() = default;
    // What leaving this page asks.
    virtual LeaveQuestion leaveQuestion() const { return LeaveQuestion::None; }
    // What the page's own rule says of a non-empty text in the field being edited.
    virtual bool acceptsNextStepText(const std::string& text) const
    {
        (void)text;
        return true;
    }
};
