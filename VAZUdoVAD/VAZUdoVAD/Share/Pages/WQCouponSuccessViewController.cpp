/*
 * Builds the coupon page through a factory, because its constructor is protected.
 */
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQCouponSuccessViewController.h"

std::shared_ptr<WQCouponSuccessViewController> WQCouponSuccessViewController::create()
{
    return std::shared_ptr<WQCouponSuccessViewController>(new WQCouponSuccessViewController());
}
