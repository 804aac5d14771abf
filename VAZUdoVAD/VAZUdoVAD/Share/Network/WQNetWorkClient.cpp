#include "VAZUdoVAD/VAZUdoVAD/Share/Network/WQNetWorkClient.h"

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Net/HTTPURLResponse.h"
#include "Platform/Net/URLError.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Crypto/WQPasswdUtil.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Crypto/WQRSAWrapper.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Environment/WQDebugLog.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Environment/WQEnvironment.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Foundation/NSString+KVMPay.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMCashierInitModel.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMOrderInfo.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMQavAccountUserInfoList.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Model/WQMReadingRules.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMSecurity.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Network/WQRequestSender.h"
#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVADSettings.h"

#include <array>
#include <cstdio>

using platform::Value;
using platform::net::HTTPURLResponse;
using platform::net::URLError;

namespace {

// Kept exactly as the server names them; note that "sdkResetPwd/validateCertAndSMS.do" is not the
// recovery operation's path ("validateCertNoAndSMS.do"), so that operation gets no special treatment.
constexpr std::array<const char*, 4> kWQSpecialPaths = {
    "sdkCompleteUserInfo.do",
    "registSimplePwd.do",
    "sdkResetPwd/validateCertAndSMS.do",
    "sdkResetPwd/resetPwd.do",
};

std::string wqPathOf(const std::string& url)
{
    auto base = WQSDKServiceWebBaseURL();
    if (url.rfind(base, 0) == 0)
        return url.substr(base.size());
    return url;
}

void wqFail(
    const WQNetWorkClient::Failure& failure, const std::string& code, std::optional<std::string> message)
{
    if (failure)
        failure(code, message);
}

bool wqIsAbsentRecord(const Value& data)
{
    return wq_isNullMarker(data) || (data.isString() && data.string().empty());
}

} // namespace

std::string WQNetWorkClient::networkErrorMessage(long code)
{
    char buffer[160];
    if (code == URLError::TimedOut)
        std::snprintf(buffer, sizeof buffer, "连接服务器超时(%ld), 请检查你的网络或稍后重试", code);
    else if (code == URLError::HTTPTooManyRedirects)
        std::snprintf(buffer, sizeof buffer, "太多HTTP重定向(%ld), 请检查你的网络或稍后重试", code);
    else if (code == -1000 || code == -1002 || code == -1003 || code == -1004 || code == -1005
        || code == -1006 || code == -1009 || code == -1012 || code == -1013
        || (code >= -1206 && code <= -1200))
        std::snprintf(buffer, sizeof buffer, "无法连接到服务器(%ld), 请检查你的网络或稍后重试", code);
    else
        std::snprintf(buffer, sizeof buffer, "系统繁忙，请稍后再试(%ld)", code);
    return buffer;
}

bool WQNetWorkClient::isSpecialPath(const std::string& url)
{
    for (const char* path : kWQSpecialPaths) {
        if (url.find(path) != std::string::npos)
            return true;
    }
    return false;
}

std::optional<std::string> WQNetWorkClient::encryptToRSA(const std::string& text)
{
    return WQRSAWrapper::sharedWrapper().encryptForData(text);
}

std::optional<std::string> WQNetWorkClient::encryptToPBE(const std::string& text)
{
    const std::string& key = WQDataCenter::sharedInstance().clientKey();
    if (key.empty())
        return std::nullopt;
    return WQPasswdUtil::encryptData(platform::Data(text.begin(), text.end()), key);
}

std::optional<std::string> WQNetWorkClient::decryptPBEToString(const Value& cipher)
{
    if (wq_isNullMarker(cipher) || !cipher.isString())
        return std::nullopt;
    const std::string& key = WQDataCenter::sharedInstance().clientKey();
    if (key.empty())
        return std::nullopt;
    return WQPasswdUtil::decryptString(cipher.string(), key, VAZUdoVADSettings::shared().payloadSalt());
}

