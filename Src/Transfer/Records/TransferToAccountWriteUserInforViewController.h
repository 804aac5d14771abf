#pragma once

#include "Platform/UI/TextField.h"
#include "Src/Transfer/Controller/KVTransferAccountPayPage.h"
#include "Src/Transfer/Model/KVTransferAccountInfoService.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class TransferToAccountWriteUserInforTableViewCell;
namespace platform::ui {
class Button;
class TableView;
} // namespace platform::ui

// "转账到普路摩" for a fixed payee: the transfer home's recent wallet-account payee, copied into the shared
// account form (not editable) before the push. The page confirms the payee once, by looking its account
// name up (only the record of that very account name counts; frozen and enterprise payees are refused,
// an unverified personal payee adds the payee's mobile row), then takes the amount and a message and
// pays as the typed-payee page does. A payee that stays unconfirmed turns every "确认转账" into the offer
// of a transfer to a bank card. "转账记录" opens the transfers with this payee by month.
class TransferToAccountWriteUserInforViewController : public KVTransferAccountPayPage,
                                                      public platform::ui::TextFieldDelegate,
                                                      public KVTransferAccountInfoDelegate {
public:
    static constexpr const char* kClassName = "TransferToAccountWriteUserInforViewController";
    static constexpr const char* kNotMember = "该收款账户不是普路摩会员，可使用转账到卡服务给对方银行卡转账";
    static constexpr const char* kFrozen = "对方账户已冻结，不能对其转账";
    static constexpr long kTagAddressBook = 100;
    static constexpr long kTagAccount = 200;
    static constexpr long kTagPhone = kPayTagPhone;
    static constexpr long kTagNotMember = 204;
    static constexpr long kTagRealName = kPayTagRealName;
    static std::shared_ptr<TransferToAccountWriteUserInforViewController> create();
    static void registerClass();
    ~TransferToAccountWriteUserInforViewController() override;

    bool isCheckAccountSuccess() const { return isCheckAccountSuccess_; }
    const std::vector<std::string>& cellLeftInforNSMA() const { return cellLeftInforNSMA_; }
    const std::vector<std::string>& uitextFiledPlaceholderNSM() const { return uitextFiledPlaceholderNSM_; }
    std::shared_ptr<TransferToAccountWriteUserInforTableViewCell> inputMoneyCell() const
    {
        return inputMoneyCell_;
    }
    std::shared_ptr<TransferToAccountWriteUserInforTableViewCell> inputPhoneCell() const
    {
        return inputPhoneCell_;
    }
    std::shared_ptr<TransferToAccountWriteUserInforTableViewCell> inputTakeASentenceCell() const
    {
        return inputTakeASentenceCell_;
    }
    const std::shared_ptr<platform::ui::Button>& transferBtn() const { return transferBtn_; }
    const std::shared_ptr<platform::ui::Button>& transferHistoryBtn() const { return transferHistoryBtn_; }
    bool isPhoneRowShown() const { return cellLeftInforNSMA_.size() == 3; }

    void getAccountInfoRequest(const std::string& accountName);
    void getCurrentAccountInfo();
    void isPhoneReloadUITableView(bool withPhone);
    void validTransferBtnEnable() override;
    void transferBtnClicked() override;
    void transferHistoryBtnClicked();
    void rightButtonClick();
    bool validAmountText();
    bool validePhoneNum();
    bool valideRemarks();
    // Room for the keyboard: the table rises so that the edited row's bottom edge (`rowBottom`, in the
    // table's rows) sits at kKeyboardRoomEdge below the bars, over kKeyboardRoomDuration; `reset` puts
    // it back under the navigation bar.
    static constexpr double kKeyboardRoomEdge = 145;
    static constexpr double kKeyboardRoomDuration = 0.5;
    static constexpr double kTableTop = 64;
    void refreshTableViewFrame(double rowBottom, bool reset);
    const std::shared_ptr<platform::ui::TableView>& writeUserInforUITableView() const
    {
        return writeUserInforUITableView_;
    }

    // Text fields.
    bool shouldChangeCharactersInRange(
        platform::ui::TextField& field, platform::Range range, const std::string& replacement) override;
    bool textFieldShouldBeginEditing(platform::ui::TextField& field) override;
    void textFieldDidBeginEditing(platform::ui::TextField& field) override;
    void textFieldDidEndEditing(platform::ui::TextField& field) override;
    bool textFieldShouldReturn(platform::ui::TextField& field) override;
    bool textFieldShouldClear(platform::ui::TextField& field) override;
    // Alerts.
    void alertViewDidDismissWithButtonIndex(BBAlertView& alertView, long buttonIndex) override;
    // Services.
    void transferAccountInfoWithResult(bool result, const std::optional<KVTransferContacList>& records,
        const std::optional<std::string>& message) override;
    void transferRiskControlWithResult(bool result, const std::optional<std::string>& message) override;
    void transferRiskControlWithResultOverLimit(bool result, const std::optional<std::string>& message,
        const std::optional<std::string>& overLimitCode) override;

protected:
    TransferToAccountWriteUserInforViewController();
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    long numberOfSectionsInTableView(platform::ui::TableView&) override { return 2; }
    long numberOfRowsInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath& indexPath) override
    {
        return indexPath.section == 0 ? 150.0 : 44.0;
    }
    std::optional<double> heightForFooterInSection(platform::ui::TableView&, long section) override
    {
        return section == 0 ? 0.1 : 120.0;
    }
    std::shared_ptr<platform::ui::View> viewForFooterInSection(
        platform::ui::TableView&, long section) override;

private:
    std::shared_ptr<TransferToAccountWriteUserInforViewController> self();
    std::shared_ptr<TransferToAccountWriteUserInforTableViewCell> inputCell(
        const std::string& caption, const std::string& placeholder, const std::string& identifier);
    void textFieldEditChanged(platform::ui::TextField& field) override;
    void validIsCompanyAccount(const std::shared_ptr<KVTransferContacInfoDTO>& record);
    void setAccountWriteInfoDTOData(const std::shared_ptr<KVTransferContacInfoDTO>& record);
    std::string amountDigits() const;

    bool isCheckAccountSuccess_ = false;
    std::optional<KVTransferContacList> userInfoArr_;
    std::vector<std::string> cellLeftInforNSMA_;
    std::vector<std::string> uitextFiledPlaceholderNSM_;
    std::shared_ptr<platform::ui::TableView> writeUserInforUITableView_;
    std::shared_ptr<TransferToAccountWriteUserInforTableViewCell> inputMoneyCell_;
    std::shared_ptr<TransferToAccountWriteUserInforTableViewCell> inputPhoneCell_;
    std::shared_ptr<TransferToAccountWriteUserInforTableViewCell> inputTakeASentenceCell_;
    std::shared_ptr<platform::ui::Button> transferHistoryBtn_;
    std::shared_ptr<platform::ui::Button> rightButton_;
    KVTransferAccountInfoService accountInfoService_;
};
