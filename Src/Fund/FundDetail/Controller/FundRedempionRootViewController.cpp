/*
 * Hosts the two transfer-out tabs and swaps their views under a segmented control. Each tab is
 * built on first access by its accessor, which hands over the amount and product id and sets the
 * frame. The card tab's view is put in place by viewWillAppear, and later changes of tab go
 * through segmentTouchEvent. Both tabs are kept once built, so what was typed in one survives a
 * switch to the other.
 */
#include "Src/Fund/FundDetail/Controller/FundRedempionRootViewController.h"

#include "Platform/Graphics/Color.h"
#include "Platform/UI/SegmentedControl.h"
#include "Src/Fund/FundDetail/Controller/FundRedempionCardViewController.h"
#include "Src/Fund/FundDetail/Controller/FundRedempionViewController.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"

#include <mutex>

using namespace platform;

std::shared_ptr<FundRedempionRootViewController> FundRedempionRootViewController::initWithPocketMoney(
    const std::string& pocketMoney, const std::string& productId)
{
    static std::once_flag once;
    std::call_once(once, [] {
        // A page made through the registry starts with "0.00", against which the balance tab
        // refuses each amount above zero.
        KVPageClassRegistry::registerType<FundRedempionRootViewController>(
            kClassName, "", [] { return initWithPocketMoney("0.00", ""); });
    });
    auto page = std::shared_ptr<FundRedempionRootViewController>(new FundRedempionRootViewController());
    page->setTitle("转出");
    page->pocketMoney_ = pocketMoney;
    page->productId_ = productId;
    return page;
}

const std::shared_ptr<FundRedempionViewController>& FundRedempionRootViewController::fundRedempionVC()
{
    if (!fundRedempionVC_) {
        fundRedempionVC_ = FundRedempionViewController::initWithOwner(sharedController());
        // These must be set before view() is touched below: loading the tab's view copies
        // pocketMoney into its label.
        fundRedempionVC_->pocketMoney = pocketMoney_;
        fundRedempionVC_->productId = productId_;
        const auto size = view()->bounds().size;
        // The top, 99, is the control's offset of 64 plus its height of 35. With a page 667 high,
        // this tab gets 543 and the card tab, without the 25 left free below, 568.
        fundRedempionVC_->view()->setFrame({ { 0, 64 + 35 }, { size.width, size.height - 64 - 35 - 25 } });
    }
    return fundRedempionVC_;
}

const std::shared_ptr<FundRedempionCardViewController>& FundRedempionRootViewController::redempionCardVC()
{
    if (!redempionCardVC_) {
        redempionCardVC_ = FundRedempionCardViewController::create();
        redempionCardVC_->owner = sharedController();
        redempionCardVC_->pocketMoney = pocketMoney_;
        redempionCardVC_->productId = productId_;
        const auto size = view()->bounds().size;
        redempionCardVC_->view()->setFrame({ { 0, 64 + 35 }, { size.width, size.height - 64 - 35 } });
    }
    return redempionCardVC_;
}

void FundRedempionRootViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    const double width = view()->bounds().size.width;
    redempionSegment_
        = ui::SegmentedControl::create(std::vector<std::string> { "转出到银行卡", "转出到余额" });
    redempionSegment_->setFrame({ { 10, 64 }, { width - 20, 35 } });
    redempionSegment_->setTintColor(gfx::Color::fromHex(0x3599FF));
    // Chosen before the action is attached, so the initial selection does not reach
    // segmentTouchEvent.
    redempionSegment_->setSelectedSegmentIndex(0);
    redempionSegment_->setAccessibilityIdentifier("fundRedemption.tabs");
    std::weak_ptr<FundRedempionRootViewController> weak
        = std::static_pointer_cast<FundRedempionRootViewController>(sharedController());
    redempionSegment_->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->segmentTouchEvent();
        },
        ui::ControlEventValueChanged);
    view()->addSubview(redempionSegment_);
    addChildViewController(redempionCardVC());
}

void FundRedempionRootViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    // On a return with the balance tab selected, adding the card view would lay it over that tab.
    if (redempionSegment_->selectedSegmentIndex() != 0)
        return;
    // The begin and end calls must stay paired round addSubview; they pass this page's appearance
    // on to the card tab each time it comes back, not only the first.
    redempionCardVC()->beginAppearanceTransition(true, animated);
    view()->addSubview(redempionCardVC()->view());
    redempionCardVC()->endAppearanceTransition();
}

void FundRedempionRootViewController::segmentTouchEvent()
{
    if (redempionSegment_->selectedSegmentIndex() == 1) {
        redempionCardVC()->view()->removeFromSuperview();
        if (!fundRedempionVC()->view()->superview())
            view()->addSubview(fundRedempionVC()->view());
        return;
    }
    fundRedempionVC()->view()->removeFromSuperview();
    if (!redempionCardVC()->view()->superview()) {
        view()->addSubview(redempionCardVC()->view());
        // viewDidLoad has already made the card tab a child, so the test keeps it from being added
        // twice.
        if (!redempionCardVC()->parentViewController())
            addChildViewController(redempionCardVC());
    }
}