void WQNetWorkClient::requestWithUrl(
    const std::string& path, const Value& parameters, Success success, Failure failure)
{
    const std::optional<std::string> cipher = parameters.isDictionary()
        ? encryptToPBE(wqJsonFromDictionary(parameters))
        : encryptToRSA(parameters.isString() ? parameters.string() : parameters.description());
    const std::string url = WQRequestSender::joinURL(WQSDKServiceWebBaseURL(), path);
    if (!cipher) {
        // A request that could not be encrypted whole is never sent.
        WQDebugLog("The request was not sent, its data could not be encrypted: " + path);
        platform::RunLoop::main().post(
            [failure = std::move(failure)] { wqFail(failure, "404500", std::string(kNoCipherMessage)); });
        return;
    }
    if (WQIsDebugMode())
        WQDebugLog("The Request Url: " + url + " (data: " + std::to_string(cipher->size()) + " characters)");
    WQRequestSender::post(url, *cipher,
        [url, success = std::move(success), failure = std::move(failure)](const platform::Data& body,
            const std::shared_ptr<const HTTPURLResponse>& response,
            const URLError* error) { precessResponse(response, body, error, url, success, failure); });
}

void WQNetWorkClient::precessResponse(const std::shared_ptr<const HTTPURLResponse>& response,
    const platform::Data& body, const URLError* error, const std::string& apiPath, const Success& success,
    const Failure& failure)
{
    const std::string path = wqPathOf(apiPath);
    if (error) {
        WQDebugLog("\nThe response failure, errorCode: '404500', path: " + path + ", transport code "
            + std::to_string(error->code()));
        wqFail(failure, "404500", networkErrorMessage(error->code()));
        return;
    }
    if (response) {
        for (const auto& [name, value] : response->allHeaderFields()) {
            if (name == kLoginFlagHeader && value == "true") {
                platform::NotificationCenter::defaultCenter().post(kLoginSessionTimeoutNotification);
                wqFail(failure, "404501", std::string(kLapsedMessage));
                return;
            }
        }
    }
    if (body.empty()) {
        wqFail(failure, "200", std::string(kEmptyBodyMessage));
        return;
    }
    auto parsed = Value::fromJSON(body);
    // A body that is no JSON object, or a record that is no text, cannot be read either.
    if (!parsed || !parsed->isDictionary()
        || (!(*parsed)["responseData"].isNull() && !(*parsed)["responseData"].isString())) {
        WQDebugLogToFile(
            "The response of " + path + " could not be read (" + std::to_string(body.size()) + " bytes)");
        wqFail(failure, "404500", std::string(kNotJSONMessage));
        return;
    }
    const Value& reply = *parsed;
    const Value& code = reply["responseCode"];
    const Value& message = reply["responseMsg"];
    const Value& data = reply["responseData"];
    const auto plain = decryptPBEToString(data);
    const Value record = wqDictionaryFromJson(plain);
    if (code.isString() && code.string() == "0000") {
        if (!wqIsAbsentRecord(data) && !isSpecialPath(apiPath) && record.size() == 0) {
            WQDebugLog("\nSDK服务器返回为空或解析失败或解密失败: " + path);
            wqFail(failure, "Internal_001", std::nullopt);
            return;
        }
        WQDebugLog("\nThe response success, path: " + path + ", record of " + std::to_string(record.size())
            + " keys");
        if (success)
            success(record);
        return;
    }
    const std::string codeText = code.isString() ? code.string() : code.isNull() ? "" : code.description();
    WQDebugLog("\nThe response failure, errorCode: '" + codeText + "', path: " + path);
    const Value& payOrderId = record["payOrderId"];
    if (!wq_isNullMarker(payOrderId) && !(payOrderId.isString() && payOrderId.string().empty()))
        WQDataCenter::sharedInstance().updatePayOrderIdWith(payOrderId);
    if (code.isNull()) {
        wqFail(failure, "", std::string("系统繁忙,支付失败 (N102)"));
    } else if (codeText == "0027" || codeText == "0028" || codeText == "0029" || codeText == "0405") {
        wqFail(failure, codeText, std::string());
    } else if (message.isNull() && reply.contains("responseMsg")) {
        wqFail(failure, codeText, "系统繁忙,支付失败(" + codeText + ")");
    } else if (codeText == "0013") {
        wqFail(failure, "404501", std::string(kLapsedMessage));
    } else {
        wqFail(failure, codeText,
            message.isNull()
                ? std::nullopt
                : std::optional<std::string>(message.isString() ? message.string() : message.description()));
    }
}

