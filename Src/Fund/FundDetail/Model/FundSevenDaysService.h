#pragma once

#include "Src/Fund/FundDetail/Model/KVPageInfo.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Value;
}
class BenefitDTO;

using BenefitList = std::vector<std::shared_ptr<BenefitDTO>>;

class FundSevenDaysServiceDelegate {
public:
    virtual ~FundSevenDaysServiceDelegate() = default;
    virtual void getFundSevenDaysRateInfoCompletionWithRequest(bool ok,
        const std::optional<std::string>& errorMsg, const std::optional<BenefitList>& fundList,
        KVPageInfo page)
        = 0;
};

// A fund product's daily yields, page by page ("purse/purseDateHandleCommon.do"
// "zoz_mobile_seven_days_benefits", plain, ten days a page). The records sit one level down:
// "sevenDayBenefits"[0] holds "totalNumber" (pages) and "sevenDayBenefit" (an array, or one day as a
// dictionary). "查询无记录" there, an absent "sevenDayBenefit" or an empty "sevenDayBenefits" is a
// success without records. Records are built on the global queue and answer the weak delegate once on
// the main queue. Nothing is sent without a signed-in account.
class FundSevenDaysService : public std::enable_shared_from_this<FundSevenDaysService> {
public:
    static std::shared_ptr<FundSevenDaysService> create() { return std::make_shared<FundSevenDaysService>(); }
    void setDelegate(std::weak_ptr<FundSevenDaysServiceDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    long currentPage() const { return currentPage_; }

    void beginGetFundSevenDaysRateRequest(long page, const std::string& productId);

    // What a successful reply holds: nothing when it has no records, else the days in reply order.
    static std::optional<BenefitList> parseFundRateInfoList(
        const platform::Value& reply, std::int64_t* total);
    // Whether a successful reply has the shape of one ("sevenDayBenefits" an array).
    static bool isWellFormed(const platform::Value& reply);

    void getOrderListOk(bool ok, const std::optional<BenefitList>& list, KVPageInfo page,
        const std::optional<std::string>& errorMsg);

private:
    std::weak_ptr<FundSevenDaysServiceDelegate> delegate_;
    long currentPage_ = 0;
};
