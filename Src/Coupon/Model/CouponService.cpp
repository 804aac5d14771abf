#include "Src/Coupon/Model/CouponService.h"

#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/Value.h"
#include "Platform/Foundation/ValueText.h"
#include "Src/Coupon/Model/CouponDataManager.h"
#include "Src/Coupon/Model/CouponRequestSupport.h"

#include <memory>
#include <mutex>

using platform::DispatchQueue;
using platform::Value;
namespace support = CouponRequestSupport;

namespace {

// One lock for every reply of the service, so two replies never fill the store at the same time.
std::mutex& couponServiceLock()
{
    static std::mutex mutex;
    return mutex;
}

std::optional<std::string> couponErrorMessage(const Value& reply)
{
    return platform::presentWithoutNullWord(platform::presentString(reply, "errorMessage"));
}

long long couponCount(const Value& value)
{
    if (value.isString())
        return std::atoll(value.string().c_str());
    return value.isNumber() ? value.integerValue() : 0;
}

// The reply of a list: refused replies answer at once, accepted ones are built off the main thread.
void couponListReply(long status, const Value& reply, bool append, const CouponService::Success& success)
{
    if (!reply.isDictionary() || !support::isTrue(reply["success"]) || !reply["respMsg"].isDictionary()
        || couponCount(reply["respMsg"]["couponNumber"]) < 0
        || couponCount(reply["respMsg"]["pageNumber"]) < 0 || !reply["respMsg"]["couponList"].isArray()) {
        if (success)
            success(false, couponErrorMessage(reply));
        return;
    }
    auto held = std::make_shared<Value>(reply);
    DispatchQueue::global().async([status, held, append, success] {
        (void)CouponService::fillFromReply(status, *held, append);
        DispatchQueue::main().async([success] {
            if (success)
                success(true, std::nullopt);
        });
    });
}

void couponPost(const char* path, const char* service, const Value& fields,
    std::function<void(const Value&)> onReply, const CouponService::Failure& failure)
{
    support::send(support::operationURL(std::string("coupons/") + path), "POST", service, fields,
        std::move(onReply), [failure](long code, const std::string& message) {
            if (failure)
                failure(static_cast<unsigned long>(code), message);
        });
}

} // namespace

std::string CouponService::couponStatusOf(long status)
{
    switch (status) {
    case 0:
        return "2";
    case 1:
        return "4";
    case 2:
        return "5";
    default:
        return {};
    }
}

std::string CouponService::timeRangeOf(long status)
{
    switch (status) {
    case 0:
        return "-1";
    case 1:
    case 2:
        return "90";
    default:
        return {};
    }
}

std::optional<std::optional<std::string>> CouponService::fillFromReply(
    long status, const Value& reply, bool append)
{
    if (!reply.isDictionary() || !support::isTrue(reply["success"]) || !reply["respMsg"].isDictionary())
        return std::nullopt;
    const Value& body = reply["respMsg"];
    const long long total = couponCount(body["couponNumber"]);
    const long long pages = couponCount(body["pageNumber"]);
    if (total < 0 || pages < 0 || !body["couponList"].isArray())
        return std::nullopt;
    std::lock_guard lock(couponServiceLock());
    auto& store = CouponDataManager::sharedInstance();
    auto list = std::make_shared<CouponDataManager::List>();
    if (append)
        *list = *store.couponArray(status);
    const Value& items = body["couponList"];
    list->reserve(list->size() + items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        list->emplace_back(items[i].isDictionary() ? items[i] : Value::dictionary({}));
    store.replace(status, std::move(list), total, pages);
    return std::optional<std::string>();
}

void CouponService::refreshCouponWithStatus(long status, Success success, Failure failure)
{
    couponPost(
        "queryAllCouponList.do", "queryAllCouponList",
        Value::dictionary({ { "couponStatus", couponStatusOf(status) } }),
        [status, success](const Value& reply) { couponListReply(status, reply, false, success); }, failure);
}

void CouponService::loadMoreCouponWithStatus(
    long status, unsigned long page, Success success, Failure failure)
{
    const Value fields = Value::dictionary({ { "sourceSystem", "3" }, { "timeRange", timeRangeOf(status) },
        { "couponStatus", couponStatusOf(status) }, { "storeType", "-1" }, { "couponType", "-1" },
        { "page", std::to_string(page) }, { "perpageNumber", "10" } });
    couponPost(
        "queryMemberCouponList.do", "query_member_coupon_list", fields,
        [status, success](const Value& reply) { couponListReply(status, reply, true, success); }, failure);
}

void CouponService::getDetailWithID(const std::optional<std::string>& couponNo, long status,
    std::size_t index, Success success, Failure failure)
{
    const Value fields
        = Value::dictionary({ { "sourceSystem", "3" }, { "couponNo", support::plain(couponNo) } });
    couponPost(
        "queryMemberCouponDetail.do", "query_member_coupon_detail", fields,
        [status, index, success](const Value& reply) {
            if (!reply.isDictionary() || !support::isTrue(reply["success"])
                || !reply["respMsg"].isDictionary()) {
                if (success)
                    success(false, couponErrorMessage(reply));
                return;
            }
            (void)CouponDataManager::sharedInstance().replaceRecord(
                status, index, CouponDTO(reply["respMsg"]));
            if (success)
                success(true, std::nullopt);
        },
        failure);
}
