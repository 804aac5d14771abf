/*
 * Lets the user switch between two agreement texts inside one ProtocolItemsView. Once the page's
 * view loads, that view is built below the bar and filled with the first agreement, and from then
 * on tapProtocolItemType, called through the delegate, swaps the text in place. The tap handler
 * uses the view without a check, so viewDidLoad has to come first.
 */
#include "Src/Fund/Controller/PurchaseFundProtocolViewController.h"

#include "Platform/Foundation/Bundle.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/TextView.h"
#include "Src/Fund/Controller/KVFundProtocolViewController.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"

using namespace platform;

namespace {
// The page's view starts under the navigation bar.
constexpr double kBarBottom = 64;
} // namespace

std::shared_ptr<PurchaseFundProtocolViewController> PurchaseFundProtocolViewController::init()
{
    auto page = std::shared_ptr<PurchaseFundProtocolViewController>(new PurchaseFundProtocolViewController());
    page->setTitle(Bundle::main().localizedString("pay protacol", "", ""));
    return page;
}

// The registered factory goes through init(), so a page made by the registry carries the same
// localized title as one made directly.
void PurchaseFundProtocolViewController::registerClass()
{
    KVPageClassRegistry::registerType<PurchaseFundProtocolViewController>(
        kClassName, "", [] { return init(); });
}

const std::shared_ptr<ui::TextView>& PurchaseFundProtocolViewController::purcharseInfoTextView()
{
    // The page height is read only when the text view is made; later calls return it with that
    // frame unchanged.
    if (!purcharseInfoTextView_) {
        purcharseInfoTextView_
            = ui::TextView::create({ { 0, 0 }, { 320, view()->bounds().size.height - 44 } });
        purcharseInfoTextView_->setFont(gfx::Font::systemFontOfSize(15));
        purcharseInfoTextView_->setTextColor(gfx::Color::blackColor());
        purcharseInfoTextView_->setBackgroundColor(gfx::Color::clearColor());
        purcharseInfoTextView_->setEditable(false);
    }
    return purcharseInfoTextView_;
}

void PurchaseFundProtocolViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    const auto size = view()->bounds().size;
    // With a page 568 high the view starts at 64 and is 504 high, so it ends at the page's bottom
    // edge.
    purchaseFundProtocolView_
        = ProtocolItemsView::create({ { 0, kBarBottom }, { 320, size.height - kBarBottom } });
    purchaseFundProtocolView_->setBackgroundColor(gfx::Color::clearColor());
    purchaseFundProtocolView_->setDelegate(
        std::dynamic_pointer_cast<PurchaseFundProtocolViewController>(sharedController()));
    view()->addSubview(purchaseFundProtocolView_);
    // No tab has been tapped yet, so the text of type 0 is loaded by hand.
    purchaseFundProtocolView_->protocolTextView()->loadProtocolText(
        KVFundProtocolViewController::resourceText("payProtocol"), kCashTitle);
}

// A type other than 0 or 1 leaves the current text in place.
void PurchaseFundProtocolViewController::tapProtocolItemType(unsigned long type)
{
    if (type == 0)
        purchaseFundProtocolView_->protocolTextView()->loadProtocolText(
            KVFundProtocolViewController::resourceText("payProtocol"), kCashTitle);
    else if (type == 1)
        purchaseFundProtocolView_->protocolTextView()->loadProtocolText(
            KVFundProtocolViewController::resourceText("personNameRule"), kFundTitle);
}
