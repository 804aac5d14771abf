/*
 * Sends the customer-service requests and turns each reply into a success or failure callback.
 * Session creation or the queue request fills the shared OnlineServiceSessionStatusInfo with ids,
 * and sending, receiving, polling, rating and ending read their fields from it, so they need one
 * of those to have succeeded first. Replies write back to the same record before the callback
 * runs, so a callback sees the new state. Where a required id is missing, a method returns without
 * a request and calls neither callback.
 */
#include "Src/OnlineCustomerService/Service/OnlineServiceIntelligentService.h"

#include "KVCommonLibs/KVFoundation/KVSystemInfo/KVSystemInfo.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/DateFormatter.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Logger.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/Foundation/ValueText.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/OnlineCustomerService/Category/NSString+RandomChatId.h"
#include "Src/OnlineCustomerService/Model/OnlineServiceReviceMessageDTO.h"
#include "Src/OnlineCustomerService/Model/OnlineServiceSessionStatusInfo.h"
#include "Src/OnlineCustomerService/OnlineServiceSettings.h"

using platform::Value;

namespace {

using Service = OnlineServiceIntelligentService;

// Returns an empty string when nobody is logged in, when there is no user or number, and when the
// number is the text "null" or "(null)". Callers therefore test for empty alone.
std::string onlineServiceCustomerNumber()
{
    auto& center = UserCenter::defaultCenter();
    const auto& user = center.userInfoDTO();
    if (!center.isLogined() || !user || !user->custNum())
        return {};
    const std::string& number = *user->custNum();
    return number == "null" || number == "(null)" ? std::string() : number;
}

OnlineServiceSessionStatusInfo& onlineServiceState()
{
    return OnlineServiceSessionStatusInfo::sharedStatusInfo();
}

// Counts a reply as present only if it is a dictionary or array with at least one element; an
// empty dictionary, a plain number or a null does not count.
bool onlineServiceReplyPresent(const Value& reply)
{
    return (reply.isDictionary() || reply.isArray()) && reply.size() > 0;
}

// Either callback may be left unset by the caller, so the calls go through this helper and the
// next one, which check first.
void onlineServiceFail(
    const Service::Failure& failure, const std::string& code = {}, const std::string& message = {})
{
    if (failure)
        failure(code, message);
}

void onlineServiceSucceed(const Service::Success& success, const Value& result = Value())
{
    if (success)
        success(result);
}

// The request client's failure, passed on with an empty code.
KVHttpClient::Failure onlineServiceClientFailure(Service::Failure failure)
{
    // The client's numeric code is dropped here; cometSessionWithSuccess has its own handler
    // because it passes the code on.
    return [failure](long, const std::string& message) { onlineServiceFail(failure, {}, message); };
}

std::shared_ptr<platform::net::URLSessionTask> onlineServiceChat(const std::string& path, const char* method,
    Value fields, KVHttpClient::Success success, KVHttpClient::Failure failure)
{
    // The base address ends in "/" unless it is empty, so paths are written without a leading one.
    return KVHttpClient::sendRequest(OnlineServiceSettings::chatHostBaseURL() + path, method,
        std::move(fields), std::move(success), std::move(failure));
}

std::shared_ptr<platform::net::URLSessionTask> onlineServiceMessage(const std::string& path,
    const char* method, Value fields, KVHttpClient::Success success, KVHttpClient::Failure failure)
{
    return KVHttpClient::sendRequest(OnlineServiceSettings::messageHostBaseURL() + path, method,
        std::move(fields), std::move(success), std::move(failure));
}

// The fields every visitor command of a session carries.
Value onlineServiceSessionFields(std::initializer_list<Value::Entry> entries)
{
    Value fields = Value::dictionary(entries);
    fields.set("versionName", KVSystemInfo::appVersion());
    fields.set("terminalType", Service::kTerminalType);
    fields.set("platformType", Service::kPlatformType);
    return fields;
}

} // namespace

std::string OnlineServiceIntelligentService::noAgentMessage()
{
    // The hotline is read on each call, so a changed setting appears in the next message.
    return std::string(kNoAgentText) + OnlineServiceSettings::hotline();
}

