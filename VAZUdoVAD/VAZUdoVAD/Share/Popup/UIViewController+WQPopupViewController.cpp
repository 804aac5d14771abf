/*
 * Shows one controller's view, or a bare view, as a popup over the topmost parent of a presenter,
 * and takes it away again with or without animation. Presenting builds an overlay that holds a
 * dark background and the popup, and marks them with tags; dismissing finds them again by those
 * tags. What tags cannot carry (the popup's controller, the background, the block to run
 * afterwards) is kept per presenter in a static list. Both ways of dismissing remove the views,
 * clear the kept controller, finish its appearance calls and run the block last. The list and the
 * slide counter have no lock.
 */
#include "VAZUdoVAD/VAZUdoVAD/Share/Popup/UIViewController+WQPopupViewController.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseNavgationController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQAMLWebViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Controller/WQCouponSuccessViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Controller/WQSelectPayMethodController.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQWebViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Popup/WQContaintViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Popup/WQPopupBackgroundView.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Screen/WQMainScreenManager.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/View.h"
#include "Platform/UI/ViewController.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace platform;
using platform::ui::View;
using platform::ui::ViewController;

namespace {

// One presenter's popup. The presenter is known weakly; entries of presenters that are gone are
// dropped on the next use.
struct WQPopupState {
    std::weak_ptr<ViewController> presenter;
    // Used only to compare addresses, never followed.
    const ViewController* key = nullptr;
    // Null when a bare view was presented; the appearance calls are then skipped.
    std::shared_ptr<ViewController> popupController;
    // Made on the first presentation and kept after a dismissal, to be used again by the next
    // popup.
    std::shared_ptr<View> backgroundView;
    WQPopupDismissed dismissedCallback;
};

// Held by pointer, so a state found stays in place while others are dropped.
std::vector<std::unique_ptr<WQPopupState>>& wqPopupStates()
{
    static std::vector<std::unique_ptr<WQPopupState>> states;
    return states;
}

// Shared by the popups of all presenters: a slide in adds one, a slide out takes one away and
// stops at 0. Fades leave it alone.
long wqSlideCounter = 0;

WQPopupState* wqFindPopupState(const ViewController& presenter)
{
    auto& states = wqPopupStates();
    // Must come before the search: a new controller may be given the address of one that is gone,
    // and would otherwise match its old entry.
    std::erase_if(
        states, [](const std::unique_ptr<WQPopupState>& state) { return state->presenter.expired(); });
    for (auto& state : states) {
        if (state->key == &presenter)
            return state.get();
    }
    return nullptr;
}

// The reference stays good while the presenter lives, because a lookup drops only entries whose
// presenter is gone.
WQPopupState& wqPopupStateFor(ViewController& presenter)
{
    if (auto* state = wqFindPopupState(presenter))
        return *state;
    auto state = std::make_unique<WQPopupState>();
    state->presenter = presenter.sharedController();
    state->key = &presenter;
    wqPopupStates().push_back(std::move(state));
    return *wqPopupStates().back();
}

// Calls the kept block once and forgets it (the block may present or dismiss again).
void wqRunDismissedCallback(ViewController& presenter)
{
    auto* state = wqFindPopupState(presenter);
    if (!state || !state->dismissedCallback)
        return;
    auto callback = std::move(state->dismissedCallback);
    // Moving from the member need not empty it, so it is cleared outright. That happens before the
    // call, so a block kept by a popup that the callback presents is not lost.
    state->dismissedCallback = nullptr;
    callback();
}

// Where the popup's top edge ends: the pay-method list sits near the middle, the full-screen pages
// and the cashier's container at the top, everything else at the cashier's offset.
double wqPopupEndTop(const std::shared_ptr<ViewController>& popup)
{
    if (std::dynamic_pointer_cast<WQSelectPayMethodController>(popup))
        return std::trunc(WQMainScreenManager::sharedInstance().deviceHeight() * 0.5 - 191.5 + 20);
    if (std::dynamic_pointer_cast<WQCouponSuccessViewController>(popup)
        || std::dynamic_pointer_cast<WQWebViewController>(popup)
        || std::dynamic_pointer_cast<WQContaintViewController>(popup))
        return 0;
    // A navigation controller is judged by the page on top of it; with another page there it falls
    // through to the cashier's offset, as does a popup without a controller.
    if (auto nav = std::dynamic_pointer_cast<WQBaseNavgationController>(popup)) {
        if (std::dynamic_pointer_cast<WQAMLWebViewController>(nav->topViewController()))
            return 0;
    }
    return static_cast<double>(WQDataCenter::sharedInstance().cashierDeskOffSetTop());
}

void wqSlideViewIn(ViewController& presenter, View& source, const std::shared_ptr<View>& popupView, long type)
{
    gfx::Size s = source.bounds().size;
    gfx::Size p = popupView->frame().size;
    double centredX = (s.width - p.width) / 2;
    double centredY = (s.height - p.height) / 2;
    gfx::Rect start;
    // The type picks the edge the popup starts behind: 1 and 2 the bottom, 3 and 4 the top, 5 and
    // 6 the left, the rest the right. A 280 x 300 popup in a 320 x 568 view starts at (20, 568)
    // for type 1, at (20, -300) for type 3 and at (-320, 134) for type 5. The end is the same for
    // all types.
    switch (type) {
    case 1:
    case 2:
        start = { centredX, s.height, p.width, p.height };
        break;
    case 3:
    case 4:
        start = { centredX, -p.height, p.width, p.height };
        break;
    case 5:
    case 6:
        start = { -s.width, centredY, p.width, p.height };
        break;
    default:
        start = { s.width, centredY, p.width, p.height };
        break;
    }
    auto* state = wqFindPopupState(presenter);
    // Shared copies are taken for the closures, so the animation does not depend on the list entry
    // still being there.
    auto popupController = state ? state->popupController : nullptr;
    auto background = state ? state->backgroundView : nullptr;
    gfx::Rect end { centredX, wqPopupEndTop(popupController), p.width, p.height };

    popupView->setFrame(start);
    // presentPopupView made the popup transparent; a slide shows it in full from the start.
    popupView->setAlpha(1);
    View::animateWithDuration(
        WQPopupShowDuration, 0, ui::AnimationOptionCurveEaseOut,
        [popupController, background, popupView, end] {
            // Paired with endAppearanceTransition in the completion, so the page hears its
            // appearance begin and end around the animation.
            if (popupController)
                popupController->beginAppearanceTransition(true, false);
            if (wqSlideCounter++ >= 0 && background)
                background->setAlpha(0.5);
            popupView->setFrame(end);
        },
        [popupController](bool) {
            if (popupController)
                popupController->endAppearanceTransition();
        });
}

void wqFadeViewIn(ViewController& presenter, View& source, const std::shared_ptr<View>& popupView)
{
    gfx::Size s = source.bounds().size;
    gfx::Size p = popupView->frame().size;
    auto* state = wqFindPopupState(presenter);
    auto popupController = state ? state->popupController : nullptr;
    auto background = state ? state->backgroundView : nullptr;
    // Placed at its final position at once, since only the alpha is animated. A fade uses the
    // cashier's offset for every kind of page, without asking wqPopupEndTop.
    popupView->setFrame({ (s.width - p.width) / 2,
        static_cast<double>(WQDataCenter::sharedInstance().cashierDeskOffSetTop()), p.width, p.height });
    popupView->setAlpha(0);
    View::animateWithDuration(
        WQPopupShowDuration, 0, ui::AnimationOptionCurveEaseInOut,
        [popupController, background, popupView] {
            if (popupController)
                popupController->beginAppearanceTransition(true, false);
            if (background)
                background->setAlpha(0.7);
            popupView->setAlpha(1);
        },
        [popupController](bool) {
            if (popupController)
                popupController->endAppearanceTransition();
        });
}

// The end of every exit: the popup and its overlay leave, the page hears it, the block runs.
void wqFinishDismissal(const std::weak_ptr<ViewController>& weakPresenter,
    const std::shared_ptr<View>& popupView, const std::shared_ptr<View>& overlay)
{
    // The views go first and do not need the presenter: if it was released during the animation,
    // the popup still leaves the screen, but no block runs.
    if (popupView)
        popupView->removeFromSuperview();
    if (overlay)
        overlay->removeFromSuperview();
    auto presenter = weakPresenter.lock();
    if (!presenter)
        return;
    std::shared_ptr<ViewController> popupController;
    if (auto* state = wqFindPopupState(*presenter)) {
        // Taken out of the state before the page and the block hear of it, so
        // wq_popupViewController already answers null to them.
        popupController = std::move(state->popupController);
        state->popupController = nullptr;
    }
    if (popupController)
        popupController->endAppearanceTransition();
    // Last, because the block may present a new popup, whose controller must not be cleared by the
    // steps above.
    wqRunDismissedCallback(*presenter);
}

bool wqIsSlide(long type)
{
    return type >= 1 && type <= 8;
}

} // namespace