void WQNetWorkClient::updateHasFeedBackCoupon(const Value& record)
{
    auto present = [&](const char* key) -> const Value* {
        const Value& v = record[key];
        if (wq_isNullMarker(v) || (v.isString() && v.string().empty()))
            return nullptr;
        return &v;
    };
    auto& dataCenter = WQDataCenter::sharedInstance();
    if (auto v = present("bindSmsSwitch"))
        dataCenter.setIsBindSmsSwitch(wqReadFlag(*v));
    if (auto v = present("canBindQavUser"))
        dataCenter.setIsCanBindQavUser(wqReadFlag(*v));
    if (auto v = present("completeUserInfoSwitch"))
        dataCenter.setIsNeedcompleteUserInfoSwitch(wqReadFlag(*v));
    if (auto v = present("activityIdentify")) {
        const bool won = v->isString() ? v->string() == "2" : v->integerValue() == 2;
        dataCenter.setActivityIdentify(won);
        if (won)
            dataCenter.setPayMoney(wqReadText(record["finalPayAmount"]));
    }
}

void WQNetWorkClient::trustKVMTLoginTargetUrl(const std::string& targetUrl, std::function<void()> complete)
{
    const std::string url = WQTrustLoginURL() + "?sysCode=qav&mode=restrict&targetUrl=" + targetUrl;
    WQRequestSender::send(WQRequestSender::makeRequest(url, "GET"),
        [complete = std::move(complete)](
            const platform::Data&, const std::shared_ptr<const HTTPURLResponse>&, const URLError*) {
            if (complete)
                complete();
        });
}

std::string WQNetWorkClient::cashierInitPath(long showCashierType)
{
    switch (showCashierType) {
    case 1:
        return "showNewCashier/sdkQavShowNewCashierAndCoupons.do";
    case 2:
        return "showNewCashier/sdkShowNewCashierAndCouponsByMerIds.do";
    case 3:
        return "showNewCashier/sdkDeposit2ShowNewCashier.do";
    case 4:
        return "showNewCashier/sdkShowNewCashierAndCouponsByPayOrderId.do";
    case 5:
        return "showNewCashier/sdkQavShowNewCashierAndCouponsOffline.do";
    default:
        return "showNewCashier/sdkShowNewCashierAndCoupons.do";
    }
}

void WQNetWorkClient::renderCashierDeskWithParameters(
    const std::string& description, long showCashierType, ModelSuccess success, Failure failure)
{
    requestWithUrl(
        cashierInitPath(showCashierType), Value(description),
        [success = std::move(success)](const Value& record) {
            if (success)
                success(std::make_shared<WQMCashierInitModel>(record));
        },
        std::move(failure));
}

namespace {

void wqOperation(const char* path, const Value& parameters, WQNetWorkClient::Success success,
    WQNetWorkClient::Failure failure, bool paymentReply)
{
    WQNetWorkClient::requestWithUrl(
        path, parameters,
        [success = std::move(success), paymentReply](const Value& record) {
            if (paymentReply)
                WQNetWorkClient::updateHasFeedBackCoupon(record);
            if (success)
                success(record);
        },
        [failure = std::move(failure)](const std::string& code, const std::optional<std::string>& message) {
            if (failure)
                failure(code, message);
        });
}

} // namespace

void WQNetWorkClient::doSubmitPaysWithParameters(const Value& parameters, Success success, Failure failure)
{
    wqOperation(kDoSubmitPaysPath, parameters, std::move(success), std::move(failure), true);
}

void WQNetWorkClient::doSendSmsWithParameters(const Value& parameters, Success success, Failure failure)
{
    wqOperation(kDoSendSmsPath, parameters, std::move(success), std::move(failure), false);
}