Value OnlineServiceIntelligentService::defaultFAQListArray()
{
    // A missing file, an unreadable one and one without a "Question" array all end in an empty
    // array, so callers need no separate error case.
    const std::string path = platform::Bundle::main().pathForResource(kFAQResource, "plist");
    auto bytes = path.empty() ? std::nullopt : platform::FileManager::contentsAtPath(path);
    auto list = bytes ? platform::PropertyList::read(*bytes) : std::nullopt;
    if (!list || !(*list)["Question"].isArray())
        return Value::array();
    return (*list)["Question"];
}

void OnlineServiceIntelligentService::sendGetFAQListRequsetWithSuccess(Success success, Failure failure)
{
    onlineServiceChat(
        "visitor/chat?cmd=quickAsk", "GET", Value::dictionary(),
        [success, failure](const Value& reply) {
            const Value& list = reply["list"];
            // An empty list counts as a failure, so success delivers at least one question.
            if (list.isArray() && list.size() > 0) {
                PLATFORM_LOG_DEBUG("get frequent asked questions success");
                onlineServiceSucceed(success, list);
                return;
            }
            PLATFORM_LOG_DEBUG("get frequent asked questions fail");
            onlineServiceFail(failure);
        },
        onlineServiceClientFailure(failure));
}

void OnlineServiceIntelligentService::createOnlineServiceSessionWithSuccess(Success success, Failure failure)
{
    const std::string customer = onlineServiceCustomerNumber();
    // Without a customer number the method ends here and neither callback runs.
    if (customer.empty()) {
        PLATFORM_LOG_DEBUG("custNo not exist");
        return;
    }
    onlineServiceChat(
        "visitor/chat?cmd=b2cChat", "POST",
        Value::dictionary({ { "channelId", kChannelId }, { "custNo", customer } }),
        [success, failure](const Value& reply) {
            const std::string code = platform::textOrNumber(reply, "code");
            // Codes 1 to 3 fill the record, and the status then follows from the ids in the reply:
            // a chatId gives 2, a waitQueueId alone gives 1. Code "4" leaves the record as it was
            // and calls failure with the queue text, then success with the reply. A reply without
            // a code calls failure alone.
            if (code == "1" || code == "2" || code == "3")
                onlineServiceState().encodeFromDictionary(reply);
            else if (code == "4")
                onlineServiceFail(failure, {}, kQueueFullText);
            else
                onlineServiceFail(failure, {}, noAgentMessage());
            // Callers decide by the session's status, so the reply goes on after a failure too.
            if (!code.empty())
                onlineServiceSucceed(success, reply);
        },
        onlineServiceClientFailure(failure));
}

// Sends one message from the customer to the agent in the record's to(). Content, type, customer
// number and the three session ids must all be present, otherwise nothing is sent and no callback
// runs.
void OnlineServiceIntelligentService::sendMessageToServerWithSuccess(
    const std::string& content, const std::string& messageType, Success success, Failure failure)
{
    auto& state = onlineServiceState();
    const std::string customer = onlineServiceCustomerNumber();
    if (content.empty() || messageType.empty() || state.companyId().empty() || state.chatId().empty()
        || state.to().empty() || customer.empty())
        return;
    onlineServiceMessage(
        "lumenmsg-web/msg/send.do", "POST",
        Value::dictionary(
            { { "companyId", state.companyId() }, { "chatId", state.chatId() }, { "from", customer },
                { "to", state.to() }, { "msgCentent", content }, { "msgType", messageType } }),
        [success, failure](const Value& reply) {
            // Here "0" means success, whereas holdOnSessionWithSuccess takes "1" in the same
            // field. On refusal the server's own code and message go to failure.
            if (platform::textOrNumber(reply, "ret") == "0") {
                onlineServiceSucceed(success, reply);
                return;
            }
            onlineServiceFail(failure, platform::textOrNumber(reply, "errorCode"),
                platform::textOrNumber(reply, "errorMessage"));
        },
        onlineServiceClientFailure(failure));
}

