#pragma once

#include <memory>
#include <optional>
#include <string>

class WQError;
namespace platform::ui {
class AlertView;
class AlertViewDelegate;
class View;
class ViewController;
} // namespace platform::ui

// The transfer cashier's coordinator: it picks the first page once the transfer cashier data has
// answered, presents the cashier popup over the caller's page, ends every order with exactly one of the
// three reports and then clears the order state. It also holds what the transfer pages share: the
// overlays, the error alert with the transfer codes, the forgotten-password jump and the App Store
// jump. No state of its own: the order lives in WQDataCenter. Main thread only.
class WQTransCommon {
public:
    static constexpr long kPopupAnimation = 2;
    static constexpr long kTagRetryOrForget = 1111;
    static constexpr long kTagCancelOrRecover = 1112;
    static constexpr long kTagOtherPayMethod = 1113;
    static constexpr long kTagCancelPay = 1115;
    static constexpr long kTagCancelRisk = 1116;
    static constexpr long kTagOverseas = 1117;
    static constexpr long kTagPaidAnyway = 1118;
    static constexpr long kTagFailed = 1119;
    static constexpr long kTagFailedToo = 1120;
    static constexpr const char* kCashierPageName = "sdk2.0-转账-主页";
    static constexpr const char* kPasswordPageName = "sdk2.0-转账-输入密码";

    static void showCashier();
    static void showCashierDeskViewByAnimationType(long animationType);
    static void showPayModeSelectedView();
    static void showCashierWithoutPayMode();
    static void showAMLWebVigewWithError(const std::string& code, const std::optional<std::string>& message);

    // The three ends: the caller hears it when it listens, then the order state is cleared.
    static void didPaymentOrderSuccess();
    static void didCanceSDKPayment();
    static void didPaymentOrderFailWithError(const std::optional<std::string>& message);
    static void releaseWQDataCenterData();

    static void showSafeMountWithDelegate(platform::ui::ViewController& controller);
    static void dismissHuDWithDelegate(platform::ui::ViewController& controller);
    static void dismissHuDForView(const std::shared_ptr<platform::ui::View>& view);
    static void showLoadingViewOn(const std::shared_ptr<platform::ui::View>& view);
    static void showLoadingAddedTo(const std::shared_ptr<platform::ui::View>& view);
    static void presentSheet(
        const std::optional<std::string>& message, const std::shared_ptr<platform::ui::View>& view);
    static void showProgressingViewOn(const std::shared_ptr<platform::ui::View>& view);
    static void showPaySuccessViewOn(const std::shared_ptr<platform::ui::View>& view);
    // The alert of a refused payment, its buttons and tag by the transfer codes.
    static std::shared_ptr<platform::ui::AlertView> showErrorAlertViewWith(
        const WQError& error, const std::shared_ptr<platform::ui::AlertViewDelegate>& target);
    // "kvmpaypwd://?passcodetype=sample" (six-digit scheme) or "...=complex"; without the wallet app the
    // 1114 alert, whose button opens its App Store page.
    static void forgetPasscodeHandel(platform::ui::ViewController& page);
    static void openURLToAppStore();
};
