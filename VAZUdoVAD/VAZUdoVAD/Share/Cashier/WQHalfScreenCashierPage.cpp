/*
 * Builds the sliding panel and its controls and guards it during a submission. A cashier page
 * calls installCashierPanel first, since placeOnPanel adds its blocks to the panel made there; the
 * row and button factories return views that are not yet on it. Button taps and the destroy
 * notification reach the page through weak pointers and end in changePayMethod, submitToPayAction,
 * canclePayment or closeCashierDesk. submitFromPanel locks the panel, and submissionEnded, called
 * by the base class on either answer, unlocks it.
 */
#include "VAZUdoVAD/VAZUdoVAD/Share/Cashier/WQHalfScreenCashierPage.h"

#include "VAZUdoVAD/VAZUdoVAD/Cashier/View/WQCashierListView.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/View/WQConfirmPayButton.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Cashier/WQCashierFlow.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Flow/WQPayCommon.h"

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"

using namespace platform;

namespace {

// All four values must be zero: a frame of (0, 60, 0, 0) does not count as empty and would be set
// on the block.
bool wqCashierIsZero(const gfx::Rect& rect)
{
    return rect.origin.x == 0 && rect.origin.y == 0 && rect.size.width == 0 && rect.size.height == 0;
}

} // namespace

WQHalfScreenCashierPage::~WQHalfScreenCashierPage()
{
    NotificationCenter::defaultCenter().removeObserver(this);
}

void WQHalfScreenCashierPage::observeCashierDestroy()
{
    auto self = std::static_pointer_cast<WQHalfScreenCashierPage>(sharedController());
    // The block holds the page weakly, so the registration does not keep a closed page alive; the
    // destructor removes it.
    std::weak_ptr<WQHalfScreenCashierPage> weak = self;
    NotificationCenter::defaultCenter().addObserver(std::weak_ptr<void>(self),
        WQPayCommon::kDestoryCashierDeskNotification, nullptr, [weak](const Notification&) {
            if (auto page = weak.lock())
                page->closeCashierDesk();
        });
}

void WQHalfScreenCashierPage::installCashierPanel(const gfx::Rect& deskFrame,
    const std::optional<gfx::Rect>& topLineFrame, const std::string& closeButtonId)
{
    cashierContentView_ = ui::View::create(deskFrame);
    cashierContentView_->setBackgroundColor(gfx::Color::whiteColor());
    cashierContentView_->setUserInteractionEnabled(true);
    std::weak_ptr<WQHalfScreenCashierPage> weak
        = std::static_pointer_cast<WQHalfScreenCashierPage>(sharedController());
    // The page owns the panel and the panel owns this button, so a strong pointer in the action
    // would form a cycle and the page would never be freed.
    closeCashierDeskButton_ = leftBtnWithImageName("wq2_cashierclose", [weak] {
        if (auto page = weak.lock())
            page->canclePayment();
    });
    closeCashierDeskButton_->setAccessibilityIdentifier(closeButtonId);
    navTitleLable_ = navigationLabelWithTitle("普路摩收银台");
    topLineView_ = navLineView();
    if (topLineFrame)
        topLineView_->setFrame(*topLineFrame);
    cashierContentView_->addSubview(closeCashierDeskButton_);
    cashierContentView_->addSubview(navTitleLable_);
    cashierContentView_->addSubview(topLineView_);
    const auto final = deskFrame;
    auto start = final;
    // The panel starts just below the visible page: in a view 800 high, a desk frame at y = 400
    // starts at 800 and rises by 400.
    start.origin.y = view()->bounds().size.height;
    cashierContentView_->setFrame(start);
    view()->addSubview(cashierContentView_);
    auto panel = cashierContentView_;
    // The closures hold the panel and not the page, so they stay valid if the page goes during the
    // slide.
    ui::View::animateWithDuration(
        0.3, 0, ui::AnimationOptionCurveLinear, [panel, final] { panel->setFrame(final); },
        [panel, final](bool) { panel->setFrame(final); });
}

std::shared_ptr<WQCashierListView> WQHalfScreenCashierPage::makePayMethodView(const gfx::Rect& frame)
{
    auto row = WQCashierListView::initWithFrame(frame);
    row->loadPayMethodSetting();
    std::weak_ptr<WQHalfScreenCashierPage> weak
        = std::static_pointer_cast<WQHalfScreenCashierPage>(sharedController());
    row->clickButton()->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->changePayMethod();
        },
        ui::ControlEventTouchUpInside);
    return row;
}

std::shared_ptr<WQConfirmPayButton> WQHalfScreenCashierPage::makeConfirmPaymentButton(
    const gfx::Rect& frame, const std::string& accessibilityId)
{
    auto button = WQConfirmPayButton::initWithFrame(frame);
    button->setNormalText("确认支付");
    button->setAccessibilityIdentifier(accessibilityId);
    std::weak_ptr<WQHalfScreenCashierPage> weak
        = std::static_pointer_cast<WQHalfScreenCashierPage>(sharedController());
    button->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->submitToPayAction();
        },
        ui::ControlEventTouchUpInside);
    return button;
}

void WQHalfScreenCashierPage::placeOnPanel(const std::shared_ptr<ui::View>& block, const gfx::Rect& frame)
{
    if (wqCashierIsZero(frame)) {
        block->removeFromSuperview();
        return;
    }
    if (block->superview() != cashierContentView_)
        cashierContentView_->addSubview(block);
    block->setFrame(frame);
}

void WQHalfScreenCashierPage::submitFromPanel(const Value& request)
{
    // Locked before sending, so that even an immediate answer finds the lock in place and
    // submissionEnded can undo it.
    if (cashierContentView_)
        cashierContentView_->setUserInteractionEnabled(false);
    confirmPaymentButton()->startLoadingWithText("支付中...");
    sendSubmission(request);
}

void WQHalfScreenCashierPage::submissionEnded()
{
    confirmPaymentButton()->stopLoading();
    if (cashierContentView_)
        cashierContentView_->setUserInteractionEnabled(true);
}

const char* WQHalfScreenCashierPage::statisticsPageName() const
{
    return flow().cashierPageName();
}

void WQHalfScreenCashierPage::closeCashierDesk()
{
    if (closeCashierDeskHandle_) {
        // The copy keeps the function alive while it runs, even if closing destroys this page or
        // replaces its handle.
        auto handle = closeCashierDeskHandle_;
        handle();
    }
}
