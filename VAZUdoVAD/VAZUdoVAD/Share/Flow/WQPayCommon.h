#pragma once

#include "Platform/Foundation/Value.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class WQError;
class WQFindPwdGetValidationRuleResponse;
namespace platform::ui {
class AlertView;
class AlertViewDelegate;
class View;
class ViewController;
} // namespace platform::ui

// The 2.0 cashier's flow coordinator: class operations every 2.0 page calls to move the order on. It
// opens the first page once the cashier data is there, routes the accounts that must register,
// activate or verify first, shows the pages that follow a payment and ends the order in one of three
// ways, each reporting to the caller once and then clearing the data centre. It also gives the pages
// their overlays, the payment error alert, password recovery and the wallet-app jumps. Everything is
// presented on the data centre's delegate (the caller's page). Keeps no state; main thread only.
class WQPayCommon {
public:
    static constexpr const char* kCashierPageName = "sdk2.0-支付-主页";
    static constexpr const char* kPasswordPageName = "sdk2.0-支付-输入密码";
    static constexpr const char* kDestoryCashierDeskNotification = "kWQDestoryCashierDeskNotification";
    static constexpr const char* kActivateSuccessPath = "/paysdk/activate/success.html";
    static constexpr const char* kAuthSuccessPath = "/paysdk/auth/success.html";
    static constexpr const char* kRegistSuccessPath = "/paysdk/regist/success.html";

    // Alert tags the submitting pages answer.
    static constexpr long kTagRetryOrForget = 1111;
    static constexpr long kTagCancelOrRecover = 1112;
    static constexpr long kTagOtherPayMethod = 1113;
    static constexpr long kTagCancelPay = 1115;
    static constexpr long kTagCancelRisk = 1116;
    static constexpr long kTagPaidAnyway = 1118;
    static constexpr long kTagFailed = 1119;
    static constexpr long kTagFailedToo = 1120;

    // Flow.
    static void showCashier();
    static void showPayModeSelectedView();
    static void showCashierDeskViewByAnimationType(int animationType);
    static void showCashierWithoutPayMode();
    static void showCompleteOverSeaDataViewWithError(int type);
    static void showWQWebViewControllerWithError(int type);
    static void showAMLWebVigewWithError(const std::string& code, const std::optional<std::string>& message);
    static void showWQLoginView();
    static void didPaymentOrderSuccess();
    static void showBindPhonePaySuccessView();
    static void showFeedBackCouponView();
    static void showRegistSimplePwdView();
    static void prepareToCloseCashier();
    // The end of a page shown after the payment: its navigation controller goes, then the cashier popup,
    // then the order is reported paid.
    static void closeAfterPaymentPage(platform::ui::ViewController& page);
    static void didCanceSDKPayment();
    static void didPaymentOrderFailWithError(const std::optional<std::string>& message);
    // How a full-screen page of the order leaves: its navigation controller is dismissed (animated),
    // then the caller's popup (type 2), then `then` runs (a cancel, a new submission).
    static void dismissFlowNavigationThen(platform::ui::ViewController& page, std::function<void()> then);
    static void releaseWQDataCenterData();

    // The page address of a refusal type (27-29), "" for any other; and the trust-login target.
    static std::string webPageURLForType(int type);
    static std::string trustLoginTargetForType(int type);
    static std::string activateSuccessURL();
    static std::string registSuccessURL();
    static std::string authSuccessURL();

    // Feedback.
    static void showSafeMountWithDelegate(platform::ui::ViewController& controller);
    static void dismissHuDWithDelegate(platform::ui::ViewController& controller);
    static void showLoadingAddedTo(const std::shared_ptr<platform::ui::View>& view);
    static void showLoadingViewOn(const std::shared_ptr<platform::ui::View>& view)
    {
        showLoadingAddedTo(view);
    }
    static void dismissHuDForView(const std::shared_ptr<platform::ui::View>& view);
    static void presentSheet(
        const std::optional<std::string>& message, const std::shared_ptr<platform::ui::View>& view);
    static void showProgressingViewOn(const std::shared_ptr<platform::ui::View>& view);
    static void showPaySuccessViewOn(const std::shared_ptr<platform::ui::View>& view);
    static void showSuccessViewOn(const std::shared_ptr<platform::ui::View>& view, const std::string& title);
    // The payment error alert for the error's code; the target hears its buttons (none for "404501").
    static std::shared_ptr<platform::ui::AlertView> showErrorAlertViewWith(
        const WQError& error, const std::shared_ptr<platform::ui::AlertViewDelegate>& target);
    static void forgetPasscodeHandel(platform::ui::ViewController& page);
    static void showFindPwdQuickCardViewWithResponse(const WQFindPwdGetValidationRuleResponse& rule);
    static void showFindPwdCertViewWithResponse(const WQFindPwdGetValidationRuleResponse& rule);
    static void openURLToAppStore();
    static void openPlumyAppOrAppStoreByIsSamplePwd(bool samplePwd);
};
