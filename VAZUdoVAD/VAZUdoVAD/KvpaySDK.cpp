#include "VAZUdoVAD/VAZUdoVAD/KvpaySDK.h"

#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMCashierInitModel.h"
#include "VAZUdoVAD/VAZUdoVAD/KVMPayRequest.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Entry/WQPayPortal.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Environment/WQDebugLog.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Environment/WQEnvironment.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Flow/WQPayCommon.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Order/KvpayOutOrder.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Trans/WQTransCommon.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Trans/WQTransNetWorkClient.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/WebBridge/UIView+WebViewJSBridge.h"
#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVAD.h"

#include "Platform/Foundation/Logger.h"
#include "Platform/Foundation/ValueText.h"
#include "Platform/Net/URL.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/ViewController.h"
#include "Platform/UI/WebView/Bridge/WebViewJavascriptBridge.h"
#include "Platform/UI/WebView/WebView.h"

#include <algorithm>
#include <cctype>
#include <mutex>

using platform::Value;

namespace {

std::shared_ptr<platform::ui::ViewController> kvpayPage(const KvpaySDK::Caller& caller, const char* mustBe)
{
    auto page = std::dynamic_pointer_cast<platform::ui::ViewController>(caller);
    if (!page)
        WQDebugLog(mustBe);
    return page;
}

void kvpayOpen(const std::string& description, long type, const KvpaySDK::Caller& caller)
{
    WQPayPortal::submitOrder(description, type, caller);
}

std::mutex& kvpayHostsMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::optional<std::vector<std::string>>& kvpayHosts()
{
    static std::optional<std::vector<std::string>> hosts;
    return hosts;
}

// What a page sent under a key, as the order text the entry takes (a text as it is, anything else in
// its JSON form, so the server sees what the page gave).
std::optional<std::string> kvpayOrderValue(const Value& value)
{
    if (value.isString())
        return value.string();
    return value.toJSON();
}

void kvpaySheet(const std::weak_ptr<VAZUdoVADDelegate>& page, const char* text)
{
    auto controller = std::dynamic_pointer_cast<platform::ui::ViewController>(page.lock());
    if (controller)
        WQPayCommon::presentSheet(std::string(text), controller->view());
}

} // namespace

void KvpaySDK::payOrderWith(const Text& orderInfo, const Text& appId, const Caller& viewController)
{
    if (!kvpayPage(viewController, kMustBeViewController))
        return;
    kvpayOpen(KvpayOutOrder::initWithOrderInfo(orderInfo, appId).description(), 0, viewController);
}

void KvpaySDK::payQavOrderWith(const Text& orderInfo, const Text& appId, const Caller& viewController)
{
    if (!kvpayPage(viewController, kMustBeViewController))
        return;
    kvpayOpen(KvpayOutOrder::initWithOrderInfo(orderInfo, appId).description(), 1, viewController);
}

void KvpaySDK::payMerchantOrderWith(
    const Text& merchantOrderId, const Text& appId, const Caller& viewController)
{
    if (!kvpayPage(viewController, VAZUdoVAD::kDelegateMustBeViewController))
        return;
    kvpayOpen(
        KvpayOutOrder::initWithMerchantOrderId(merchantOrderId, appId).description(), 2, viewController);
}

void KvpaySDK::payDepositOrderWith(const Text& orderInfo, const Text& appId, const Caller& viewController)
{
    if (!kvpayPage(viewController, kMustBeViewController))
        return;
    kvpayOpen(KvpayOutOrder::initWithOrderInfo(orderInfo, appId).description(), 3, viewController);
}

void KvpaySDK::qrRepayWithOrderID(const Text& payOrderId, const Text& appId, const Caller& viewController)
{
    if (!kvpayPage(viewController, kMustBeViewController))
        return;
    KvpayOutOrder order;
    order.setMerchantAppId(appId.value_or(""));
    order.setPayOrderId(payOrderId.value_or(""));
    order.loadDefaultValue();
    kvpayOpen(order.descriptionForQrRepayment(), 4, viewController);
}

