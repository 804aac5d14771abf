#pragma once

#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Base/QAVBaseTableViewController.h"

#include <memory>

namespace platform::ui {
class Label;
}

// The legacy success page after an SMS-confirmed payment ("普 路 摩"): the paid amount, then "完成"
// (closes the flow and reports the paid order) or, for an account still to be activated, "马上设置",
// which goes to the phone binding for an e-mail name and to the pay-password setting otherwise.
// Leaving it asks whether to give the account security setting up (the order stays paid).
class QAVPaySuccessfulViewController : public QAVBaseTableViewController {
public:
    static constexpr const char* kActivationNote = "为了您的账户安全，请进行账户安全设置";

    static std::shared_ptr<QAVPaySuccessfulViewController> create();

    bool isNeedActivate() const { return isNeedActivate_; }
    void setIsNeedActivate(bool need) { isNeedActivate_ = need; }
    const std::shared_ptr<platform::ui::Label>& amountLabel() const { return amountLabel_; }
    void nextStepAction();
    void completeAction();

protected:
    QAVPaySuccessfulViewController() = default;
    void viewDidLoad() override;
    LeaveQuestion leaveQuestion() const override { return LeaveQuestion::AbandonSecuritySettingUntagged; }

private:
    bool isNeedActivate_ = false;
    std::shared_ptr<platform::ui::Label> amountLabel_;
};
