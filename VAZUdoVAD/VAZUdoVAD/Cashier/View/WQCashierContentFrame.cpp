/*
 * Computes the discount lines and the frames of the cashier page. setCashierViewModel picks the
 * checked pay method, has calculateVoucherWithpayModeStamp turn its promotions into
 * couponDetailList_ and three flags, then runs makeFrames, which sizes the discount area from
 * those flags. After a separate voucher calculation, makeFrames has to run again for the discount
 * height to follow.
 */
#include "VAZUdoVAD/VAZUdoVAD/Cashier/View/WQCashierContentFrame.h"

#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQChannelRandomSaleV2.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQCouponsInfo.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMCashierInitModel.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMPayModeStamp.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQOrderRandomSales.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQPromotion.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQQavCouponsInfo.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQSalesInfo.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/View/WQCashierVoucherModel.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Foundation/NSString+KVMPay.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Screen/WQMainScreenManager.h"

#include "Platform/UI/Screen.h"

using platform::gfx::Rect;

WQCashierContentFrame::WQCashierContentFrame()
{
    // One device pixel in points, 0.5 at scale 2; makeFrames uses it for the top line.
    lineHeight_ = 1.0 / platform::ui::Screen::mainScreen().scale();
}

void WQCashierContentFrame::setCashierViewModel(std::shared_ptr<WQMCashierInitModel> model)
{
    cashierViewModel_ = std::move(model);
    couponDetailList_.clear();
    if (cashierViewModel_) {
        for (const auto& mode : cashierViewModel_->payModeStamp()) {
            if (mode && mode->isChecked()) {
                calculateVoucherWithpayModeStamp(
                    *mode, static_cast<long>(wq_longLongValue(mode->installments().value_or(""))));
                // Only the first checked method counts; a second one would replace the lines just
                // calculated.
                break;
            }
        }
    }
    makeFrames();
}

// Lists the coupons first, then at most one sale line. Flags and list are reset at the start, so a
// repeated call replaces the earlier result instead of adding to it.
void WQCashierContentFrame::calculateVoucherWithpayModeStamp(
    const WQMPayModeStamp& payMode, long installments)
{
    isRandomSales_ = isUseCoupon_ = isFixedSales_ = false;
    couponDetailList_.clear();
    auto addLine = [this](std::int64_t kind, std::string title, std::optional<std::string> save) {
        auto line = std::make_shared<WQCashierVoucherModel>();
        line->setType(kind);
        line->setTitle(std::move(title));
        line->setSaveMoney(std::move(save));
        couponDetailList_.push_back(line);
    };
    const auto& promotion = payMode.promotion();
    const auto coupons = promotion ? promotion->qavCouponsInfo() : nullptr;
    if (coupons && coupons->couponsInfo() && !coupons->couponsInfo()->empty()) {
        isUseCoupon_ = true;
        // A null entry still gets a line, with an empty title, so there are as many coupon lines
        // as coupons.
        for (const auto& coupon : *coupons->couponsInfo())
            addLine(WQCashierVoucherModel::kCoupon, coupon ? coupon->couponName().value_or("") : "",
                "-" + wq_formatMoneyWithAmount(coupon ? coupon->showAmount().value_or("") : ""));
    }
    const auto firstSale = payMode.firstSale();
    // The order's random sale comes from the data centre's model, not from cashierViewModel_, so
    // the centre needs its model before this runs.
    auto orderModel = WQDataCenter::sharedInstance().cashierInitModel();
    const auto channelRandom = promotion ? promotion->channelRandomSales() : nullptr;
    const auto orderRandom = orderModel ? orderModel->orderRandomSales() : nullptr;
    // The first match wins: channel random sale, order random sale, a sale that applies to this
    // period count, then an order-level sale. The random ones carry no saving. A channel sale that
    // does not apply to the count matches none of these and adds no line.
    if (channelRandom && channelRandom->isChannelRandomSales()) {
        addLine(WQCashierVoucherModel::kChannelRandomSale, channelRandom->activityName().value_or(""),
            std::nullopt);
        isRandomSales_ = true;
    } else if (orderRandom && orderRandom->isOrderRandomSales()) {
        addLine(
            WQCashierVoucherModel::kOrderRandomSale, orderRandom->activityName().value_or(""), std::nullopt);
        isRandomSales_ = true;
    } else if (firstSale && payMode.hasInfluenceOnSalesModeWithInstallMent(installments)) {
        addLine(WQCashierVoucherModel::kInstallmentSale, firstSale->activityName().value_or(""),
            "-" + wq_formatMoneyWithAmount(firstSale->orderSaleAmount().value_or("")));
        isFixedSales_ = true;
    } else if (firstSale && !firstSale->isChannelSale()) {
        addLine(WQCashierVoucherModel::kFixedSale, firstSale->activityName().value_or(""),
            "-" + wq_formatMoneyWithAmount(firstSale->orderSaleAmount().value_or("")));
        isFixedSales_ = true;
    }
}

// The areas stack from the top without gaps: 50 + 89 = 139, 139 + 49 = 188, and the detail area
// ends at 188 + 74 = 262. The button hangs from the bottom instead, ending 15 above it.
void WQCashierContentFrame::makeFrames()
{
    auto& screen = WQMainScreenManager::sharedInstance();
    const double w = screen.deviceWidth();
    const double p = screen.presentHeight();
    cashierDeskF_ = Rect(0, 0, w, p);
    topLineFrame_ = Rect(0, 50 - lineHeight_, w, lineHeight_);
    paymentAmountViewF_ = Rect(0, 50, w, 89);
    payMethodViewF_ = Rect(0, 139, w, 49);
    payDetailScrollViewF_ = Rect(0, 188, w, 74);
    confirmPaymentButtonF_ = Rect(14, p - 55, w - 28, 40);
    double lines = 0;
    // Counts kinds of discount, not entries: three coupons and a fixed sale give 2 lines, so a
    // height of 74, the same as the detail area.
    if (isFixedSales_ || isRandomSales_)
        lines += 1;
    if (isUseCoupon_)
        lines += 1;
    discountViewF_ = Rect(0, 0, w, 37 * lines);
}

// Adjusts the result of makeFrames, so it has to run after it, and a later makeFrames undoes it.
// The detail area moves up from 188 to 50 + 89 = 139 and keeps its height.
void WQCashierContentFrame::makeFramesWithHiddenPayMehod()
{
    payDetailScrollViewF_.origin.y = paymentAmountViewF_.origin.y + paymentAmountViewF_.size.height;
    payMethodViewF_ = Rect(0, 0, 0, 0);
}
