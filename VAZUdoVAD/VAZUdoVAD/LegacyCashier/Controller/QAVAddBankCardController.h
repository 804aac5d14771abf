#pragma once

#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Base/QAVBaseTableViewController.h"

#include <memory>
#include <string>

class WQRexTextField;
namespace platform::ui {
class Label;
}

// The legacy cashier's card adding ("添加新卡"), opened when an order has no pay mode or a new card is
// started from the pay-method panel. It takes the card number (grouped by four), links the supported
// banks and, for an order of debit cards only, says so. "下一步" (from 16 characters, blanks counted)
// sends the number without blanks to the server's card check and pushes the signing form with the
// result; a refusal shows the server's message and keeps the number. It has the back arrow even as the
// root page; leaving it asks whether to give the payment up. It keeps no state of its own.
class QAVAddBankCardController : public QAVBaseTableViewController {
public:
    static constexpr long kBankListButtonTag = 106;
    static constexpr const char* kDebitOnlyNote = "该业务暂只支持储蓄卡支付";

    static std::shared_ptr<QAVAddBankCardController> create();

    const std::shared_ptr<WQRexTextField>& bankCardInputItemView();
    const std::shared_ptr<platform::ui::Label>& safePromotionLabel();
    // The debit-only note, when the order has one.
    const std::shared_ptr<platform::ui::Label>& debitOnlyLabel() const { return debitOnlyLabel_; }

    void submitCardValidity();
    void bankListButtonPressed();

protected:
    QAVAddBankCardController() = default;
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    bool showsBackButtonAsRootPage() const override { return true; }
    LeaveQuestion leaveQuestion() const override { return LeaveQuestion::AbandonPayment; }
    bool acceptsNextStepText(const std::string& text) const override;

private:
    std::shared_ptr<WQRexTextField> bankCardInputItemView_;
    std::shared_ptr<platform::ui::Label> safePromotionLabel_;
    std::shared_ptr<platform::ui::Label> debitOnlyLabel_;
};
