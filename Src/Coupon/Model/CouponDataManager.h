#pragma once

#include "Src/Coupon/Model/CouponDTO.h"

#include <array>
#include <memory>
#include <mutex>
#include <vector>

// The process-wide store of the signed-in user's coupons: one list per coupon status index (0 unused,
// 1 used, 2 expired) with the server's totals. Lists are immutable snapshots: the service builds a new
// list off the main thread and swaps it in whole, so a reader never sees one half rebuilt. Only the
// coupon service writes here.
class CouponDataManager {
public:
    static constexpr int kStatusCount = 3;
    using List = std::vector<CouponDTO>;

    static CouponDataManager& sharedInstance();

    // The list of a status (empty for an index outside 0-2).
    std::shared_ptr<const List> couponArray(long status) const;
    long long totalCoupons(long status) const;
    long long totalPages(long status) const;

    // Writers (the service).
    void replace(long status, std::shared_ptr<const List> list, long long total, long long pages);
    bool replaceRecord(long status, std::size_t position, const CouponDTO& record);
    // Empties every slot (a sign-out or a test's fresh start).
    void clear();

private:
    CouponDataManager();
    static bool valid(long status) { return status >= 0 && status < kStatusCount; }
    mutable std::mutex mutex_;
    std::array<std::shared_ptr<const List>, kStatusCount> lists_;
    std::array<long long, kStatusCount> totals_ {};
    std::array<long long, kStatusCount> pages_ {};
};
