#pragma once

#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Base/QAVBaseTableViewController.h"

#include <memory>

// The legacy success page after a signing payment by an account that still has to be activated. It
// keeps what it was given and offers its end: "完成" closes the flow and reports the paid order;
// leaving it asks whether to give the account security setting up (the order stays paid).
class QAVPaySuccessfulViewController : public QAVBaseTableViewController {
public:
    static std::shared_ptr<QAVPaySuccessfulViewController> create();

    bool isNeedActivate() const { return isNeedActivate_; }
    void setIsNeedActivate(bool need) { isNeedActivate_ = need; }
    void finish();

protected:
    QAVPaySuccessfulViewController() = default;
    void viewDidLoad() override;
    LeaveQuestion leaveQuestion() const override { return LeaveQuestion::AbandonSecuritySettingUntagged; }

private:
    bool isNeedActivate_ = false;
};
