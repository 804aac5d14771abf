/*
 * Sends both requests through KVHttpClient as GETs and sorts the answers between the caller's two
 * blocks. A reply passes nuaAccepted first, which reports a refusal itself, so the success
 * handlers read the contents only of an accepted reply. Transport errors go through
 * nuaTransportFailure, which fits the client's numeric-code callback to this service's Failure
 * type.
 */
#include "Src/Coupon/Model/KVNewUserAreaService.h"

#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"
#include "Platform/Foundation/Value.h"
#include "Platform/Foundation/ValueText.h"
#include "Src/Coupon/Model/CouponRequestSupport.h"
#include "Src/KVHttpClient/KVHttpClient.h"

using platform::Value;

namespace {

// The code must be the text "0000": a numeric 0 or an absent code counts as a refusal.
bool nuaSucceeded(const Value& reply)
{
    const Value& code = reply["responseCode"];
    return code.isString() && code.string() == "0000";
}

// Declared ahead because nuaAccepted calls it before its definition.
std::string nuaMessage(const Value& reply);

// A reply that is not an object answers neither block; one with another code answers failure. True
// when the reply is a success for the caller to read.
bool nuaAccepted(const Value& reply, const KVNewUserAreaService::Failure& failure)
{
    if (!reply.isDictionary())
        return false;
    if (nuaSucceeded(reply))
        return true;
    if (failure)
        failure(std::nullopt, nuaMessage(reply));
    return false;
}

std::string nuaMessage(const Value& reply)
{
    return platform::stringOnly(reply, "responseMsg");
}

KVHttpClient::Failure nuaTransportFailure(KVNewUserAreaService::Failure failure)
{
    // The client's numeric code is dropped, and only its message is passed on.
    return [failure = std::move(failure)](long, const std::string& message) {
        if (failure)
            failure(std::nullopt, message);
    };
}

} // namespace

std::string KVNewUserAreaService::claimData()
{
    return Value::dictionary({ { "terminalId", kTerminalId }, { "terminalChildId", kTerminalChildId },
                                 { "deviceId", InsureValidate::keychainDevice() } })
        .toJSON();
}

void KVNewUserAreaService::sendGetCouponsListRequsetWithSuccess(PictureSuccess success, Failure failure)
{
    KVHttpClient::sendRequest(
        CouponRequestSupport::operationURL(kPicturePath), "GET",
        Value::dictionary({ { "service", kPictureService } }),
        [success, failure](const Value& reply) {
            // nuaAccepted has already told the failure block where that was due, so reporting
            // again here would answer the caller twice.
            if (!nuaAccepted(reply, failure))
                return;
            const Value& body = reply["responseBody"];
            if (success)
                success(platform::presentString(body, "couponsPicUrl"),
                    platform::presentString(body, "couponsUrl"));
        },
        nuaTransportFailure(failure));
}

void KVNewUserAreaService::sendPutCouponsListRequsetWithSuccess(MessageSuccess success, Failure failure)
{
    KVHttpClient::sendRequest(
        CouponRequestSupport::operationURL(kClaimPath), "GET",
        Value::dictionary({ { "service", kClaimService }, { "data", claimData() } }),
        [success, failure](const Value& reply) {
            // nuaAccepted has to stand first in the condition: with the operands swapped, an empty
            // success block would keep a refusal from reaching failure.
            if (nuaAccepted(reply, failure) && success)
                success(nuaMessage(reply));
        },
        nuaTransportFailure(failure));
}
