#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseTableViewController.h"

#include <memory>

class WQAutoSlideView;
class WQRexTextField;
namespace platform::ui {
class Label;
}

// The 2.0 cashier's page to pay with a new bank card ("添加新卡"), shown as the root of its own navigation
// controller; the base knows it by class for the back arrow, leaving and the next step. It takes the
// card number and, on "下一步", has "card/quickPayCheckNewCardBin.do" check it: the result sets the
// order's amount to pay and goes to the signing form; an amount over the card's single limit ("0109")
// is an alert that offers the bank limits, any other refusal a toast, and the number stays. A link opens
// the supported banks; the order's card promotions slide by in a strip above the form, an order for
// savings cards only says so above the field, and the order's notice stands under it.
class WQAddBankCardController : public WQBaseTableViewController {
public:
    static constexpr const char* kPageName = "sdk2.0-支付-添加新卡 (银行卡)";

    static std::shared_ptr<WQAddBankCardController> create();

    static constexpr long kBankLimitAlertTag = 40000;
    static constexpr long kBankListButtonTag = 106;
    static constexpr double kSalesStripHeight = 35;
    static constexpr const char* kDebitOnlyNote = "该业务暂只支持储蓄卡支付";

    const std::shared_ptr<WQRexTextField>& bankCardInputItemView();
    const std::shared_ptr<WQAutoSlideView>& channelSalesView() const { return channelSalesView_; }
    // The savings-card-only line above the field and the order's notice under it; null when not shown.
    const std::shared_ptr<platform::ui::Label>& debitOnlyLabel() const { return debitOnlyLabel_; }
    const std::shared_ptr<platform::ui::Label>& noticeLabel() const { return noticeLabel_; }
    void submitCardValidity();
    void bankListButtonPressed();
    void showBankLimitAlert();
    void showChannelSalesView();
    void clickedButtonAtIndex(platform::ui::AlertView& alertView, long buttonIndex) override;

protected:
    WQAddBankCardController() = default;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    std::shared_ptr<WQRexTextField> bankCardInputItemView_;
    std::shared_ptr<WQAutoSlideView> channelSalesView_;
    std::shared_ptr<platform::ui::Label> safePromotionLabel_;
    std::shared_ptr<platform::ui::Label> debitOnlyLabel_;
    std::shared_ptr<platform::ui::Label> noticeLabel_;
    double yOriginSafeLabel_ = 0;
};
