#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "KVCommonLibs/KVShared/Passcode/KVPasscodeDelegate.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/TextField.h"
#include "Src/Balance/Model/WithdrawCashService.h"

#include <memory>
#include <optional>
#include <string>

class BBAlertView;
class KVPasscodeView;
class KVTakeCashRootView;
namespace platform::ui {
class ScrollView;
}

// "余额提现": loads the withdrawal cards and the limits, shows the form, checks the amount against the
// balance and the limit (integer fen and exact decimals, never floats), asks the back end for the fee,
// takes the six-digit sheet or the complex password alert and submits; a success pops the page and
// shows the arrival notice, lowering the held balance. Refusals: a wrong password keeps the sheet
// open with the back end's text; "3608" offers the senior real-name flow or, with an application under
// review, says so on the sheet.
class KVTakeCashViewController : public CommonViewController,
                                 public platform::ui::TextFieldDelegate,
                                 public platform::ui::AlertViewDelegate,
                                 public WithdrawCashServiceDelegate,
                                 public KVPasscodeDelegate {
public:
    static constexpr const char* kClassName = "KVTakeCashViewController";
    static constexpr const char* kAddCardSucceeded = "Add_WithdrawBankSuccess";
    static constexpr long kTagOpenQuickPay = 10000;
    static constexpr long kTagAddCard = 10001;
    static std::shared_ptr<KVTakeCashViewController> create();
    static void registerClass();
    ~KVTakeCashViewController() override;

    void setTargetCardID(std::optional<std::string> id) { targetCardID_ = std::move(id); }
    const std::shared_ptr<KVTakeCashRootView>& rootView() const { return rootView_; }
    const std::shared_ptr<WithdrawCashDTO>& withdrawDto() const { return withdrawDto_; }
    const WithdrawCardList& bankCardList() const { return bankCardList_; }
    long takecashMode() const { return takecashMode_; }
    bool isSimplePwdReachable() const { return isSimplePwdReachable_; }
    const std::shared_ptr<KVPasscodeView>& simplepwdView() const { return simplepwdView_; }
    const std::shared_ptr<BBAlertView>& alertview() const { return alertview_; }
    const std::shared_ptr<platform::ui::TextField>& passwordTextField() const { return passwordTextField_; }

    void getBindCard();
    void takeCashAction();
    void addCardAction();
    void numberPadDoneClick();
    void hideKeyBoard();
    void payPasswordCheck();
    void deleteCardOfQuickpay();
    void resetSimplePassword();
    void resetPayPassword(long kind);

    // The card a list preselects: quick pay open, else able to open it, else the first; a target id
    // that matches overrides (the last match).
    static std::shared_ptr<WithdrawCashDTO> chooseCard(
        const WithdrawCardList& cards, const std::optional<std::string>& targetCardID);
    // The amount rules while typing.
    static bool amountEditAllowed(
        const std::string& current, platform::Range range, const std::string& replacement);
    // The first refusal of the amount checks, or nothing: the balance and the limit as exact decimals.
    static std::optional<std::string> amountRefusal(
        const std::string& amount, const std::string& balanceYuan, const std::string& cardTransactionLimit);
    // Exact comparison of two decimal texts (-1, 0, 1); a text that is no number counts as 0.
    static int compareDecimals(const std::string& a, const std::string& b);
    // "您已申请转出%.2lf元到%@（尾号%@）储蓄卡。\n到账时间为:%@".
    static std::string successMessage(const std::string& amount, const WithdrawCashDTO& card);

    bool shouldChangeCharactersInRange(
        platform::ui::TextField& field, platform::Range range, const std::string& replacement) override;
    void textFieldDidEndEditing(platform::ui::TextField& field) override;
    bool textFieldShouldReturn(platform::ui::TextField& field) override;
    void clickedButtonAtIndex(platform::ui::AlertView& alertView, long buttonIndex) override;

    void getQueryBindCardListInfoWithRequest(bool ok, const std::optional<std::string>& message,
        const std::optional<WithdrawCardList>& list) override;
    void getMobileLimitInfoWithRequest(bool ok, const std::optional<std::string>& message,
        const std::shared_ptr<WithdrawLimitDTO>& limits) override;
    void getCheckBeforeDrawWithdrawInfoRequest(bool ok,
        const std::shared_ptr<WithCheckBeforeDrawCashDTO>& check,
        const std::optional<std::string>& message) override;
    void getMobileWithdrawInfoRequest(bool ok, const std::optional<std::string>& message,
        const std::string& errorCode, const std::string& isExistsUncheckRemainApply) override;

    bool respondsToSimplePasscodeDidEndInput() const override { return true; }
    void simplePasscodeDidEndInput(const std::string& passcode) override;
    bool respondsToCloseBtnClicked() const override { return true; }
    void closeBtnClicked(platform::ui::Button& button) override;
    bool respondsToFindPwdBtnClicked() const override { return true; }
    void findPwdBtnClicked(platform::ui::Button& button) override;

protected:
    KVTakeCashViewController();
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    std::shared_ptr<KVTakeCashViewController> self();
    void showTip(const std::optional<std::string>& message);
    bool sheetIsUp() const;
    void presentRecovery(long kind, const std::string& fallback);

    std::shared_ptr<KVTakeCashRootView> rootView_;
    std::shared_ptr<platform::ui::ScrollView> rootScrollView_;
    bool isSimplePwdReachable_ = false;
    bool withdrawing_ = false; // a withdrawal sent and not answered yet
    std::shared_ptr<KVPasscodeView> simplepwdView_;
    bool IsFirstNotify_ = true;
    long takecashMode_ = 0;
    WithdrawCashService getMyCardInfoService_;
    std::shared_ptr<WithdrawCashDTO> withdrawDto_ = std::make_shared<WithdrawCashDTO>();
    std::shared_ptr<WithdrawLimitDTO> limitDto_ = std::make_shared<WithdrawLimitDTO>();
    std::shared_ptr<platform::ui::TextField> passwordTextField_;
    std::shared_ptr<BBAlertView> alertview_;
    std::optional<std::string> targetCardID_;
    WithdrawCardList bankCardList_;
    std::string submittedAmount_;
};
