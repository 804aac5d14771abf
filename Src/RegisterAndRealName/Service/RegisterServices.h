#pragma once

#include "Platform/Foundation/Value.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class UserRegisterDTO;

// The requests of registration made without a session: the SMS code, its validation, the quick
// registration and the automatic login with the registration's one-time login key. Their fields go
// RSA-encrypted (the platform's public key) in `data`, the values of key=value texts percent-encoded.
// Services hold their delegate weakly; a reply for a delegate that is gone is dropped. Main thread;
// replies on the main queue.

class UserNewRegisterServiceDelegate {
public:
    virtual ~UserNewRegisterServiceDelegate() = default;
    virtual void userRegisterCompletedWithResult(bool result, const std::optional<std::string>& message) = 0;
};

class UserNewRegisterService {
public:
    static std::shared_ptr<UserNewRegisterService> create();
    void setDelegate(std::weak_ptr<UserNewRegisterServiceDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    // GET "smsCode/sendSmsCode.do" with "send_sms_code", `storeId` "10052" in plain.
    void beginUserRegister(const UserRegisterDTO& record);
    void userRegisterDidFinish(bool result, const std::optional<std::string>& message);

    static constexpr const char* kDailyLimit = "单日单账户获取验证码次数超过10次限制。";

private:
    UserNewRegisterService() = default;
    std::weak_ptr<UserNewRegisterServiceDelegate> delegate_;
};

class checkValidateVerifyDelegete {
public:
    virtual ~checkValidateVerifyDelegete() = default;
    virtual void userCheckVerifyValidateWithResult(
        bool, const std::optional<std::string>& /*code*/, const std::optional<std::string>& /*message*/)
    {
    }
    virtual void userRegisterSuccess(bool, const platform::Value& /*reply*/,
        const std::optional<std::string>& /*code*/, const std::optional<std::string>& /*message*/)
    {
    }
};

class ValidateVerifyService {
public:
    static std::shared_ptr<ValidateVerifyService> create();
    void setDelegate(std::weak_ptr<checkValidateVerifyDelegete> delegate) { delegate_ = std::move(delegate); }

    // POST "smsCode/validateSmsCode.do" ("validate_sms_code"); judged by "errorCode".
    void beginValidateVerifyCode(
        const std::string& code, const std::string& mobile, const std::string& scene);
    // POST "register/quickRegister.do" ("quick_register"); judged by "responseCode". A transport
    // failure reaches the delegate as NO with the client's message.
    void beginRegister(const std::string& alias, const std::string& password, const std::string& mobile,
        const std::string& scene, const std::string& smsCode);

    static constexpr const char* kTooManyWrong = "验证码输入错误的次数超过3次，请重新获取。";

private:
    ValidateVerifyService() = default;
    std::weak_ptr<checkValidateVerifyDelegete> delegate_;
};

class registeDelegate {
public:
    virtual ~registeDelegate() = default;
    virtual void completeUserInfoWithResult(bool result, const std::optional<std::string>& responseCode,
        const std::optional<std::string>& message)
        = 0;
};

class KVRegisteService {
public:
    static std::shared_ptr<KVRegisteService> create();
    void setDelegate(std::weak_ptr<registeDelegate> delegate) { delegate_ = std::move(delegate); }
    // GET "user/completeUserInfoByFull.do" with the form as compact JSON inside the session's PBE
    // `data` ("paymentPassword", "bindMobile", "userName", "idType", "idNo", "province", "city",
    // "district", "address", "occupation", "terminalType", "userAlias", "deviceId"); judged by
    // "responseCode".
    void begincompleteUserInfo(const platform::Value& form);

    using Success = std::function<void(const platform::Value& reply)>;
    using Failure = std::function<void(const std::string& code, const std::string& message)>;

    // POST "loginc/autoLogin.do" over HTTPS with {"loginKey", "randomPwd", "deviceId"}. "0000" sets
    // `hasAutoLoginToken` before any block and runs success; another reply runs failure with its
    // "responseCode" and "responseMsg" (a busy text when it has none); a transport failure the
    // client's code and message.
    static void autoLoginKey(
        const std::string& loginKey, const std::string& randomKey, Success success, Failure failure);

    static constexpr const char* kBusy = "抱歉，服务器忙，请稍后重试。";

private:
    KVRegisteService() = default;
    std::weak_ptr<registeDelegate> delegate_;
};

// Percent-encodes a value for the key=value business texts: letters and digits stay as they are.
std::string registerEncodedValue(const std::string& value);
// The device identifier, empty when missing or null-like.
std::string registerDeviceId();
