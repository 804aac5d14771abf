/*
 * Turns payment settings into back-end requests and hands the replies to the caller's blocks. The
 * face-to-face and pay-method operations go through KVHttpClient, deliver success later by way of
 * two queues and report a refusal to the failure block. The small-payment operations go through
 * PlumoraNetworkClient, call their blocks straight from the reply and report a refusal to the
 * success block with ok false, keeping the failure block for requests that failed. Settings that
 * carry a password are first built as one text or JSON object, then encrypted whole and sent as
 * the "data" parameter.
 */
#include "Src/More/Model/PaymentSettingsService.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "KVCommonLibs/KVFoundation/Additions/NSString+MD5.h"
#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/ValueText.h"
#include "PlumoraCommonLibs/Crypto/KVPBEUtil.h"
#include "PlumoraCommonLibs/Network/PlumoraNetworkClient.h"
#include "PlumoraCommonLibs/RSA/PlumoraRSAWrapper.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/KVHttpClient/KVHttpClientSettings.h"

#include <cstdlib>

using platform::Value;

namespace {

std::string paySettingsSafe(const std::string& text)
{
    return text;
}

// Success goes through the global queue and back to the main queue.
void paySettingsDeliver(const PaymentSettingsService::Success& success, const Value& reply)
{
    // Both lambdas copy the block and the reply, because the references passed in may be gone by
    // the time either runs. An empty block is allowed and simply not called.
    platform::DispatchQueue::global().async([success, reply] {
        platform::RunLoop::main().post([success, reply] {
            if (success)
                success(reply);
        });
    });
}

// The operations judged by `success` "1": a refusal hands on the reply's code and message under the
// operation's own keys, a failed request its message alone.
void paySettingsSend(const std::string& path, const Value& parameters, const char* codeKey,
    const char* messageKey, const PaymentSettingsService::Success& success,
    const PaymentSettingsService::TextFailure& failure)
{
    // The two keys are captured as bare pointers, so they must outlive the request; string
    // literals, as passed by the callers here, do.
    KVHttpClient::sendRequest(
        KVHttpClientSettings::backEndOperationURL(path), "POST", parameters,
        [success, failure, codeKey, messageKey](const Value& reply) {
            if (PaymentSettingsService::isSuccessReply(reply)) {
                paySettingsDeliver(success, reply);
                return;
            }
            // A refusal without a code hands on no code at all, while one without a message hands
            // on empty text. Unlike success, this runs directly in the reply handler.
            if (failure)
                failure(platform::presentWithoutNullWord(platform::presentTextOrNumber(reply, codeKey)),
                    platform::presentWithoutNullWord(platform::presentTextOrNumber(reply, messageKey))
                        .value_or(""));
        },
        [failure](long, const std::string& message) {
            // The client's own number is dropped here, since this block takes only a server code
            // as text.
            if (failure)
                failure(std::nullopt, message);
        });
}

} // namespace

// A reply without "success" falls back to empty text and so counts as a refusal. queryUserPayTypes
// does not use this test but looks for "0000" in "responseCode".
bool PaymentSettingsService::isSuccessReply(const Value& reply)
{
    return platform::presentWithoutNullWord(platform::presentTextOrNumber(reply, "success")).value_or("")
        == "1";
}

void PaymentSettingsService::queryFaceToFaceNoSecret(Success success, TextFailure failure)
{
    paySettingsSend("user/faceAccountQuery.do", Value::dictionary({ { "service", "face_account_Query" } }),
        "errorCode", "desc", success, failure);
}

// Only the password is escaped; the two flags go in as given and so must not contain "&" or "=".
// Flags "1" and "0" with the password "a&b" give
// "flag=bzo&simplePwdFlag=1&password=a%26b&faceToFacePay=0".
std::string PaymentSettingsService::faceToFaceSettingText(
    const std::string& simplePwdFlag, const std::string& password, const std::string& faceToFacePay)
{
    // The password is escaped like every other one, so "&" or "=" in it cannot split the text.
    return "flag=bzo&simplePwdFlag=" + simplePwdFlag + "&password=" + URLEncoding(password)
        + "&faceToFacePay=" + faceToFacePay;
}

