#pragma once

#include "Src/Fund/FundDetail/Model/KVPageInfo.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Value;
}
class FundDetailDTO;

using FundDetailList = std::vector<std::shared_ptr<FundDetailDTO>>;

class FundDetailServiceDelegate {
public:
    virtual ~FundDetailServiceDelegate() = default;
    virtual void getFundDetailInfoCompletionWithRequest(bool ok, const std::optional<std::string>& errorMsg,
        const std::optional<FundDetailList>& incomeList, KVPageInfo page)
        = 0;
};

// The fund account's detail lists, page by page: incomes, transfers in and out
// ("purse/purseDateHandleCommon.do" "zoz_mobile_query_income", plain) and frozen items
// ("fundService/doubleFund.do" "zoz_fund_mobile_query_freeze_detail", encrypted). "查询无记录" is a
// success without a list. Records are built on the global queue; each request answers the weak
// delegate once on the main queue, and the service lives until its replies are in. Without a signed-in
// account nothing is sent and the request fails.
class FundDetailService : public std::enable_shared_from_this<FundDetailService> {
public:
    static constexpr const char* kNoRecords = "查询无记录";
    static std::shared_ptr<FundDetailService> create() { return std::make_shared<FundDetailService>(); }
    void setDelegate(std::weak_ptr<FundDetailServiceDelegate> delegate) { delegate_ = std::move(delegate); }
    long currentPage() const { return currentPage_; }

    // Order type "03" income, "01" transfers in, "02" transfers out; pages count from 1.
    void beginGetFundDetailRequest(const std::string& orderType, long page, const std::string& productId);
    void beginGetFundFreezeDetailRequestPage(long page);

    // The records of a reply's "incomeList" / "freezeList" (nothing for an absent or empty list) and the
    // page record for the current page.
    static std::optional<FundDetailList> parseFundIncomeInfoList(const platform::Value& reply);
    static std::optional<FundDetailList> parseFundFreezeInfoList(const platform::Value& reply);
    static KVPageInfo pageInfo(
        const platform::Value& reply, long currentPage, const std::optional<FundDetailList>& list);

    void getOrderListOk(bool ok, const std::optional<FundDetailList>& list, KVPageInfo page,
        const std::optional<std::string>& errorMsg);

private:
    void failSoon(const std::string& message);
    void parseSoon(const platform::Value& reply, bool freeze);

    std::weak_ptr<FundDetailServiceDelegate> delegate_;
    long currentPage_ = 0;
};
