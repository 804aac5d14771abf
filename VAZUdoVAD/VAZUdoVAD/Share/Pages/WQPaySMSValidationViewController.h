#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseTableViewController.h"

#include <memory>

// The SMS-code page of a payment the bank wants confirmed (validation type 1), also used for the
// SMS check of binding a phone after a payment (type 2). Leaving a type-1 page asks whether to give
// the payment up; a type-2 page is left without a question.
// Its content is built on this class by the part of the component it belongs to.
class WQPaySMSValidationViewController : public WQBaseTableViewController {
public:
    static std::shared_ptr<WQPaySMSValidationViewController> create();

    long validationType() const { return validationType_; }
    void setValidationType(long type) { validationType_ = type; }

protected:
    WQPaySMSValidationViewController() = default;

private:
    long validationType_ = 0;
};
