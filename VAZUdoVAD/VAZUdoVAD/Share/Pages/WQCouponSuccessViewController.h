#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseViewController.h"

#include <memory>

// The page that shows a coupon won with a payment; shown as a popup it covers the caller's page.
// Its content is built on this class by the part of the component it belongs to.
class WQCouponSuccessViewController : public WQBaseViewController {
public:
    static std::shared_ptr<WQCouponSuccessViewController> create();

protected:
    WQCouponSuccessViewController() = default;
};
