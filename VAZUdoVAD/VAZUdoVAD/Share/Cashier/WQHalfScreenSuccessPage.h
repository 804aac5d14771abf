#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseViewController.h"

#include <memory>

class WQCashierFlow;
class WQPaySuccessHintView;

// The half-screen success page either cashier pushes once a payment went through: it plays the check
// mark, waits 0.5 s, closes the cashier popup and only then reports the success to the cashier's
// coordinator. The report is made exactly once: the page keeps itself alive until the popup has gone,
// and when the popup is torn down before it could close it (the caller's page went, another popup
// replaced it), the success is still reported.
class WQHalfScreenSuccessPage : public WQBaseViewController {
public:
    static constexpr double kPauseBeforeClosing = 0.5;

    ~WQHalfScreenSuccessPage() override;

    const std::shared_ptr<WQPaySuccessHintView>& hintView() const { return hintView_; }
    void closeCashier();
    bool hasReported() const { return reported_; }

protected:
    explicit WQHalfScreenSuccessPage(const WQCashierFlow& flow)
        : flow_(flow)
    {
    }
    void viewDidLoad() override;

private:
    void report();

    const WQCashierFlow& flow_;
    std::shared_ptr<WQPaySuccessHintView> hintView_;
    std::shared_ptr<WQHalfScreenSuccessPage> keepAlive_;
    bool closing_ = false;
    bool reported_ = false;
};