void WQNetWorkClient::doValidateSmsAndPaysWithParameters(
    const Value& parameters, Success success, Failure failure)
{
    wqOperation(kDoValidateSmsAndPaysPath, parameters, std::move(success), std::move(failure), true);
}

void WQNetWorkClient::doSignQuickPaysWithParameters(const Value& parameters, Success success, Failure failure)
{
    wqOperation(kDoSignQuickPaysPath, parameters, std::move(success), std::move(failure), true);
}

void WQNetWorkClient::doQuickPayCheckCardBinWithParameters(
    const Value& parameters, Success success, Failure failure)
{
    wqOperation(kDoQuickPayCheckCardBinPath, parameters, std::move(success), std::move(failure), false);
}

void WQNetWorkClient::doQueryBankListWithParameters(const Value& parameters, Success success, Failure failure)
{
    wqOperation(kDoQueryBankListPath, parameters, std::move(success), std::move(failure), false);
}

void WQNetWorkClient::doCompleteUserInfoWithParameters(
    const Value& parameters, Success success, Failure failure)
{
    wqOperation(kDoCompleteUserInfoPath, parameters, std::move(success), std::move(failure), false);
}

void WQNetWorkClient::queryCouponInfoWithParameters(const Value& parameters, Success success, Failure failure)
{
    wqOperation(kQueryCouponInfoPath, parameters, std::move(success), std::move(failure), false);
}

void WQNetWorkClient::registSimplePwdWithParameters(const Value& parameters, Success success, Failure failure)
{
    wqOperation(kRegistSimplePwdPath, parameters, std::move(success), std::move(failure), false);
}

void WQNetWorkClient::fetchInstallmentInfoWithParameters(
    const Value& parameters, Success success, Failure failure)
{
    wqOperation(kFetchInstallmentInfoPath, parameters, std::move(success), std::move(failure), false);
}

void WQNetWorkClient::apllyInstallmentInfoWithParameters(
    const Value& parameters, Success success, Failure failure)
{
    wqOperation(kApllyInstallmentInfoPath, parameters, std::move(success), std::move(failure), false);
}

void WQNetWorkClient::queryResetPayPwdValidationRuleWithParameters(
    const Value& parameters, Success success, Failure failure)
{
    wqOperation(
        kQueryResetPayPwdValidationRulePath, parameters, std::move(success), std::move(failure), false);
}

void WQNetWorkClient::resetQuickCardPayPwdValidWithParameters(
    const Value& parameters, Success success, Failure failure)
{
    wqOperation(kResetQuickCardPayPwdValidPath, parameters, std::move(success), std::move(failure), false);
}

void WQNetWorkClient::resetPayPwdValidCertAndSMSWithParameters(
    const Value& parameters, Success success, Failure failure)
{
    wqOperation(kResetPayPwdValidCertAndSMSPath, parameters, std::move(success), std::move(failure), false);
}

void WQNetWorkClient::resetPayPwdSendSMSWithParameters(
    const Value& parameters, Success success, Failure failure)
{
    wqOperation(kResetPayPwdSendSMSPath, parameters, std::move(success), std::move(failure), false);
}

void WQNetWorkClient::resetPayPwdSWithParameters(const Value& parameters, Success success, Failure failure)
{
    wqOperation(kResetPayPwdSPath, parameters, std::move(success), std::move(failure), false);
}

void WQNetWorkClient::validateMemberWithParameters(const Value& parameters, Success success, Failure failure)
{
    wqOperation(kValidateMemberPath, parameters, std::move(success), std::move(failure), false);
}

void WQNetWorkClient::loginAndShowWithParameters(const Value& parameters, Success success, Failure failure)
{
    wqOperation(kLoginAndShowPath, parameters, std::move(success), std::move(failure), false);
}

void WQNetWorkClient::bindQavUserParameters(const Value& parameters, Success success, Failure failure)
{
    wqOperation(kBindQavUserPath, parameters, std::move(success), std::move(failure), false);
}

void WQNetWorkClient::sendBindValidateSMSWithParameters(
    const Value& parameters, Success success, Failure failure)
{
    wqOperation(kSendBindValidateSMSPath, parameters, std::move(success), std::move(failure), false);
}
