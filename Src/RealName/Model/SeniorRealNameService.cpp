/*
 * Sends the senior real-name requests and raises the reminder alert that leads to them. The
 * form-style calls go through seniorSend, which posts a service name and a data text to a back-end
 * path and lets seniorAnswer split the reply into success or failure. The photo upload bypasses
 * both, because it goes to an address given by the caller and reports through a three-part result.
 * The senior request takes its path and service name from requestFor, so the service type is
 * decided in one place. No state is kept between calls.
 */
#include "Src/RealName/Model/SeniorRealNameService.h"

#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "Platform/Net/URLSessionTask.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/PhonePassword/Model/PayPasswordRequest.h"

#include <cstdlib>

using platform::Value;

namespace {

// "0000" to success with the whole reply; anything else to failure with the code as a number.
void seniorAnswer(const Value& reply, const SeniorRealNameService::Success& success,
    const SeniorRealNameService::Failure& failure)
{
    // The code stays text for the comparison, since "0000" as a number would be 0, the same value
    // that strtol gives for a code without leading digits.
    const std::string code = PayPasswordRequest::replyText(reply, "responseCode");
    if (code == "0000") {
        if (success)
            success(reply);
        return;
    }
    // Base 10 keeps leading zeros from changing the value: "0042" arrives as 42, while "E12"
    // arrives as 0.
    if (failure)
        failure(std::strtol(code.c_str(), nullptr, 10), PayPasswordRequest::replyText(reply, "responseMsg"));
}

// Both kinds of failure end in the same block: a refusal in the reply passes through seniorAnswer,
// and an error of the request itself comes from the client's second callback with its own code.
// The lambdas hold copies of the blocks, so the caller's may go out of scope before the reply
// arrives.
void seniorSend(const std::string& path, const std::string& method, const std::string& service,
    const std::string& data, SeniorRealNameService::Success success, SeniorRealNameService::Failure failure)
{
    KVHttpClient::sendRequest(
        PayPasswordRequest::backEndURL(path), method,
        Value::dictionary({ { "service", service }, { "data", data } }),
        [success, failure](const Value& reply) { seniorAnswer(reply, success, failure); },
        [failure](long code, const std::string& message) {
            if (failure)
                failure(code, message);
        });
}

} // namespace

void SeniorRealNameService::analysisRiskInfo(std::function<void(bool)> block)
{
    // With a senior application on record the method ends before an alert exists, so the block is
    // not called on that path.
    auto record = UserCenter::defaultCenter().userInfoDTO();
    if (record && record->isExistsAdvanced())
        return;
    // A missing user record counts as primary verification missing, and testing it first keeps the
    // flag from being read through a null pointer.
    const bool primaryMissing = !record || record->Export_User_IdentifyFlag() == 1;
    const std::string message = primaryMissing
        ? "用户您好，按照人民银行账户实名制要求，请您尽快完成初级实名并高级实名，以免影响您账户的正常使用"
        : "用户您好，按照人民银行账户实名制要求，请您尽快完成高级实名，以免影响您账户的正常使用";
    auto alert = BBAlertView::initWithStyle(2, std::nullopt, message, nullptr, {},
        std::string(primaryMissing ? "去实名" : "去高级实名"), std::string("取消"));
    alert->setCancelBlock([block] {
        if (block)
            block(true);
    });
    alert->show();
}

void SeniorRealNameService::getFileNameID(long, Success success, Failure failure)
{
    seniorSend(kUploadAddressPath, "GET", "getMiasUploadFileUrl", "", std::move(success), std::move(failure));
}

void SeniorRealNameService::getCurrentTime(Success success, Failure failure)
{
    seniorSend(kServerTimePath, "GET", "querySystemInfo", PayPasswordRequest::pbeData("{}"),
        std::move(success), std::move(failure));
}

// Any reply goes to `result`, including one whose code is not "0000"; `failure` hears only the
// errors the client itself reports. A caller has to handle refusals in `result`.
std::shared_ptr<platform::net::URLSessionTask> SeniorRealNameService::uploadImage(
    const platform::Data& image, const std::string& fileUrl, UploadResult result, Failure failure)
{
    return KVHttpClient::uploadFileTo(
        fileUrl, Value::dictionary({ { "sysName", "FTIS" } }), image, "uploadFile", "uploadFile.jpg",
        "image/png/jpg/jpeg/bmp",
        [result](const Value& reply) {
            if (!result)
                return;
            // The type is checked before fields are read, so a reply of another shape becomes a
            // refusal with a fixed message.
            if (!reply.isDictionary()) {
                result(false, kInvalidReply, Value());
                return;
            }
            const std::string message = PayPasswordRequest::replyText(reply, "responseMsg");
            if (PayPasswordRequest::replyText(reply, "responseCode") == "0000")
                result(true, message, reply["responseData"]);
            else
                result(false, message, Value());
        },
        [failure](long code, const std::string& message) {
            if (failure)
                failure(code, message);
        });
}

// Types 4 and 5 share one request, 3 has its own, and the last return catches the rest, so 0 or 7
// also selects the keep-on-file request.
std::pair<std::string, std::string> SeniorRealNameService::requestFor(int serviceType)
{
    if (serviceType == 4 || serviceType == 5)
        return { kAdvancedPath, "requestAdvancedRealAuth" };
    if (serviceType == 3)
        return { kAppealPath, "realAuthAppeal" };
    return { kRemainPath, "remainCertPic" };
}

void SeniorRealNameService::beginSeniorRealRequestWith(const Value& certPics,
    const std::string& certValidityEnd, const std::string& certValidityStart,
    const std::string& isAdvancedRemain, int serviceType, Success success, Failure failure)
{
    // Anything but an array is replaced by an empty array, so "certPics" has the same type in each
    // request. Only the end date is translated: "长期" becomes "-1", other text passes unchanged.
    const Value body = Value::dictionary({ { "certPics", certPics.isArray() ? certPics : Value::array() },
        { "certValidityEnd", certValidityEnd == kLongTerm ? std::string("-1") : certValidityEnd },
        { "certValidityStart", certValidityStart }, { "isAdvancedRemain", isAdvancedRemain } });
    const auto [path, service] = requestFor(serviceType);
    seniorSend(path, "POST", service, PayPasswordRequest::pbeData(body.toJSON()), std::move(success),
        std::move(failure));
}
