#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVAD.h"

#include "Platform/UI/ViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/KVMPayRequest.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Entry/WQPayPortal.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Entry/WQSafetyCheckOverlay.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Environment/WQDebugLog.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Environment/WQEnvironment.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Foundation/NSString+KVMPay.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Popup/UIViewController+WQPopupViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Legacy/QAVPayCommon.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Model/WQError.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMCashierInitModel.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Network/WQHTTPClient.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Order/WQOutOrder.h"
#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVADDelegate.h"

namespace {

std::shared_ptr<platform::ui::ViewController> wqControllerOf(
    const std::shared_ptr<VAZUdoVADDelegate>& delegate)
{
    return std::dynamic_pointer_cast<platform::ui::ViewController>(delegate);
}

bool wqPayType(const platform::Value& payOrderId)
{
    return payOrderId.isString() && !wq_isNullMarker(payOrderId) && !payOrderId.string().empty();
}

enum class WQLegacyInit { Standard, New };

void wqLegacyOpen(const std::string& description, bool payType,
    const std::shared_ptr<VAZUdoVADDelegate>& delegate, WQLegacyInit kind)
{
    std::weak_ptr<VAZUdoVADDelegate> weakDelegate = delegate;
    auto onSuccess = [weakDelegate](const std::shared_ptr<WQMCashierInitModel>& model) {
        auto caller = weakDelegate.lock();
        if (!caller)
            return;
        VAZUdoVAD::dismissHuDWithDelegate(wqControllerOf(caller));
        auto& dataCenter = WQDataCenter::sharedInstance();
        // A new order starts clean: an earlier order's card key, phone or SMS code must not travel
        // with this one's later requests.
        dataCenter.clearOrder();
        dataCenter.setCashierInitModel(model);
        dataCenter.setDelegate(caller);
        if (model->payModeStamp().empty())
            QAVPayCommon::showCashierWithoutPayMode();
        else if (dataCenter.isShowCashierDesk())
            QAVPayCommon::showCashierDeskViewByAnimationType(2);
        else
            QAVPayCommon::showPayModeSelectedView();
    };
    auto onFailure = [weakDelegate](const WQError& error) {
        auto caller = weakDelegate.lock();
        if (!caller)
            return;
        VAZUdoVAD::dismissHuDWithDelegate(wqControllerOf(caller));
        if (caller->respondsTo(VAZUdoVADDelegate::Method::didFailLoadSDKWithError))
            caller->didFailLoadSDKWithError(error.errorMsg());
    };
    if (kind == WQLegacyInit::New)
        WQHTTPClient::submitNewSDKInitOrder(description, payType, std::move(onSuccess), std::move(onFailure));
    else
        WQHTTPClient::submitSDKInitOrder(description, payType, std::move(onSuccess), std::move(onFailure));
}

} // namespace

std::string VAZUdoVAD::getSDKVersion()
{
    return "1.5.1";
}

void VAZUdoVAD::submitOrderRequest(
    const KVMPayRequest& request, const std::shared_ptr<VAZUdoVADDelegate>& delegate)
{
    auto controller = wqControllerOf(delegate);
    if (!controller) {
        WQDebugLog(kDelegateMustBeViewController);
        return;
    }
    WQOutOrder order(request);
    const std::string description = order.description();
    const bool payType = wqPayType(request.payOrderId());
    if (order.hasMerchantAppId()) {
        WQPayPortal::submitOrder(description, request.showCashierType(), delegate);
        return;
    }
    showSafetyCheckLoadingWithDelegate(controller);
    submitOrder(description, payType, delegate);
}

void VAZUdoVAD::submitOrderRequestV1_0(
    const KVMPayRequest& request, const std::shared_ptr<VAZUdoVADDelegate>& delegate)
{
    auto controller = wqControllerOf(delegate);
    if (!controller) {
        WQDebugLog(kDelegateMustBeViewController);
        return;
    }
    WQOutOrder order(request);
    const std::string description = order.descriptionForSDKV1();
    showSafetyCheckLoadingWithDelegate(controller);
    submitOrder(description, wqPayType(request.payOrderId()), delegate);
}

void VAZUdoVAD::submitNewOrderRequest(
    const KVMPayRequest& request, const std::shared_ptr<VAZUdoVADDelegate>& delegate)
{
    auto controller = wqControllerOf(delegate);
    if (!controller) {
        WQDebugLog(kDelegateMustBeViewController);
        return;
    }
    WQOutOrder order(request);
    const std::string description = order.description();
    showSafetyCheckLoadingWithDelegate(controller);
    submitNewOrder(description, wqPayType(request.payOrderId()), delegate);
}

void VAZUdoVAD::submitOrder(
    const std::string& description, bool payType, const std::shared_ptr<VAZUdoVADDelegate>& delegate)
{
    wqLegacyOpen(description, payType, delegate, WQLegacyInit::Standard);
}

void VAZUdoVAD::submitNewOrder(
    const std::string& description, bool payType, const std::shared_ptr<VAZUdoVADDelegate>& delegate)
{
    wqLegacyOpen(description, payType, delegate, WQLegacyInit::New);
}

void VAZUdoVAD::showSafetyCheckLoadingWithDelegate(
    const std::shared_ptr<platform::ui::ViewController>& controller)
{
    if (controller)
        WQSafetyCheckOverlay::show(controller->view());
}

void VAZUdoVAD::dismissHuDWithDelegate(const std::shared_ptr<platform::ui::ViewController>& controller)
{
    if (controller && controller->isViewLoaded())
        WQSafetyCheckOverlay::hideAll(controller->view());
}

void VAZUdoVAD::dismissPopupOfViewController(platform::ui::ViewController& controller)
{
    wq_dismissPopupViewController(controller);
}

void VAZUdoVAD::setSDKUserType(long type)
{
    WQEnvironment::setUserType(type);
}

void VAZUdoVAD::enableDebugMode(bool on)
{
    WQSetDebugMode(on);
}

void VAZUdoVAD::setSDKRemoteAPIEnv(long env)
{
    (void)WQEnvironment::select(env);
}

long VAZUdoVAD::sdkRemoteAPIEnv()
{
    return WQEnvironment::selected();
}

std::string VAZUdoVAD::parserData(const platform::Value&)
{
    // Placeholder values in the legacy merchant layout; the orders field is padded so the text keeps
    // its fixed length.
    std::string text
        = "merchantNo=000000000000000&merchantDomain=merchant.example&returnUrl=https://merchant.example/"
          "return"
          "&publicKeyIndex=0001&signature=PLACEHOLDER_SIGNATURE&signAlgorithm=RSA&inputCharset=UTF-8"
          "&notifyUrl=https://merchant.example/notify&submitTime=20160101000000"
          "&buyerMerchantUserNo=0000000000&version=1.0&buyerAlias=00000000000&orders=";
    constexpr size_t kLength = 1111;
    std::string orders
        = "[{\"orderNo\":\"0000000000000000\",\"orderAmount\":\"1\",\"productName\":\"SAMPLE\"}]";
    text += orders;
    if (text.size() < kLength)
        text.append(kLength - text.size(), '0');
    text.resize(kLength);
    return text;
}
