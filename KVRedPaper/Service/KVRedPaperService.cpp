#include "KVRedPaper/Service/KVRedPaperService.h"

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"
#include "KVCommonLibs/KVCommon/Protocols/KVUserInfoProtocol.h"
#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "KVCommonLibs/KVFoundation/KVSystemInfo/KVSystemInfo.h"
#include "KVRedPaper/Model/KVMyRedPaperListInfoDTO.h"
#include "KVRedPaper/Model/KVMyRedPaperTopInfoDTO.h"
#include "KVRedPaper/Model/KVRedPaperAssignmentMyDTO.h"
#include "KVRedPaper/Model/KVRedPaperAssignmentNotPartDTO.h"
#include "KVRedPaper/Model/KVRedPaperDetailDTO.h"
#include "KVRedPaper/Model/KVRedPaperDetailListInfoDTO.h"
#include "KVRedPaper/Model/KVRedPaperHomePageDTO.h"
#include "KVRedPaper/Model/KVRedPaperLaunchConfigDTO.h"
#include "KVRedPaper/Model/KVRedPaperLaunchTaskDTO.h"
#include "KVRedPaper/Model/KVRedPaperSendCirleDTO.h"
#include "KVRedPaper/Model/KVRedPaperShareVersionDTO.h"
#include "KVRedPaper/Module/KVRedPaperControl.h"
#include "KVRedPaper/Module/KVRedPaperSettings.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/ValueText.h"
#include "Platform/Injection/Injector.h"
#include "PlumoraCommonLibs/Crypto/KVPBEUtil.h"
#include "PlumoraCommonLibs/Network/PlumoraNetworkClient.h"

using platform::Value;
using Failure = KVRedPaperService::Failure;

namespace {

enum class RedPaperReplyForm { Standard, Strict, CodeOnly };

std::optional<std::string> redPaperMessage(const Value& reply)
{
    return platform::presentString(reply, "responseMsg");
}

bool redPaperUsable(const Value& reply)
{
    return reply.contains("responseData") && !isNullLikeValue(reply["responseData"]);
}

// Hands the usable data of a reply to `build` (which calls success), or answers failure: the reply's
// message for a refusal, none for "0000" without usable data.
void redPaperRead(const Value& reply, RedPaperReplyForm form, const std::function<void(const Value&)>& build,
    const Failure& failure)
{
    const Value& code = reply["responseCode"];
    if (!code.isString() || code.string() != "0000") {
        failure(std::nullopt, redPaperMessage(reply));
        return;
    }
    if (form == RedPaperReplyForm::CodeOnly) {
        build(reply["responseData"]);
        return;
    }
    // Data that is not an object (a text, a number, a list) cannot be read as a record either.
    if (!redPaperUsable(reply) || !reply["responseData"].isDictionary()) {
        failure(std::nullopt, std::nullopt);
        return;
    }
    build(reply["responseData"]);
}

struct RedPaperCall {
    const char* service;
    const char* path;
    std::optional<Value> fields; // none: the request carries `service` only
    KVRedPaperService::PlainForm form = KVRedPaperService::PlainForm::JSON;
    RedPaperReplyForm replyForm = RedPaperReplyForm::Standard;
};

std::shared_ptr<KVUserInfoProtocol> redPaperUser()
{
    return platform::Injector::defaultInjector().getObject<KVUserInfoProtocol>();
}

void redPaperSend(RedPaperCall call, std::function<void(const Value& reply)> onReply, Failure failure)
{
    if (!failure)
        failure = [](const std::optional<std::string>&, const std::optional<std::string>&) {};
    const auto user = redPaperUser();
    if (!user || !user->getIsLogined() || user->getRandomString().empty()) {
        // Answered later, as a reply would be.
        platform::RunLoop::main().post(
            [failure] { failure(std::nullopt, KVRedPaperSettings::notSignedInMessage()); });
        return;
    }
    Value parameters = Value::dictionary({ { "service", call.service } });
    if (call.fields)
        parameters.set(
            "data", KVRedPaperService::escapedData(KVRedPaperService::plainText(*call.fields, call.form)));
    const std::string url = redPaperServerBaseURL() + call.path;
    PlumoraNetworkClient::sendRequest(
        url, "GET", parameters, [onReply = std::move(onReply)](const Value& reply) { onReply(reply); },
        [failure](long, const std::string& message) { failure(std::nullopt, message); });
}

// One operation: send, then read the reply in its form and build the result.
void redPaperOperation(RedPaperCall call, std::function<void(const Value& data)> build, Failure failure)
{
    const RedPaperReplyForm form = call.replyForm;
    auto guarded
        = failure ? failure : [](const std::optional<std::string>&, const std::optional<std::string>&) {};
    redPaperSend(
        std::move(call),
        [form, build = std::move(build), guarded](
            const Value& reply) { redPaperRead(reply, form, build, guarded); },
        guarded);
}

std::string redPaperNormalisedOrderNo(const std::optional<std::string>& number)
{
    if (!number || platform::isNullWord(*number))
        return {};
    return *number;
}

} // namespace

