/*
 * Builds the registration requests, sends them through KVHttpClient and turns each reply into at
 * most one delegate call or block. The begin methods share one path: collect the fields, encrypt
 * them into `data`, copy the weak delegate, send, then judge the reply by a status field. The SMS,
 * validation and quick registration requests join key=value pairs, while completing user
 * information and automatic login encrypt a JSON object. The closures never hold the service, so
 * it may be released while a request runs. No state passes from one step to the next: the caller
 * hands over mobile number, scene and code again.
 */
#include "Src/RegisterAndRealName/Service/RegisterServices.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/ValueText.h"
#include "Platform/Net/URL.h"
#include "PlumoraCommonLibs/Config/Config.h"
#include "PlumoraCommonLibs/Crypto/KVPBEUtil.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/LoginAndUserInfo/KVLoginSettings.h"
#include "Src/LoginAndUserInfo/Service/ResetPasswordService.h"
#include "Src/RegisterAndRealName/Model/UserRegisterDTO.h"
#include "VQX_IOS/VQXIOSKVDataCollection.h"

using platform::Value;

// Has to wrap each value put into a key=value text, because a raw "&" or "=" inside a password or
// alias would read as the start of another field. The JSON requests don't use it, since JSON does
// its own quoting.
std::string registerEncodedValue(const std::string& value)
{
    return platform::net::URL::percentEncode(value);
}

// The keychain value can be the literal word "null" or "(null)". Both become an empty string, so
// that the word isn't sent as if it were an identifier. The comparison is exact: "NULL" would pass
// through unchanged.
std::string registerDeviceId()
{
    const std::string device = InsureValidate::keychainDevice();
    return device == "null" || device == "(null)" ? std::string() : device;
}

// ---- SMS code ----

std::shared_ptr<UserNewRegisterService> UserNewRegisterService::create()
{
    // The constructor is private, which std::make_shared can't reach, hence the plain new.
    return std::shared_ptr<UserNewRegisterService>(new UserNewRegisterService());
}

// Hands a result straight to the delegate without any request, through the same callback that
// beginUserRegister uses. Nothing happens when the delegate is gone.
void UserNewRegisterService::userRegisterDidFinish(bool result, const std::optional<std::string>& message)
{
    if (auto delegate = delegate_.lock())
        delegate->userRegisterCompletedWithResult(result, message);
}

void UserNewRegisterService::beginUserRegister(const UserRegisterDTO& record)
{
    // A resend carries only the action type, without mobile number or scene. Any other action
    // type, an empty one included, gives the form "mobileNo=...&sceneid=...", where the number
    // comes from registerId and the scene from type.
    const std::string text = record.actionType == "reSendVerifyCode"
        ? "actionType=" + registerEncodedValue(record.actionType)
        : "mobileNo=" + registerEncodedValue(record.registerId)
            + "&sceneid=" + registerEncodedValue(record.type);
    Value parameters = Value::dictionary({ { "service", "send_sms_code" }, { "storeId", "10052" },
        { "data", ResetPasswordService::encryptedData(text) } });
    // The delegate is copied when the request goes out: a later setDelegate affects only later
    // requests, and this reply still goes to the earlier delegate. The copy is weak, so a running
    // request doesn't keep a closed page alive.
    auto alive = std::make_shared<std::weak_ptr<UserNewRegisterServiceDelegate>>(delegate_);
    KVHttpClient::sendRequest(
        KVLoginSettings::backEndURL("smsCode/sendSmsCode.do"), "GET", parameters,
        [alive](const Value& reply) {
            auto delegate = alive->lock();
            if (!delegate)
                return;
            // This reply is judged by "is_success" being "T", unlike the others here, which
            // compare a numeric code with "0000".
            if (platform::textOrWholeNumber(reply, "is_success") == "T") {
                delegate->userRegisterCompletedWithResult(true, std::nullopt);
                return;
            }
            // Code "01001" gets the fixed daily limit text instead of the server's own. Other
            // codes pass on "errorMsg", which may be absent, so the delegate must cope with a
            // failure that has no message.
            if (platform::textOrWholeNumber(reply, "errorCode") == "01001")
                delegate->userRegisterCompletedWithResult(false, std::string(kDailyLimit));
            else
                delegate->userRegisterCompletedWithResult(false, platform::presentString(reply, "errorMsg"));
        },
        [alive](long, const std::string& message) {
            // The transport's numeric code is dropped, because this delegate's callback has room
            // for a message only.
            if (auto delegate = alive->lock())
                delegate->userRegisterCompletedWithResult(false, message);
        });
}

