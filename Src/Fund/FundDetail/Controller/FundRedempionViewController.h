#pragma once

#include "Platform/Foundation/Text.h"
#include "Src/Fund/FundDetail/Controller/FundRedemptionTabViewController.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::ui {
class Button;
class Label;
} // namespace platform::ui

// The transfer-out page's tab "转出到余额": the amount (at most the available fund amount) and the pay
// password; the redemption goes to the wallet balance at once.
class FundRedempionViewController : public FundRedemptionTabViewController {
public:
    static constexpr const char* kClassName = "FundRedempionViewController";
    static constexpr long kAmountTag = 12324;
    static constexpr long kPasswordTag = 23435;
    static std::shared_ptr<FundRedempionViewController> initWithOwner(
        const std::shared_ptr<platform::ui::ViewController>& owner);

    // A refusal of the amount (text and tip position; 0 the default), nothing when it is accepted.
    struct Refusal {
        std::string message;
        double posY = 0;
    };
    static std::optional<Refusal> checkRedempionMoneyRule(
        const std::string& amount, const std::string& pocketMoney);
    static std::string changeYuanToFen(const std::string& yuan);
    // The amount rules while typing; `refusedDigit` is set when a tip "请输入数字" is due.
    static bool amountEditAllowed(const std::string& current, platform::Range range,
        const std::string& replacement, bool* refusedDigit = nullptr);

    const std::shared_ptr<platform::ui::TextField>& redempionTextField() const { return redempionTextField_; }
    const std::shared_ptr<platform::ui::TextField>& passWordTextFeild() const { return passwordField_; }
    const std::shared_ptr<platform::ui::Button>& comfirmBtn() const { return comfirmBtn_; }
    const std::shared_ptr<platform::ui::Label>& alertLabel() const { return alertLabel_; }
    const FundRedemptionDTO& fundRedemptionDto() const { return *redemption_; }

    void buttonPressed(long tag);
    void isbuttonCanPressed();
    bool checkRedempionMoney(const std::string& amount);
    void gotoSuccessController() override;

    void getFundRedempionCompletionWithRequest(
        bool result, const std::optional<std::string>& errorMsg, const std::string& returnCode) override;
    bool shouldChangeCharactersInRange(
        platform::ui::TextField& field, platform::Range range, const std::string& replacement) override;

protected:
    FundRedempionViewController() = default;
    void viewDidLoad() override;
    void endEditing() override;
    void fieldEdited(long tag) override { buttonPressed(tag); }
    void refreshConfirmButton() override { isbuttonCanPressed(); }

private:
    std::shared_ptr<platform::ui::TextField> redempionTextField_;
    std::shared_ptr<platform::ui::Label> alertLabel_;
    std::shared_ptr<platform::ui::Button> comfirmBtn_;
};
