#pragma once

#include "Platform/UI/ViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVADDelegate.h"

#include <memory>
#include <string>

namespace platform::ui {
class Label;
}
namespace sandbox {
class SandboxStore;
}

// The host's stand-in for the features that will hand orders to the payment component: a caller
// that sits on the current page (a child controller with a result line at the top of that page's
// view) and shows the order's outcome there.
class WalletHostPaymentCaller : public platform::ui::ViewController, public VAZUdoVADDelegate {
public:
    static std::shared_ptr<WalletHostPaymentCaller> create();

    void didFinishSDKPayment(const std::shared_ptr<KVMPayResult>& result) override;
    void didFailLoadSDKWithError(const std::optional<std::string>& message) override;
    void didCanceSDKPayment() override;
    const std::string& resultText() const { return resultText_; }

protected:
    WalletHostPaymentCaller() = default;
    void viewDidLoad() override;

private:
    void showResult(std::string text);

    std::string resultText_;
    std::shared_ptr<platform::ui::Label> resultLabel_;
};

// Which road the demo order takes: the 2.0 cashier (a merchant app id), the legacy 1.x cashier (none),
// the transfer cashier (a transfer to the payee account "13900001111"), or the 2.0 cashier for an order
// made without a payer, which the payer signs in for inside the cashier (the demo account's name and
// pay password).
enum class WalletHostDemoOrderKind { Cashier, Legacy, Transfer, Guest };

// --pay-demo-order [legacy|transfer]: makes an unpaid order of `totalFen` for the demo account on the
// sandbox's payment server and hands it to VAZUdoVAD over `currentPage`. Answers the caller that will
// show the outcome; none when the order could not be made.
std::shared_ptr<WalletHostPaymentCaller> payDemoOrder(sandbox::SandboxStore& store,
    platform::ui::ViewController& currentPage, const std::string& payOrderId, long long totalFen,
    WalletHostDemoOrderKind kind = WalletHostDemoOrderKind::Cashier);
