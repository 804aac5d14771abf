#include "VAZUdoVAD/VAZUdoVAD/TransferCashier/Controller/WQTransHalfScreenSuccessfulViewController.h"

#include "VAZUdoVAD/VAZUdoVAD/Cashier/View/WQPaySuccessHintView.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Popup/UIViewController+WQPopupViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Trans/WQTransCommon.h"

#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/Label.h"

using namespace platform;

std::shared_ptr<WQTransHalfScreenSuccessfulViewController> WQTransHalfScreenSuccessfulViewController::create()
{
    return std::shared_ptr<WQTransHalfScreenSuccessfulViewController>(
        new WQTransHalfScreenSuccessfulViewController());
}

void WQTransHalfScreenSuccessfulViewController::viewDidLoad()
{
    WQBaseViewController::viewDidLoad();
    keepAlive_ = std::static_pointer_cast<WQTransHalfScreenSuccessfulViewController>(sharedController());
    view()->setBackgroundColor(gfx::Color::whiteColor());
    view()->addSubview(navigationLabelWithTitle("普路摩收银台"));
    view()->addSubview(navLineView());
    hintView_ = WQPaySuccessHintView::createPaySuccessHintView();
    const auto size = hintView_->frame().size;
    hintView_->setFrame(
        gfx::Rect((view()->bounds().size.width - size.width) / 2, 105, size.width, size.height));
    view()->addSubview(hintView_);
    hintView_->startAnimation();
    std::weak_ptr<WQTransHalfScreenSuccessfulViewController> weak = keepAlive_;
    hintView_->setCompletion([weak] {
        RunLoop::main().addTimer(kPauseBeforeClosing, false, [weak] {
            if (auto page = weak.lock())
                page->closeCashier();
        });
    });
}

void WQTransHalfScreenSuccessfulViewController::closeCashier()
{
    if (closing_ || reported_)
        return;
    closing_ = true;
    auto caller = WQDataCenter::sharedInstance().delegateController();
    if (!caller || !wq_popupViewController(*caller)) {
        report();
        return;
    }
    auto self = keepAlive_;
    dismissPopupViewControllerWithanimationType(*caller, WQTransCommon::kPopupAnimation, [self] {
        if (self)
            self->report();
    });
}

void WQTransHalfScreenSuccessfulViewController::report()
{
    if (reported_)
        return;
    reported_ = true;
    auto hold = std::move(keepAlive_);
    WQTransCommon::didPaymentOrderSuccess();
}
