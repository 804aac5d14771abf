#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseTableViewController.h"

#include <memory>

// The page after a payment that offers the account's security settings; the payment is done, so
// leaving it only gives those settings up.
// Its content is built on this class by the part of the component it belongs to.
class WQPaySuccessfulViewController : public WQBaseTableViewController {
public:
    static std::shared_ptr<WQPaySuccessfulViewController> create();

protected:
    WQPaySuccessfulViewController() = default;
};
