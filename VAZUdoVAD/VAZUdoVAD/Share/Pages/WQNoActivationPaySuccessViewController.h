#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseTableViewController.h"

#include <memory>

// The page after a payment that offers to complete the profile of a not yet activated account.
// Its content is built on this class by the part of the component it belongs to.
class WQNoActivationPaySuccessViewController : public WQBaseTableViewController {
public:
    static std::shared_ptr<WQNoActivationPaySuccessViewController> create();

protected:
    WQNoActivationPaySuccessViewController() = default;
};
