#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQSignFormPage.h"

#include "Platform/Foundation/Value.h"

#include <memory>

// The transfer cashier's signing form of a new card ("填写银行卡信息"): the card and the amount, one row
// per input the bank wants (name, ID number, the bank's tip, CVV2, expiry, phone, in that order),
// the agreements and "确认开通并支付" (every row filled). Confirming sends the signing SMS
// ("sdkSendSms/sendTransSms.do" with the card record and the one quick-pay entry of the whole total)
// and pushes the transfer SMS page, which signs the card and pays; the page itself never pays and
// never ends the order. The typed card data lives in the rows only; the SMS page gets a copy.
class WQTransQuickSignController : public WQSignFormPage {
public:
    static constexpr const char* kPageName = "sdk2.0-转账-添加新卡（身份证)";

    static std::shared_ptr<WQTransQuickSignController> create();

    platform::Value payModeEntry() const;
    void btnTargetAction(long tag) override;
    void doSignQuickPays();

    void pickerDidPressDone() override;

protected:
    WQTransQuickSignController() = default;
    void viewDidLoad() override;
    const char* statisticsPageName() const override { return kPageName; }
};
