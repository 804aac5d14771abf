#pragma once

#include "Platform/Foundation/Value.h"
#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVADDelegate.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {
class WebView;
class WebViewDelegate;
class WebViewJavascriptBridge;
} // namespace platform::ui

// The payment component's second entry: plain arguments (an order text, a merchant or pay order id, the
// caller's application id) and the caller's page. Each 2.0 method opens the half-screen cashier through
// its own initialisation (types 0-5); transQavOrderWith the transfer cashier. The caller must be a
// view controller adopting VAZUdoVADDelegate; any other caller gets a debug line and no outcome.
//
// Web pages reach it through a script bridge: handleScriptMessage routes the three handlers' data,
// and acceptsScriptMessage is the sender check a bridge applies first (main frame, HTTPS, an allowed
// host).
class KvpaySDK {
public:
    KvpaySDK() = delete;

    static constexpr const char* kAppCallerId = "120001";
    static constexpr const char* kMustBeViewController
        = "The viewController must be sub class of UIViewController";
    static constexpr const char* kMissingOrderSheet = "authInfo or orderInfo not be null";
    static constexpr const char* kInvalidBusinessSheet = "busiessType is invalid";

    using Caller = std::shared_ptr<VAZUdoVADDelegate>;
    using Text = std::optional<std::string>;

    static void payOrderWith(const Text& orderInfo, const Text& appId, const Caller& viewController);
    static void payQavOrderWith(const Text& orderInfo, const Text& appId, const Caller& viewController);
    static void payMerchantOrderWith(
        const Text& merchantOrderId, const Text& appId, const Caller& viewController);
    static void payDepositOrderWith(const Text& orderInfo, const Text& appId, const Caller& viewController);
    static void qrRepayWithOrderID(const Text& payOrderId, const Text& appId, const Caller& viewController);
    static void qrStoreOfflineWithOrderInfo(
        const Text& orderInfo, const Text& appId, const Caller& viewController);
    static void transQavOrderWith(const Text& orderInfo, const Text& appId, const Caller& viewController);

    // Lets the web view's pages start payments: takes the web view's bridge (the one an earlier attach
    // stored, else the bridge already on the web view, else a new one passing the web view's events on
    // to `webViewDelegate`) and registers on it "getKVMPayRequest", "payForSDKV2" and
    // "openSDK2_business", which apply acceptsScriptMessage to the document that posted and then
    // handleScriptMessage for the view controller, held weakly. A nil web view does nothing; a second
    // attach keeps the bridge and replaces the handlers.
    static void attachSDKToWebView(const std::shared_ptr<platform::ui::WebView>& webView,
        const std::weak_ptr<VAZUdoVADDelegate>& viewController,
        std::weak_ptr<platform::ui::WebViewDelegate> webViewDelegate = {});
    // The bridge kept for the web view, nullptr before an attach.
    static std::shared_ptr<platform::ui::WebViewJavascriptBridge> scriptBridgeOfWebView(
        const platform::ui::WebView& webView);

    // The data of a bridge handler ("getKVMPayRequest", "payForSDKV2", "openSDK2_business") for the page
    // held now; no reply goes back to the page. Data that is not a dictionary, or another handler, is
    // ignored.
    static void handleScriptMessage(const std::string& handlerName, const platform::Value& data,
        const std::weak_ptr<VAZUdoVADDelegate>& page);
    // Whether a message from this frame and document address may reach the handlers: the main frame of
    // an HTTPS page whose host is allowed. A refused one is logged without its data.
    static bool acceptsScriptMessage(bool mainFrame, const std::string& documentURL);
    // The allowed hosts; by default the hosts of the component's configured web and service addresses.
    static std::vector<std::string> scriptMessageHosts();
    static void setScriptMessageHosts(std::optional<std::vector<std::string>> hosts);
};
