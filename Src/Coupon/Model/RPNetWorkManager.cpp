/*
 * Builds the three operations on one helper, rpmSend, which adds the path prefix and the common
 * fields and hands the request to CouponRequestSupport. The operations differ in path, service
 * name and the way the answer is read. The rule check judges the reply itself, while the other two
 * pass it on unread, so their success block can receive a refusal by the server.
 */
#include "Src/Coupon/Model/RPNetWorkManager.h"

#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"
#include "Platform/Foundation/Value.h"
#include "Src/Coupon/Model/CouponRequestSupport.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"

using platform::Value;
namespace support = CouponRequestSupport;

namespace {

// The fields are gathered at send time, so the account number is that of the user signed in when
// the call is made.
void rpmSend(const char* path, const char* service, const std::optional<std::string>& payOrderId,
    std::function<void(const Value&)> onReply, std::function<void(long, const std::string&)> onFailure)
{
    support::send(support::operationURL(std::string("coupons/") + path), "POST", service,
        RPNetWorkManager::requestFields(payOrderId), std::move(onReply), std::move(onFailure));
}

} // namespace

RPNetWorkManager& RPNetWorkManager::sharedInstance()
{
    // Built on the first call, which the language makes thread-safe, and never deleted, so
    // references to it stay valid until the process ends.
    static RPNetWorkManager* instance = new RPNetWorkManager();
    return *instance;
}

Value RPNetWorkManager::requestFields(const std::optional<std::string>& payOrderId)
{
    const auto user = UserCenter::defaultCenter().userInfoDTO();
    // Without a session user the account number goes through plain() as nothing, and the request
    // is still sent.
    return Value::dictionary({ { "equipmentId", support::plain(InsureValidate::keychainDevice()) },
        { "payOrderId", support::plain(payOrderId) },
        { "accountNo",
            support::plain(user ? std::optional<std::string>(user->qavAccoutNO()) : std::nullopt) } });
}

void RPNetWorkManager::checkRPEnableWithOrderId(const std::optional<std::string>& payOrderId,
    std::function<void()> successBlock, FailureBlock failureBlock)
{
    rpmSend(
        "calcuteRule.do", "calcute_scan_coupons_rule", payOrderId,
        [successBlock, failureBlock](const Value& reply) {
            // The type is tested before string() is read. A boolean true or the text "TRUE" falls
            // through to the failure branch.
            if (reply.isDictionary() && reply["success"].isString() && reply["success"].string() == "true") {
                if (successBlock)
                    successBlock();
                return;
            }
            if (failureBlock)
                failureBlock(support::text(reply, "errorCode"), support::text(reply, "errorMessage"));
        },
        [failureBlock](long, const std::string&) {
            // Both arguments are nothing here, while a refusal passes two texts, so the caller can
            // tell the cases apart.
            if (failureBlock)
                failureBlock(std::nullopt, std::nullopt);
        });
}

void RPNetWorkManager::getRPResult(
    const std::optional<std::string>& payOrderId, ReplyBlock successedBlock, FailureBlock failureBlock)
{
    rpmSend(
        "grabCoupon.do", "grab_scan_coupon", payOrderId,
        [successedBlock](const Value& reply) {
            if (successedBlock)
                successedBlock(reply);
        },
        [failureBlock](long code, const std::string& message) {
            // The numeric code becomes text to fit FailureBlock: -1 arrives as "-1".
            if (failureBlock)
                failureBlock(std::to_string(code), message);
        });
}

void RPNetWorkManager::checkAndGetRPWithOrderId(
    const std::optional<std::string>& payOrderId, ReplyBlock successBlock, FailureBlock failureBlock)
{
    rpmSend(
        "calcuteAndGrabCoupon.do", "calcute_and_grab_coupon", payOrderId,
        [successBlock](const Value& reply) {
            if (successBlock)
                successBlock(reply);
        },
        [failureBlock](long code, const std::string& message) {
            if (failureBlock)
                failureBlock(std::to_string(code), message);
        });
}
