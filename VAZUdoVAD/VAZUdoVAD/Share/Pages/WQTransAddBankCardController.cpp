#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQTransAddBankCardController.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Trans/WQTransCommon.h"

#include "Platform/UI/NavigationController.h"

std::shared_ptr<WQTransAddBankCardController> WQTransAddBankCardController::create()
{
    return std::shared_ptr<WQTransAddBankCardController>(new WQTransAddBankCardController());
}

void WQTransAddBankCardController::clickedButtonAtIndex(platform::ui::AlertView&, long buttonIndex)
{
    if (buttonIndex != 1)
        return;
    auto cancel = [] { WQTransCommon::didCanceSDKPayment(); };
    if (auto nav = navigationController())
        nav->dismissViewControllerAnimated(true, cancel);
    else
        dismissViewControllerAnimated(true, cancel);
}
