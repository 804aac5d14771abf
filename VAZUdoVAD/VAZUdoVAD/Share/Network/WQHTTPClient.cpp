#include "VAZUdoVAD/VAZUdoVAD/Share/Network/WQHTTPClient.h"

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Net/HTTPURLResponse.h"
#include "Platform/Net/URL.h"
#include "Platform/Net/URLError.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Environment/WQDebugLog.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Environment/WQEnvironment.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Foundation/NSString+KVMPay.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Model/WQError.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMCashierInitModel.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMOrderInfo.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMQavAccountUserInfoList.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Model/WQMReadingRules.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMSecurity.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Network/WQNetWorkClient.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Network/WQRequestSender.h"

using platform::Value;
using platform::net::HTTPURLResponse;
using platform::net::URLError;

namespace {

void wqLegacyFail(const WQHTTPClient::Failure& failure, const WQError& error)
{
    if (failure)
        failure(error);
}

WQError wqSystemError()
{
    return WQError(WQError::kSystemErrorCode, std::string(WQHTTPClient::kSystemErrorMessage));
}

WQError wqNotJSONError()
{
    return WQError("200", std::string(WQHTTPClient::kNotJSONMessage));
}

// The reply object, or nothing for an empty body or one that is no JSON object.
std::optional<Value> wqLegacyReply(const platform::Data& body, const std::string& url)
{
    auto parsed = body.empty() ? std::nullopt : Value::fromJSON(body);
    if (!parsed || !parsed->isDictionary()) {
        WQDebugLogToFile(
            "The response of " + url + " could not be read (" + std::to_string(body.size()) + " bytes)");
        return std::nullopt;
    }
    return parsed;
}

WQError wqServerError(const Value& reply)
{
    const Value& message = reply["message"];
    return WQError(
        wqReadText(reply["errorCode"]).value_or(""), message.isNull() ? std::nullopt : wqReadText(message));
}

} // namespace

std::string WQHTTPClient::initPath(bool payType, bool newInitialisation)
{
    if (payType)
        return newInitialisation ? "showCashier/rePayShowCashierNew.do" : "showCashier/rePayShowCashier.do";
    if (WQDataCenter::sharedInstance().isAccountThrough())
        return newInitialisation ? "showCashier/showCashierAPSNew.do" : "showCashier/showCashierAPS.do";
    return "showCashier/showCashier.do";
}

void WQHTTPClient::submitSDKInitOrder(
    const std::string& description, bool payType, ModelSuccess success, Failure failure)
{
    const std::string url = WQRequestSender::joinURL(WQSDKServiceBaseURL(), initPath(payType, false));
    WQDebugLog("The sdk init request url: " + url);
    renderCashierDeskRequest(url, description, std::move(success), std::move(failure));
}

void WQHTTPClient::submitNewSDKInitOrder(
    const std::string& description, bool payType, ModelSuccess success, Failure failure)
{
    const std::string url = WQRequestSender::joinURL(WQSDKServiceBaseURL(), initPath(payType, true));
    WQDebugLog("The sdk init request url: " + url);
    renderCashierDeskRequest(url, description, std::move(success), std::move(failure));
}

void WQHTTPClient::renderCashierDeskRequest(
    const std::string& url, const std::string& description, ModelSuccess success, Failure failure)
{
    auto cipher = WQNetWorkClient::encryptToRSA(description);
    if (!cipher) {
        WQDebugLog("The sdk init request was not sent, its data could not be encrypted");
        platform::RunLoop::main().post(
            [failure = std::move(failure)] { wqLegacyFail(failure, wqSystemError()); });
        return;
    }
    WQRequestSender::post(url, *cipher,
        [url, success = std::move(success), failure = std::move(failure)](const platform::Data& body,
            const std::shared_ptr<const HTTPURLResponse>&, const URLError* error) {
            if (error) {
                WQDebugLog("\nThe system failure, transport code " + std::to_string(error->code()));
                wqLegacyFail(failure, wqSystemError());
                return;
            }
            auto reply = wqLegacyReply(body, url);
            if (!reply) {
                wqLegacyFail(failure, wqNotJSONError());
                return;
            }
            if (wqReadFlag((*reply)["success"])) {
                const Value record
                    = wqDictionaryFromJson(WQNetWorkClient::decryptPBEToString((*reply)["data"]));
                WQDebugLog("\nThe response success, record of " + std::to_string(record.size()) + " keys");
                if (success)
                    success(std::make_shared<WQMCashierInitModel>(record));
                return;
            }
            auto error2 = wqServerError(*reply);
            WQDebugLog("\nThe response failure, errorCode: '" + error2.errorCode() + "'");
            wqLegacyFail(failure, error2);
        });
}

std::string WQHTTPClient::trustLoginRequestURL()
{
    // The target is encoded as a query value: the passport decodes it, and a base carrying its own
    // query could not cut the address short.
    const std::string target = WQRequestSender::joinURL(WQSDKServiceBaseURL(), kTrustLoginInitPath);
    return WQTrustLoginURL() + "?sysCode=qav&mode=restrict&targetUrl="
        + platform::net::URL::percentEncode(target, platform::net::URL::kUnreserved);
}

