#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQAMLDialogController.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseNavgationController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Flow/WQPayCommon.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQAMLWebViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Popup/UIViewController+WQPopupViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Trans/WQTransCommon.h"

#include "Platform/Graphics/Color.h"
#include "Platform/UI/View.h"

std::shared_ptr<WQAMLDialogController> WQAMLDialogController::create()
{
    return std::shared_ptr<WQAMLDialogController>(new WQAMLDialogController());
}

void WQAMLDialogController::viewDidLoad()
{
    WQBaseViewController::viewDidLoad();
    view()->setBackgroundColor(platform::gfx::Color::clearColor());
}

void WQAMLDialogController::viewDidAppear(bool animated)
{
    WQBaseViewController::viewDidAppear(animated);
    if (asked_)
        return;
    asked_ = true;
    auto self = std::static_pointer_cast<WQAMLDialogController>(sharedController());
    std::shared_ptr<platform::ui::AlertView> alert;
    if (code_ == "0053")
        alert = platform::ui::AlertView::create("", msg_.value_or(""), self, std::nullopt, { "确定" });
    else
        alert = platform::ui::AlertView::create("", msg_.value_or(""), self, "取消", { "立即高级实名" });
    alert->show();
}

void WQAMLDialogController::clickedButtonAtIndex(platform::ui::AlertView& alertView, long buttonIndex)
{
    // Opened by the transfer cashier (type 2): its own end; otherwise the 2.0 one.
    const auto cancel = type_ == 2 ? &WQTransCommon::didCanceSDKPayment : &WQPayCommon::didCanceSDKPayment;
    auto caller = WQDataCenter::sharedInstance().delegateController();
    const bool verify = alertView.buttonTitleAtIndex(buttonIndex) == "立即高级实名";
    if (!caller) {
        if (!verify)
            cancel();
        return;
    }
    if (!verify) {
        dismissPopupViewControllerWithanimationType(
            *caller, WQPopupViewAnimationSlideBottomBottom, [cancel] { cancel(); });
        return;
    }
    std::weak_ptr<platform::ui::ViewController> weakCaller = caller;
    const long type = type_;
    dismissPopupViewControllerWithanimationType(
        *caller, WQPopupViewAnimationSlideBottomBottom, [weakCaller, type] {
            auto presenter = weakCaller.lock();
            if (!presenter)
                return;
            auto web = WQAMLWebViewController::create();
            web->setType(type);
            auto navigation = WQBaseNavgationController::create(web);
            presentPopupViewController(*presenter, navigation, WQPopupViewAnimationSlideBottomBottom);
        });
}
