/*
 * Creates the identity-and-SMS recovery page with a white background and a title; the sent flag
 * has no effect on this loading step.
 */
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQFindPasswordValidationViewController.h"

#include "Platform/Graphics/Color.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/View.h"

std::shared_ptr<WQFindPasswordValidationViewController> WQFindPasswordValidationViewController::create()
{
    // The constructor is protected, so make_shared could not reach it.
    return std::shared_ptr<WQFindPasswordValidationViewController>(
        new WQFindPasswordValidationViewController());
}

void WQFindPasswordValidationViewController::viewDidLoad()
{
    WQBaseViewController::viewDidLoad();
    view()->setBackgroundColor(platform::gfx::Color::whiteColor());
    view()->addSubview(navigationLabelWithTitle("找回支付密码"));
}