std::string KVRedPaperService::plainText(const Value& dictionary, PlainForm form)
{
    switch (form) {
    case PlainForm::Query:
        return queryStringNoEncodeFromDictionary(dictionary);
    case PlainForm::JSON:
        return dictionary.toJSON(false);
    case PlainForm::PrettyJSON:
        return dictionary.toJSON(true);
    }
    return {};
}

std::string KVRedPaperService::escapedData(const std::string& plain)
{
    const auto cipher = KVPBEUtil::pbeEncodeString(plain);
    return cipher ? URLEncoding(*cipher) : std::string();
}

std::string KVRedPaperService::versionOrEmpty()
{
    const std::string version = KVSystemInfo::appVersion();
    if (platform::isNullWord(version))
        return {};
    return version;
}

void KVRedPaperService::requsetMyRedpaperIsOpenNumWithQueryType(
    const std::string& queryType, std::function<void(long, long, long)> success, Failure failure)
{
    redPaperOperation(
        { "query_task_status_reach_count", "hbTaskSaloon/queryTaskStatusReachCount.do",
            Value::dictionary({ { "version", KVSystemInfo::appVersion() }, { "queryType", queryType } }),
            PlainForm::Query },
        [success](const Value& data) {
            if (success)
                success(static_cast<long>(data["isOpenNum"].integerValue()),
                    static_cast<long>(data["myPartedOpenNum"].integerValue()),
                    static_cast<long>(data["myCreateOpenNum"].integerValue()));
        },
        failure);
}

void KVRedPaperService::requsetMyRedpaperShareVersionWithSuccess(
    std::function<void()> success, Failure failure)
{
    redPaperOperation(
        { "query_share_version_by_client_version", "hbTaskSaloon/queryShareVersionByClientVersion.do",
            Value::dictionary({ { "version", versionOrEmpty() } }) },
        [success](const Value& data) {
            KVRedPaperShareVersionDTO::sharedInstance().setShareVersion(data["shareVersion"].integerValue());
            if (success)
                success();
        },
        failure);
}

void KVRedPaperService::requsetRedpaperDetailWithSecretCode(
    const std::string& secretCode, std::function<void(KVRedPaperHomePageDTO&)> success, Failure failure)
{
    redPaperOperation(
        { "query_task_order_no_by_secretcode", "hbTaskSaloon/queryTaskOrderNoBySecretCode.do",
            Value::dictionary({ { "secretCode", secretCode }, { "version", versionOrEmpty() } }) },
        [success](const Value& data) {
            auto& record = KVRedPaperHomePageDTO::sharedInstance();
            record.setStrTaskOrderNo(EncodeStringFromDictionary(data, "taskOrderNo"));
            if (success)
                success(record);
        },
        failure);
}

