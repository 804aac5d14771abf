/*
 * Shows the page after a payment that offers the simple password, and closes the cashier when the
 * user declines.
 */
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQGuideSimPwdViewController.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Flow/WQPayCommon.h"

#include "Platform/Graphics/Color.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/View.h"

std::shared_ptr<WQGuideSimPwdViewController> WQGuideSimPwdViewController::create()
{
    return std::shared_ptr<WQGuideSimPwdViewController>(new WQGuideSimPwdViewController());
}

void WQGuideSimPwdViewController::viewDidLoad()
{
    WQBaseViewController::viewDidLoad();
    view()->setBackgroundColor(platform::gfx::Color::whiteColor());
    view()->addSubview(navigationLabelWithTitle("支付成功"));
}

// The dismissal is started first, but no completion block links the two calls, so the cashier's
// closing does not wait for the animation.
void WQGuideSimPwdViewController::decline()
{
    dismissViewControllerAnimated(true);
    WQPayCommon::prepareToCloseCashier();
}
