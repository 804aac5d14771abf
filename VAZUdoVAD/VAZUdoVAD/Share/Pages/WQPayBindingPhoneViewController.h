#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseTableViewController.h"

#include <memory>

// The page after a payment that offers to bind a phone; the payment is done.
// Its content is built on this class by the part of the component it belongs to.
class WQPayBindingPhoneViewController : public WQBaseTableViewController {
public:
    static std::shared_ptr<WQPayBindingPhoneViewController> create();

protected:
    WQPayBindingPhoneViewController() = default;
};