void PaymentSettingsService::sendFaceToFaceNoSecretSetting(const std::string& simplePwdFlag,
    const std::string& password, const std::string& faceToFacePay, Success success, TextFailure failure)
{
    // Escaping happens at two levels: inside the text it keeps the fields apart, and around the
    // encrypted result below it protects the outer "data" parameter. Dropping either one changes
    // what the server decodes.
    auto sealed = PlumoraRSAWrapper::shareInstance().encryptForData(
        faceToFaceSettingText(simplePwdFlag, password, faceToFacePay));
    paySettingsSend("user/faceAccountSetting.do",
        Value::dictionary({ { "data", sealed ? URLEncoding(*sealed) : std::string() },
            { "service", "face_account_setting" } }),
        "errorCode", "desc", success, failure);
}

// Does not go through paySettingsSend, because the reply is judged by another field and the
// failure block takes a number instead of text.
void PaymentSettingsService::queryUserPayTypes(Success success, Failure failure)
{
    KVHttpClient::sendRequest(
        KVHttpClientSettings::backEndOperationURL("paytype/queryUserPayTypes.do"), "POST",
        Value::dictionary({ { "service", "queryUserPayTypes" } }),
        [success, failure](const Value& reply) {
            const std::string code
                = platform::presentWithoutNullWord(platform::presentTextOrNumber(reply, "responseCode"))
                      .value_or("");
            if (code == "0000") {
                paySettingsDeliver(success, reply);
                return;
            }
            // The code text is read as a decimal number: "0012" arrives as 12, and a missing or
            // non-numeric code as 0.
            if (failure)
                failure(std::strtol(code.c_str(), nullptr, 10),
                    platform::presentWithoutNullWord(platform::presentTextOrNumber(reply, "responseMsg"))
                        .value_or(""));
        },
        [failure](long code, const std::string& message) {
            if (failure)
                failure(code, message);
        });
}

// The pay list, the password and isSimplepwd go along only when isAvailable is "00". With any
// other value the object holds isAvailable alone, and the other arguments are ignored.
Value PaymentSettingsService::payTypesObject(const Value& payTypes, const std::string& isAvailable,
    const std::string& password, const std::string& isSimplepwd)
{
    Value object = Value::dictionary();
    if (isAvailable == "00") {
        // A null list is sent as an empty array, so the key holds an array even when the caller
        // has no pay methods to give.
        object.set("payTypeInfo", payTypes.isNull() ? Value::array() : payTypes);
        object.set("password", paySettingsSafe(password));
        object.set("isSimplepwd", paySettingsSafe(isSimplepwd));
    }
    object.set("isAvailable", paySettingsSafe(isAvailable));
    return object;
}

void PaymentSettingsService::defineUserPayTypes(const Value& payTypes, const std::string& isAvailable,
    const std::string& password, const std::string& isSimplepwd, Success success, TextFailure failure)
{
    auto sealed
        = KVPBEUtil::pbeEncodeString(payTypesObject(payTypes, isAvailable, password, isSimplepwd).toJSON());
    // Success is judged by "success" as in the face-to-face operations, but a refusal's code and
    // message come under "responseCode" and "responseMsg", so the keys differ from theirs.
    paySettingsSend("paytype/defineUserPayTypes.do",
        Value::dictionary({ { "service", "defineUserPayTypes" },
            { "data", sealed ? URLEncoding(*sealed) : std::string() } }),
        "responseCode", "responseMsg", success, failure);
}

std::string SmallPayService::yuanText(const Value& fen)
{
    // Stays 0 for a value that is neither text nor number, and for text that does not start with a
    // number, so an absent amount reads "0".
    long long amount = 0;
    if (fen.isString())
        amount = std::strtoll(fen.string().c_str(), nullptr, 10);
    else if (fen.isNumber())
        amount = fen.integerValue();
    // Integer division drops the odd fen: "12345" gives "123" and 99 gives "0". The yuan value has
    // to fit an int.
    return std::to_string(static_cast<int>(amount / 100));
}

