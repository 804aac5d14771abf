#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseTableViewController.h"

#include <memory>

// The transfer cashier's page to pay with a new bank card; the page base treats it as the add-card page.
// Its content is built on this class by the part of the component it belongs to.
class WQTransAddBankCardController : public WQBaseTableViewController {
public:
    static std::shared_ptr<WQTransAddBankCardController> create();

    // "是" to the abandon question closes the flow and ends the transfer as cancelled, clearing its state.
    void clickedButtonAtIndex(platform::ui::AlertView& alertView, long buttonIndex) override;

protected:
    WQTransAddBankCardController() = default;
};
