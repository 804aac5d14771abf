/*
 * Creates the card-recovery page and gives it a white background and a title; the card list it
 * holds is not read here.
 */
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQFindPasswordConvenientCardViewController.h"

#include "Platform/Graphics/Color.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/View.h"

std::shared_ptr<WQFindPasswordConvenientCardViewController>
WQFindPasswordConvenientCardViewController::create()
{
    return std::shared_ptr<WQFindPasswordConvenientCardViewController>(
        new WQFindPasswordConvenientCardViewController());
}

void WQFindPasswordConvenientCardViewController::viewDidLoad()
{
    // The base class loads first, so what follows is applied over its set-up.
    WQBaseViewController::viewDidLoad();
    view()->setBackgroundColor(platform::gfx::Color::whiteColor());
    view()->addSubview(navigationLabelWithTitle("找回支付密码"));
}