void KVRedPaperService::requsetRedpaperQueryRealNameSuccess(
    std::function<void(const std::string&)> success, Failure failure)
{
    redPaperOperation(
        { "query_real_name", "hbTaskSaloon/queryRealName.do", std::nullopt },
        [success](const Value& data) {
            if (success)
                success(EncodeStringFromDictionary(data, "showName").value_or(""));
        },
        failure);
}

void KVRedPaperService::requsetRedpaperSaveRealNameWithShowName(
    const std::string& showName, std::function<void()> success, Failure failure)
{
    redPaperOperation(
        { "save_real_name", "hbTaskSaloon/saveRealName.do", Value::dictionary({ { "showName", showName } }),
            PlainForm::JSON, RedPaperReplyForm::CodeOnly },
        [success](const Value&) {
            if (success)
                success();
        },
        failure);
}

void KVRedPaperService::requestMyLaunchConfigWithHbType(
    const std::string& hbType, std::function<void(KVRedPaperLaunchConfigDTO&)> success, Failure failure)
{
    // The reply covers both modes; the mode itself is not sent.
    (void)hbType;
    redPaperOperation(
        { "query_person_type_config", "hbTaskSaloon/queryPersonTypeConfig.do",
            Value::dictionary({ { "version", versionOrEmpty() } }) },
        [success](const Value& data) {
            auto& config = KVRedPaperLaunchConfigDTO::sharedInstance();
            config.fillFromDictionary(data);
            if (success)
                success(config);
        },
        failure);
}

void KVRedPaperService::requestCreateTaskOrderWithDic(const Value& dictionary,
    std::function<void(const std::shared_ptr<KVRedPaperLaunchTaskDTO>&)> success, Failure failure)
{
    redPaperOperation(
        { "hb_create_task_order_new", "hbTask/createTaskOrderNew.do", dictionary, PlainForm::PrettyJSON,
            RedPaperReplyForm::Strict },
        [success](const Value& data) {
            if (success)
                success(CommonDTO::dtoFromDic<KVRedPaperLaunchTaskDTO>(data));
        },
        failure);
}

void KVRedPaperService::requestSendCirleWithDic(const Value& dictionary,
    std::function<void(const std::shared_ptr<KVRedPaperSendCirleDTO>&)> success, Failure failure)
{
    redPaperOperation(
        { "query_order_info_by_no", "hbTask/queryOrderInfoBySubTaskOrderNo.do", dictionary, PlainForm::Query,
            RedPaperReplyForm::Strict },
        [success](const Value& data) {
            if (success)
                success(CommonDTO::dtoFromDic<KVRedPaperSendCirleDTO>(data));
        },
        failure);
}

void KVRedPaperService::requestTaskOrderDetailByTaskOrderNo(const std::optional<std::string>& taskOrderNo,
    std::function<void(const std::shared_ptr<KVRedPaperDetailDTO>&)> success, Failure failure)
{
    const auto user = redPaperUser();
    const Value fields = Value::dictionary({ { "taskOrderNo", redPaperNormalisedOrderNo(taskOrderNo) },
        { "userAlias", user ? user->getLoginId() : std::string() }, { "channelNo", kChannelNo },
        { "version", KVSystemInfo::appVersion() } });
    RedPaperCall call { "query_task_detail_by_task_order_no_new",
        "hbTaskSaloon/queryTaskDetailByTaskOrderNoNew.do", fields, PlainForm::JSON,
        RedPaperReplyForm::Strict };
    auto guarded
        = failure ? failure : [](const std::optional<std::string>&, const std::optional<std::string>&) {};
    redPaperSend(
        std::move(call),
        [success, guarded](const Value& reply) {
            // The server's clock is at the top of the reply, beside the code.
            const double currentTime = reply["currentTime"].doubleValue();
            redPaperRead(
                reply, RedPaperReplyForm::Strict,
                [&](const Value& data) {
                    auto record = std::make_shared<KVRedPaperDetailDTO>();
                    record->currentTime = currentTime;
                    record->encodeFromDictionary(data);
                    if (success)
                        success(record);
                },
                guarded);
        },
        guarded);
}

