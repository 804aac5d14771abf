#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseTableViewController.h"

#include <memory>
#include <string>

class WQRexTextField;
namespace platform::ui {
class Label;
}

// The transfer cashier's page to pay with a new bank card ("添加新卡"); the page base treats it as the
// add-card page. It takes the card number (grouped by four), links the supported banks and, for an
// order of debit cards only, says so. "下一步" (from 16 characters, blanks counted) sends the number
// without blanks to "card/quickPayTransCardBin.do" and pushes the transfer signing form with the
// result; a refusal is a toast and the number stays.
class WQTransAddBankCardController : public WQBaseTableViewController {
public:
    static constexpr long kBankListButtonTag = 106;
    static constexpr const char* kPageName = "sdk2.0-转账-添加新卡（银行卡)";

    static std::shared_ptr<WQTransAddBankCardController> create();

    const std::shared_ptr<WQRexTextField>& bankCardInputItemView();
    const std::shared_ptr<platform::ui::Label>& safePromotionLabel();
    const std::shared_ptr<platform::ui::Label>& debitOnlyLabel() const { return debitOnlyLabel_; }

    void submitCardValidity();
    void bankListButtonPressed();

    // "是" to the abandon question closes the flow and ends the transfer as cancelled, clearing its state.
    void clickedButtonAtIndex(platform::ui::AlertView& alertView, long buttonIndex) override;

protected:
    WQTransAddBankCardController() = default;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    std::shared_ptr<WQRexTextField> bankCardInputItemView_;
    std::shared_ptr<platform::ui::Label> safePromotionLabel_;
    std::shared_ptr<platform::ui::Label> debitOnlyLabel_;
};