// Needs both the code "0000" and an array under "graduates"; a reply with the right code but no
// array is treated as refused. The caller relies on the empty result to take its refusal path.
std::optional<Value> SmallPayService::statusRecord(const Value& reply)
{
    if (platform::presentWithoutNullWord(platform::presentTextOrNumber(reply, "responseCode")).value_or("")
            != "0000"
        || !reply["graduates"].isArray())
        return std::nullopt;
    // The steps keep their order and number, each converted on its own: 10000 and 20000 become
    // "100" and "200".
    Value graduates = Value::array();
    const Value& steps = reply["graduates"];
    for (std::size_t i = 0; i < steps.size(); ++i)
        graduates.append(yuanText(steps[i]));
    // "open" is true only for a status of "1"; a missing status reads as closed.
    return Value::dictionary(
        { { "open",
              Value(platform::presentWithoutNullWord(platform::presentTextOrNumber(reply, "status"))
                        .value_or("")
                  == "1") },
            { "amount", yuanText(reply["amount"]) }, { "graduates", graduates } });
}

void SmallPayService::querySmallPayStatusSuccess(StatusSuccess success, Failure failure)
{
    // The query has no fields of its own, yet it still sends an encrypted empty object as "data".
    auto sealed = KVPBEUtil::pbeEncodeString(Value::dictionary().toJSON());
    PlumoraNetworkClient::sendRequest(
        KVHttpClientSettings::backEndOperationURL("paytype/queryJotPay.do"), "GET",
        Value::dictionary(
            { { "data", sealed ? URLEncoding(*sealed) : std::string() }, { "service", "queryJotPay" } }),
        [success](const Value& reply) {
            if (!success)
                return;
            if (auto record = statusRecord(reply)) {
                success(true, std::nullopt, record);
                return;
            }
            // The message stays empty when the reply has none, so the caller must be ready for a
            // refusal without text.
            success(false,
                platform::presentWithoutNullWord(platform::presentTextOrNumber(reply, "responseMsg")),
                std::nullopt);
        },
        [failure](long code, const std::string& message) {
            if (failure)
                failure(code, message);
        });
}

Value SmallPayService::settingObject(const Value& info)
{
    // A missing field becomes empty text, so the object built below has all four keys whatever the
    // caller filled in.
    auto field = [&](std::string_view key) {
        return platform::presentWithoutNullWord(platform::presentTextOrNumber(info, key)).value_or("");
    };
    const std::string type = field("passwordType");
    // Only type "00" has its password replaced by an MD5 digest; for any other type the password
    // goes into the object as given. The amount is not converted either, so the caller must give
    // it in the unit the server expects.
    const std::string password = type == "00" ? md5HexDigest(field("password")) : field("password");
    return Value::dictionary({ { "status", field("status") }, { "passwordType", type },
        { "password", password }, { "amount", field("amount") } });
}

void SmallPayService::setupSmallPayWithInfo(const Value& info, SetSuccess success, Failure failure)
{
    auto sealed = KVPBEUtil::pbeEncodeString(settingObject(info).toJSON());
    PlumoraNetworkClient::sendRequest(
        KVHttpClientSettings::backEndOperationURL("paytype/setJotPay.do"), "POST",
        Value::dictionary({ { "service", "setJotPay" }, { "data", sealed.value_or("") } }),
        [success](const Value& reply) {
            if (!success)
                return;
            if (platform::presentWithoutNullWord(platform::presentTextOrNumber(reply, "responseCode"))
                    .value_or("")
                == "0000") {
                success(true, std::nullopt, std::nullopt);
                return;
            }
            // Here the refusal carries the server's code as well as its message, whereas the
            // status query passes on the message only. Either may be absent.
            success(false,
                platform::presentWithoutNullWord(platform::presentTextOrNumber(reply, "responseCode")),
                platform::presentWithoutNullWord(platform::presentTextOrNumber(reply, "responseMsg")));
        },
        [failure](long code, const std::string& message) {
            if (failure)
                failure(code, message);
        });
}
