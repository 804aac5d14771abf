#include "VAZUdoVAD/VAZUdoVAD/Share/Flow/WQErrorAlert.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Flow/WQPayCommon.h"

#include "VAZUdoVAD/VAZUdoVAD/Cashier/Controller/WQPayEnterPayPasswordViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Controller/WQSampleCashierController.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/View/WQCashierContentFrame.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/View/WQSafeMountView.h"
#include "VAZUdoVAD/VAZUdoVAD/KVMPayResult.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseNavgationController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQPageFeedback.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQStaticalTool.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/UIImageView+WQNetworking.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Device/WQDeviceInfo.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Environment/WQDebugLog.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Environment/WQEnvironment.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Foundation/NSString+KVMPay.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Loading/WQProgressingView.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Model/WQError.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMCashierInitModel.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMQavAccountUserInfoList.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Network/WQNetWorkClient.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQAMLDialogController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQAddBankCardController.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQBindPhonePaySuccessViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQCompeleteOverseaDataViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Controller/WQCouponSuccessViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQFindPasswordConvenientCardViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQFindPasswordValidationViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/Model/WQFindPwdGetValidationRuleRequest.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/Model/WQFindPwdGetValidationRuleResponse.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQGuideSimPwdViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQLoginViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQWebViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/PasswordField/WQPasscodeField.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Popup/UIViewController+WQPopupViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Popup/WQContaintViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVADDelegate.h"
#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVADSettings.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/ProgressHUD.h"
#include "Platform/UI/TextField.h"

using platform::Value;
using platform::ui::ProgressHUD;

namespace {

constexpr long kWQFlowPopupType = WQPopupViewAnimationSlideBottomBottom;

std::shared_ptr<platform::ui::ViewController> wqFlowCaller()
{
    return WQDataCenter::sharedInstance().delegateController();
}

// Presents a full page of the component in its own navigation controller on the caller.
void wqFlowPresentInNavigation(const std::shared_ptr<platform::ui::ViewController>& page)
{
    auto caller = wqFlowCaller();
    if (!caller)
        return;
    caller->presentViewController(WQBaseNavgationController::create(page), true);
}

// Closes the caller's popup (the cashier) and runs the step once it has gone; at once when no caller.
void wqFlowClosePopupThen(std::function<void()> then)
{
    auto caller = wqFlowCaller();
    if (!caller) {
        if (then)
            then();
        return;
    }
    dismissPopupViewControllerWithanimationType(*caller, kWQFlowPopupType, std::move(then));
}

// "https://host[:port]" of the wallet mobile-web base: the service's main web host.
std::string wqFlowMainWebHost()
{
    if (auto host = VAZUdoVADSettings::shared().successMarkerHost(); !host.empty())
        return host;
    const auto base = WQWalletWapBaseURL();
    auto schemeEnd = base.find("://");
    auto hostStart = schemeEnd == std::string::npos ? 0 : schemeEnd + 3;
    auto hostEnd = base.find('/', hostStart);
    return "https://"
        + base.substr(hostStart, hostEnd == std::string::npos ? std::string::npos : hostEnd - hostStart);
}

std::shared_ptr<ProgressHUD> wqFlowOverlay(const std::shared_ptr<platform::ui::View>& view)
{
    auto hud = ProgressHUD::create(view);
    view->addSubview(hud);
    hud->setRemoveFromSuperViewOnHide(true);
    return hud;
}

void wqFlowEndWith(const std::function<void(VAZUdoVADDelegate&)>& report)
{
    auto delegate = WQDataCenter::sharedInstance().delegate();
    if (delegate)
        report(*delegate);
    WQPayCommon::releaseWQDataCenterData();
}

} // namespace

// ---- Opening -------------------------------------------------------------------------------------

void WQPayCommon::showCashier()
{
    auto& dataCenter = WQDataCenter::sharedInstance();
    dataCenter.groupPaymodeByAvailable();
    (void)dataCenter.filterDefaultAndUsablePaymode();
    auto model = dataCenter.cashierInitModel();
    if (!model || model->payModeStamp().empty()) {
        showCashierWithoutPayMode();
        return;
    }
    if (dataCenter.isShowCashierDesk() || dataCenter.hasUsefulPayMethod())
        showCashierDeskViewByAnimationType(static_cast<int>(kWQFlowPopupType));
    else
        showPayModeSelectedView();
}

