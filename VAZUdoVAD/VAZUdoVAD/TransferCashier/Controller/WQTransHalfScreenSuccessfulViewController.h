#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseViewController.h"

#include <memory>

class WQPaySuccessHintView;

// The transfer cashier's last page: the animated check mark; 0.5 s after it the popup closes and, once
// it is gone, the paid order is reported and the order state cleared.
class WQTransHalfScreenSuccessfulViewController : public WQBaseViewController {
public:
    static constexpr double kPauseBeforeClosing = 0.5;

    static std::shared_ptr<WQTransHalfScreenSuccessfulViewController> create();
    void closeCashier();
    const std::shared_ptr<WQPaySuccessHintView>& hintView() const { return hintView_; }

protected:
    WQTransHalfScreenSuccessfulViewController() = default;
    void viewDidLoad() override;

private:
    void report();

    std::shared_ptr<WQPaySuccessHintView> hintView_;
    // Held until the report is made, so a payment that went through is always reported.
    std::shared_ptr<WQTransHalfScreenSuccessfulViewController> keepAlive_;
    bool closing_ = false;
    bool reported_ = false;
};
