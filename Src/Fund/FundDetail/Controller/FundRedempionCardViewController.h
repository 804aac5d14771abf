/*
 * Joins two roles in one object: a tab of the transfer-out page, and the delegate that takes three
 * answers, for the card list, the limit and the request itself. The base reaches this tab through
 * fieldEdited and refreshConfirmButton, which are forwarded inline to touchEvent and
 * isButtonCanPressed. The amount and card text rules are static and work on plain strings, so they
 * need no live page. Whoever creates the page gives it owner, pocketMoney and productId before its
 * view is first asked for.
 */
#pragma once

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/Text.h"
#include "Src/Balance/Model/WithdrawCashService.h"
#include "Src/Fund/FundDetail/Controller/FundRedemptionTabViewController.h"

#include <memory>
#include <optional>
#include <string>

// Declared only, since this header holds it through shared_ptr; code that reads members through
// withdrawDto() has to include the full definition.
class WithdrawCashDTO;
namespace platform::ui {
class Button;
class Label;
} // namespace platform::ui

// The transfer-out page's tab "转出到银行卡": the withdrawal cards and today's allowance, the chosen card
// (another from the card list, or the add-card page without one), the amount (at most the available
// amount and 49999 yuan) and the pay password; a successful request is handed to the bank.
class FundRedempionCardViewController : public FundRedemptionTabViewController,
                                        public WithdrawCashServiceDelegate {
public:
    static constexpr const char* kClassName = "FundRedempionCardViewController";
    // touchEvent receives nothing but a long, so these three values must stay distinct.
    static constexpr long kAmountTag = 1111;
    static constexpr long kPasswordTag = 1112;
    static constexpr long kConfirmTag = 1113;
    static std::shared_ptr<FundRedempionCardViewController> create();
    ~FundRedempionCardViewController() override;

    // The refusal of a confirmation's amount (before the password), nothing when it passes.
    static std::optional<std::string> amountRefusal(
        const std::string& amount, const std::string& pocketMoney);
    // refusedDigit defaults to null for callers that want only the verdict, so it must be tested
    // before it is written.
    static bool amountEditAllowed(const std::string& current, platform::Range range,
        const std::string& replacement, bool* refusedDigit = nullptr);
    static std::string limitText(const std::string& canWithdrawCount);
    static std::string cardTailText(const std::string& cardNo);
    static std::string fenOfAmount(const std::string& amount);

    void beginGetQueryBindCardList();
    void touchEvent(long tag);
    void isButtonCanPressed();
    void tapCardRow();
    void gotoSuccessController() override;

    bool isBingCard() const { return isBingCard_; }
    bool isRequestSuccess() const { return isRequestSuccess_; }
    // Refers to the member itself: null until one is assigned, and it follows later reassignments.
    // Copy the pointer to keep one particular object.
    const std::shared_ptr<WithdrawCashDTO>& withdrawDto() const { return withdrawDto_; }
    const std::shared_ptr<platform::ui::TextField>& fundCashField() const { return fundCashField_; }
    const std::shared_ptr<platform::ui::TextField>& passwordField() const { return passwordField_; }
    const std::shared_ptr<platform::ui::Button>& makeSureBtn() const { return makeSureBtn_; }
    const std::shared_ptr<platform::ui::Label>& withdrawTimes() const { return withdrawTimes_; }

    // The message and the list are both optional, so test each before reading it.
    void getQueryBindCardListInfoWithRequest(bool result, const std::optional<std::string>& errorMsg,
        const std::optional<WithdrawCardList>& list) override;
    void getMobileLimitInfoWithRequest(bool result, const std::optional<std::string>& errorMsg,
        const std::shared_ptr<WithdrawLimitDTO>& limit) override;
    void getFundRedempionCompletionWithRequest(
        bool result, const std::optional<std::string>& errorMsg, const std::string& returnCode) override;
    bool shouldChangeCharactersInRange(
        platform::ui::TextField& field, platform::Range range, const std::string& replacement) override;
    void textFieldDidEndEditing(platform::ui::TextField& field) override;

protected:
    // Out of reach of std::make_shared; create() is the public way to an instance.
    FundRedempionCardViewController() = default;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void endEditing() override;
    void fieldEdited(long tag) override { touchEvent(tag); }
    void refreshConfirmButton() override { isButtonCanPressed(); }

private:
    std::shared_ptr<FundRedempionCardViewController> self();
    void showFailureTip(const std::optional<std::string>& message);
    void reloadCardArea();

    bool isBingCard_ = false;
    bool isRequestSuccess_ = false;
    bool isFirstIn_ = false;
    std::shared_ptr<WithdrawCashDTO> withdrawDto_;
    std::shared_ptr<WithdrawCashService> withdrawService_;
    WithdrawCardList bindCardInfoList_;
    std::shared_ptr<WithdrawLimitDTO> limitDto_;
    // The braces give the token a defined value before an observer is registered.
    platform::ObserverToken observer_ {};
    std::shared_ptr<platform::ui::View> content_;
    std::shared_ptr<platform::ui::View> cardArea_;
    std::shared_ptr<platform::ui::TextField> fundCashField_;
    std::shared_ptr<platform::ui::Label> withdrawTimes_;
    std::shared_ptr<platform::ui::Button> makeSureBtn_;
};