void KvpaySDK::qrStoreOfflineWithOrderInfo(
    const Text& orderInfo, const Text& appId, const Caller& viewController)
{
    if (!kvpayPage(viewController, kMustBeViewController))
        return;
    kvpayOpen(KvpayOutOrder::initWithOrderInfo(orderInfo, appId).description(), 5, viewController);
}

void KvpaySDK::transQavOrderWith(const Text& orderInfo, const Text& appId, const Caller& viewController)
{
    auto page = kvpayPage(viewController, kMustBeViewController);
    if (!page)
        return;
    platform::ui::Application::shared().sendResignFirstResponder();
    const std::string description = KvpayOutOrder::initWithOrderInfo(orderInfo, appId).description();
    WQTransCommon::showSafeMountWithDelegate(*page);
    std::weak_ptr<platform::ui::ViewController> weakPage = page;
    std::weak_ptr<VAZUdoVADDelegate> weakCaller = viewController;
    WQTransNetWorkClient::renderTransCashierDeskWithParameters(
        description,
        [weakPage, weakCaller](const std::shared_ptr<WQMCashierInitModel>& model) {
            auto page = weakPage.lock();
            auto caller = weakCaller.lock();
            if (!page || !caller)
                return;
            WQTransCommon::dismissHuDWithDelegate(*page);
            auto& center = WQDataCenter::sharedInstance();
            center.setCashierInitModel(model);
            center.setDelegate(caller);
            center.setPayMoney(center.orderInfo_totalFee());
            WQTransCommon::showCashier();
        },
        [weakPage, weakCaller](const std::string& code, const std::optional<std::string>& message) {
            auto page = weakPage.lock();
            auto caller = weakCaller.lock();
            if (!page || !caller)
                return;
            WQTransCommon::dismissHuDWithDelegate(*page);
            if (code == "0052" || code == "0053") {
                WQDataCenter::sharedInstance().setDelegate(caller);
                WQTransCommon::showAMLWebVigewWithError(code, message);
                return;
            }
            if (caller->respondsTo(VAZUdoVADDelegate::Method::didFailLoadSDKWithError))
                caller->didFailLoadSDKWithError(message);
        });
}

void KvpaySDK::attachSDKToWebView(const std::shared_ptr<platform::ui::WebView>& webView,
    const std::weak_ptr<VAZUdoVADDelegate>& viewController,
    std::weak_ptr<platform::ui::WebViewDelegate> webViewDelegate)
{
    using Bridge = platform::ui::WebViewJavascriptBridge;
    if (!webView)
        return;
    auto bridge = wq_wvJSBridge(*webView);
    if (!bridge) {
        // A web view has one message channel: a second bridge would take it over and silence the
        // handlers of the bridge already there, so that one is adopted as it is.
        bridge = std::dynamic_pointer_cast<Bridge>(webView->delegate());
        if (!bridge)
            bridge = Bridge::bridgeForWebView(
                webView, std::move(webViewDelegate), [](const Value& data, Bridge::ResponseCallback) {
                    WQDebugLog(
                        "script message without a handler: " + std::to_string(data.size()) + " fields");
                });
        wq_setWvJSBridge(webView, bridge);
    }
    std::weak_ptr<platform::ui::WebView> weakView = webView;
    for (const char* name : { "getKVMPayRequest", "payForSDKV2", "openSDK2_business" }) {
        std::string handlerName = name;
        bridge->registerHandler(name,
            [handlerName, weakView, viewController](const Value& data, Bridge::ResponseCallback,
                const platform::ui::WebView::ScriptMessageSender& sender) {
                if (!weakView.lock())
                    return;
                // The document that posted the message, as it was made: not the address the view is
                // loading now, which a page can set just before it posts.
                if (!acceptsScriptMessage(sender.mainFrame, sender.documentURL.absoluteString()))
                    return;
                handleScriptMessage(handlerName, data, viewController);
            });
    }
}

std::shared_ptr<platform::ui::WebViewJavascriptBridge> KvpaySDK::scriptBridgeOfWebView(
    const platform::ui::WebView& webView)
{
    return wq_wvJSBridge(webView);
}