void WQHTTPClient::trustKVMTLogin(
    const std::string& cashierURL, const std::string& description, ModelSuccess success, Failure failure)
{
    auto request = WQRequestSender::makeRequest(trustLoginRequestURL(), "GET");
    WQRequestSender::send(std::move(request),
        [cashierURL, description, success = std::move(success), failure = std::move(failure)](
            const platform::Data& body, const std::shared_ptr<const HTTPURLResponse>&,
            const URLError* error) mutable {
            if (error) {
                WQDebugLog("\nThe system failure, transport code " + std::to_string(error->code()));
                wqLegacyFail(failure, wqSystemError());
                return;
            }
            auto reply = wqLegacyReply(body, kTrustLoginInitPath);
            if (!reply) {
                wqLegacyFail(failure, wqNotJSONError());
                return;
            }
            if (!wqReadFlag((*reply)["success"])) {
                auto serverError = wqServerError(*reply);
                WQDebugLog("\nThe response failure, errorCode: '" + serverError.errorCode() + "'");
                wqLegacyFail(failure, serverError);
                return;
            }
            renderCashierDeskRequest(cashierURL, description, std::move(success), std::move(failure));
        });
}

void WQHTTPClient::cancelSign(const Value& parameters, TextSuccess success, Failure failure)
{
    operation("user/cancelContract.do", parameters, std::move(success), std::move(failure));
}

void WQHTTPClient::fetchInstallmentInfoWith(const Value& parameters, TextSuccess success, Failure failure)
{
    operation("creditPay/queryInstalmentInfo.do", parameters, std::move(success), std::move(failure));
}

void WQHTTPClient::sendQuickSmsWith(const Value& parameters, TextSuccess success, Failure failure)
{
    operation("sendSms/sendSmsByType.do", parameters, std::move(success), std::move(failure));
}

void WQHTTPClient::checkCardValidityWith(const Value& parameters, TextSuccess success, Failure failure)
{
    operation("card/signCardCheck.do", parameters, std::move(success), std::move(failure));
}

void WQHTTPClient::fetchBankCardsWith(const Value& parameters, TextSuccess success, Failure failure)
{
    operation("card/queryBankCards.do", parameters, std::move(success), std::move(failure));
}

void WQHTTPClient::validateSmsAndPay(const Value& parameters, TextSuccess success, Failure failure)
{
    operation("pay/validateSmsAndPay.do", parameters, std::move(success), std::move(failure));
}

void WQHTTPClient::signQuickPay(const Value& parameters, TextSuccess success, Failure failure)
{
    operation("pay/signQuickPay.do", parameters, std::move(success), std::move(failure));
}

void WQHTTPClient::sendPhoneValidateCode(const Value& parameters, TextSuccess success, Failure failure)
{
    operation("user/sendPhoneValidateCode.do", parameters, std::move(success), std::move(failure));
}

void WQHTTPClient::submitValidateBindPhoneCode(const Value& parameters, TextSuccess success, Failure failure)
{
    operation("user/validateBindPhoneCode.do", parameters, std::move(success), std::move(failure));
}

void WQHTTPClient::operation(
    const std::string& path, const Value& parameters, TextSuccess success, Failure failure)
{
    const std::string url = WQRequestSender::joinURL(WQSDKServiceBaseURL(), path);
    auto cipher = WQNetWorkClient::encryptToPBE(wqJsonFromDictionary(parameters));
    if (!cipher) {
        WQDebugLog("The payment sms request was not sent, its data could not be encrypted: " + path);
        platform::RunLoop::main().post(
            [failure = std::move(failure)] { wqLegacyFail(failure, wqSystemError()); });
        return;
    }
    WQDebugLog(
        "The payment sms request url: " + url + " (data: " + std::to_string(cipher->size()) + " characters)");
    sendAccountSettingRequest(url, *cipher, std::move(success), std::move(failure));
}

void WQHTTPClient::sendAccountSettingRequest(
    const std::string& url, const std::string& cipher, TextSuccess success, Failure failure)
{
    WQRequestSender::post(url, cipher,
        [url, success = std::move(success), failure = std::move(failure)](const platform::Data& body,
            const std::shared_ptr<const HTTPURLResponse>& response, const URLError* error) {
            if (error) {
                WQDebugLog("\nThe system failure, transport code " + std::to_string(error->code()));
                handleSystemFailure(failure, response, wqSystemError());
                return;
            }
            auto reply = wqLegacyReply(body, url);
            if (!reply) {
                wqLegacyFail(failure, wqNotJSONError());
                return;
            }
            const auto text = WQNetWorkClient::decryptPBEToString((*reply)["data"]);
            const Value record = wqDictionaryFromJson(text);
            const Value& payOrderId = record["payOrderId"];
            if (!wq_isNullMarker(payOrderId) && !(payOrderId.isString() && payOrderId.string().empty()))
                WQDataCenter::sharedInstance().updatePayOrderIdWith(payOrderId);
            if (wqReadFlag((*reply)["success"])) {
                if (success)
                    success(text);
                return;
            }
            auto serverError = wqServerError(*reply);
            WQDebugLog("\nThe response failure, errorCode: '" + serverError.errorCode() + "'");
            handleSystemFailure(failure, response, serverError);
        });
}

void WQHTTPClient::handleSystemFailure(
    const Failure& failure, const std::shared_ptr<const HTTPURLResponse>& response, const WQError& error)
{
    if (response) {
        auto value = response->valueForHTTPHeaderField(kSessionTimeoutHeader);
        if (value && wqReadFlag(Value(*value))) {
            WQDebugLog("The sdk session time out.");
            platform::NotificationCenter::defaultCenter().post(
                kSessionTimeoutNotification, std::make_shared<std::string>(kSessionTimeOutErrorCode));
            // The page that waits still needs its one answer to take its overlay down.
            wqLegacyFail(failure, WQError(kSessionTimeOutErrorCode, std::string(kSessionTimeOutMessage)));
            return;
        }
    }
    wqLegacyFail(failure, error);
}
