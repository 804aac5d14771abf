#pragma once

#include <functional>
#include <optional>
#include <string>

namespace platform {
class Value;
}

// The coupon back end's three operations ("coupons/"), each a form POST of `service` and the sealed
// `data`; replies go into CouponDataManager. The success block hears (succeeded, the reply's
// "errorMessage" when not); the failure block is the request client's (code, message), unchanged.
// Lists are built on a background queue under one lock for every request of the service and swapped
// in whole on the main queue just before the success block runs.
class CouponService {
public:
    using Success = std::function<void(bool succeeded, const std::optional<std::string>& errorMessage)>;
    using Failure = std::function<void(unsigned long code, const std::string& message)>;

    // Replaces the list of the status (0 unused, 1 used, 2 expired).
    static void refreshCouponWithStatus(long status, Success success, Failure failure);
    // Appends page `page` (10 a page) to the list of the status.
    static void loadMoreCouponWithStatus(long status, unsigned long page, Success success, Failure failure);
    // Replaces the record at `index` of the status's list, when that is still the coupon `couponNo`.
    static void getDetailWithID(const std::optional<std::string>& couponNo, long status, std::size_t index,
        Success success, Failure failure);

    // The "couponStatus" and "timeRange" a status index sends ("" for an index outside 0-2).
    static std::string couponStatusOf(long status);
    static std::string timeRangeOf(long status);
    // Reads a list reply into the store (the caller's thread; the service runs it off the main thread).
    // Nothing and the error message when the reply is refused.
    static std::optional<std::optional<std::string>> fillFromReply(
        long status, const platform::Value& reply, bool append);
};
