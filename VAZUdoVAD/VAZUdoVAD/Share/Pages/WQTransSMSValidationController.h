#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseTableViewController.h"

#include <memory>

// The transfer cashier's SMS check of a payment; leaving it always asks whether to give the payment up.
// Its content is built on this class by the part of the component it belongs to.
class WQTransSMSValidationController : public WQBaseTableViewController {
public:
    static std::shared_ptr<WQTransSMSValidationController> create();

protected:
    WQTransSMSValidationController() = default;
};
