#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/TextField.h"
#include "Src/Transfer/Model/KVTransferAccountInfoService.h"
#include "Src/Transfer/Model/KVTransferCreateOrderService.h"
#include "Src/Transfer/Model/KVTransferRiskControlService.h"
#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVADDelegate.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class KVTransferCustomCell;
namespace platform::ui {
class Button;
class Label;
class NavigationController;
} // namespace platform::ui

// "扫码转账": a transfer to the wallet account of a scanned transfer code. The payee is the back end's
// record of the code (never the code's own text), fixed for the page's life; the user enters the
// amount (and an unverified payee's mobile); the fraud check, the order and the transfer cashier
// follow, and a paid transfer returns to the home tab with the transfers' bills asked for.
class KVTransferByCodeViewController : public CommonViewController,
                                       public platform::ui::TextFieldDelegate,
                                       public platform::ui::AlertViewDelegate,
                                       public KVTransferRiskControlDelegate,
                                       public KVTransferCreateOrderDelegate,
                                       public VAZUdoVADDelegate {
public:
    static constexpr const char* kClassName = "KVTransferByCodeViewController";
    static constexpr const char* kUnverifiedNotice
        = "收款人还未实名认证，到账后，我们将短信通知他补全信息并完成收款";
    static std::shared_ptr<KVTransferByCodeViewController> create();
    static void registerClass();
    ~KVTransferByCodeViewController() override;

    // The scan pages' way in, with the back end's record of the scanned code: a frozen, the own and an
    // unverified enterprise account are refused with their texts (`refused`); any other payee resets
    // the shared form, fills it from the record and pushes the page.
    static void openWithResolvedPayee(const std::shared_ptr<platform::ui::NavigationController>& navigation,
        const KVTransferContacInfoDTO& record, std::function<void(const std::string& refusal)> refused);
    // How the page gets back to the home tab with the bills (the shell hands it in).
    using BackToHome = std::function<void(bool animated, int toWhere, const platform::Value& object)>;
    static void setBackToHome(BackToHome back);

    int sectionCount() const { return sectionCount_; }
    std::shared_ptr<KVTransferCustomCell> inputAmountCell() const { return inputAmountCell_; }
    std::shared_ptr<KVTransferCustomCell> inputPhoneNumCell() const { return inputPhoneNumCell_; }
    const std::shared_ptr<platform::ui::Button>& transferBtn() const { return transferBtn_; }
    const std::shared_ptr<platform::ui::Label>& userNameLabel() const { return userNameLabel_; }
    const std::shared_ptr<platform::ui::Label>& accountNameLabel() const { return accountNameLabel_; }

    void transferBtnClicked();
    bool validAmountText();
    bool validePhoneNum();
    void validTransferBtnEnable();
    void transferRiskControl();
    void transferCreateOrder();
    void presentCashierDesk(const std::string& orderInfo);
    void realNameMessageRequest();
    void rightButtonClick();
    void backNavItemTapped() override;

    bool shouldChangeCharactersInRange(
        platform::ui::TextField& field, platform::Range range, const std::string& replacement) override;
    bool textFieldShouldBeginEditing(platform::ui::TextField& field) override;
    void textFieldDidEndEditing(platform::ui::TextField& field) override;
    bool textFieldShouldReturn(platform::ui::TextField& field) override;
    void clickedButtonAtIndex(platform::ui::AlertView& alertView, long buttonIndex) override;

    void transferRiskControlWithResult(bool result, const std::optional<std::string>& message) override;
    bool respondsToOverLimit() const override { return false; }
    void transferCreateOrderWithResult(bool result, const platform::Value& orderInfoDic,
        const std::optional<std::string>& errorCode,
        const std::optional<std::string>& overLimitCode) override;
    void didFinishSDKPayment(const std::shared_ptr<KVMPayResult>& result) override;
    void didFailLoadSDKWithError(const std::optional<std::string>& message) override;
    void didCanceSDKPayment() override;

protected:
    KVTransferByCodeViewController();
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    long numberOfSectionsInTableView(platform::ui::TableView&) override { return sectionCount_; }
    long numberOfRowsInSection(platform::ui::TableView&, long) override { return 1; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath&) override
    {
        return 40.0;
    }
    std::optional<double> heightForHeaderInSection(platform::ui::TableView&, long section) override;
    std::optional<double> heightForFooterInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(
        platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::View> viewForFooterInSection(
        platform::ui::TableView&, long section) override;

private:
    std::shared_ptr<KVTransferByCodeViewController> self();
    void showAlert(const std::string& message, long tag);
    void alertViewDidDismissWithButtonIndex(BBAlertView& alertView, long buttonIndex) override;

    bool isBtnClick_ = false;
    int sectionCount_ = 1;
    std::shared_ptr<KVTransferCustomCell> inputAmountCell_;
    std::shared_ptr<KVTransferCustomCell> inputPhoneNumCell_;
    std::shared_ptr<platform::ui::View> header_;
    std::shared_ptr<platform::ui::Label> userNameLabel_;
    std::shared_ptr<platform::ui::Label> accountNameLabel_;
    std::shared_ptr<platform::ui::View> footer_;
    std::shared_ptr<platform::ui::Button> transferBtn_;
    KVTransferRiskControlService riskControlService_;
    KVTransferCreateOrderService createOrderService_;
    platform::ObserverToken textObserver_ {};
};
