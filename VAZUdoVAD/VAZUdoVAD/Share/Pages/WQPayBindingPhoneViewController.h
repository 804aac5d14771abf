#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseTableViewController.h"

#include <memory>

class WQRexTextField;

// The security-phone binding after a payment ("绑定手机"): the number to bind, filled with the phone
// the signing used. "下一步" goes on to the activation page when the number is that one (it was already
// confirmed by SMS), else sends a code to the number and opens the SMS page in its binding mode. Back
// returns to the success page; the payment is done.
class WQPayBindingPhoneViewController : public WQBaseTableViewController {
public:
    static std::shared_ptr<WQPayBindingPhoneViewController> create();

    const std::shared_ptr<WQRexTextField>& phoneNumTextField();
    void nextStepAction();

protected:
    WQPayBindingPhoneViewController() = default;
    void viewDidLoad() override;

private:
    std::shared_ptr<WQRexTextField> phoneNumTextField_;
};
