#pragma once

#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/TextField.h"
#include "Src/Transfer/Controller/KVTransferAccountPayPage.h"
#include "Src/Transfer/Model/KVTransferAccountInfoService.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class KVTransferCustomCell;
namespace platform::ui {
class Button;
}

// "转账到普路摩": the user types or picks the payee's account name, the page looks it up and confirms
// one record (the own, a frozen and an unverified enterprise account refused; an unverified personal
// payee asks for the payee's mobile), takes the amount and a message, and pays: the risk check, the
// order, the payment switch, the transfer cashier, the success page. Everything goes into the shared
// account form. Only the latest lookup's answer counts, and only while its name is still the field's.
// The pay steps after the checks are the account forms' common ones (KVTransferAccountPayPage).
class KVTransferToAccountWriteInfoViewController : public KVTransferAccountPayPage,
                                                   public platform::ui::TextFieldDelegate,
                                                   public platform::ui::ActionSheetDelegate,
                                                   public KVTransferAccountInfoDelegate {
public:
    static constexpr const char* kClassName = "KVTransferToAccountWriteInfoViewController";
    static std::shared_ptr<KVTransferToAccountWriteInfoViewController> create();
    static void registerClass();
    ~KVTransferToAccountWriteInfoViewController() override;

    // The rows, for the driver and tests.
    std::shared_ptr<KVTransferCustomCell> inputAccountCell() const { return inputAccountCell_; }
    std::shared_ptr<KVTransferCustomCell> showNameCell() const { return showNameCell_; }
    std::shared_ptr<KVTransferCustomCell> inputAmountCell() const { return inputAmountCell_; }
    std::shared_ptr<KVTransferCustomCell> inputPhoneNumCell() const { return inputPhoneNumCell_; }
    std::shared_ptr<KVTransferCustomCell> inputRemarkCell() const { return inputRemarkCell_; }
    const std::shared_ptr<platform::ui::Button>& transferBtn() const { return transferBtn_; }
    bool isCheckAccountSuccess() const { return isCheckAccountSuccess_; }
    bool isNameRowShown() const;
    bool isPhoneRowShown() const;
    const std::string& orderInfo() const { return orderInfo_; }

    void transferBtnClicked() override;
    void getAccountInfoRequest(const std::string& accountName);
    void selectUser(long index);
    void getCurrentAccountInfo();
    void validIsCompanyAccount(const std::shared_ptr<KVTransferContacInfoDTO>& record);
    void setAccountWriteInfoDTOData(const std::shared_ptr<KVTransferContacInfoDTO>& record);
    void updateUserNameCell(bool show);
    void updateInputPhoneNumCell(bool show);
    bool validAccountNoText();
    bool validAmountText();
    bool validePhoneNum();
    bool valideRemarks();
    void validTransferBtnEnable() override;
    void realNameMessageRequest();
    void accountRightButtonClick();
    void rightButtonClick();
    // A contact picked from the address book through the history contacts page.
    void addressBookContactPicked(const std::string& mobile);
    void showActionSheet();
    void backNavItemTapped() override;

    // The masked name of a record: the first character replaced by "*", "--" when empty.
    static std::string maskedName(const std::string& name);
    // "%@ (%@)" of a sheet button.
    static std::string sheetTitle(const KVTransferContacInfoDTO& record);
    // The amount rules while typing: the field's current text, the edit and the replacement.
    static bool amountEditAllowed(
        const std::string& current, platform::Range range, const std::string& replacement);
    // "1234.5" → "1,234.50"; empty stays empty.
    static std::string formattedAmount(const std::string& text);

    // Text fields.
    bool shouldChangeCharactersInRange(
        platform::ui::TextField& field, platform::Range range, const std::string& replacement) override;
    bool textFieldShouldBeginEditing(platform::ui::TextField& field) override;
    void textFieldDidEndEditing(platform::ui::TextField& field) override;
    bool textFieldShouldReturn(platform::ui::TextField& field) override;
    bool textFieldShouldClear(platform::ui::TextField& field) override;
    // Sheets and alerts.
    using KVTransferAccountPayPage::clickedButtonAtIndex;
    void clickedButtonAtIndex(platform::ui::ActionSheet& sheet, long buttonIndex) override;
    void alertViewDidDismissWithButtonIndex(BBAlertView& alertView, long buttonIndex) override;
    // Services.
    void transferAccountInfoWithResult(bool result, const std::optional<KVTransferContacList>& records,
        const std::optional<std::string>& message) override;
    void transferRiskControlWithResult(bool result, const std::optional<std::string>& message) override;
    void transferRiskControlWithResultOverLimit(bool result, const std::optional<std::string>& message,
        const std::optional<std::string>& overLimitCode) override;

protected:
    KVTransferToAccountWriteInfoViewController();
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    long numberOfSectionsInTableView(platform::ui::TableView& tableView) override;
    long numberOfRowsInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath&) override;
    std::optional<double> heightForHeaderInSection(platform::ui::TableView&, long section) override;
    std::optional<double> heightForFooterInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::View> viewForFooterInSection(
        platform::ui::TableView&, long section) override;

private:
    std::shared_ptr<KVTransferToAccountWriteInfoViewController> self();
    std::shared_ptr<KVTransferCustomCell> makeCell(
        const std::string& title, const std::string& placeholder, const std::string& identifier);
    void textFieldEditChanged(platform::ui::TextField& field) override;
    void giveUpPayee();
    void endEditingLater();
    std::string accountText() const;
    std::string amountDigits() const;
    void focus(const std::shared_ptr<KVTransferCustomCell>& cell);

    bool isCheckAccountSuccess_ = false;
    bool isBtnClick_ = false;
    std::optional<KVTransferContacList> userInfoArr_;
    std::vector<std::shared_ptr<KVTransferCustomCell>> sectionOneCellArr_;
    std::shared_ptr<KVTransferCustomCell> inputAccountCell_;
    std::shared_ptr<KVTransferCustomCell> showNameCell_;
    std::shared_ptr<KVTransferCustomCell> inputAmountCell_;
    std::shared_ptr<KVTransferCustomCell> inputPhoneNumCell_;
    std::shared_ptr<KVTransferCustomCell> inputRemarkCell_;
    KVTransferAccountInfoService accountInfoService_;
};
