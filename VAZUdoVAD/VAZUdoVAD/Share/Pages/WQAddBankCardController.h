#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseTableViewController.h"

#include <memory>

// The page to pay with a new bank card, shown as the root of its own navigation controller. Its form
// is built on the page base; the base knows it by class for the back arrow, leaving and the next step.
// Its content is built on this class by the part of the component it belongs to.
class WQAddBankCardController : public WQBaseTableViewController {
public:
    static std::shared_ptr<WQAddBankCardController> create();

protected:
    WQAddBankCardController() = default;
};
