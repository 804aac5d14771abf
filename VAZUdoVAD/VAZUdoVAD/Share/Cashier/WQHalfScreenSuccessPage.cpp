/*
 * Shows the success hint, then leads through a timed pause and the popup's dismissal to one
 * report. The steps run in order: viewDidLoad starts the animation, its completion starts the
 * timer, the timer calls closeCashier, and that calls report once the popup has gone, or at once
 * if there is none.
 */
#include "VAZUdoVAD/VAZUdoVAD/Share/Cashier/WQHalfScreenSuccessPage.h"

#include "VAZUdoVAD/VAZUdoVAD/Cashier/View/WQPaySuccessHintView.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Cashier/WQCashierFlow.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Popup/UIViewController+WQPopupViewController.h"

#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/Label.h"

using namespace platform;

WQHalfScreenSuccessPage::~WQHalfScreenSuccessPage() = default;

void WQHalfScreenSuccessPage::viewDidLoad()
{
    WQBaseViewController::viewDidLoad();
    // A finished payment must be reported even when the popup goes away under the page: the page holds
    // itself until the report is made.
    keepAlive_ = std::static_pointer_cast<WQHalfScreenSuccessPage>(sharedController());
    view()->setBackgroundColor(gfx::Color::whiteColor());
    view()->addSubview(navigationLabelWithTitle("普路摩收银台"));
    view()->addSubview(navLineView());
    hintView_ = WQPaySuccessHintView::createPaySuccessHintView();
    const auto size = hintView_->frame().size;
    // Centred across the page: a hint 200 wide in a view 375 wide starts at x = 87.5.
    hintView_->setFrame(
        gfx::Rect((view()->bounds().size.width - size.width) / 2, 105, size.width, size.height));
    view()->addSubview(hintView_);
    hintView_->startAnimation();
    std::weak_ptr<WQHalfScreenSuccessPage> weak = keepAlive_;
    hintView_->setCompletion([weak] {
        if (!weak.lock())
            return;
        RunLoop::main().addTimer(kPauseBeforeClosing, false, [weak] {
            if (auto page = weak.lock())
                page->closeCashier();
        });
    });
}

void WQHalfScreenSuccessPage::closeCashier()
{
    if (closing_ || reported_)
        return;
    // Set before the dismissal, so a second call while the popup is still closing does nothing.
    closing_ = true;
    auto caller = WQDataCenter::sharedInstance().delegateController();
    if (!caller || !wq_popupViewController(*caller)) {
        report();
        return;
    }
    auto self = keepAlive_;
    dismissPopupViewControllerWithanimationType(*caller, WQCashierFlow::kPopupAnimation, [self] {
        if (self)
            self->report();
    });
}

void WQHalfScreenSuccessPage::report()
{
    if (reported_)
        return;
    reported_ = true;
    // Moving the self-reference into a local breaks the cycle but keeps the page alive until the
    // coordinator's call returns.
    auto hold = std::move(keepAlive_);
    flow_.didPaymentOrderSuccess();
}
