#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Cashier/WQHalfScreenSuccessPage.h"

#include <memory>

// The transfer cashier's last page: the animated check mark; 0.5 s after it the popup closes and, once
// it is gone, the paid order is reported and the order state cleared (see WQHalfScreenSuccessPage).
class WQTransHalfScreenSuccessfulViewController : public WQHalfScreenSuccessPage {
public:
    static std::shared_ptr<WQTransHalfScreenSuccessfulViewController> create();

protected:
    WQTransHalfScreenSuccessfulViewController();
};