// Fetches the waiting messages of the current chat and turns them into records in the order the
// server lists them. Success also runs when there are none, with an empty list.
void OnlineServiceIntelligentService::receiveMessageFromServerWithSuccess(
    MessagesSuccess success, Failure failure)
{
    const std::string chatId = onlineServiceState().chatId();
    if (chatId.empty())
        return;
    onlineServiceMessage(
        "lumenmsg-web/msg/msg.do", "GET",
        Value::dictionary({ { "chatID", chatId }, { "deviceType", kDeviceType } }),
        [success](const Value& reply) {
            std::vector<std::shared_ptr<OnlineServiceReviceMessageDTO>> records;
            for (const Value& item : reply["getMsg"].arrayItems()) {
                const std::string type = platform::textOrNumber(item, "msgType");
                // Content entries decode themselves. "102" and "104" carry no content to show, so
                // their records are built by hand with just the display kind, and entries of other
                // types are left out.
                if (type == "100" || type == "101" || type == "110") {
                    records.push_back(CommonDTO::dtoFromDic<OnlineServiceReviceMessageDTO>(item));
                } else if (type == "102") {
                    auto record = std::make_shared<OnlineServiceReviceMessageDTO>();
                    record->msgType = 3;
                    records.push_back(record);
                } else if (type == "104") {
                    // The chat has moved to another agent: the ids are replaced, and the agent's
                    // name arrives in the content field. The notice's "from" becomes to(), so if
                    // it is "A7" the next message is sent to "A7". This happens before success
                    // runs, so the callback already finds the new agent.
                    auto& state = onlineServiceState();
                    state.setChatId(platform::textOrNumber(item, "chatId"));
                    state.setCompanyId(platform::textOrNumber(item, "companyId"));
                    state.setTo(platform::textOrNumber(item, "from"));
                    state.setNickName(platform::textOrNumber(item, "msgCentent"));
                    auto record = std::make_shared<OnlineServiceReviceMessageDTO>();
                    record->msgType = 4;
                    records.push_back(record);
                }
            }
            if (success)
                success(records);
        },
        onlineServiceClientFailure(failure));
}

void OnlineServiceIntelligentService::terminateCurrentSessionWithSuccess(Success success, Failure failure)
{
    const std::string chatId = onlineServiceState().chatId();
    if (chatId.empty())
        return;
    onlineServiceChat(
        "visitor/chat?cmd=endChat", "POST", onlineServiceSessionFields({ { "chatId", chatId } }),
        [success, failure](const Value& reply) {
            if (platform::textOrNumber(reply, "code") == "1") {
                // Marks the session as ended but leaves its ids in the record; clearing those is
                // up to resetData.
                onlineServiceState().setStatus(3);
                onlineServiceSucceed(success, reply);
                return;
            }
            onlineServiceFail(failure);
        },
        onlineServiceClientFailure(failure));
}

// Asks once for the place in the queue; repeating the question is left to the caller. Success
// carries no value, so the caller reads the outcome from the record.
void OnlineServiceIntelligentService::waitForServiceInQueueWithSuccess(Success success, Failure failure)
{
    auto& state = onlineServiceState();
    // The record says queueing from here on, before the reply is known. If the request itself
    // fails, the status stays 1.
    state.setStatus(1);
    const std::string customer = onlineServiceCustomerNumber();
    if (state.companyId().empty() || state.channelId().empty() || customer.empty())
        return;
    onlineServiceChat(
        "visitor/chat?cmd=waitQueue", "GET",
        onlineServiceSessionFields({ { "companyId", state.companyId() }, { "channelId", state.channelId() },
            { "custNo", customer } }),
        [success, failure](const Value& reply) {
            auto& state = onlineServiceState();
            const std::string code = platform::textOrNumber(reply, "code");
            // Code "1" brings a full session, and its ids decide the status. Code "2" with
            // waitQueueId 3 just stores the place "3" and keeps status 1. With other codes the
            // queue is over: the status drops to 0 and failure gets the no-agent text.
            if (code == "1") {
                state.encodeFromDictionary(reply);
                onlineServiceSucceed(success);
            } else if (code == "2") {
                state.setWaitQueueId(platform::textOrNumber(reply, "waitQueueId"));
                state.setStatus(1);
                onlineServiceSucceed(success);
            } else {
                state.setStatus(0);
                onlineServiceFail(failure, {}, noAgentMessage());
            }
        },
        onlineServiceClientFailure(failure));
}

