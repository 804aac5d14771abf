#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Platform/UI/TextField.h"
#include "Src/Transfer/Model/KVTransferQueryServices.h"

#include <memory>
#include <optional>
#include <string>

class KVPatternTextField;
namespace platform::ui {
class Button;
class Label;
class View;
} // namespace platform::ui

// "转账到银行卡": the payee's debit card, name and amount of a transfer to a bank card. Ending the card
// edit looks up the bank by its number, the bank's configuration follows (arrival notice, amount
// notice), the amount asks for its fee; "下一步" checks the three fields and opens the confirmation
// page once. Everything goes into the shared card transfer form. Replies for a number or product the
// form no longer holds are dropped.
class KVTransferWriteInfoViewController : public CommonViewController,
                                          public platform::ui::TextFieldDelegate,
                                          public KVTransferCardbinQueryDelegate,
                                          public KVTransferConfigQueryDelegate,
                                          public KVTransferFeeQueryDelegate {
public:
    static constexpr const char* kClassName = "KVTransferWriteInfoViewController";
    static constexpr const char* kCardPattern = "^(\\d{4}(?: )){4}\\d{3}$";
    static std::shared_ptr<KVTransferWriteInfoViewController> create();
    static void registerClass();

    bool isFromTransferAccount() const { return isFromTransferAccount_; }
    void setIsFromTransferAccount(bool fromAccount) { isFromTransferAccount_ = fromAccount; }

    const std::shared_ptr<KVPatternTextField>& cardField() const { return cardField_; }
    const std::shared_ptr<platform::ui::TextField>& nameField() const { return nameField_; }
    const std::shared_ptr<platform::ui::TextField>& amountField() const { return amountField_; }
    const std::shared_ptr<platform::ui::Label>& bankNameLabel() const { return bankNameLabel_; }
    const std::shared_ptr<platform::ui::Label>& noticeTimeLabel() const { return noticeTimeLabel_; }
    const std::shared_ptr<platform::ui::Label>& serviceChargesLabel() const { return serviceChargesLabel_; }
    const std::shared_ptr<platform::ui::Label>& payAmountLabel() const { return payAmountLabel_; }
    const std::shared_ptr<platform::ui::Button>& nextBtn() const { return nextBtn_; }
    const std::shared_ptr<platform::ui::Button>& cardPickButton() const { return cardPickButton_; }
    const std::shared_ptr<platform::ui::Button>& bankRowButton() const { return bankRowButton_; }
    bool noticeRowShown() const { return sectionOneRowCount_ == 3; }
    bool payAmountRowShown() const { return rowCount_ == 2; }

    // The checks of "下一步" in their order: the first refusal, or nothing.
    static std::optional<std::string> formRefusal(
        const std::string& cardDigits, const std::string& name, const std::string& amount);
    // Characters from U+0080 up count 2, others 1; half the sum rounded up.
    static long unicodeLengthOfString(const std::string& text);
    // A two-decimal yuan text (commas allowed) in whole fen, rounded; nothing when it is no amount.
    static std::optional<long long> fenOfAmount(const std::string& amount);
    // The amount filter of typing (replacement and the text it would give).
    static bool amountChangeAllowed(
        const std::string& current, const std::string& replacement, const std::string& after);

    void nextBtnClicked();
    // The card row's right button: the payee card picker.
    void rightButtonClick();
    // The bank row: the bank picker, or a new lookup by the number when that can settle the bank.
    void bankRowTapped();
    void keyBoardDoneButtonPressed();
    void backNavItemTapped() override;
    // "转账记录" of a known payee card: the shared records list gets the card, the records page opens.
    void transferRecordClick();
    void submitEvent(platform::ui::Button& sender) override;

    bool shouldChangeCharactersInRange(
        platform::ui::TextField& field, platform::Range range, const std::string& replacement) override;
    bool textFieldShouldClear(platform::ui::TextField& field) override;
    void textFieldDidBeginEditing(platform::ui::TextField& field) override;
    void textFieldDidEndEditing(platform::ui::TextField& field) override;
    bool textFieldShouldReturn(platform::ui::TextField& field) override;

    bool transferCardbinQueryIsCurrent(const std::string& cardNo) const override;
    void transferCardbinQueryWithResult(bool result, const std::optional<std::string>& errorCode) override;
    bool transferConfigQueryIsCurrent(const std::string& prdId) const override;
    void transferConfigQueryWithResult(bool result,
        const std::shared_ptr<KVTransferConfigDTO>& transferConfigDTO,
        const std::optional<std::string>& errorCode) override;
    void transferFeeQueryWithResult(bool result, const std::optional<std::string>& transferFee,
        const std::optional<std::string>& errorCode) override;

protected:
    KVTransferWriteInfoViewController() = default;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    std::shared_ptr<KVTransferWriteInfoViewController> self();
    std::string cardDigits() const;
    void getBankInfoByCardNum();
    void getTransferConfig();
    void getTransferFee();
    void forgetBank();
    void reloadBankRow();
    void updateNoticeTimeCell(bool show);
    void updatePayAmountCell(bool show);
    void validNextButtonEnable();
    void layoutRows();
    void pushConfirmation();
    void cardPicked();
    void gotoBankListView();

    bool isFromTransferAccount_ = false;
    int sectionOneRowCount_ = 2;
    int rowCount_ = 1;
    bool isCardbinQuery_ = false;
    bool isConfigQuery_ = false;
    bool isFeeQuery_ = false;
    bool isClickNext_ = false;
    std::string cardbinRefusedNumber_;
    std::shared_ptr<KVTransferConfigDTO> transferConfigDTO_;
    KVTransferCardbinQueryService transferCardbinQueryService_;
    KVTransferConfigQueryService transferConfigQueryService_;
    KVTransferFeeQueryService transferFeeQueryService_;
    std::shared_ptr<platform::ui::View> content_;
    std::shared_ptr<KVPatternTextField> cardField_;
    std::shared_ptr<platform::ui::Button> cardPickButton_;
    std::shared_ptr<platform::ui::Button> bankRowButton_;
    std::shared_ptr<platform::ui::TextField> nameField_;
    std::shared_ptr<platform::ui::TextField> amountField_;
    std::shared_ptr<platform::ui::View> bankRow_;
    std::shared_ptr<platform::ui::Label> bankTitleLabel_;
    std::shared_ptr<platform::ui::Label> bankNameLabel_;
    std::shared_ptr<platform::ui::View> noticeRow_;
    std::shared_ptr<platform::ui::Label> noticeTimeLabel_;
    std::shared_ptr<platform::ui::View> nameRow_;
    std::shared_ptr<platform::ui::View> amountRow_;
    std::shared_ptr<platform::ui::View> payRow_;
    std::shared_ptr<platform::ui::Label> payAmountLabel_;
    std::shared_ptr<platform::ui::Label> serviceChargesLabel_;
    std::shared_ptr<platform::ui::Button> nextBtn_;
};
