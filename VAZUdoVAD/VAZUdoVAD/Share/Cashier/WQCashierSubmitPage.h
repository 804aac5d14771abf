#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseViewController.h"

#include "Platform/Foundation/Value.h"
#include "Platform/UI/AlertView.h"

#include <memory>
#include <optional>
#include <string>

class WQCashierFlow;

// The base of the cashier pages that submit a payment (either cashier's first page and password page):
// the submission over the cashier's client, which answers once, and the road its reply takes (the SMS
// page over the caller's page, or the success page pushed here), the cancel, and the alert buttons that
// end the order. A page says how it closes the cashier, how its busy state ends and how it shows a
// refusal ("404500"); the flow says what differs between the cashiers. Main thread only.
class WQCashierSubmitPage : public WQBaseViewController, public platform::ui::AlertViewDelegate {
public:
    // Takes the cashier popup away.
    virtual void closeCashierDesk() = 0;
    // Closes the cashier and ends the order as cancelled.
    void canclePayment();
    // Whether a submission is waiting for its reply.
    bool isSubmitting() const { return submitting_; }

protected:
    explicit WQCashierSubmitPage(const WQCashierFlow& flow)
        : flow_(flow)
    {
    }
    const WQCashierFlow& flow() const { return flow_; }

    // Sends the request; the page stays alive until its answer, which ends the busy state first.
    void sendSubmission(const platform::Value& request);
    // The buttons of the alerts that end the order whichever page shows them (paid anyway, failed,
    // give up); false for any other alert.
    bool answerOrderEndingAlert(long tag);

    virtual void submissionEnded() = 0;
    virtual void showSubmitRefusal(const std::optional<std::string>& message) = 0;
    // The statistics page that ends when the SMS page takes over.
    virtual const char* statisticsPageName() const = 0;
    // The instalments the SMS page is told (the 2.0 cashier's choice).
    virtual long smsInstallments() const { return 0; }

private:
    void onSubmitSuccess(const platform::Value& payModes, const platform::Value& reply);
    void onSubmitFailure(const std::string& code, const std::optional<std::string>& message);

    const WQCashierFlow& flow_;
    bool submitting_ = false;
};
