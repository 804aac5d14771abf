#pragma once

#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Base/QAVBaseTableViewController.h"

#include <memory>

// The legacy pay-password setting after a bound phone's code was checked (the code waits in the order
// state). It offers its end: "完成" closes the flow and reports the paid order.
class QAVSetPayPwdViewController : public QAVBaseTableViewController {
public:
    static std::shared_ptr<QAVSetPayPwdViewController> create();
    void finish();

protected:
    QAVSetPayPwdViewController() = default;
    void viewDidLoad() override;
};