void KvpaySDK::handleScriptMessage(
    const std::string& handlerName, const Value& data, const std::weak_ptr<VAZUdoVADDelegate>& page)
{
    // The data itself is never written out: a page's order may carry what the log must not hold.
    WQDebugLog((handlerName == "openSDK2_business" ? "openSDK2_business" : "getKVMPayRequest")
        + std::string(" called: ") + std::to_string(data.size()) + " fields");
    if (!data.isDictionary())
        return;
    const Caller caller = page.lock();
    if (handlerName == "getKVMPayRequest") {
        if (data.contains("orderInfo")) {
            payQavOrderWith(kvpayOrderValue(data["orderInfo"]), std::string(kAppCallerId), caller);
        } else if (data.contains("authInfo")) {
            const Value& auth = data["authInfo"];
            std::string squeezed = auth.isString() ? auth.string() : std::string();
            std::erase_if(squeezed, [](unsigned char c) { return std::isspace(c) != 0; });
            if (!auth.isString() || squeezed.find("service=pay_trade") == std::string::npos) {
                payOrderWith(kvpayOrderValue(auth), std::string(kAppCallerId), caller);
            } else {
                if (!kvpayPage(caller, VAZUdoVAD::kDelegateMustBeViewController))
                    return;
                KVMPayRequest request;
                request.setOrderString(auth.string());
                if (auto appId = platform::presentString(data["appId"]); appId && !appId->empty())
                    request.setMerchantAppId(appId);
                VAZUdoVAD::submitOrderRequestV1_0(request, caller);
            }
        } else {
            kvpaySheet(page, kMissingOrderSheet);
        }
        return;
    }
    if (handlerName != "payForSDKV2" && handlerName != "openSDK2_business")
        return;
    const Text appId = data.contains("appId") ? kvpayOrderValue(data["appId"]) : Text(kAppCallerId);
    const char* key = data.contains("orderInfo") ? "orderInfo"
        : data.contains("authInfo")              ? "authInfo"
                                                 : nullptr;
    if (!key) {
        kvpaySheet(page, kMissingOrderSheet);
        return;
    }
    if (handlerName == "payForSDKV2") {
        if (std::string(key) == "orderInfo")
            payQavOrderWith(kvpayOrderValue(data[key]), appId, caller);
        else
            payOrderWith(kvpayOrderValue(data[key]), appId, caller);
        return;
    }
    const Value& business = data["busiessType"];
    if (business.isString() && business.string() == "1")
        qrStoreOfflineWithOrderInfo(kvpayOrderValue(data[key]), appId, caller);
    else
        kvpaySheet(page, kInvalidBusinessSheet);
}

std::vector<std::string> KvpaySDK::scriptMessageHosts()
{
    {
        std::lock_guard lock(kvpayHostsMutex());
        if (kvpayHosts())
            return *kvpayHosts();
    }
    std::vector<std::string> hosts;
    for (const auto& base : { WQSDKServiceWebBaseURL(), WQWalletWapBaseURL(), WQStaticPageBaseURL() })
        if (auto url = platform::net::URL::parse(base); url && !url->host().empty())
            hosts.push_back(url->host());
    return hosts;
}

void KvpaySDK::setScriptMessageHosts(std::optional<std::vector<std::string>> hosts)
{
    std::lock_guard lock(kvpayHostsMutex());
    kvpayHosts() = std::move(hosts);
}

bool KvpaySDK::acceptsScriptMessage(bool mainFrame, const std::string& documentURL)
{
    auto url = platform::net::URL::parse(documentURL);
    bool allowed = mainFrame && url && url->scheme() == "https";
    if (allowed) {
        const auto hosts = scriptMessageHosts();
        allowed = std::find(hosts.begin(), hosts.end(), url->host()) != hosts.end();
    }
    if (!allowed) {
        // The sender's scheme and host only: neither the page's query nor the message's data.
        const std::string line = std::string("script message dropped from ")
            + (mainFrame ? "main frame " : "sub-frame ")
            + (url ? url->scheme() + "://" + url->host() : std::string("(no address)"));
        PLATFORM_LOG_TEXT(platform::LogFlag::Warning, line);
        WQDebugLog(line);
    }
    return allowed;
}