// ---- Validation and quick registration ----

std::shared_ptr<ValidateVerifyService> ValidateVerifyService::create()
{
    return std::shared_ptr<ValidateVerifyService>(new ValidateVerifyService());
}

void ValidateVerifyService::beginValidateVerifyCode(
    const std::string& code, const std::string& mobile, const std::string& scene)
{
    // The same mobile number and scene that the code was requested for belong here. The device
    // identifier may be empty, in which case the text still holds "deviceId=" with nothing after
    // it.
    const std::string text = "mobileNo=" + registerEncodedValue(mobile)
        + "&smsCode=" + registerEncodedValue(code) + "&sceneid=" + registerEncodedValue(scene)
        + "&deviceId=" + registerEncodedValue(registerDeviceId())
        + "&cipher=" + registerEncodedValue(Config::currentConfig().codeSignal());
    Value parameters = Value::dictionary({ { "storeId", "10052" },
        { "data", ResetPasswordService::encryptedData(text) }, { "service", "validate_sms_code" } });
    auto delegate = delegate_;
    KVHttpClient::sendRequest(
        KVLoginSettings::backEndURL("smsCode/validateSmsCode.do"), "POST", parameters,
        [delegate](const Value& reply) {
            auto target = delegate.lock();
            if (!target)
                return;
            // This is the reply's code and hides the method's `code` parameter, the SMS code typed
            // by the user, which the closure doesn't capture.
            const std::string code = platform::textOrWholeNumber(reply, "errorCode");
            if (code == "0000") {
                target->userCheckVerifyValidateWithResult(true, std::nullopt, std::nullopt);
                return;
            }
            // The delegate gets the server's code along with the message, so it can react to the
            // case and not just show a text. For "1103" the message is the fixed one about too
            // many wrong entries, whatever "errorMsg" says.
            target->userCheckVerifyValidateWithResult(false, platform::presentString(reply, "errorCode"),
                code == "1103" ? std::optional<std::string>(kTooManyWrong)
                               : platform::presentString(reply, "errorMsg"));
        },
        [delegate](long, const std::string& message) {
            // A missing code together with a message tells the delegate that the request itself
            // failed, not that the server refused the SMS code.
            if (auto target = delegate.lock())
                target->userCheckVerifyValidateWithResult(false, std::nullopt, message);
        });
}

// Sends the SMS code again with the alias and password, so the caller has to keep it after
// beginValidateVerifyCode. Success and refusal both pass the whole reply on, which lets the
// delegate read further fields from it.
void ValidateVerifyService::beginRegister(const std::string& alias, const std::string& password,
    const std::string& mobile, const std::string& scene, const std::string& smsCode)
{
    const std::string text = "alias=" + registerEncodedValue(alias)
        + "&password=" + registerEncodedValue(password)
        + "&cipher=" + registerEncodedValue(Config::currentConfig().codeSignal()) + "&deviceId="
        + registerEncodedValue(registerDeviceId()) + "&mobileNo=" + registerEncodedValue(mobile)
        + "&sceneid=" + registerEncodedValue(scene) + "&smsCode=" + registerEncodedValue(smsCode);
    // Unlike the two SMS requests, this one carries no "storeId".
    Value parameters = Value::dictionary(
        { { "data", ResetPasswordService::encryptedData(text) }, { "service", "quick_register" } });
    auto delegate = delegate_;
    // The closure copies `alias`, because the parameter is a reference and may no longer exist
    // when the reply arrives.
    KVHttpClient::sendRequest(
        KVLoginSettings::backEndURL("register/quickRegister.do"), "POST", parameters,
        [delegate, alias](const Value& reply) {
            if (platform::textOrWholeNumber(reply, "responseCode") == "0000") {
                // Recorded before anyone hears of it, also when the page is gone.
                VQXIOSKVDataCollection::RegisterNameCollection(alias);
                if (auto target = delegate.lock())
                    target->userRegisterSuccess(true, reply, std::nullopt, std::nullopt);
                return;
            }
            // The code is read here from "errorCode" although the outcome was judged by
            // "responseCode"; either value may be absent and then arrives as nullopt.
            if (auto target = delegate.lock())
                target->userRegisterSuccess(false, reply, platform::presentString(reply, "errorCode"),
                    platform::presentString(reply, "responseMsg"));
        },
        [delegate](long, const std::string& message) {
            // There is no reply to show after a transport failure, so an empty dictionary stands
            // in its place and the delegate can read it without a null test.
            if (auto target = delegate.lock())
                target->userRegisterSuccess(false, Value::dictionary(), std::nullopt, message);
        });
}

