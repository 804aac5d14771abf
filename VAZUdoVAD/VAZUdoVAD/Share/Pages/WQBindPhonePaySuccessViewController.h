#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseViewController.h"

#include "Platform/Foundation/Value.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The page after a payment that may bind the shopping account. Declining ends the order as paid;
// the binding itself is built by the account part of the component.
class WQBindPhonePaySuccessViewController : public WQBaseViewController {
public:
    static std::shared_ptr<WQBindPhonePaySuccessViewController> create();
    void decline();

protected:
    WQBindPhonePaySuccessViewController() = default;
    void viewDidLoad() override;
};
