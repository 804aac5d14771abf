#include "VAZUdoVAD/VAZUdoVAD/Share/Trans/WQTransCommon.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Flow/WQPayCommon.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQAMLDialogController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Popup/UIViewController+WQPopupViewController.h"

#include "Platform/UI/ViewController.h"

void WQTransCommon::showSafeMountWithDelegate(platform::ui::ViewController& controller)
{
    WQPayCommon::showSafeMountWithDelegate(controller);
}

void WQTransCommon::dismissHuDWithDelegate(platform::ui::ViewController& controller)
{
    WQPayCommon::dismissHuDWithDelegate(controller);
}

void WQTransCommon::showCashier()
{
    WQPayCommon::showCashier();
}

void WQTransCommon::showAMLWebVigewWithError(
    const std::string& code, const std::optional<std::string>& message)
{
    auto caller = WQDataCenter::sharedInstance().delegateController();
    if (!caller)
        return;
    auto dialog = WQAMLDialogController::create();
    dialog->setType(2);
    dialog->setCode(code);
    dialog->setMsg(message);
    presentPopupViewController(*caller, dialog, 2);
}