void OnlineServiceIntelligentService::quitWaittingForServiceQueueWithSuccess(Success success, Failure failure)
{
    auto& state = onlineServiceState();
    const std::string customer = onlineServiceCustomerNumber();
    if (state.companyId().empty() || state.chatId().empty() || customer.empty())
        return;
    onlineServiceChat(
        "visitor/chat?cmd=exitWaitQueue", "POST",
        onlineServiceSessionFields(
            { { "companyId", state.companyId() }, { "chatId", state.chatId() }, { "custNo", customer } }),
        [success, failure](const Value& reply) {
            if (platform::textOrNumber(reply, "code") == "1") {
                // Back to status 0 once the server has confirmed; until then, or after a refusal,
                // the status is unchanged.
                onlineServiceState().setStatus(0);
                onlineServiceSucceed(success);
                return;
            }
            onlineServiceFail(failure);
        },
        onlineServiceClientFailure(failure));
}

void OnlineServiceIntelligentService::holdOnSessionWithSuccess(Success success, Failure failure)
{
    const std::string chatId = onlineServiceState().chatId();
    if (chatId.empty())
        return;
    onlineServiceChat(
        "chat/hold.do", "POST", onlineServiceSessionFields({ { "chatId", chatId } }),
        [success, failure](const Value& reply) {
            // "1" is success for this request. The session record is not touched either way.
            if (platform::textOrNumber(reply, "ret") == "1") {
                onlineServiceSucceed(success, reply);
                return;
            }
            onlineServiceFail(failure);
        },
        onlineServiceClientFailure(failure));
}

// Starts one long poll and returns its task, so that the caller can hold on to it, or null when
// there is no chat or customer and nothing was sent. The next poll is up to the caller.
std::shared_ptr<platform::net::URLSessionTask> OnlineServiceIntelligentService::cometSessionWithSuccess(
    Success success, Failure failure)
{
    auto& state = onlineServiceState();
    const std::string customer = onlineServiceCustomerNumber();
    if (state.chatId().empty() || customer.empty())
        return nullptr;
    Value fields = Value::dictionary({ { "c", state.chatId() }, { "u", customer } });
    // The first poll of a session has no key and leaves the field out; later ones send back the
    // key of the reply before.
    if (!state.synckey().empty())
        fields.set("synckey", state.synckey());
    fields.set("t", platform::DateFormatter::string(platform::Date::now(), "yyyy-MM-dd HH:mm:ss"));
    return onlineServiceMessage(
        "lumenmsg-web/comet.do?", "GET", std::move(fields),
        [success, failure](const Value& reply) {
            const Value* key = reply.isDictionary() ? reply.dictionaryItems().find("synckey") : nullptr;
            const auto text = EncodeStringFromDictionary(reply, "synckey");
            // A key that is present but empty is a failure, and the stored key stays as it was. A
            // reply without the field is accepted and clears the stored key, so the next poll
            // starts without one.
            if (key && text && text->empty()) {
                onlineServiceFail(failure);
                return;
            }
            // Stored before success runs, so a callback that starts the next poll at once sends
            // the new key.
            onlineServiceState().setSynckey(text.value_or(""));
            onlineServiceSucceed(success, reply);
        },
        [failure](long code, const std::string& message) {
            // The client's code goes on as decimal text, which lets the caller tell one kind of
            // failure from another.
            onlineServiceFail(failure, std::to_string(code), message);
        });
}

void OnlineServiceIntelligentService::uploadFileWithSuccess(
    const platform::Data& imageData, Success success, Failure failure)
{
    // Uses the client's upload call rather than the helper for chat requests, so the chat host is
    // put in front of the path here.
    KVHttpClient::uploadFileTo(
        OnlineServiceSettings::chatHostBaseURL() + "file/mupload.do", Value(), imageData, "file", "lalal",
        "image/png/jpeg",
        [success, failure](const Value& reply) {
            if (!onlineServiceReplyPresent(reply)) {
                PLATFORM_LOG_DEBUG("上传图片失败== %s", reply.description().c_str());
                onlineServiceFail(failure);
                return;
            }
            // Only the "result" part of the reply is handed on.
            onlineServiceSucceed(success, reply["result"]);
        },
        [failure](long, const std::string& message) {
            // The reason goes to the log alone; failure runs with an empty code and message.
            PLATFORM_LOG_DEBUG("上传图片失败 == %s", message.c_str());
            onlineServiceFail(failure);
        });
}

