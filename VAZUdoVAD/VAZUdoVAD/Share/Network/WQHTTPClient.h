#pragma once

#include "Platform/Foundation/Data.h"
#include "Platform/Foundation/Value.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class WQError;
class WQMCashierInitModel;
namespace platform::net {
class HTTPURLResponse;
class URLError;
} // namespace platform::net

// The older client, kept for the 1.x order flow: the legacy cashier initialisation and the legacy
// operations. Same request side as the 2.0 client (base: the SDK-service base); the reply is
// {"success", "errorCode", "message", "data"} and failures are a WQError. Its own codes:
// "SystemErrorCode" (no reply, or nothing could be encrypted) and "200" (a body that is no JSON
// object, or an empty one). A reply of an operation whose header "sdk.session.timeout" reads true
// posts WQSessionTimeoutNotification and fails the request with "WQSDKSessionTimeOutErrorCode", so
// every request still answers exactly once. Blocks run on the main queue; keeps no state.
class WQHTTPClient {
public:
    using ModelSuccess = std::function<void(const std::shared_ptr<WQMCashierInitModel>& model)>;
    using TextSuccess = std::function<void(const std::optional<std::string>& replyText)>;
    using Failure = std::function<void(const WQError& error)>;

    static constexpr const char* kSessionTimeoutHeader = "sdk.session.timeout";
    static constexpr const char* kSessionTimeoutNotification = "WQSessionTimeoutNotification";
    static constexpr const char* kSessionTimeOutErrorCode = "WQSDKSessionTimeOutErrorCode";
    static constexpr const char* kSystemErrorMessage = "服务器忙，请稍后再试!";
    static constexpr const char* kNotJSONMessage = "系统繁忙，处理失败（N101）";
    static constexpr const char* kSessionTimeOutMessage = "系统检测当前操作已失效，请关闭页面重新发起支付";

    // The initialisation path by payType and the data centre's account-through mark.
    static std::string initPath(bool payType, bool newInitialisation);
    static void submitSDKInitOrder(
        const std::string& description, bool payType, ModelSuccess success, Failure failure);
    static void submitNewSDKInitOrder(
        const std::string& description, bool payType, ModelSuccess success, Failure failure);
    static void renderCashierDeskRequest(
        const std::string& url, const std::string& description, ModelSuccess success, Failure failure);

    // A trust login through the wallet's passport before a legacy initialisation: a GET of the
    // trust-login address ("sysCode=qav", "mode=restrict", "targetUrl" = the service's
    // "auth/trustLoginInit.do"), whose redirects end at the service's JSON answer; success goes on to
    // renderCashierDeskRequest with the cashier URL, the order text and the same blocks.
    static constexpr const char* kTrustLoginInitPath = "auth/trustLoginInit.do";
    static std::string trustLoginRequestURL();
    static void trustKVMTLogin(
        const std::string& cashierURL, const std::string& description, ModelSuccess success, Failure failure);

    // "user/cancelContract.do" with {"payOrderId"}.
    static void cancelSign(const platform::Value& parameters, TextSuccess success, Failure failure);
    // The legacy SMS and signing operations: "sendSms/sendSmsByType.do", "pay/validateSmsAndPay.do",
    // "pay/signQuickPay.do", "user/sendPhoneValidateCode.do", "user/validateBindPhoneCode.do".
    // "creditPay/queryInstalmentInfo.do" with {"amount", "payOrderId"}: the order's instalment plans.
    static void fetchInstallmentInfoWith(
        const platform::Value& parameters, TextSuccess success, Failure failure);
    static void sendQuickSmsWith(const platform::Value& parameters, TextSuccess success, Failure failure);
    // "card/signCardCheck.do" with {"payOrderId", "tradeOrderId", "orderType", "cardNo"}: the card-bin
    // check of a new card; "card/queryBankCards.do" with {"payOrderId", "orderType"}: the banks.
    static void checkCardValidityWith(
        const platform::Value& parameters, TextSuccess success, Failure failure);
    static void fetchBankCardsWith(const platform::Value& parameters, TextSuccess success, Failure failure);
    static void validateSmsAndPay(const platform::Value& parameters, TextSuccess success, Failure failure);
    static void signQuickPay(const platform::Value& parameters, TextSuccess success, Failure failure);
    static void sendPhoneValidateCode(
        const platform::Value& parameters, TextSuccess success, Failure failure);
    static void submitValidateBindPhoneCode(
        const platform::Value& parameters, TextSuccess success, Failure failure);
    // An operation under the SDK-service base: the parameters as JSON under the client key.
    static void operation(
        const std::string& path, const platform::Value& parameters, TextSuccess success, Failure failure);
    static void sendAccountSettingRequest(
        const std::string& url, const std::string& cipher, TextSuccess success, Failure failure);
    static void handleSystemFailure(const Failure& failure,
        const std::shared_ptr<const platform::net::HTTPURLResponse>& response, const WQError& error);
};
