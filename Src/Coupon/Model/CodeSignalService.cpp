#include "Src/Coupon/Model/CodeSignalService.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/RunLoop.h"
#include "PlumoraCommonLibs/Crypto/KVPBEUtil.h"
#include "PlumoraCommonLibs/Network/PlumoraNetworkClient.h"
#include "Src/Coupon/Model/CouponRequestSupport.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"

#include <cstdlib>

using platform::Value;

namespace {

// "responseCode" "0000" is success; anything else (a missing code reads as 0) goes to failure with
// "responseMsg". A reply that is not a dictionary has no code either.
void cssAnswer(
    const Value& reply, const CodeSignalService::Success& success, const CodeSignalService::Failure& failure)
{
    const Value& code = reply["responseCode"];
    if (code.isString() && code.string() == "0000") {
        if (success)
            success(reply);
        return;
    }
    long number = 0;
    if (code.isString())
        number = std::atol(code.string().c_str());
    else if (code.isNumber())
        number = static_cast<long>(code.integerValue());
    const Value& message = reply["responseMsg"];
    if (failure)
        failure(number, message.isString() ? message.string() : std::string());
}

CodeSignalService::Failure cssPassFailure(CodeSignalService::Failure failure)
{
    return [failure = std::move(failure)](long code, const std::string& message) {
        if (failure)
            failure(code, message);
    };
}

void cssSend(const char* path, const char* method, std::optional<Value> parameters,
    CodeSignalService::Success success, CodeSignalService::Failure failure)
{
    KVHttpClient::sendRequest(
        CouponRequestSupport::operationURL(path), method, std::move(parameters),
        [success, failure](const Value& reply) { cssAnswer(reply, success, failure); },
        cssPassFailure(failure));
}

// {service, data} with the text encrypted; the empty text when the encryption gives nothing.
Value cssSealed(const char* service, const std::string& plainText)
{
    return Value::dictionary(
        { { "service", service }, { "data", KVPBEUtil::pbeEncodeString(plainText).value_or("") } });
}

std::string cssUserCode()
{
    auto record = UserCenter::defaultCenter().userInfoDTO();
    return record ? record->codeSignal() : std::string();
}

} // namespace

std::string CodeSignalService::codeRequestText(const std::string& custNum)
{
    return URLEncoding("custNum=" + custNum);
}

std::string CodeSignalService::chargeListText(const std::string& code, const std::string& pageNumber)
{
    return "cipher=" + code + "&pageSize=" + kPageSize + "&pageNumber=" + pageNumber;
}

void CodeSignalService::beginCodeSignalRequestWith(Success success, Failure failure)
{
    auto record = UserCenter::defaultCenter().userInfoDTO();
    const std::string custNum = record && record->custNum() ? *record->custNum() : std::string();
    cssSend(
        kCodePath, "POST", cssSealed(kCodeService, codeRequestText(custNum)),
        [success](const Value& reply) {
            // Stored in a later turn of the main loop than the reply, by way of a background queue
            // that only hands it back; the record is written on the main thread all the same.
            platform::DispatchQueue::global().async([success, reply] {
                platform::RunLoop::main().post([success, reply] {
                    if (auto user = UserCenter::defaultCenter().userInfoDTO()) {
                        const Value& code = reply["userCode"];
                        user->setCodeSignal(code.isString() ? code.string() : std::string());
                    }
                    if (success)
                        success(reply);
                });
            });
        },
        std::move(failure));
}

void CodeSignalService::beginCodeSignalActiveRequestWith(Success success, Failure failure)
{
    cssSend(kPath, "POST", Value::dictionary({ { "service", kService } }), std::move(success),
        std::move(failure));
}

void CodeSignalService::beginCodeSignalChargeRequestWith(Success success, Failure failure)
{
    cssSend(kChargePath, "GET", cssSealed(kChargeService, "cipher=" + cssUserCode()), std::move(success),
        std::move(failure));
}

void CodeSignalService::beginCodeSignalChargeListRequestWith(
    const std::string& pageNumber, Success success, Failure failure)
{
    cssSend(kChargeListPath, "GET", cssSealed(kChargeService, chargeListText(cssUserCode(), pageNumber)),
        std::move(success), std::move(failure));
}

void CodeSignalService::beginCodeSignalSwitchRequestWith(Success success, Failure failure)
{
    cssSend(kSwitchPath, "GET", std::nullopt, std::move(success), std::move(failure));
}

void CodeSignalService::beginRequestIsMember(Success success, Failure failure)
{
    PlumoraNetworkClient::sendRequest(
        CouponRequestSupport::operationURL(kIsMemberPath), "GET", std::nullopt,
        [success, failure](const Value& reply) { cssAnswer(reply, success, failure); },
        cssPassFailure(failure));
}
