#pragma once

#include "Apps/WalletHost/WalletHostDemoOrders.h"
#include "Platform/UI/ViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVADDelegate.h"

#include <memory>
#include <optional>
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

// --pay-demo-order [KIND]: makes an unpaid order of `totalFen` for the account `payer` (the demo account
// when empty; none for a guest order) on the sandbox's payment server and hands it to VAZUdoVAD over
// `currentPage`. Answers the caller that will show the outcome; none when the order could not be made.
std::shared_ptr<WalletHostPaymentCaller> payDemoOrder(sandbox::SandboxStore& store,
    platform::ui::ViewController& currentPage, const std::string& payOrderId, long long totalFen,
    WalletHostDemoOrderKind kind = WalletHostDemoOrderKind::Cashier,
    const std::string& payer = std::string());
