#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseViewController.h"

#include "Platform/Foundation/Value.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Pay-password recovery by identity and SMS code; told before it is shown whether the server has already
// sent the code. The recovery steps are built by the account part of the component.
class WQFindPasswordValidationViewController : public WQBaseViewController {
public:
    static std::shared_ptr<WQFindPasswordValidationViewController> create();
    bool isSendsmsSuccess() const { return isSendsmsSuccess_; }
    void setIsSendsmsSuccess(bool sent) { isSendsmsSuccess_ = sent; }

protected:
    WQFindPasswordValidationViewController() = default;
    void viewDidLoad() override;

private:
    bool isSendsmsSuccess_ = false;
};
