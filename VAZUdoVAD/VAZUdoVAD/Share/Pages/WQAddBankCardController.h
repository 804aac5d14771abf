#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseTableViewController.h"

#include <memory>

class WQRexTextField;

// The 2.0 cashier's page to pay with a new bank card ("添加新卡"), shown as the root of its own navigation
// controller; the base knows it by class for the back arrow, leaving and the next step. It takes the
// card number and, on "下一步", has "card/quickPayCheckNewCardBin.do" check it: the result sets the
// order's amount to pay and goes to the signing form; a refusal is a toast and the number stays. The
// promotions strip, the bank list link and the limit alert are built on this class by the part of the
// component it belongs to.
class WQAddBankCardController : public WQBaseTableViewController {
public:
    static constexpr const char* kPageName = "sdk2.0-支付-添加新卡 (银行卡)";

    static std::shared_ptr<WQAddBankCardController> create();

    const std::shared_ptr<WQRexTextField>& bankCardInputItemView();
    void submitCardValidity();

protected:
    WQAddBankCardController() = default;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    std::shared_ptr<WQRexTextField> bankCardInputItemView_;
};
