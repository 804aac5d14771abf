#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQSignFormPage.h"

#include "Platform/Foundation/Value.h"

#include <memory>
#include <optional>
#include <string>

class WQMBankBinVerityModel;
namespace platform::ui {
class Button;
class TextField;
} // namespace platform::ui

// The 2.0 cashier's signing form of a new card ("填写银行卡信息"): the card and the amount, one row per
// input the card's bank wants (name, ID number, the bank's tip, CVV2, expiry, phone, in that order
// whatever order the check lists them in), the bank's, the card's and the overseas agreements and
// "确认开通并支付" (every row filled). Confirming checks the phone and the holder name, sends the signing
// SMS ("sdkSendSms/sendSms.do", "SVS") with the card record and the pay-mode list (the order's sale,
// the quick-pay entry, a channel sale, the coupons) and pushes the SMS page, which signs the card and
// pays. The typed card data lives in the rows; the SMS page gets its own copy, wiped with it.
class WQQuickPaymentSignController : public WQSignFormPage {
public:
    static constexpr const char* kPageName = "sdk2.0-支付-添加新卡 (身份证)";
    static constexpr const char* kOverseasAgreementTitle = "普路摩代理购结汇协议";
    static constexpr long kOverseasTag = 123123;
    static constexpr const char* kWrongPhoneToast = "请输入正确的手机号";
    static constexpr const char* kWrongNameToast = "请输入合法的开户姓名";

    static std::shared_ptr<WQQuickPaymentSignController> create();

    const std::shared_ptr<platform::ui::Button>& overseaButton() const { return overseaButton_; }

    // The pay-mode list of the card check's result: the order's sale (not a channel sale), the quick-pay
    // entry, a channel sale, the coupons.
    static platform::Value payModeList(const WQMBankBinVerityModel& model);
    void btnTargetAction(long tag) override;
    void doSignQuickPays();

    void pickerDidPressDone() override;
    bool textFieldShouldReturn(platform::ui::TextField& textField) override;

protected:
    WQQuickPaymentSignController() = default;
    void viewDidLoad() override;
    const char* statisticsPageName() const override { return kPageName; }

private:
    static std::optional<std::string> overseasProtocol();

    std::shared_ptr<platform::ui::Button> overseaButton_;
};