namespace {

void wqFlowOpenCashierPopup(long animationType, bool payModeFirst)
{
    auto& dataCenter = WQDataCenter::sharedInstance();
    auto caller = dataCenter.delegateController();
    auto container = WQContaintViewController::create();
    auto cashier = WQSampleCashierController::create();
    auto frame = std::make_shared<WQCashierContentFrame>();
    frame->setCashierViewModel(dataCenter.cashierInitModel());
    cashier->setContentFrame(frame);
    container->setRootViewController(cashier);
    cashier->setCloseCashierDeskHandle([] {
        if (auto presenter = WQDataCenter::sharedInstance().delegateController())
            dismissPopupViewControllerWithanimationType(*presenter, kWQFlowPopupType);
    });
    if (payModeFirst)
        cashier->changePayMethodWhenFirstIn();
    dataCenter.setGlobalContainerController(container);
    if (caller)
        presentPopupViewController(*caller, container, animationType);
}

} // namespace

void WQPayCommon::showPayModeSelectedView()
{
    wqFlowOpenCashierPopup(kWQFlowPopupType, true);
}

void WQPayCommon::showCashierDeskViewByAnimationType(int animationType)
{
    wqFlowOpenCashierPopup(animationType, false);
}

void WQPayCommon::showCashierWithoutPayMode()
{
    wqFlowPresentInNavigation(WQAddBankCardController::create());
}

std::string WQPayCommon::activateSuccessURL()
{
    return wqFlowMainWebHost() + kActivateSuccessPath;
}

std::string WQPayCommon::registSuccessURL()
{
    return wqFlowMainWebHost() + kRegistSuccessPath;
}

std::string WQPayCommon::authSuccessURL()
{
    return wqFlowMainWebHost() + kAuthSuccessPath;
}

std::string WQPayCommon::webPageURLForType(int type)
{
    const auto base = WQWalletWapBaseURL();
    switch (type) {
    case 27:
        return base + "complete/doCompleteUserInfoInit.htm?backUrl=" + activateSuccessURL();
    case 28:
        return base + "identity/toIdentityVerification.htm?backUrl=" + authSuccessURL();
    case 29:
        return base + "regist/doRegistInit.htm?backUrl=" + activateSuccessURL();
    default:
        return "";
    }
}

std::string WQPayCommon::trustLoginTargetForType(int type)
{
    const auto base = WQWalletWapBaseURL();
    switch (type) {
    case 27:
    case 29:
        return base + "complete/doCompleteUserInfoInit.htm?backUrl=" + activateSuccessURL();
    case 28:
        return base + "identity/toIdentityVerification.htm?backUrl=" + authSuccessURL();
    default:
        return "";
    }
}

void WQPayCommon::showCompleteOverSeaDataViewWithError(int type)
{
    auto caller = wqFlowCaller();
    if (!caller)
        return;
    auto prompt = WQCompeleteOverseaDataViewController::initWithErrorType(type);
    prompt->setCloseCompeleteOverseaDataHandler([type](bool goOn) {
        wqFlowClosePopupThen([type, goOn] {
            if (!goOn) {
                didCanceSDKPayment();
                return;
            }
            auto presenter = wqFlowCaller();
            if (presenter)
                showLoadingViewOn(presenter->view());
            // The target carries a query of its own ("?backUrl=..."): it travels percent-encoded so that
            // it stays one parameter of the trust login.
            WQNetWorkClient::trustKVMTLoginTargetUrl(WQURLEncoding(trustLoginTargetForType(type)), [type] {
                if (auto page = wqFlowCaller())
                    dismissHuDForView(page->view());
                showWQWebViewControllerWithError(type);
            });
        });
    });
    presentPopupViewController(*caller, prompt, kWQFlowPopupType);
}

void WQPayCommon::showWQWebViewControllerWithError(int type)
{
    const auto url = webPageURLForType(type);
    if (url.empty())
        return;
    auto page = WQWebViewController::create();
    page->setUrl(url);
    wqFlowPresentInNavigation(page);
}

void WQPayCommon::showAMLWebVigewWithError(const std::string& code, const std::optional<std::string>& message)
{
    auto caller = wqFlowCaller();
    if (!caller)
        return;
    auto dialog = WQAMLDialogController::create();
    dialog->setType(1);
    dialog->setCode(code);
    dialog->setMsg(message);
    presentPopupViewController(*caller, dialog, kWQFlowPopupType);
}

