#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseViewController.h"

#include "Platform/Foundation/Value.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The instalment choice of the consumer-credit method; its confirm block hears the number of
// instalments and the pay mode's index. The page's list is built by the instalment part of the cashier.
class WQInstallmentController : public WQBaseViewController {
public:
    static std::shared_ptr<WQInstallmentController> create();
    using ComfirmHandler = std::function<void(long installments, long payModeIndex)>;
    void setComfirmHandler(ComfirmHandler handler) { comfirmHandler_ = std::move(handler); }
    const ComfirmHandler& comfirmHandler() const { return comfirmHandler_; }

protected:
    WQInstallmentController() = default;
    void viewDidLoad() override;

private:
    ComfirmHandler comfirmHandler_;
};
