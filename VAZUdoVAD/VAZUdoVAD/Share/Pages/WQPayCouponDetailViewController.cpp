/*
 * Creates the discount detail page with a white background and a title; the data list is not read
 * while the view loads, so it does not affect this step.
 */
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQPayCouponDetailViewController.h"

#include "Platform/Graphics/Color.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/View.h"

std::shared_ptr<WQPayCouponDetailViewController> WQPayCouponDetailViewController::create()
{
    return std::shared_ptr<WQPayCouponDetailViewController>(new WQPayCouponDetailViewController());
}

void WQPayCouponDetailViewController::viewDidLoad()
{
    WQBaseViewController::viewDidLoad();
    view()->setBackgroundColor(platform::gfx::Color::whiteColor());
    view()->addSubview(navigationLabelWithTitle("优惠详情"));
}