void WQPayCommon::showWQLoginView()
{
    wqFlowPresentInNavigation(WQLoginViewController::create());
}

// ---- After a payment -----------------------------------------------------------------------------

void WQPayCommon::didPaymentOrderSuccess()
{
    auto& dataCenter = WQDataCenter::sharedInstance();
    if (dataCenter.isCanBindQavUser())
        showBindPhonePaySuccessView();
    else if (dataCenter.activityIdentify())
        showFeedBackCouponView();
    else if (dataCenter.isNeedShowRegistiView())
        showRegistSimplePwdView();
    else
        prepareToCloseCashier();
}

void WQPayCommon::showBindPhonePaySuccessView()
{
    wqFlowClosePopupThen([] { wqFlowPresentInNavigation(WQBindPhonePaySuccessViewController::create()); });
}

void WQPayCommon::showFeedBackCouponView()
{
    auto& dataCenter = WQDataCenter::sharedInstance();
    auto caller = wqFlowCaller();
    std::shared_ptr<platform::ui::View> callerView = caller ? caller->view() : nullptr;
    if (callerView)
        showLoadingAddedTo(callerView);
    std::string memberId;
    if (auto model = dataCenter.cashierInitModel())
        if (auto account = model->qavAccountUserInfo())
            memberId = account->memberId().value_or("");
    auto parameters
        = Value::dictionary({ { "memberId", memberId }, { "payOrderId", dataCenter.orderInfo_payOrderId() },
            { "payMoney", dataCenter.payMoney().value_or("") }, { "deviceId", WQDeviceInfo::deviceID() } });
    std::weak_ptr<platform::ui::View> weakView = callerView;
    WQNetWorkClient::queryCouponInfoWithParameters(
        parameters,
        [weakView](const Value& reply) {
            if (auto view = weakView.lock())
                dismissHuDForView(view);
            if (!reply.isDictionary())
                return;
            auto page = WQCouponSuccessViewController::create();
            page->setDiscountAmount(reply["discountAmount"]);
            page->setCouponType(reply["couponType"]);
            WQDataCenter::sharedInstance().setPresentVc(page);
            wqFlowClosePopupThen([page] {
                if (auto presenter = wqFlowCaller())
                    presentPopupViewController(*presenter, page, kWQFlowPopupType);
            });
        },
        [weakView](const std::string&, const std::optional<std::string>&) {
            if (auto view = weakView.lock())
                dismissHuDForView(view);
            if (WQDataCenter::sharedInstance().isNeedShowRegistiView())
                showRegistSimplePwdView();
            else
                prepareToCloseCashier();
        });
}

void WQPayCommon::showRegistSimplePwdView()
{
    wqFlowPresentInNavigation(WQGuideSimPwdViewController::create());
}

// ---- The three ends ------------------------------------------------------------------------------

void WQPayCommon::closeAfterPaymentPage(platform::ui::ViewController& page)
{
    std::shared_ptr<platform::ui::ViewController> shown = page.navigationController();
    if (!shown)
        shown = page.sharedController();
    shown->dismissViewControllerAnimated(true, [] { wqFlowClosePopupThen([] { prepareToCloseCashier(); }); });
}

void WQPayCommon::prepareToCloseCashier()
{
    const auto payOrderId = WQDataCenter::sharedInstance().orderInfo_payOrderId();
    wqFlowEndWith([&payOrderId](VAZUdoVADDelegate& delegate) {
        if (!delegate.respondsTo(VAZUdoVADDelegate::Method::didFinishSDKPayment))
            return;
        auto result = std::make_shared<KVMPayResult>();
        result->setStatusCode(KVMPayResult::kSuccessStatusCode);
        result->setPayOrderID(payOrderId);
        delegate.didFinishSDKPayment(result);
    });
}

void WQPayCommon::didCanceSDKPayment()
{
    wqFlowEndWith([](VAZUdoVADDelegate& delegate) {
        if (delegate.respondsTo(VAZUdoVADDelegate::Method::didCanceSDKPayment))
            delegate.didCanceSDKPayment();
    });
}

