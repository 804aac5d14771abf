#pragma once

#include "Platform/Graphics/Geometry.h"

#include <memory>
#include <vector>

class WQCashierVoucherModel;
class WQMCashierInitModel;
class WQMPayModeStamp;

// The half-screen cashier's layout: given the order's cashier data it works out which discount lines
// apply to the chosen pay method and period count and computes the rectangle of every block (sheet, top
// hairline, amount, pay-method row, discount area, confirm button, discount row). The cashier places
// its views from these and removes a view whose rectangle is empty. Main thread only.
class WQCashierContentFrame {
public:
    WQCashierContentFrame();

    const std::shared_ptr<WQMCashierInitModel>& cashierViewModel() const { return cashierViewModel_; }
    // Recomputes the lines for the checked pay mode (none without one) and the frames.
    void setCashierViewModel(std::shared_ptr<WQMCashierInitModel> model);
    void calculateVoucherWithpayModeStamp(const WQMPayModeStamp& payMode, long installments);
    void makeFrames();
    // Without the pay-method row: the discount area moves up to the amount block's foot.
    void makeFramesWithHiddenPayMehod();

    const std::vector<std::shared_ptr<WQCashierVoucherModel>>& couponDetailList() const
    {
        return couponDetailList_;
    }
    bool isFixedSales() const { return isFixedSales_; }
    bool isRandomSales() const { return isRandomSales_; }
    bool isUseCoupon() const { return isUseCoupon_; }
    bool isInstallments() const { return isInstallments_; }
    void setIsInstallments(bool on) { isInstallments_ = on; }
    double lineHeight() const { return lineHeight_; }

    platform::gfx::Rect cashierDeskF() const { return cashierDeskF_; }
    platform::gfx::Rect topLineFrame() const { return topLineFrame_; }
    platform::gfx::Rect paymentAmountViewF() const { return paymentAmountViewF_; }
    platform::gfx::Rect payMethodViewF() const { return payMethodViewF_; }
    platform::gfx::Rect payDetailScrollViewF() const { return payDetailScrollViewF_; }
    platform::gfx::Rect confirmPaymentButtonF() const { return confirmPaymentButtonF_; }
    platform::gfx::Rect discountViewF() const { return discountViewF_; }

private:
    std::shared_ptr<WQMCashierInitModel> cashierViewModel_;
    std::vector<std::shared_ptr<WQCashierVoucherModel>> couponDetailList_;
    bool isFixedSales_ = false;
    bool isRandomSales_ = false;
    bool isUseCoupon_ = false;
    bool isInstallments_ = false;
    double lineHeight_ = 0.5;
    platform::gfx::Rect cashierDeskF_ { 0, 0, 0, 0 };
    platform::gfx::Rect topLineFrame_ { 0, 0, 0, 0 };
    platform::gfx::Rect paymentAmountViewF_ { 0, 0, 0, 0 };
    platform::gfx::Rect payMethodViewF_ { 0, 0, 0, 0 };
    platform::gfx::Rect payDetailScrollViewF_ { 0, 0, 0, 0 };
    platform::gfx::Rect confirmPaymentButtonF_ { 0, 0, 0, 0 };
    platform::gfx::Rect discountViewF_ { 0, 0, 0, 0 };
};
