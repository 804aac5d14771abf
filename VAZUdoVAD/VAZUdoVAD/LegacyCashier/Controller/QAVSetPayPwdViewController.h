#pragma once

#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Base/QAVBaseTableViewController.h"

#include <memory>

class WQRexTextField;

// The last step of the legacy activation ("设置支付密码"): the wallet's pay password twice (6 to 20
// characters, not letters or digits only). "下一步" sends it with the phone, code and card key the
// earlier pages left in the order state to "user/completeUserInfo.do"; on success "账户激活成功" and
// 2 s later the flow closes and the paid order is reported. The password travels only in the encrypted
// body and is wiped from the fields when the page goes.
class QAVSetPayPwdViewController : public QAVBaseTableViewController {
public:
    static constexpr long kPasswordTag = 111111111;
    static constexpr long kConfirmTag = 222222222;
    static constexpr double kCloseDelay = 2.0;

    static std::shared_ptr<QAVSetPayPwdViewController> create();
    ~QAVSetPayPwdViewController() override;

    const std::shared_ptr<WQRexTextField>& pwdTextField();
    const std::shared_ptr<WQRexTextField>& confirmTextField();
    void verifyPwd();
    void nextStepAction();

protected:
    QAVSetPayPwdViewController() = default;
    void viewDidLoad() override;

private:
    std::shared_ptr<WQRexTextField> pwdTextField_;
    std::shared_ptr<WQRexTextField> confirmTextField_;
};