void WQPayCommon::dismissFlowNavigationThen(platform::ui::ViewController& page, std::function<void()> then)
{
    // Without a popup on the caller there is nothing to wait for: the step runs at once.
    auto closePopup = [then = std::move(then)]() mutable {
        auto caller = wqFlowCaller();
        if (caller && wq_popupViewController(*caller))
            wqFlowClosePopupThen(std::move(then));
        else if (then)
            then();
    };
    if (auto nav = page.navigationController())
        nav->dismissViewControllerAnimated(true, std::move(closePopup));
    else
        page.dismissViewControllerAnimated(true, std::move(closePopup));
}

void WQPayCommon::didPaymentOrderFailWithError(const std::optional<std::string>& message)
{
    wqFlowEndWith([&message](VAZUdoVADDelegate& delegate) {
        if (delegate.respondsTo(VAZUdoVADDelegate::Method::didFailLoadSDKWithError))
            delegate.didFailLoadSDKWithError(message);
    });
}

void WQPayCommon::releaseWQDataCenterData()
{
    WQDataCenter::sharedInstance().clearOrder();
    removeImageCache();
    WQDebugLog("----收银台已销毁-----");
}

// ---- Feedback ------------------------------------------------------------------------------------

void WQPayCommon::showSafeMountWithDelegate(platform::ui::ViewController& controller)
{
    auto navigation = controller.navigationController();
    auto host = navigation ? navigation->view() : controller.view();
    auto hud = wqFlowOverlay(host);
    auto mount = WQSafeMountView::create(platform::gfx::Rect { 0, 0, 80, 80 });
    mount->startAnimation();
    std::weak_ptr<WQSafeMountView> weakMount = mount;
    hud->setMode(ProgressHUD::Mode::CustomView);
    hud->setCustomView(mount);
    hud->setMargin(0);
    hud->setColor(platform::gfx::Color(0, 0, 0, 0.5));
    hud->setCompletionBlock([weakMount] {
        if (auto view = weakMount.lock())
            view->stopAnimation();
    });
    hud->show(true);
}

void WQPayCommon::dismissHuDWithDelegate(platform::ui::ViewController& controller)
{
    if (auto navigation = controller.navigationController()) {
        ProgressHUD::hideAllHUDsForView(*navigation->view(), true);
        return;
    }
    ProgressHUD::hideHUDForView(*controller.view(), true);
}

void WQPayCommon::showLoadingAddedTo(const std::shared_ptr<platform::ui::View>& view)
{
    if (!view)
        return;
    auto hud = wqFlowOverlay(view);
    hud->setMode(ProgressHUD::Mode::Indeterminate);
    hud->setMargin(10);
    hud->setYOffset(20);
    hud->show(true);
}

void WQPayCommon::dismissHuDForView(const std::shared_ptr<platform::ui::View>& view)
{
    if (view)
        ProgressHUD::hideAllHUDsForView(*view, true);
}

void WQPayCommon::presentSheet(
    const std::optional<std::string>& message, const std::shared_ptr<platform::ui::View>& view)
{
    if (!view || !message || wq_isEmptyOrWhitespace(*message))
        return;
    auto hud = wqFlowOverlay(view);
    hud->setMode(ProgressHUD::Mode::Text);
    hud->setDetailsLabelText(*message);
    hud->setMargin(10);
    hud->setYOffset(-50);
    hud->show(true);
    hud->hide(true, wqSheetDuration(*message, 2.0));
}

void WQPayCommon::showProgressingViewOn(const std::shared_ptr<platform::ui::View>& view)
{
    if (!view)
        return;
    auto hud = wqFlowOverlay(view);
    hud->setMode(ProgressHUD::Mode::CustomView);
    hud->setCustomView(WQProgressingView::initWithFrame());
    hud->setMargin(10);
    hud->show(true);
}

void WQPayCommon::showPaySuccessViewOn(const std::shared_ptr<platform::ui::View>& view)
{
    showSuccessViewOn(view, "支付成功");
}

void WQPayCommon::showSuccessViewOn(const std::shared_ptr<platform::ui::View>& view, const std::string& title)
{
    if (!view)
        return;
    ProgressHUD::hideAllHUDsForView(*view, false);
    auto label = platform::ui::Label::create(platform::gfx::Rect { 0, 0, 110, 30 });
    label->setBackgroundColor(platform::gfx::Color::clearColor());
    label->setTextAlignment(platform::gfx::TextAlignment::Center);
    label->setTextColor(platform::gfx::Color::whiteColor());
    label->setFont(platform::gfx::Font::systemFontOfSize(12));
    label->setText(title);
    auto hud = wqFlowOverlay(view);
    hud->setMode(ProgressHUD::Mode::CustomView);
    hud->setCustomView(label);
    hud->setMargin(10);
    hud->show(true);
}