std::shared_ptr<View> topView(ViewController& presenter)
{
    std::shared_ptr<ViewController> top = presenter.sharedController();
    // Climbs to the outermost parent, so the popup also covers the bars of the containers around
    // the presenter.
    while (auto parent = top->parentViewController())
        top = parent;
    return top->view();
}

void presentPopupViewController(ViewController& presenter, const std::shared_ptr<ViewController>& popup,
    long animationType, WQPopupDismissed dismissed)
{
    if (!popup)
        return;
    // A popup still showing is removed first, and its own block runs inside this call, before the
    // new one is stored.
    wq_dismissPopupViewController(presenter);
    // Stored before presentPopupView, because the slide reads it to choose the end position and to
    // send the appearance calls.
    wqPopupStateFor(presenter).popupController = popup;
    presentPopupView(presenter, popup->view(), animationType, std::move(dismissed));
}

void presentPopupView(ViewController& presenter, const std::shared_ptr<View>& popupView, long animationType,
    WQPopupDismissed dismissed)
{
    if (!popupView)
        return;
    auto source = topView(presenter);
    source->setTag(WQPopupSourceViewTag);
    popupView->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin | ui::AutoresizingFlexibleRightMargin
        | ui::AutoresizingFlexibleTopMargin | ui::AutoresizingFlexibleBottomMargin);
    popupView->setTag(WQPopupViewTag);
    // A view that is already shown is not added twice; the call ends here and its dismissed block
    // is not kept.
    if (popupView->isDescendantOfView(source.get()))
        return;

    auto overlay = View::create(source->bounds());
    overlay->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    overlay->setTag(WQPopupOverlayViewTag);
    overlay->setBackgroundColor(gfx::Color::clearColor());

    auto& state = wqPopupStateFor(presenter);
    if (!state.backgroundView) {
        auto background = WQPopupBackgroundView::create(source->bounds());
        background->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
        background->setAlpha(0);
        background->setBackgroundColor(gfx::Color::blackColor());
        state.backgroundView = background;
    }
    // Added before the popup so that it lies beneath it.
    overlay->addSubview(state.backgroundView);
    popupView->setAlpha(0);
    overlay->addSubview(popupView);
    source->addSubview(overlay);

    // Types 1 to 8 slide; another number, 0 included, fades.
    if (wqIsSlide(animationType))
        wqSlideViewIn(presenter, *source, popupView, animationType);
    else
        wqFadeViewIn(presenter, *source, popupView);
    // Stored even when empty, so a block left from an earlier popup cannot run for this one.
    wqPopupStateFor(presenter).dismissedCallback = std::move(dismissed);
}

