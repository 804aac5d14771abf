#pragma once

#include "Platform/Foundation/Value.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class WQError;
class WQPaySMSValidationViewController;
class WQSubmitPaysMode;
namespace platform::ui {
class AlertView;
class AlertViewDelegate;
class ViewController;
} // namespace platform::ui

// What the 2.0 cashier and the transfer cashier do differently on the road their pages share (the
// cashier, the password page, the success page): the statistics page names, the submission and its
// client, what a submission's reply records in the order state, the SMS and success pages that follow
// it, and the coordinator that ends the order and shows the error alert. One object per cashier, made
// once; it keeps no state. Main thread only.
class WQCashierFlow {
public:
    using Success = std::function<void(const platform::Value& reply)>;
    using Failure = std::function<void(const std::string& code, const std::optional<std::string>& message)>;

    // Both cashiers' popups slide in from and out to the bottom.
    static constexpr long kPopupAnimation = 2;

    static const WQCashierFlow& payment();
    static const WQCashierFlow& transfer();
    virtual ~WQCashierFlow() = default;

    virtual const char* cashierPageName() const = 0;
    virtual const char* passwordPageName() const = 0;

    // Sends a submission to the cashier's own client, in its own wire form.
    virtual void submitPays(const platform::Value& request, Success success, Failure failure) const = 0;
    // The reply of a submission that went through: its pay order (and what else the cashier keeps).
    virtual void recordSubmitReply(const platform::Value& reply, const WQSubmitPaysMode& paysModel) const = 0;
    // The SMS page of a payment that wants a code, told the chosen instalments where it uses them.
    virtual std::shared_ptr<WQPaySMSValidationViewController> makeSmsPage(long installments) const = 0;
    virtual std::shared_ptr<platform::ui::ViewController> makeSuccessPage() const = 0;

    // The coordinator's ends and its payment error alert.
    virtual void didPaymentOrderSuccess() const = 0;
    virtual void didCanceSDKPayment() const = 0;
    virtual void didPaymentOrderFailWithError(const std::optional<std::string>& message) const = 0;
    virtual void showErrorAlertViewWith(
        const WQError& error, const std::shared_ptr<platform::ui::AlertViewDelegate>& target) const = 0;

protected:
    WQCashierFlow() = default;
};
