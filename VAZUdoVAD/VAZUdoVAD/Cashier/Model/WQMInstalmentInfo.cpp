#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMInstalmentInfo.h"

#include "Platform/Foundation/ValueText.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQCouponInfoV2.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQPromotion.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQQavSalesInfo.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQSalesInfo.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Model/WQMReadingRules.h"

#include <algorithm>

using platform::Value;

WQMInstalmentInfo::WQMInstalmentInfo(const Value& d)
{
    eachWareAmount_ = wqReadText(d["eachWareAmount"]);
    finalAmount_ = wqReadText(d["finalAmount"]);
    firstWareAmount_ = wqReadText(d["firstWareAmount"]);
    instalments_ = static_cast<long>(d["instalments"].integerValue());
    totalFee_ = wqReadText(d["totalFee"]);
    eachWareFee_ = wqReadText(d["eachWareFee"]);
    repayDate_ = wqReadText(d["repayDate"]);
    authCode_ = platform::presentString(d["authCode"]);
    rate_ = platform::presentString(d["rate"]);
    finalEachWareFee_ = platform::presentString(d["finalEachWareFee"]);
    finalPayAmount_ = wqReadText(d["finalPayAmount"]);
    if (d["promotion"].isDictionary())
        promotion_ = std::make_shared<WQPromotion>(d["promotion"]);
}

bool WQMInstalmentInfo::hasCoupon() const
{
    return promotion_ && promotion_->couponInfos() && !promotion_->couponInfos()->empty()
        && WQDataCenter::sharedInstance().isOpenInatallMentCoupon();
}

std::shared_ptr<WQSalesInfo> WQMInstalmentInfo::installStageDiscountCoupon() const
{
    if (!promotion_ || !promotion_->qavSalesInfo() || !promotion_->qavSalesInfo()->salesInfo())
        return nullptr;
    const auto& sales = *promotion_->qavSalesInfo()->salesInfo();
    return sales.empty() ? nullptr : sales.front();
}

std::shared_ptr<WQCouponInfoV2> WQMInstalmentInfo::freeTicketCoupon() const
{
    if (!promotion_ || !promotion_->couponInfos() || promotion_->couponInfos()->empty())
        return nullptr;
    return promotion_->couponInfos()->front();
}

long WQMInstalmentInfo::salseType() const
{
    auto sale = installStageDiscountCoupon();
    if (!sale || !sale->isChannelSale())
        return 0;
    const auto periods = sale->instalmentPeriodTexts();
    return std::find(periods.begin(), periods.end(), std::to_string(instalments_)) != periods.end() ? 1 : 2;
}

Value WQMInstalmentInfo::toDictionary() const
{
    Value out = Value::dictionary();
    auto put = [&](const char* key, const std::optional<std::string>& v) {
        if (v)
            out.set(key, *v);
    };
    put("eachWareAmount", eachWareAmount_);
    put("finalAmount", finalAmount_);
    put("firstWareAmount", firstWareAmount_);
    put("totalFee", totalFee_);
    out.set("instalments", static_cast<long long>(instalments_));
    return out;
}
