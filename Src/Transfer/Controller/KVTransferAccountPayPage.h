#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UI/AlertView.h"
#include "Src/Transfer/Model/KVTransferCreateOrderService.h"
#include "Src/Transfer/Model/KVTransferRiskControlService.h"
#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVADDelegate.h"

#include <memory>
#include <optional>
#include <string>

class KVTransferAccountWriteInfoDTO;
namespace platform::ui {
class Button;
class TextField;
class View;
} // namespace platform::ui

// What the two "转账到普路摩" forms (the typed payee's and the fixed payee's) do alike once the shared
// account form is filled: the form's checks of the amount, the payee's mobile and the message, the
// risk check, the order, the payment switch, the transfer cashier (app 120001) and the success page,
// with the alerts these raise and the footer's "确认转账" button. Each form keeps its own rows, its own
// payee lookup and its own answer to the risk check; the alert tag of a plain notice is the form's.
class KVTransferAccountPayPage : public CommonViewController,
                                 public platform::ui::AlertViewDelegate,
                                 public KVTransferRiskControlDelegate,
                                 public KVTransferCreateOrderDelegate,
                                 public VAZUdoVADDelegate {
public:
    static constexpr const char* kAppId = "120001";
    ~KVTransferAccountPayPage() override;

    // The form's own: the checks before the pay steps, and whether "确认转账" may be tapped.
    virtual void transferBtnClicked() = 0;
    virtual void validTransferBtnEnable() = 0;
    void transferRiskControl();
    void transferCreateOrder();
    void presentCashierDesk(const std::string& orderInfo);

    // Limit codes that a higher real-name level lifts.
    static bool isRealNameLimitCode(const std::string& code);

    // The real-name offer of a refused limit.
    void clickedButtonAtIndex(platform::ui::AlertView& alertView, long buttonIndex) override;
    void transferCreateOrderWithResult(bool result, const platform::Value& orderInfoDic,
        const std::optional<std::string>& errorCode,
        const std::optional<std::string>& overLimitCode) override;
    // The cashier.
    void didFinishSDKPayment(const std::shared_ptr<KVMPayResult>& result) override;
    void didFailLoadSDKWithError(const std::optional<std::string>& message) override;
    void didCanceSDKPayment() override;

protected:
    static constexpr long kPayTagPhone = 202;
    static constexpr long kPayTagRealName = 205;

    explicit KVTransferAccountPayPage(long plainAlertTag);

    // The text fields' changes go to textFieldEditChanged while the page lives.
    void observeTextChanges();
    virtual void textFieldEditChanged(platform::ui::TextField& field) = 0;

    void showAlert(const std::string& message, long tag, bool twoButtons = false);
    // A refusal: the real-name offer for a limit a higher level lifts, else a plain notice.
    void showLimitRefusal(const std::string& message, const std::optional<std::string>& code);
    // After the risk check: a pass orders, a refusal ends the overlay and says `refusal`.
    void continueAfterRiskControl(
        bool result, const std::string& refusal, const std::optional<std::string>& overLimitCode);

    // The form's checks; each says what is wrong and stores what is right in the form.
    bool checkAmount(const std::string& amountDigits);
    bool checkPayeePhone(const std::string& phone);
    bool checkRemarks(const std::string& message);

    // The second section's footer of `height`: "确认转账" (transferBtn_, made once) and the note under it.
    std::shared_ptr<platform::ui::View> payFooterView(
        long section, double height, const char* buttonIdentifier);
    void showTransferBtnEnabled(bool enabled);

    static std::string withoutSpaces(const std::string& text);

    KVTransferAccountWriteInfoDTO* form_ = nullptr;
    std::string orderInfo_;
    std::shared_ptr<platform::ui::View> footer_;
    std::shared_ptr<platform::ui::Button> transferBtn_;
    KVTransferRiskControlService riskControlService_;
    KVTransferCreateOrderService createOrderService_;

private:
    std::shared_ptr<KVTransferAccountPayPage> payPage();

    long plainAlertTag_;
    platform::ObserverToken textObserver_ {};
};
