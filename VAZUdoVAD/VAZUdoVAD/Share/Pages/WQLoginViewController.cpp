/*
 * Shows the wallet login page and provides its two exits: a login opens the cashier again, giving
 * up dismisses the page and cancels the payment.
 */
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQLoginViewController.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Flow/WQPayCommon.h"

#include "Platform/Graphics/Color.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/View.h"

std::shared_ptr<WQLoginViewController> WQLoginViewController::create()
{
    return std::shared_ptr<WQLoginViewController>(new WQLoginViewController());
}

void WQLoginViewController::viewDidLoad()
{
    WQBaseViewController::viewDidLoad();
    view()->setBackgroundColor(platform::gfx::Color::whiteColor());
    view()->addSubview(navigationLabelWithTitle("登录普路摩"));
}

// Unlike giveUp, this does not dismiss the page itself.
void WQLoginViewController::loginSucceeded()
{
    WQPayCommon::showCashier();
}

void WQLoginViewController::giveUp()
{
    dismissViewControllerAnimated(true);
    WQPayCommon::didCanceSDKPayment();
}
