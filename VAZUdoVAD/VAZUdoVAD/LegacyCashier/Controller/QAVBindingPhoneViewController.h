#pragma once

#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Base/QAVBaseTableViewController.h"

#include <memory>
#include <string>

class WQRexTextField;

// The legacy phone binding of an account named by e-mail ("绑定手机"): the number to become the security
// phone, filled with the one the paying card has at the bank. That number, unchanged, goes straight to
// the pay-password setting; any other gets an SMS code first, checked on the SMS page in its binding
// mode. Leaving it asks whether to give the account security setting up.
class QAVBindingPhoneViewController : public QAVBaseTableViewController {
public:
    static std::shared_ptr<QAVBindingPhoneViewController> create();

    const std::shared_ptr<WQRexTextField>& phoneNumTextField();
    void nextStepAction();

protected:
    QAVBindingPhoneViewController() = default;
    void viewDidLoad() override;
    LeaveQuestion leaveQuestion() const override { return LeaveQuestion::AbandonSecuritySetting; }
    bool acceptsNextStepText(const std::string& text) const override;

private:
    std::shared_ptr<WQRexTextField> phoneNumTextField_;
};