void dismissPopupViewControllerWithanimationType(ViewController& presenter, long animationType)
{
    auto source = topView(presenter);
    auto popupView = source->viewWithTag(WQPopupViewTag);
    auto overlay = source->viewWithTag(WQPopupOverlayViewTag);
    auto* state = wqFindPopupState(presenter);
    auto popupController = state ? state->popupController : nullptr;
    auto background = state ? state->backgroundView : nullptr;
    std::weak_ptr<ViewController> weakPresenter = presenter.sharedController();
    // The closure owns the two views but only watches the presenter, so a running exit does not
    // keep the page alive.
    auto finish
        = [weakPresenter, popupView, overlay](bool) { wqFinishDismissal(weakPresenter, popupView, overlay); };

    if (!wqIsSlide(animationType)) {
        View::animateWithDuration(
            WQPopupFadeOutDuration, 0, ui::AnimationOptionCurveEaseInOut,
            [popupController, background, popupView] {
                if (popupController)
                    popupController->beginAppearanceTransition(false, false);
                if (background)
                    background->setAlpha(0);
                if (popupView)
                    popupView->setAlpha(0);
            },
            finish);
        return;
    }

    gfx::Size s = source->bounds().size;
    gfx::Rect target = popupView ? popupView->frame() : gfx::Rect();
    gfx::Size p = target.size;
    // The same numbers as for entering, now choosing the exit: 1 and 3 leave by the top, 2 and 4
    // by the bottom, 6 and 8 by the right, 5 and 7 by the left. Type 6 thus comes from the left
    // and goes out to the right. The sideways exits keep the popup's height on the screen: at 280
    // wide, type 5 ends at x = -280 with y unchanged.
    switch (animationType) {
    case 1:
    case 3:
        target.origin = { (s.width - p.width) / 2, -p.height };
        break;
    case 2:
    case 4:
        target.origin = { (s.width - p.width) / 2, s.height };
        break;
    case 6:
    case 8:
        target.origin.x = s.width;
        break;
    default:
        target.origin.x = -p.width;
        break;
    }
    View::animateWithDuration(
        WQPopupSlideOutDuration, 0, ui::AnimationOptionCurveEaseIn,
        [popupController, background, popupView, target] {
            if (popupController)
                popupController->beginAppearanceTransition(false, false);
            if (popupView)
                popupView->setFrame(target);
            // Compares the count before lowering it. From 0 the background fades and the count,
            // now -1, is put back to 0; from 1 it just drops to 0.
            if (wqSlideCounter-- <= 0) {
                if (background)
                    background->setAlpha(0);
                wqSlideCounter = 0;
            }
        },
        finish);
}

