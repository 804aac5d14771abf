#include "VAZUdoVAD/VAZUdoVAD/TransferCashier/Controller/WQTransSelectPayMethodController.h"

#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMCashierInitModel.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMPayModeStamp.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Popup/UIViewController+WQPopupViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Trans/WQTransCommon.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"

using namespace platform;

std::shared_ptr<WQTransSelectPayMethodController> WQTransSelectPayMethodController::create()
{
    return std::shared_ptr<WQTransSelectPayMethodController>(new WQTransSelectPayMethodController());
}

void WQTransSelectPayMethodController::viewDidLoad()
{
    WQBaseViewController::viewDidLoad();
    view()->setBackgroundColor(gfx::Color::whiteColor());
    std::weak_ptr<ui::ViewController> weak = sharedController();
    auto back = leftBtnWithImageName("wq2_navback", [weak] {
        if (auto page = std::static_pointer_cast<WQTransSelectPayMethodController>(weak.lock()))
            page->backAction();
    });
    back->setAccessibilityIdentifier("WQTransSelectPayMethod.back");
    view()->addSubview(back);
    view()->addSubview(navigationLabelWithTitle("选择付款方式"));
    view()->addSubview(navLineView());
}

void WQTransSelectPayMethodController::viewWillAppear(bool animated)
{
    WQBaseViewController::viewWillAppear(animated);
    reloadRows();
}

void WQTransSelectPayMethodController::reloadRows()
{
    for (auto& row : rows_)
        row->removeFromSuperview();
    rows_.clear();
    auto model = WQDataCenter::sharedInstance().cashierInitModel();
    if (!model)
        return;
    const double width = view()->bounds().size.width;
    std::weak_ptr<ui::ViewController> weak = sharedController();
    const auto& modes = model->payModeStamp();
    for (long i = 0; i < static_cast<long>(modes.size()); ++i) {
        const auto& mode = modes[i];
        if (!mode)
            continue;
        auto row = ui::Button::create(gfx::Rect(0, 50 + 49.0 * static_cast<double>(rows_.size()), width, 49));
        row->setTitle(mode->payModeTitle() + (mode->isChecked() ? "  ✓" : ""), ui::ControlStateNormal);
        row->setTitleColor(gfx::Color(0.2, 0.2, 0.2, 1), ui::ControlStateNormal);
        row->setTitleColor(gfx::Color(0.7, 0.7, 0.7, 1), ui::ControlStateDisabled);
        row->titleLabel()->setFont(gfx::Font::systemFontOfSize(15));
        row->setEnabled(mode->isUsable());
        row->addAction(
            [weak, i](ui::Control&) {
                if (auto page = std::static_pointer_cast<WQTransSelectPayMethodController>(weak.lock()))
                    page->selectPayMethodAtIndex(i);
            },
            ui::ControlEventTouchUpInside);
        view()->addSubview(row);
        rows_.push_back(row);
    }
}

void WQTransSelectPayMethodController::selectPayMethodAtIndex(long index)
{
    auto model = WQDataCenter::sharedInstance().cashierInitModel();
    if (!model || index < 0 || index >= static_cast<long>(model->payModeStamp().size()))
        return;
    const auto& modes = model->payModeStamp();
    if (!modes[index] || !modes[index]->isUsable())
        return;
    for (long i = 0; i < static_cast<long>(modes.size()); ++i)
        if (modes[i])
            modes[i]->setIsChecked(i == index);
    if (selectionPayMethodHandler_)
        selectionPayMethodHandler_(index);
    isFirstIn_ = false;
    if (auto nav = navigationController())
        nav->popToRootViewControllerAnimated(true);
}

void WQTransSelectPayMethodController::backAction()
{
    if (isFirstIn_) {
        if (auto caller = WQDataCenter::sharedInstance().delegateController())
            dismissPopupViewControllerWithanimationType(*caller, WQTransCommon::kPopupAnimation);
        WQTransCommon::didCanceSDKPayment();
        return;
    }
    if (auto nav = navigationController())
        nav->popViewControllerAnimated(true);
}
