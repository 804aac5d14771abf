/*
 * Puts the overlays and tips of a page on its view by passing the work to the view-level
 * functions. Displaying an overlay shows it first and then starts a one-shot timer that is bound
 * to the page and a selector name; the matching remove function hides the overlay and stops that
 * timer. The spinner and the GIF overlay use different selector names, so their time-outs run
 * apart from each other.
 */
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"

#include "KVCommonLibs/KVBase/Timer/KVTimer.h"
#include "KVCommonLibs/KVShared/Tip/UIView+KVOverlay.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/UI/ViewController.h"

using platform::ui::ViewController;

namespace {
constexpr double MaxShowTime = 30;
// The start and stop calls must pass the same name, or a removal would leave its timer pending and
// that could take down a later overlay too early.
constexpr const char* RemoveActivitySelector = "removeOverFlowActivityView";
constexpr const char* RemoveGifSelector = "removeImageGifOverFlowView";
} // namespace

void displayOverFlowActivityView(const std::shared_ptr<ViewController>& page)
{
    displayOverFlowActivityView(page, platform::Bundle::main().localizedString("Loading..."));
}

void displayOverFlowActivityView(const std::shared_ptr<ViewController>& page, const std::string& text)
{
    displayOverFlowActivityView(page, text, MaxShowTime);
}

// The shorter overloads end here, with "Loading..." and 30 seconds filled in.
void displayOverFlowActivityView(
    const std::shared_ptr<ViewController>& page, const std::string& text, double maxShowTime)
{
    if (!page)
        return;
    showHUDIndicatorViewAtCenter(page->view(), text);
    // The callback gets a plain reference, so sharedController() supplies the shared pointer that
    // the remove function takes.
    startTimerWithInterval<ViewController>(page, maxShowTime, RemoveActivitySelector, false,
        [](ViewController& p) { removeOverFlowActivityView(p.sharedController()); });
}

void removeOverFlowActivityView(const std::shared_ptr<ViewController>& page)
{
    if (!page)
        return;
    hideHUDIndicatorViewAtCenter(*page->view());
    stopTimerWithSel(page.get(), RemoveActivitySelector);
}

void displayImageGifOverFlowView(const std::shared_ptr<ViewController>& page)
{
    if (!page)
        return;
    showImageGIFIndicatorViewAtCenter(page->view());
    startTimerWithInterval<ViewController>(page, MaxShowTime, RemoveGifSelector, false,
        [](ViewController& p) { removeImageGifOverFlowView(p.sharedController()); });
}

void displayImageGifOverFlowView(const std::shared_ptr<ViewController>& page, const std::string& text)
{
    if (!page)
        return;
    showImageGIFIndicatorViewAtCenter(page->view(), text);
    startTimerWithInterval<ViewController>(page, MaxShowTime, RemoveGifSelector, false,
        [](ViewController& p) { removeImageGifOverFlowView(p.sharedController()); });
}

void removeImageGifOverFlowView(const std::shared_ptr<ViewController>& page)
{
    if (!page)
        return;
    hideImageGIFIndicatorViewAtCenter(*page->view());
    stopTimerWithSel(page.get(), RemoveGifSelector);
}

void presentSheet(const std::shared_ptr<ViewController>& page, const std::string& text)
{
    if (page)
        showTipViewAtCenter(page->view(), text);
}

void presentSheet(const std::shared_ptr<ViewController>& page, const std::string& text, double posY)
{
    if (page)
        showTipViewAtCenter(page->view(), text, posY);
}

void presentSheet(
    const std::shared_ptr<ViewController>& page, const std::string& text, double posY, bool coverPrevious)
{
    if (page)
        showTipViewAtCenter(page->view(), text, posY, coverPrevious);
}

void dismisSheet(const std::shared_ptr<ViewController>& page)
{
    // The argument is a view, so this picks the overload for views and does not call itself.
    if (page)
        dismisSheet(page->view());
}