void dismissPopupViewControllerWithanimationType(
    ViewController& presenter, long animationType, WQPopupDismissed dismissed)
{
    dismissPopupViewControllerWithanimationType(presenter, animationType);
    // Replaces the block given when the popup was presented, so only this one runs at the end of
    // the exit.
    wqPopupStateFor(presenter).dismissedCallback = std::move(dismissed);
}

void dismissPopupViewControllerWithanimation(ViewController& presenter, ui::Responder* sender)
{
    long type = 0;
    // The button's tag serves as the animation type. A null sender, another kind of responder or a
    // tag outside 1 to 8 leaves 0, which fades.
    if (auto* button = dynamic_cast<ui::Button*>(sender); button && wqIsSlide(button->tag()))
        type = button->tag();
    dismissPopupViewControllerWithanimationType(presenter, type);
}

void wq_dismissPopupViewController(ViewController& presenter)
{
    auto source = topView(presenter);
    auto popupView = source->viewWithTag(WQPopupViewTag);
    // Without a popup nothing happens and no block runs. The second test keeps the topmost view
    // from being removed if the search answers that view itself.
    if (!popupView || popupView == source)
        return;
    popupView->removeFromSuperview();
    if (auto overlay = source->viewWithTag(WQPopupOverlayViewTag))
        overlay->removeFromSuperview();
    std::shared_ptr<ViewController> popupController;
    if (auto* state = wqFindPopupState(presenter)) {
        popupController = std::move(state->popupController);
        state->popupController = nullptr;
    }
    if (popupController) {
        // The platform's pages hear a disappearance as a will/did pair.
        popupController->beginAppearanceTransition(false, false);
        popupController->endAppearanceTransition();
    }
    // Runs once the views and the kept controller are gone, so the block can present again at
    // once.
    wqRunDismissedCallback(presenter);
}

std::shared_ptr<ViewController> wq_popupViewController(const ViewController& presenter)
{
    auto* state = wqFindPopupState(presenter);
    return state ? state->popupController : nullptr;
}

std::shared_ptr<View> wq_popupBackgroundView(const ViewController& presenter)
{
    auto* state = wqFindPopupState(presenter);
    // Tells nothing about whether a popup is showing, since the background outlives the dismissal.
    return state ? state->backgroundView : nullptr;
}

bool wq_hasDismissedCallback(const ViewController& presenter)
{
    auto* state = wqFindPopupState(presenter);
    // True from the moment a block is kept until it is about to run.
    return state && state->dismissedCallback;
}

long wq_popupSlideCounter()
{
    return wqSlideCounter;
}
