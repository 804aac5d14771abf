#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQBankAgreementServiceViewController.h"

#include <memory>

// The legacy cashier's agreement page: the component's agreement page (http(s) only, the generic
// agreement on a 404) whose back pops it when the signing form pushed it and dismisses it when it is
// the root of its navigation (opened from the half-screen cashier).
class QAVBankAgreementServiceViewController : public WQBankAgreementServiceViewController {
public:
    static std::shared_ptr<QAVBankAgreementServiceViewController> create();
    void close() override;

protected:
    QAVBankAgreementServiceViewController() = default;
};
