#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseViewController.h"

#include "Platform/Foundation/Value.h"

#include <memory>

// The page that shows a coupon won with a payment; shown as a popup it covers the caller's page.
// Its content is built on this class by the part of the component it belongs to.
class WQCouponSuccessViewController : public WQBaseViewController {
public:
    static std::shared_ptr<WQCouponSuccessViewController> create();

    // The reply's "discountAmount" and "couponType" as they came.
    const platform::Value& discountAmount() const { return discountAmount_; }
    void setDiscountAmount(platform::Value amount) { discountAmount_ = std::move(amount); }
    const platform::Value& couponType() const { return couponType_; }
    void setCouponType(platform::Value type) { couponType_ = std::move(type); }

protected:
    WQCouponSuccessViewController() = default;

private:
    platform::Value discountAmount_;
    platform::Value couponType_;
};
