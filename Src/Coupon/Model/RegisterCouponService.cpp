/*
 * Keeps the activity's key in one process-wide string behind a mutex and sends the coupon request
 * only when that key is set and the address is https. Otherwise the failure block is called from
 * the main run loop. For a request that was sent, the reply's "responseCode" chooses between the
 * two blocks.
 */
#include "Src/Coupon/Model/RegisterCouponService.h"

#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"
#include "Platform/Foundation/RunLoop.h"
#include "Src/Coupon/Model/CouponRequestSupport.h"
#include "Src/KVHttpClient/KVHttpClient.h"

#include <cstdlib>
#include <mutex>

using platform::Value;

namespace {

// The mutex and the key are function-local statics, built on first use, so they are ready even for
// a caller that runs during static initialisation.
std::mutex& rcsMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::string& rcsKey()
{
    static std::string key;
    return key;
}

// Nothing, the null marker texts and the empty text all go out as the empty text.
std::string rcsPlain(const std::optional<std::string>& text)
{
    return CouponRequestSupport::plain(text);
}

} // namespace

void RegisterCouponService::setActivitySecretKey(std::string key)
{
    std::lock_guard<std::mutex> lock(rcsMutex());
    rcsKey() = std::move(key);
}

std::string RegisterCouponService::activitySecretKey()
{
    // The key is copied while the lock is held, so a setter on another thread cannot change the
    // text being read.
    std::lock_guard<std::mutex> lock(rcsMutex());
    return rcsKey();
}

void RegisterCouponService::reset()
{
    // The setter takes the lock itself. Holding the mutex here as well would deadlock, since
    // std::mutex is not recursive.
    setActivitySecretKey({});
}

Value RegisterCouponService::parameters(const std::optional<std::string>& memberId)
{
    return Value::dictionary(
        { { "caller", "12" }, { "bonusTrigerId", "28" }, { "couponAmount", "10.00" }, { "operateType", "2" },
            { "activityId", "201601200000491174" }, { "terminalId", "32" }, { "terminalChildId", "334" },
            { "moblieLimit", "1" }, { "storeId", "10052" }, { "activitySecretKey", activitySecretKey() },
            { "deviceId", rcsPlain(InsureValidate::keychainDevice()) }, { "memberId", rcsPlain(memberId) },
            { "service", kService } });
}

void RegisterCouponService::beginLiCaiCouponRequestWith(
    const std::optional<std::string>& memberId, Success success, Failure failure)
{
    const std::string url = CouponRequestSupport::operationURL(kPath);
    if (activitySecretKey().empty() || url.rfind("https://", 0) != 0) {
        // Answered later, as a sent request would be.
        platform::RunLoop::main().post([failure] {
            if (failure)
                failure(kNotSentCode, kNoKeyMessage);
        });
        return;
    }
    KVHttpClient::sendRequest(
        url, "GET", parameters(memberId),
        [success, failure](const Value& reply) {
            const Value& code = reply["responseCode"];
            if (code.isString() && code.string() == "0000") {
                if (success)
                    success(reply);
                return;
            }
            if (!failure)
                return;
            const Value& message = reply["responseMsg"];
            // The code becomes a number, so leading zeros are lost: "0012" arrives as 12. A code
            // that is not text arrives as 0.
            failure(code.isString() ? std::atol(code.string().c_str()) : 0,
                message.isString() ? message.string() : std::string());
        },
        [failure](long code, const std::string& message) {
            if (failure)
                failure(code, message);
        });
}
