#pragma once

#include "Platform/Foundation/Data.h"
#include "Platform/Foundation/Value.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class WQMCashierInitModel;
namespace platform::net {
class HTTPURLResponse;
class URLError;
} // namespace platform::net

// The 2.0 client of the component's server. Every exchange goes through requestWithUrl(): a dictionary
// travels as JSON under the order's client key (upper-case hex), a text (the order description) under
// the server's RSA key (Base64); the reply {"responseCode", "responseMsg", "responseData"} becomes the
// decrypted record or one (code, message). Besides the server's codes: "404500" (no reply, not JSON,
// or nothing could be encrypted), "404501" (the session ended, or "0013"), "200" (empty body),
// "Internal_001" ("0000" without a usable record) and "" (no code). Exactly one block runs, on the main
// queue, never inside the call. Keeps no state; main thread.
class WQNetWorkClient {
public:
    using Success = std::function<void(const platform::Value& record)>;
    using Failure = std::function<void(const std::string& code, const std::optional<std::string>& message)>;
    using ModelSuccess = std::function<void(const std::shared_ptr<WQMCashierInitModel>& model)>;

    static constexpr const char* kLoginFlagHeader = "passport.login.flag";
    static constexpr const char* kLoginSessionTimeoutNotification = "LoginSessionTimeoutNotification";
    static constexpr const char* kLapsedMessage = "系统检测当前操作已失效，请关闭页面重新发起支付";
    static constexpr const char* kNotJSONMessage = "系统繁忙，请稍后再试（N101)";
    static constexpr const char* kEmptyBodyMessage = "系统繁忙，请稍后再试（N003）";
    static constexpr const char* kNoCipherMessage = "系统繁忙，请稍后再试（N100)";

    // `parameters`: a dictionary, or a text to be RSA-encrypted.
    static void requestWithUrl(
        const std::string& path, const platform::Value& parameters, Success success, Failure failure);
    static void precessResponse(const std::shared_ptr<const platform::net::HTTPURLResponse>& response,
        const platform::Data& body, const platform::net::URLError* error, const std::string& apiPath,
        const Success& success, const Failure& failure);
    static bool isSpecialPath(const std::string& url);

    static std::optional<std::string> encryptToRSA(const std::string& text);
    // Nothing without a client key.
    static std::optional<std::string> encryptToPBE(const std::string& text);
    // Nothing for the null object, "(null)", "null" and a cipher that does not open.
    static std::optional<std::string> decryptPBEToString(const platform::Value& cipher);
    // The four switches of a payment reply into the data centre.
    static void updateHasFeedBackCoupon(const platform::Value& record);
    // The message of a transport error code.
    static std::string networkErrorMessage(long code);

    // GET "<trust login>?sysCode=qav&mode=restrict&targetUrl=<target>"; the block runs once when it has
    // ended, whatever happened.
    static void trustKVMTLoginTargetUrl(const std::string& targetUrl, std::function<void()> complete);

    // The operations of the 2.0 cashier: each sends its path with the caller's parameters unchanged and
    // hands the record, or the code and message, on unchanged. The three payment operations (submit,
    // SMS check and pay, quick-pay signing) first pass the record to updateHasFeedBackCoupon().
    static constexpr const char* kDoSubmitPaysPath = "pays/submitPays.do";
    static constexpr const char* kDoSendSmsPath = "sdkSendSms/sendSms.do";
    static constexpr const char* kDoValidateSmsAndPaysPath = "pays/validateSmsAndPays.do";
    static constexpr const char* kDoSignQuickPaysPath = "pays/signQuickPays.do";
    static constexpr const char* kDoQuickPayCheckCardBinPath = "card/quickPayCheckNewCardBin.do";
    static constexpr const char* kDoQueryBankListPath = "card/queryBankList.do";
    static constexpr const char* kDoCompleteUserInfoPath = "user/sdkCompleteUserInfo.do";
    static constexpr const char* kQueryCouponInfoPath = "coupons/queryOfflineCoupon.do";
    static constexpr const char* kRegistSimplePwdPath = "simpwd/registSimplePwd.do";
    static constexpr const char* kFetchInstallmentInfoPath = "creditPay/queryCreditInfo.do";
    static constexpr const char* kApllyInstallmentInfoPath = "creditPay/quertCurrentInstamentInfo.do";
    static constexpr const char* kQueryResetPayPwdValidationRulePath = "sdkResetPwd/getValidateRule.do";
    static constexpr const char* kResetQuickCardPayPwdValidPath = "sdkResetPwd/validateQuickCard.do";
    static constexpr const char* kResetPayPwdValidCertAndSMSPath = "sdkResetPwd/validateCertNoAndSMS.do";
    static constexpr const char* kResetPayPwdSendSMSPath = "sdkResetPwd/sendValidateSMS.do";
    static constexpr const char* kResetPayPwdSPath = "sdkResetPwd/resetPwd.do";
    static constexpr const char* kValidateMemberPath = "showCashier/validateMemberID.do";
    static constexpr const char* kLoginAndShowPath = "showNewCashier/loginAndShowNewCashier.do";
    static constexpr const char* kBindQavUserPath = "user/sdkBindQavUser.do";
    static constexpr const char* kSendBindValidateSMSPath = "user/sendBindValidateSMS.do";
    static void doSubmitPaysWithParameters(
        const platform::Value& parameters, Success success, Failure failure);
    static void doSendSmsWithParameters(const platform::Value& parameters, Success success, Failure failure);
    static void doValidateSmsAndPaysWithParameters(
        const platform::Value& parameters, Success success, Failure failure);
    static void doSignQuickPaysWithParameters(
        const platform::Value& parameters, Success success, Failure failure);
    static void doQuickPayCheckCardBinWithParameters(
        const platform::Value& parameters, Success success, Failure failure);
    static void doQueryBankListWithParameters(
        const platform::Value& parameters, Success success, Failure failure);
    static void doCompleteUserInfoWithParameters(
        const platform::Value& parameters, Success success, Failure failure);
    static void queryCouponInfoWithParameters(
        const platform::Value& parameters, Success success, Failure failure);
    static void registSimplePwdWithParameters(
        const platform::Value& parameters, Success success, Failure failure);
    static void fetchInstallmentInfoWithParameters(
        const platform::Value& parameters, Success success, Failure failure);
    static void apllyInstallmentInfoWithParameters(
        const platform::Value& parameters, Success success, Failure failure);
    static void queryResetPayPwdValidationRuleWithParameters(
        const platform::Value& parameters, Success success, Failure failure);
    static void resetQuickCardPayPwdValidWithParameters(
        const platform::Value& parameters, Success success, Failure failure);
    static void resetPayPwdValidCertAndSMSWithParameters(
        const platform::Value& parameters, Success success, Failure failure);
    static void resetPayPwdSendSMSWithParameters(
        const platform::Value& parameters, Success success, Failure failure);
    static void resetPayPwdSWithParameters(
        const platform::Value& parameters, Success success, Failure failure);
    static void validateMemberWithParameters(
        const platform::Value& parameters, Success success, Failure failure);
    static void loginAndShowWithParameters(
        const platform::Value& parameters, Success success, Failure failure);
    static void bindQavUserParameters(const platform::Value& parameters, Success success, Failure failure);
    static void sendBindValidateSMSWithParameters(
        const platform::Value& parameters, Success success, Failure failure);

    // The cashier initialisation of a kind 0-5 (any other kind: 0) with the order description.
    static std::string cashierInitPath(long showCashierType);
    static void renderCashierDeskWithParameters(
        const std::string& description, long showCashierType, ModelSuccess success, Failure failure);
};
