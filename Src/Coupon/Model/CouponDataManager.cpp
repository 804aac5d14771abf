#include "Src/Coupon/Model/CouponDataManager.h"

CouponDataManager& CouponDataManager::sharedInstance()
{
    static CouponDataManager* instance = new CouponDataManager();
    return *instance;
}

CouponDataManager::CouponDataManager()
{
    for (auto& list : lists_)
        list = std::make_shared<const List>();
}

std::shared_ptr<const CouponDataManager::List> CouponDataManager::couponArray(long status) const
{
    if (!valid(status))
        return std::make_shared<const List>();
    std::lock_guard lock(mutex_);
    return lists_[static_cast<std::size_t>(status)];
}

long long CouponDataManager::totalCoupons(long status) const
{
    std::lock_guard lock(mutex_);
    return valid(status) ? totals_[static_cast<std::size_t>(status)] : 0;
}

long long CouponDataManager::totalPages(long status) const
{
    std::lock_guard lock(mutex_);
    return valid(status) ? pages_[static_cast<std::size_t>(status)] : 0;
}

void CouponDataManager::replace(
    long status, std::shared_ptr<const List> list, long long total, long long pages)
{
    if (!valid(status) || !list)
        return;
    std::lock_guard lock(mutex_);
    const auto i = static_cast<std::size_t>(status);
    lists_[i] = std::move(list);
    totals_[i] = total;
    pages_[i] = pages;
}

bool CouponDataManager::replaceRecord(long status, std::size_t position, const CouponDTO& record)
{
    if (!valid(status))
        return false;
    std::lock_guard lock(mutex_);
    const auto i = static_cast<std::size_t>(status);
    // Only the record the detail was asked for: a list refreshed meanwhile may hold another one there.
    if (position >= lists_[i]->size() || (*lists_[i])[position].idNo != record.idNo)
        return false;
    auto copy = std::make_shared<List>(*lists_[i]);
    (*copy)[position] = record;
    lists_[i] = std::move(copy);
    return true;
}

void CouponDataManager::clear()
{
    std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < lists_.size(); ++i) {
        lists_[i] = std::make_shared<const List>();
        totals_[i] = 0;
        pages_[i] = 0;
    }
}
