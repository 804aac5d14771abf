#pragma once

#include "Tests/VAZUdoVAD/Cashier/CashierTestSupport.h"

#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Controller/QAVCashierController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Popup/UIViewController+WQPopupViewController.h"

#include "Sandbox/Backend/Login/LoginRole.h"
#include "Sandbox/PaymentServer/PaymentCashier.h"

#include <functional>
#include <memory>
#include <string>

namespace legacytest {

constexpr const char* kLegacyRepayInit = "showCashier/rePayShowCashier.do";

class LegacyCashierFlowTest : public cashiertest::CashierSandboxTest {
protected:
    // The demo account and an unpaid order of it, handed over on the 1.x path (no merchant app id)
    // by its pay order id; waits until the legacy cashier is up.
    void openLegacyOrder(const std::string& payOrderId, long long totalFen,
        const std::function<void(sandbox::PaymentCashier::Account&)>& adjust = {})
    {
        demo_ = sandbox::LoginRole::paymentAccount(sandbox::LoginRole::demoAccount());
        if (adjust)
            adjust(demo_);
        sandbox::PaymentCashier::Order order;
        order.payOrderId = payOrderId;
        order.merchantOrderId = "M-" + payOrderId;
        order.alias = demo_.alias;
        order.totalFen = totalFen;
        ASSERT_TRUE(sandbox::PaymentCashier::seedAccount(store(), demo_));
        ASSERT_TRUE(sandbox::PaymentCashier::createOrder(store(), order));
        KVMPayRequest request;
        request.setPayOrderId(payOrderId);
        request.setOrderString("merchant-signed-order");
        VAZUdoVAD::submitOrderRequest(request, caller_);
        ASSERT_TRUE(runMainUntil(
            [&] { return !sandbox::PaymentServer::receivedTexts(store(), kLegacyRepayInit).empty(); }));
        runMainUntilIdle();
        driver().advance(1);
    }

    std::shared_ptr<QAVCashierController> cashier()
    {
        return std::dynamic_pointer_cast<QAVCashierController>(wq_popupViewController(*caller_));
    }

    platform::Value lastLegacySubmission()
    {
        auto texts = sandbox::PaymentServer::receivedTexts(store(), QAVCashierController::kSubmitPath);
        if (texts.empty())
            return {};
        return platform::Value::fromJSON(texts.back()).value_or(platform::Value());
    }

    // Six digits into the cashier's field, then the field's completion pause and the reply.
    void typeDigits(const std::string& digits)
    {
        ASSERT_TRUE(driver().typeText(digits));
        driver().advance(0.15);
        ASSERT_TRUE(runMainUntil([&] { return cashier() && !cashier()->isSubmitting(); }));
        runMainUntilIdle();
    }
};

} // namespace legacytest
