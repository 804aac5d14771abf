/*
 * Creates the instalment page with a white background and a title; the stored confirm handler may
 * be empty, so it has to be tested before it is called.
 */
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQInstallmentController.h"

#include "Platform/Graphics/Color.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/View.h"

std::shared_ptr<WQInstallmentController> WQInstallmentController::create()
{
    return std::shared_ptr<WQInstallmentController>(new WQInstallmentController());
}

void WQInstallmentController::viewDidLoad()
{
    WQBaseViewController::viewDidLoad();
    view()->setBackgroundColor(platform::gfx::Color::whiteColor());
    view()->addSubview(navigationLabelWithTitle("分期信息"));
}