std::shared_ptr<platform::ui::AlertView> WQPayCommon::showErrorAlertViewWith(
    const WQError& error, const std::shared_ptr<platform::ui::AlertViewDelegate>& target)
{
    static const std::vector<WQErrorAlertRule> rules = {
        { { "0214", "0216", "PAY006", "PAY004" }, "重试", { "忘记密码" }, kTagRetryOrForget },
        { { "0215", "0217", "PAY005", "PAY003", "QAVMBR_ERR0050" }, "取消", { "找回密码" },
            kTagCancelOrRecover },
        { { "PAY008", "0206" }, std::nullopt, { "确定" }, kTagCancelPay },
        { { "A9001", "A9009", "A9002" }, std::nullopt, { "确定" }, kTagCancelRisk },
        { { "0234" }, std::nullopt, { "确定" }, kTagPaidAnyway },
        { { "0235" }, std::nullopt, { "确定" }, kTagFailed },
        { { "0236" }, std::nullopt, { "确定" }, kTagFailedToo },
        { { "404501" }, std::nullopt, { "确定" }, 0, false },
        { {}, "取消", { "其他付款方式" }, kTagOtherPayMethod },
    };
    return wqShowErrorAlert(error, target, rules);
}

void WQPayCommon::forgetPasscodeHandel(platform::ui::ViewController& page)
{
    auto& dataCenter = WQDataCenter::sharedInstance();
    WQFindPwdGetValidationRuleRequest request;
    request.setPayOrderId(dataCenter.orderInfo_payOrderId());
    request.setMerchantOrderIds(dataCenter.orderInfo_merchantOrderIds());
    auto pageView = page.view();
    showLoadingAddedTo(pageView);
    auto shared = page.sharedController();
    std::weak_ptr<platform::ui::ViewController> weakPage = shared;
    WQNetWorkClient::queryResetPayPwdValidationRuleWithParameters(
        request.toDictonary(),
        [weakPage](const Value& reply) {
            auto page = weakPage.lock();
            if (page)
                dismissHuDForView(page->view());
            if (!reply.isDictionary())
                return;
            WQStaticalTool::endLogPage(std::dynamic_pointer_cast<WQSampleCashierController>(page)
                    ? kCashierPageName
                    : kPasswordPageName);
            WQFindPwdGetValidationRuleResponse rule(reply);
            if (rule.isQuickCard())
                showFindPwdQuickCardViewWithResponse(rule);
            else
                showFindPwdCertViewWithResponse(rule);
        },
        [weakPage](const std::string&, const std::optional<std::string>& message) {
            auto page = weakPage.lock();
            if (!page)
                return;
            dismissHuDForView(page->view());
            presentSheet(message, page->view());
            if (auto passwordPage = std::dynamic_pointer_cast<WQPayEnterPayPasswordViewController>(page)) {
                auto field = passwordPage->passcodeTextField()->passcodeTextField();
                if (field && field->canBecomeFirstResponder())
                    field->becomeFirstResponder();
            }
        });
}

void WQPayCommon::showFindPwdQuickCardViewWithResponse(const WQFindPwdGetValidationRuleResponse& rule)
{
    auto page = WQFindPasswordConvenientCardViewController::create();
    page->setBankCardList(rule.quickPayAuthInfoList());
    wqFlowPresentInNavigation(page);
}

void WQPayCommon::showFindPwdCertViewWithResponse(const WQFindPwdGetValidationRuleResponse& rule)
{
    auto page = WQFindPasswordValidationViewController::create();
    page->setIsSendsmsSuccess(rule.isSendSMS());
    wqFlowPresentInNavigation(page);
}

void WQPayCommon::openURLToAppStore()
{
    const auto url = WQDataCenter::appStoreURL();
    auto& application = platform::ui::Application::shared();
    if (application.canOpenURL(url))
        application.openURL(url);
}

void WQPayCommon::openPlumyAppOrAppStoreByIsSamplePwd(bool samplePwd)
{
    const std::string url = std::string("kvmpaypwd://?passcodetype=") + (samplePwd ? "sample" : "complex");
    auto& application = platform::ui::Application::shared();
    if (application.canOpenURL(url))
        application.openURL(url);
    else
        openURLToAppStore();
}
