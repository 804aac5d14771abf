/*
 * Builds the push-message requests, sends them with pushSend and sorts the replies. Member fields
 * are collected at the time of the call and sent as encrypted text, or as JSON for a binding. An
 * error reported by the HTTP client goes straight to the caller's failure callback, whereas a
 * delivered reply counts as successful only if its "responseCode" is "0000". Fetched messages are
 * handed to MessageDataManager before the caller is told, so a success callback can work on them
 * at once.
 */
#include "Src/MessageCenter/Service/MessageService.h"

#include "Platform/Foundation/NotificationCenter.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"
#include "Platform/Foundation/ValueText.h"
#include "PlumoraCommonLibs/Crypto/KVPBEUtil.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/KVHttpClient/KVHttpClientSettings.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/MessageCenter/Model/MessageDataManager.h"

#include <cstdlib>
#include <mutex>

using platform::Value;

namespace {

std::mutex gPushBaseMutex;
// Empty stands for the default base, so setting an empty URL restores it. gPushBaseMutex guards
// both reads and writes.
std::string gPushBase;

std::string pushPlain(const std::string& text)
{
    return text == "null" || text == "(null)" ? std::string() : text;
}

// Empty without a signed-in member, and addMessageArray stores nothing for an empty account.
std::string pushUserId()
{
    auto& center = UserCenter::defaultCenter();
    const auto& user = center.userInfoDTO();
    return center.isLogined() && user ? pushPlain(user->qavAccoutNO()) : std::string();
}

Value pushMemberFields(bool withDeviceType)
{
    Value fields = Value::dictionary({ { "deviceid", pushPlain(InsureValidate::keychainDevice()) } });
    if (withDeviceType)
        fields.set("devicetype", "1");
    fields.set("userid", pushUserId());
    return fields;
}

std::string pushEncrypted(const Value& fields)
{
    return KVPBEUtil::pbeEncodeString(queryStringNoEncodeFromDictionary(fields)).value_or("");
}

std::string pushCode(const Value& reply)
{
    return platform::textOrNumber(reply, "responseCode");
}

// The success handler gets the reply even when it is a refusal, so each caller checks the code
// itself; the failure passed here covers errors reported by the client.
void pushSend(const char* path, const char* service, const std::string& data, KVHttpClient::Success success,
    MessageService::Failure failure)
{
    KVHttpClient::sendRequest(MessageService::pushMessageBaseURL() + "/" + path, "POST",
        Value::dictionary({ { "service", service }, { "data", data } }), std::move(success),
        [failure](long code, const std::string& message) {
            if (failure)
                failure(code, message);
        });
}

void pushFail(const MessageService::Failure& failure, const Value& reply)
{
    // The code is converted with atol: "0012" becomes 12, and text without leading digits becomes
    // 0.
    if (failure)
        failure(std::atol(pushCode(reply).c_str()), platform::stringOnly(reply, "responseMsg"));
}

// Binding and unbinding answer alike.
KVHttpClient::Success pushPlainOutcome(MessageService::Result success, MessageService::Failure failure)
{
    return [success, failure](const Value& reply) {
        if (pushCode(reply) != "0000") {
            pushFail(failure, reply);
            return;
        }
        if (success)
            success(true, {});
    };
}

} // namespace

std::string MessageService::pushMessageBaseURL()
{
    std::lock_guard lock(gPushBaseMutex);
    return gPushBase.empty() ? KVHttpClientSettings::backEndBaseURL() + "/ridozaze/pushmsg" : gPushBase;
}

void MessageService::setPushMessageBaseURL(std::string url)
{
    std::lock_guard lock(gPushBaseMutex);
    gPushBase = std::move(url);
}

void MessageService::bindAccountWithToken(const std::string& token, Result success, Failure failure)
{
    Value fields = Value::dictionary({ { "token", pushPlain(token) } });
    const Value member = pushMemberFields(true);
    for (const auto& [key, value] : member.dictionaryItems())
        fields.set(key, value);
    pushSend("regDeviceMemberNoP.do", "regDeviceMember", fields.toJSON(), pushPlainOutcome(success, failure),
        failure);
}

void MessageService::unbindAccountWithSuccess(Result success, Failure failure)
{
    pushSend("unregDeviceMember.do", "unregDeviceMember", pushEncrypted(pushMemberFields(true)),
        pushPlainOutcome(success, failure), failure);
}

void MessageService::getNewMessageNumberWithSuccess(Count success, Failure failure)
{
    pushSend(
        "getMessageNumberMember.do", "getMessageNumberMember", pushEncrypted(pushMemberFields(false)),
        [success, failure](const Value& reply) {
            const long long number = reply["number"].integerValue();
            // A negative count is refused before the cast, which would turn -1 into a huge
            // unsigned number. With code "0000" the failure callback then receives 0.
            if (pushCode(reply) != "0000" || number < 0) {
                pushFail(failure, reply);
                return;
            }
            if (success)
                success(true, static_cast<unsigned long>(number), reply);
        },
        failure);
}

void MessageService::getNewMessagesWithSuccess(Result success, Failure failure)
{
    pushSend(
        "getMessageListMember.do", "getMessageListMember", pushEncrypted(pushMemberFields(false)),
        [success, failure](const Value& reply) {
            if (pushCode(reply) != "0000") {
                pushFail(failure, reply);
                return;
            }
            const Value& list = reply["responseList"];
            // A reply with "0000" but no array is passed to success with ok false, not to failure,
            // so callers have to test ok.
            if (!list.isArray()) {
                if (success)
                    success(false, platform::stringOnly(reply, "responseMsg"));
                return;
            }
            auto& store = MessageDataManager::sharedInstance();
            {
                // The block ends the lock before the notification and the callback, because one
                // thread must not lock this mutex twice and a listener may need it. The account is
                // read when the reply arrives, not when the request was sent.
                std::lock_guard lock(store.lock());
                store.addMessageArray(list.arrayItems(), pushUserId());
            }
            // Posted for a non-empty list even when its messages were stored already.
            if (!list.arrayItems().empty())
                platform::NotificationCenter::defaultCenter().post(kNewMessagesStored);
            if (success)
                success(true, {});
        },
        failure);
}
