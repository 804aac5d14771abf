#pragma once

#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Base/QAVBaseTableViewController.h"

#include <memory>

// The legacy cashier's card adding ("添加银行卡"), opened when an order has no pay mode or a new card is
// started from the pay-method panel. It has the back arrow even as the root page; leaving it asks
// whether to give the payment up. Its next step wants a card number of 16 characters or more. The card
// check and the signing form that follow are built on this class by the part that owns them.
class QAVAddBankCardController : public QAVBaseTableViewController {
public:
    static std::shared_ptr<QAVAddBankCardController> create();

protected:
    QAVAddBankCardController() = default;
    void viewDidLoad() override;
    bool showsBackButtonAsRootPage() const override { return true; }
    LeaveQuestion leaveQuestion() const override { return LeaveQuestion::AbandonPayment; }
    bool acceptsNextStepText(const std::string& text) const override;
};
