#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseViewController.h"

#include "Platform/Foundation/Value.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The component's wallet login page ("登录普路摩"), shown in a navigation controller of the component.
// After a login the account pages open the cashier again (showCashier); giving up cancels the order.
// Its form is built by the account part of the component; this page offers those two ends.
class WQLoginViewController : public WQBaseViewController {
public:
    static std::shared_ptr<WQLoginViewController> create();
    static constexpr const char* kTitle = "登录普路摩";
    void loginSucceeded();
    void giveUp();

protected:
    WQLoginViewController() = default;
    void viewDidLoad() override;
};
