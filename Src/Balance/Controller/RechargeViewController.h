#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Platform/UI/TextField.h"
#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVADDelegate.h"

#include <memory>
#include <string>

namespace platform::ui {
class Button;
class Label;
class ScrollView;
} // namespace platform::ui

// The recharge form: the tip, the amount field and "下一步".
class KVRechargeview : public platform::ui::View {
public:
    static std::shared_ptr<KVRechargeview> initWithFrame(const platform::gfx::Rect& frame);
    KVRechargeview()
        : View(platform::gfx::Rect {})
    {
    }
    std::shared_ptr<platform::ui::Label> tipLabel;
    std::shared_ptr<platform::ui::TextField> rechargeMoneyTextField;
    std::shared_ptr<platform::ui::Button> rechargeBtn;
};

// "充值": the amount in yuan becomes fen with integers only, then a signed order text that the payment
// component's cashier pays (order type 1, no merchant app id); a paid recharge raises the held balance
// and opens the success page. The signing key is a setting and never leaves this page's signing step.
class RechargeViewController : public CommonViewController,
                               public platform::ui::TextFieldDelegate,
                               public VAZUdoVADDelegate {
public:
    static constexpr const char* kClassName = "RechargeViewController";
    static constexpr const char* kInvalidAmount = "请输入正确的充值金额！";
    static constexpr const char* kTitle = "普路摩账户充值";
    static std::shared_ptr<RechargeViewController> create();
    static void registerClass();

    const std::shared_ptr<KVRechargeview>& rootView() const { return rootView_; }
    const std::string& orderInfo() const { return orderInfo_; }
    long rechargeAmount() const { return rechargeAmount_; }

    void nextAction();
    void numberPadDoneClick();
    bool validateRechargeAmount() const;
    void presentCashierDesk();
    static std::string generateQavRechargeOrderInfo(long fen);
    // The amount rules while typing.
    static bool amountEditAllowed(
        const std::string& current, platform::Range range, const std::string& replacement);
    static bool isValidAmount(const std::string& text);
    // Yuan text to fen with integers only ("12.3" → 1230).
    static long fenOfAmount(const std::string& text);

    bool shouldChangeCharactersInRange(
        platform::ui::TextField& field, platform::Range range, const std::string& replacement) override;
    bool textFieldShouldReturn(platform::ui::TextField& field) override;
    void didFinishSDKPayment(const std::shared_ptr<KVMPayResult>& result) override;
    void didFailLoadSDKWithError(const std::optional<std::string>& message) override;
    void didCanceSDKPayment() override;

protected:
    RechargeViewController();
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    void setButtonEnabled(bool enabled);

    std::shared_ptr<KVRechargeview> rootView_;
    std::shared_ptr<platform::ui::ScrollView> rootScrollView_;
    std::string orderInfo_;
    long rechargeAmount_ = 0;
};
