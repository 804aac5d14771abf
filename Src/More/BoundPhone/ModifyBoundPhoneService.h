#pragma once

#include "Platform/Foundation/Value.h"

#include <functional>
#include <string>

// The bound-phone change's back-end operations and the list of the user's quick-pay cards that prove
// identity: class operations only, each one request through KVHttpClient judged by its own envelope,
// calling exactly one block on the main queue. Phones and codes travel RSA-encrypted (or PBE for the
// limit query) inside `data`; nothing here logs them. Main thread.
class ModifyBoundPhoneService {
public:
    using Success = std::function<void(const platform::Value& reply)>;
    using Failure = std::function<void(long code, const std::string& message)>;
    using TextFailure = std::function<void(const std::string& code, const std::string& message)>;

    static constexpr const char* kStoreId = "10052";
    static constexpr const char* kTooManyWrongText = "验证码输入错误的次数超过3次，请重新获取。";
    static constexpr const char* kPhoneTakenText = "此手机号已占用，请更换号码";
    static constexpr const char* kServerErrorText = "服务器异常，请重试";

    static void queryBoundPhoneNumber(const std::string& phone, Success success, Failure failure);
    static void beginModifyPhoneVerifyUserAlias(const std::string& phone, Success success, Failure failure);
    static void beginModifyBoundPhone(const std::string& newMobile, const std::string& oldMobile,
        const std::string& randomKey, const std::string& smsCode, bool isPhone, Success success,
        TextFailure failure);
    static void queryQuickVerifyBankCard(Success success, Failure failure);
    static void validateVerifyCode(const std::string& smsCode, const std::string& mobileNo,
        const std::string& actionType, Success success, TextFailure failure);

    // The replies judged as the operations do.
    static void judgeLimit(const platform::Value& reply, const Success& success, const Failure& failure);
    static void judgeAlias(const platform::Value& reply, const Success& success, const Failure& failure);
    static void judgeUpdate(const platform::Value& reply, const Success& success, const TextFailure& failure);
    static void judgeCardList(const platform::Value& reply, const Success& success, const Failure& failure);
    static void judgeCode(const platform::Value& reply, const Success& success, const TextFailure& failure);
    // The plain `data` text of the code validation.
    static std::string validationText(
        const std::string& smsCode, const std::string& mobileNo, const std::string& actionType);
};