// Sends the user's rating of the session. Opinion "2" must come with a reason, so "2" with an
// empty reason sends nothing and calls nothing; any other opinion may go without one.
void OnlineServiceIntelligentService::evaluatOnlineServiceWithSuccess(
    const std::string& opinion, const std::string& reason, Success success, Failure failure)
{
    auto& state = onlineServiceState();
    if (state.companyId().empty() || state.chatId().empty() || opinion.empty()
        || (opinion == "2" && reason.empty()))
        return;
    Value fields = Value::dictionary(
        { { "companyId", state.companyId() }, { "chatId", state.chatId() }, { "opinion", opinion } });
    // A reason is sent whenever there is one, also with an opinion other than "2".
    if (!reason.empty())
        fields.set("unsatisfy", reason);
    fields.set("versionName", KVSystemInfo::appVersion());
    fields.set("terminalType", kTerminalType);
    fields.set("platformType", kPlatformType);
    onlineServiceChat(
        "visitor/chat?cmd=opinion", "POST", std::move(fields),
        [success, failure](const Value& reply) {
            // Any non-empty reply counts as success; a code inside it is not looked at here.
            if (!onlineServiceReplyPresent(reply)) {
                onlineServiceFail(failure);
                return;
            }
            onlineServiceSucceed(success, reply);
        },
        onlineServiceClientFailure(failure));
}

// Puts one question to the robot. No login is needed: the customer number may be empty. Both an
// empty reply and a failed request end in the same maintenance text, and the client's own message
// is not passed on.
void OnlineServiceIntelligentService::askRobotAndGetAnswerWithSuccess(
    const std::string& question, Success success, Failure failure)
{
    auto& state = onlineServiceState();
    // The robot needs a chat id before any agent session exists, so one is made up and stored.
    // Later questions find it and stay in the same conversation. It sits in the field the agent
    // chat uses, and a session reply overwrites it.
    if (state.chatId().empty() || state.chatId() == "null" || state.chatId() == "(null)")
        state.setChatId(randomChatId(36));
    onlineServiceChat(
        "robot/askRobot.do", "POST",
        Value::dictionary({ { "custNo", onlineServiceCustomerNumber() }, { "chatId", state.chatId() },
            { "msgContent", question }, { "platformType", kRobotPlatformType } }),
        [success, failure](const Value& reply) {
            if (!onlineServiceReplyPresent(reply)) {
                PLATFORM_LOG_DEBUG("ask robot and get answer fail");
                onlineServiceFail(failure, {}, kRobotMaintenanceText);
                return;
            }
            onlineServiceSucceed(success, reply);
        },
        [failure](long, const std::string&) {
            PLATFORM_LOG_DEBUG("ask robot and get answer fail");
            onlineServiceFail(failure, {}, kRobotMaintenanceText);
        });
}

void OnlineServiceIntelligentService::getHotQuestionsWithSuccess(long count, Success success, Failure failure)
{
    // Zero or a negative count sends nothing and calls neither callback.
    if (count <= 0)
        return;
    onlineServiceChat(
        "robot/getHotQuestions.do", "GET", Value::dictionary({ { "top", std::to_string(count) } }),
        [success, failure](const Value& reply) {
            const Value& list = reply["question"];
            // As with the asked-questions list, an empty list is a failure, so success never hands
            // over an empty one.
            if (list.isArray() && list.size() > 0) {
                onlineServiceSucceed(success, list);
                return;
            }
            onlineServiceFail(failure);
        },
        onlineServiceClientFailure(failure));
}

// Asks whether agents are available, with or without a customer number. Success means just that a
// non-empty reply came; its "code" is left to the caller, so a "0" for no agent arrives through
// success, which is where OnlineServiceArtificialEntry reads it.
void OnlineServiceIntelligentService::getB2CStatusWithSuccess(Success success, Failure failure)
{
    onlineServiceChat(
        "visitor/chat?cmd=getB2CStatus", "POST",
        Value::dictionary({ { "channelId", kChannelId }, { "custNo", onlineServiceCustomerNumber() } }),
        [success, failure](const Value& reply) {
            if (!onlineServiceReplyPresent(reply)) {
                PLATFORM_LOG_DEBUG("get online service status fail");
                onlineServiceFail(failure);
                return;
            }
            onlineServiceSucceed(success, reply);
        },
        [failure](long, const std::string& message) {
            PLATFORM_LOG_DEBUG("get online service status fail");
            onlineServiceFail(failure, {}, message);
        });
}
