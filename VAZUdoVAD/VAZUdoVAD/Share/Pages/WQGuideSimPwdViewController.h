#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseViewController.h"

#include "Platform/Foundation/Value.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The page after a payment that offers the six-digit simple password. Declining ends the order as
// paid; the offer's own steps are built by the account part of the component.
class WQGuideSimPwdViewController : public WQBaseViewController {
public:
    static std::shared_ptr<WQGuideSimPwdViewController> create();
    void decline();

protected:
    WQGuideSimPwdViewController() = default;
    void viewDidLoad() override;
};