// ---- Completion of user information ----

std::shared_ptr<KVRegisteService> KVRegisteService::create()
{
    return std::shared_ptr<KVRegisteService>(new KVRegisteService());
}

void KVRegisteService::begincompleteUserInfo(const Value& form)
{
    // Reads one form value and drops null words. The form's keys equal the sent ones except for
    // "payPassword", which goes out as "paymentPassword".
    auto text
        = [&form](const char* key) { return platform::withoutNullWord(platform::stringOnly(form, key)); };
    // The alias comes from the signed-in user's record, not from the form, and stays empty when
    // there is no record.
    std::string alias;
    if (auto record = UserCenter::defaultCenter().userInfoDTO())
        alias = record->logonId();
    Value fields = Value::dictionary({ { "paymentPassword", text("payPassword") },
        { "bindMobile", text("bindMobile") }, { "userName", text("userName") }, { "idType", text("idType") },
        { "idNo", text("idNo") }, { "province", text("province") }, { "city", text("city") },
        { "district", text("district") }, { "address", text("address") },
        { "occupation", text("occupation") }, { "terminalType", text("terminalType") },
        { "userAlias", alias }, { "deviceId", registerDeviceId() } });
    // This request uses KVPBEUtil and plainBackEndURL, where the other ones use
    // ResetPasswordService::encryptedData and backEndURL. Keep cipher and address together when
    // changing either.
    auto cipher = KVPBEUtil::pbeEncodeString(fields.toJSON());
    Value parameters = Value::dictionary({ { "service", "completeUserInfoByFull" },
        { "data", cipher && !cipher->empty() ? *cipher : std::string() }, { "storeId", "10052" } });
    auto delegate = delegate_;
    KVHttpClient::sendRequest(
        KVLoginSettings::plainBackEndURL("user/completeUserInfoByFull.do"), "GET", parameters,
        [delegate](const Value& reply) {
            auto target = delegate.lock();
            if (!target)
                return;
            // On success the code is the constant "0000" and there is no message, even if the
            // reply holds one.
            if (platform::textOrWholeNumber(reply, "responseCode") == "0000")
                target->completeUserInfoWithResult(true, std::string("0000"), std::nullopt);
            else
                target->completeUserInfoWithResult(false, platform::presentString(reply, "responseCode"),
                    platform::presentString(reply, "responseMsg"));
        },
        [delegate](long, const std::string& message) {
            if (auto target = delegate.lock())
                target->completeUserInfoWithResult(false, std::nullopt, message);
        });
}

// ---- Automatic login ----

void KVRegisteService::autoLoginKey(
    const std::string& loginKey, const std::string& randomKey, Success success, Failure failure)
{
    Value fields = Value::dictionary(
        { { "loginKey", loginKey }, { "randomPwd", randomKey }, { "deviceId", registerDeviceId() } });
    Value parameters = Value::dictionary(
        { { "service", "autoLogin" }, { "data", ResetPasswordService::encryptedData(fields.toJSON()) } });
    KVHttpClient::sendRequest(
        KVLoginSettings::backEndURL("loginc/autoLogin.do"), "POST", parameters,
        [success, failure](const Value& reply) {
            if (platform::textOrWholeNumber(reply, "responseCode") == "0000") {
                // Set even when no success block was given, so the flag depends on the server's
                // answer alone.
                Config::currentConfig().setHasAutoLoginToken(true);
                if (success)
                    success(reply);
                return;
            }
            if (!failure)
                return;
            std::string message = platform::textOrWholeNumber(reply, "responseMsg");
            // The code may be empty, but the message never is: a reply without "responseMsg" gives
            // the busy text.
            failure(platform::textOrWholeNumber(reply, "responseCode"),
                message.empty() ? std::string(kBusy) : message);
        },
        [failure](long code, const std::string& message) {
            // Transport codes are turned into text to share the parameter with server codes; a
            // code of -1001 arrives as "-1001".
            if (failure)
                failure(std::to_string(code), message);
        });
}
