/*
 * Shows a bare page titled "支付成功" and, when declined, removes itself and hands the end of the
 * order to WQPayCommon.
 */
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQBindPhonePaySuccessViewController.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Flow/WQPayCommon.h"

#include "Platform/Graphics/Color.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/View.h"

std::shared_ptr<WQBindPhonePaySuccessViewController> WQBindPhonePaySuccessViewController::create()
{
    return std::shared_ptr<WQBindPhonePaySuccessViewController>(new WQBindPhonePaySuccessViewController());
}

void WQBindPhonePaySuccessViewController::viewDidLoad()
{
    WQBaseViewController::viewDidLoad();
    view()->setBackgroundColor(platform::gfx::Color::whiteColor());
    view()->addSubview(navigationLabelWithTitle("支付成功"));
}

void WQBindPhonePaySuccessViewController::decline()
{
    // The page starts its own dismissal before WQPayCommon is asked to close the cashier; keep
    // this order when adding steps.
    dismissViewControllerAnimated(true);
    WQPayCommon::prepareToCloseCashier();
}
