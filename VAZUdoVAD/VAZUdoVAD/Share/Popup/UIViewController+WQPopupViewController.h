#pragma once

#include <functional>
#include <memory>

namespace platform::ui {
class Responder;
class View;
class ViewController;
} // namespace platform::ui

// How the payment component shows its half-screen pages over the caller's page: a dimmed
// background, the page sliding in from an edge or fading in at the cashier's top offset, and a
// matching exit that ends with a completion block. The state (the page shown, the dimming view,
// the block) belongs to the presenting controller; the popup lives inside the view of the
// presenter's topmost ancestor. Main thread only.

// Animation types: 0 fades; 1 to 8 slide, in from / out by: 1 bottom/top, 2 bottom/bottom,
// 3 top/top, 4 top/bottom, 5 left/left, 6 left/right, 7 right/left, 8 right/right. Any other value
// fades.
enum WQPopupViewAnimation : long {
    WQPopupViewAnimationFade = 0,
    WQPopupViewAnimationSlideBottomTop = 1,
    WQPopupViewAnimationSlideBottomBottom = 2,
    WQPopupViewAnimationSlideTopTop = 3,
    WQPopupViewAnimationSlideTopBottom = 4,
    WQPopupViewAnimationSlideLeftLeft = 5,
    WQPopupViewAnimationSlideLeftRight = 6,
    WQPopupViewAnimationSlideRightLeft = 7,
    WQPopupViewAnimationSlideRightRight = 8,
};

// Tags that find the popup's parts again in the top view.
constexpr long WQPopupSourceViewTag = 23941;
constexpr long WQPopupViewTag = 23942;
constexpr long WQPopupOverlayViewTag = 23945;

constexpr double WQPopupShowDuration = 0.35;
constexpr double WQPopupSlideOutDuration = 0.2;
constexpr double WQPopupFadeOutDuration = 0.35;

using WQPopupDismissed = std::function<void()>;

// Shows the page as the presenter's popup; a popup the presenter already shows goes at once first
// (its block runs). The block, when given, runs once the popup has gone.
void presentPopupViewController(platform::ui::ViewController& presenter,
    const std::shared_ptr<platform::ui::ViewController>& popup, long animationType,
    WQPopupDismissed dismissed = {});
// The same for a bare view. A view already shown in the top view changes nothing (the block is not
// kept).
void presentPopupView(platform::ui::ViewController& presenter,
    const std::shared_ptr<platform::ui::View>& popupView, long animationType,
    WQPopupDismissed dismissed = {});
// Slides or fades the popup out; the kept block runs after the exit.
void dismissPopupViewControllerWithanimationType(platform::ui::ViewController& presenter, long animationType);
// As above; the block replaces the kept one (the block given when presenting then never runs).
void dismissPopupViewControllerWithanimationType(
    platform::ui::ViewController& presenter, long animationType, WQPopupDismissed dismissed);
// With the sender's tag as type when the sender is a button tagged 1 to 8, else with a fade.
void dismissPopupViewControllerWithanimation(
    platform::ui::ViewController& presenter, platform::ui::Responder* sender);
// Takes the popup away at once, without animation, and runs the kept block; nothing when none shows.
void wq_dismissPopupViewController(platform::ui::ViewController& presenter);
// The view of the presenter's topmost ancestor (through the parent chain).
std::shared_ptr<platform::ui::View> topView(platform::ui::ViewController& presenter);

// The presenter's popup state.
std::shared_ptr<platform::ui::ViewController> wq_popupViewController(
    const platform::ui::ViewController& presenter);
std::shared_ptr<platform::ui::View> wq_popupBackgroundView(const platform::ui::ViewController& presenter);
bool wq_hasDismissedCallback(const platform::ui::ViewController& presenter);
// The process-wide count of slide-ins the slide-outs have not balanced yet.
long wq_popupSlideCounter();