void KVRedPaperService::requestTaskOrderDetailListByTaskOrderNo(const std::optional<std::string>& taskOrderNo,
    long currentPage, long subTaskTotalCount, const std::optional<std::string>& queryTime,
    ParticipantsSuccess success, Failure failure)
{
    Value fields = Value::dictionary({ { "taskOrderNo", redPaperNormalisedOrderNo(taskOrderNo) },
        { "channelNo", kChannelNo }, { "currentPage", std::to_string(currentPage) }, { "pageNum", "10" },
        { "subTaskTotalCount", std::to_string(subTaskTotalCount) },
        { "version", KVSystemInfo::appVersion() } });
    if (currentPage != 1)
        fields.set("queryTime", redPaperNormalisedOrderNo(queryTime));
    redPaperOperation(
        { "query_sub_task_list_by_task_order_no_new", "hbTaskSaloon/querySubTaskListByTaskOrderNoNew.do",
            fields, PlainForm::JSON, RedPaperReplyForm::Strict },
        [success](const Value& data) {
            std::vector<std::shared_ptr<KVRedPaperDetailListInfoDTO>> list;
            for (const auto& item : data["subTaskList"].arrayItems())
                list.push_back(CommonDTO::dtoFromDic<KVRedPaperDetailListInfoDTO>(item));
            if (success)
                success(list, data["nowTime"], static_cast<long>(data["subTaskTotalCount"].integerValue()));
        },
        failure);
}

void KVRedPaperService::requsetRedpaperAssignmentHallNotPartWithDic(const Value& dictionary,
    std::function<void(const std::shared_ptr<KVRedPaperAssignmentNotPartDTO>&)> success, Failure failure)
{
    redPaperOperation(
        { "query_task_info_by_page_not_my", "hbTaskSaloon/queryTaskInfoByPageNotMy.do", dictionary },
        [success](const Value& data) {
            if (success)
                success(CommonDTO::dtoFromDic<KVRedPaperAssignmentNotPartDTO>(data));
        },
        failure);
}

void KVRedPaperService::requsetRedpaperAssignmentHallMyLaunchPartWithDic(const Value& dictionary,
    std::function<void(const std::shared_ptr<KVRedPaperAssignmentMyDTO>&)> success, Failure failure)
{
    RedPaperCall call { "query_task_info_by_page_my", "hbTaskSaloon/queryTaskInfoByPageMy.do", dictionary };
    auto guarded
        = failure ? failure : [](const std::optional<std::string>&, const std::optional<std::string>&) {};
    redPaperSend(
        std::move(call),
        [success, guarded](const Value& reply) {
            const std::string currentTime
                = reply.contains("currentTime") ? reply["currentTime"].description() : "(null)";
            redPaperRead(
                reply, RedPaperReplyForm::Standard,
                [&](const Value& data) {
                    auto record = std::make_shared<KVRedPaperAssignmentMyDTO>();
                    record->setCurrentTime(currentTime);
                    record->encodeFromDictionary(data);
                    if (success)
                        success(record);
                },
                guarded);
        },
        guarded);
}

void KVRedPaperService::requsetMyRedpaperStatisticsDetailsWithQueryTime(const std::string& queryTime,
    std::function<void(const std::shared_ptr<KVMyRedPaperTopInfoDTO>&)> success, Failure failure)
{
    redPaperOperation(
        { "query_user_hongbao_statistics_details", "hbTaskSaloon/queryUserHongbaoStatisticsDetails.do",
            Value::dictionary({ { "queryTime", queryTime } }), PlainForm::Query },
        [success](const Value& data) {
            if (success)
                success(CommonDTO::dtoFromDic<KVMyRedPaperTopInfoDTO>(data));
        },
        failure);
}

