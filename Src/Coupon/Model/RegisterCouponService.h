#pragma once

#include "Platform/Foundation/Value.h"

#include <functional>
#include <optional>
#include <string>

// The request that hands a newly registered member the activity's registration coupon: a GET whose
// query carries the activity's fixed parameters, the device and the member. The activity's secret key
// is a setting (none in the code): without one, or over an address that is not https, nothing is sent
// and the failure block hears why, since the key must never travel in the clear. The request log
// masks every value it does not know to be harmless, the key among them.
class RegisterCouponService {
public:
    using Success = std::function<void(const platform::Value& reply)>;
    using Failure = std::function<void(long code, const std::string& message)>;

    static void beginLiCaiCouponRequestWith(
        const std::optional<std::string>& memberId, Success success, Failure failure);
    // The query's thirteen parameters.
    static platform::Value parameters(const std::optional<std::string>& memberId);

    static void setActivitySecretKey(std::string key);
    static std::string activitySecretKey();
    static void reset();

    static constexpr const char* kPath = "preActivity/givePreLcCouponse.do";
    static constexpr const char* kService = "givePreLcCouponse";
    static constexpr const char* kNoKeyMessage = "活动暂未开放";
    static constexpr long kNotSentCode = -1;
};
