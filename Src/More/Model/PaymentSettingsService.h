#pragma once

#include "Platform/Foundation/Value.h"

#include <functional>
#include <optional>
#include <string>

// The payment settings' back-end operations (through KVHttpClient): face-to-face no-password payment,
// the user's pay methods and their order. Stateless. A successful reply passes through the global
// queue back to the main queue before the success block; failures come at once on the main queue.
// Passwords travel encrypted, percent-escaped, and are never logged.
class PaymentSettingsService {
public:
    using Success = std::function<void(const platform::Value& reply)>;
    // The server's code as text (none for a transport failure) and the message.
    using TextFailure
        = std::function<void(const std::optional<std::string>& code, const std::string& message)>;
    using Failure = std::function<void(long code, const std::string& message)>;

    static void queryFaceToFaceNoSecret(Success success, TextFailure failure);
    static void sendFaceToFaceNoSecretSetting(const std::string& simplePwdFlag, const std::string& password,
        const std::string& faceToFacePay, Success success, TextFailure failure);
    static void queryUserPayTypes(Success success, Failure failure);
    static void defineUserPayTypes(const platform::Value& payTypes, const std::string& isAvailable,
        const std::string& password, const std::string& isSimplepwd, Success success, TextFailure failure);

    // What the operations send and how they judge, for their callers and tests.
    static std::string faceToFaceSettingText(
        const std::string& simplePwdFlag, const std::string& password, const std::string& faceToFacePay);
    static platform::Value payTypesObject(const platform::Value& payTypes, const std::string& isAvailable,
        const std::string& password, const std::string& isSimplepwd);
    static bool isSuccessReply(const platform::Value& reply);
};

// Small no-password payments (through PlumoraNetworkClient): the status with the amounts in whole
// yuan, and the setting. Stateless.
class SmallPayService {
public:
    using StatusSuccess = std::function<void(
        bool ok, const std::optional<std::string>& message, const std::optional<platform::Value>& status)>;
    using SetSuccess = std::function<void(
        bool ok, const std::optional<std::string>& code, const std::optional<std::string>& message)>;
    using Failure = std::function<void(long code, const std::string& message)>;

    static void querySmallPayStatusSuccess(StatusSuccess success, Failure failure);
    static void setupSmallPayWithInfo(const platform::Value& info, SetSuccess success, Failure failure);

    // {"open", "amount", "graduates"} of a status reply, or nothing when it is refused.
    static std::optional<platform::Value> statusRecord(const platform::Value& reply);
    // The JSON object the setting sends.
    static platform::Value settingObject(const platform::Value& info);
    // Fen (text or number) to whole yuan, truncated.
    static std::string yuanText(const platform::Value& fen);
};