void KVRedPaperService::requsetMyRedpaperRecordDetailsWithCurrentPage(
    long currentPage, const std::string& queryTime, long taskStatus, HistorySuccess success, Failure failure)
{
    redPaperOperation(
        { "query_user_history_record_details", "hbTaskSaloon/queryUserHistoryRecordDetails.do",
            Value::dictionary({ { "queryTime", queryTime }, { "currentPage", std::to_string(currentPage) },
                { "pageNum", "10" }, { "taskStatus", std::to_string(taskStatus) },
                { "version", KVSystemInfo::appVersion() } }),
            PlainForm::Query },
        [success](const Value& data) {
            std::vector<std::shared_ptr<KVMyRedPaperListInfoDTO>> list;
            for (const auto& item : data["subTaskList"].arrayItems())
                list.push_back(CommonDTO::dtoFromDic<KVMyRedPaperListInfoDTO>(item));
            if (success)
                success(list, static_cast<long>(data["subTaskCount"].integerValue()));
        },
        failure);
}

namespace {

// The detail page's reading: the code first; a refusal keeps its code and message.
void redPaperTaskOperation(RedPaperCall call, KVRedPaperService::DataSuccess success, Failure failure)
{
    auto guarded
        = failure ? failure : [](const std::optional<std::string>&, const std::optional<std::string>&) {};
    redPaperSend(
        std::move(call),
        [success = std::move(success), guarded](const Value& reply) {
            const Value& code = reply["responseCode"];
            const std::string text = code.isString() ? code.string() : std::string();
            if (text != "0000") {
                guarded(text, redPaperMessage(reply));
                return;
            }
            if (!redPaperUsable(reply) || !reply["responseData"].isDictionary()) {
                guarded(std::string("0000"), std::nullopt);
                return;
            }
            if (success)
                success(reply["responseData"]);
        },
        [guarded](const std::optional<std::string>&, const std::optional<std::string>& message) {
            guarded(std::nullopt, message);
        });
}

std::string redPaperLoginId()
{
    const auto user = redPaperUser();
    return user ? user->getLoginId() : std::string();
}

} // namespace

void KVRedPaperService::requestPartakeTaskWithTaskOrderNo(
    const std::string& taskOrderNo, DataSuccess success, Failure failure)
{
    const auto user = redPaperUser();
    redPaperTaskOperation(
        { "hb_partake_task", "hbTask/partakeTask.do",
            Value::dictionary({ { "taskOrderNo", taskOrderNo }, { "channelNo", kChannelNo },
                { "partakeUserName", user ? user->getUserName() : std::string() },
                { "partakeUserAlias", redPaperLoginId() }, { "version", KVSystemInfo::appVersion() } }),
            PlainForm::Query },
        std::move(success), std::move(failure));
}

void KVRedPaperService::requestPartStatusWithSubTaskOrderNo(
    const std::string& subTaskOrderNo, DataSuccess success, Failure failure)
{
    redPaperTaskOperation({ "query_order_info_by_no", "hbTask/queryOrderInfoBySubTaskOrderNo.do",
                              Value::dictionary({ { "subTaskOrderNo", subTaskOrderNo },
                                  { "version", KVSystemInfo::appVersion() } }),
                              PlainForm::Query },
        std::move(success), std::move(failure));
}

void KVRedPaperService::requestGrantHongbaoWithTaskOrderNo(
    const std::string& taskOrderNo, DataSuccess success, Failure failure)
{
    redPaperTaskOperation(
        { "grant_hongbao", "hbTaskSaloon/grantHongbao.do",
            Value::dictionary({ { "taskOrderNo", taskOrderNo }, { "userAlias", redPaperLoginId() } }),
            PlainForm::Query },
        std::move(success), std::move(failure));
}

void KVRedPaperService::requestGrabHongbaoWithTaskOrderNo(
    const std::string& taskOrderNo, DataSuccess success, Failure failure)
{
    redPaperTaskOperation(
        { "grabHongbao", "hbTaskSaloon/grabHongbao.do",
            Value::dictionary({ { "taskOrderNo", taskOrderNo }, { "userAlias", redPaperLoginId() } }),
            PlainForm::JSON },
        std::move(success), std::move(failure));
}
