#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Flow/WQPasscodeAppJump.h"

#include <memory>
#include <string>
#include <vector>

class WQError;
class WQMPayModeStamp;
class WQMPayResultModel;
namespace platform::ui {
class AlertView;
class AlertViewDelegate;
class View;
} // namespace platform::ui

// The legacy cashier's coordinator. Its ends report to the data centre's delegate and clear nothing.
// It opens the order's first screen (the card adding, the half-screen cashier or the pay-method panel,
// whose 333333 fades the cashier in once the panel has gone, 444444 leaves the card adding to the
// panel and any other value cancels) and the SMS step. Every opening is also recorded by name, with
// what it was given. The overlays, the payment-error alert and the forgotten-password
// jump serve the legacy pages.
class QAVPayCommon {
public:
    static constexpr long kTagRetryOrForget = 1111;
    static constexpr long kTagCancelOrRecover = 1112;
    static constexpr long kTagOtherPayMethod = 1113;
    static constexpr long kTagAppMissing = 1114;
    static constexpr long kTagCancelPay = 1115;
    static constexpr const char* kAppMissingMessage = kWQPasscodeAppMissingMessage;

    static void showCashierWithoutPayMode();
    static void showCashierDeskViewByAnimationType(int animationType);
    static void showPayModeSelectedView();
    // The SMS step of a card payment ("showSmsValidation:<bank id>:<instalments>:sent|unsent"): the SMS
    // page as the root of a legacy navigation controller, presented by the caller's page.
    static void showSmsValidation(const std::shared_ptr<WQMPayResultModel>& result,
        const std::shared_ptr<WQMPayModeStamp>& payMode, long installments);

    // didFinishSDKPayment with status "0000" and the order's pay order id.
    static void didPaymentOrderSuccess();
    static void didCanceSDKPayment();

    static void showLoadingViewOn(const std::shared_ptr<platform::ui::View>& view);
    static void presentSheet(const std::string& message, const std::shared_ptr<platform::ui::View>& view);
    static void showProgressingViewOn(const std::shared_ptr<platform::ui::View>& view);
    static void showPaySuccessViewOn(const std::shared_ptr<platform::ui::View>& view);
    static void dismissHuDForView(const std::shared_ptr<platform::ui::View>& view);
    // The alert by code: "PAY006"/"PAY004" 1111 ("重试", "忘记密码"); "PAY005"/"PAY003"/"QAVMBR_ERR0050"
    // 1112 ("取消", "找回密码"); "PAY008" 1115 ("确定"); an ended session its message with "确定" and no
    // delegate; any other 1113 ("取消", "其他付款方式").
    static std::shared_ptr<platform::ui::AlertView> showErrorAlertViewWith(
        const WQError& error, const std::shared_ptr<platform::ui::AlertViewDelegate>& target);
    // Opens "kvmpaypwd://?passcodetype=sample" (six-digit scheme) or "...=complex"; without the wallet
    // app the 1114 alert, whose button opens its App Store page.
    static void forgetPasscodeHandel();
    static void openURLToAppStore();

    // "showCashierWithoutPayMode", "showCashierDeskViewByAnimationType:2", "showPayModeSelectedView",
    // "showSmsValidation:...".
    static const std::vector<std::string>& recordedOpenings();
    static void clearRecordedOpenings();
};
