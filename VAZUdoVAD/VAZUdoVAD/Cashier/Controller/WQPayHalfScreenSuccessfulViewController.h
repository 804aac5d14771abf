#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Cashier/WQHalfScreenSuccessPage.h"

#include <memory>

// The 2.0 cashier's half-screen success page: the check mark, then the popup closes and the 2.0
// coordinator hears the success, exactly once (see WQHalfScreenSuccessPage).
class WQPayHalfScreenSuccessfulViewController : public WQHalfScreenSuccessPage {
public:
    static std::shared_ptr<WQPayHalfScreenSuccessfulViewController> create();
    ~WQPayHalfScreenSuccessfulViewController() override;

protected:
    WQPayHalfScreenSuccessfulViewController();
};
