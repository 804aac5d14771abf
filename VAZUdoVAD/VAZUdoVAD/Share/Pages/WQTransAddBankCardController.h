#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseTableViewController.h"

#include <memory>

// The transfer cashier's page to pay with a new bank card; the page base treats it as the add-card page.
// Its content is built on this class by the part of the component it belongs to.
class WQTransAddBankCardController : public WQBaseTableViewController {
public:
    static std::shared_ptr<WQTransAddBankCardController> create();

protected:
    WQTransAddBankCardController() = default;
};
