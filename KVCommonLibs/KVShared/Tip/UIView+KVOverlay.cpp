/*
 * Puts three kinds of overlay on a host view: a spinner box, a box with an image animation and a
 * text tip. No list of them is kept; each is found again by its tag on the host, which lets a
 * later call reuse the one already there. The display functions also start a named timer on the
 * host that removes the overlay after a limit, and the remove functions hide it and stop that
 * timer. Text tips end by their own countdown, so the sheet functions start no timer.
 */
#include "KVCommonLibs/KVShared/Tip/UIView+KVOverlay.h"

#include "KVCommonLibs/KVBase/Category/UIImage+KVAdditions.h"
#include "KVCommonLibs/KVBase/Timer/KVTimer.h"
#include "KVCommonLibs/KVShared/Tip/KVProgressHUD.h"
#include "KVCommonLibs/KVShared/Tip/ToolTipView.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/ViewController.h"

#include <cstdio>

using platform::ui::View;

namespace {
constexpr double MaxShowTime = 30;
// Each kind of overlay has its own timer name, so both can run on one host and be stopped
// separately.
constexpr const char* RemoveActivitySelector = "removeOverFlowActivityView";
constexpr const char* RemoveGifSelector = "removeImageGifOverFlowView";

std::vector<std::shared_ptr<platform::gfx::Image>> loadingFrames()
{
    std::vector<std::shared_ptr<platform::gfx::Image>> frames;
    for (int i = 0; i < 20; ++i) {
        char name[16];
        // Gives "1_00000" to "1_00019", seven characters that fit the buffer with their
        // terminator. An image that cannot be loaded is skipped, so the list may be shorter than
        // 20 or empty.
        std::snprintf(name, sizeof name, "1_000%02d", i);
        if (auto frame = kvCommonImage(name))
            frames.push_back(frame);
    }
    return frames;
}
} // namespace

void displayOverFlowActivityView(const std::shared_ptr<View>& host)
{
    displayOverFlowActivityView(host, platform::Bundle::main().localizedString("Loading..."));
}

void displayOverFlowActivityView(const std::shared_ptr<View>& host, const std::string& text)
{
    displayOverFlowActivityView(host, text, MaxShowTime);
}

void displayOverFlowActivityView(
    const std::shared_ptr<View>& host, const std::string& text, double maxShowTime)
{
    if (!host)
        return;
    showHUDIndicatorViewAtCenter(host, text);
    // The limit takes the overlay away even when no caller removes it. The callback goes through
    // the same remove function as a caller would.
    startTimerWithInterval<View>(host, maxShowTime, RemoveActivitySelector, false,
        [](View& view) { removeOverFlowActivityView(view.sharedView()); });
}

void removeOverFlowActivityView(const std::shared_ptr<View>& host)
{
    if (!host)
        return;
    // Without an overlay this does nothing, but the timer is still stopped. An overlay that is
    // there fades out and leaves the host only at the end of the fade.
    hideHUDIndicatorViewAtCenter(*host);
    stopTimerWithSel(host.get(), RemoveActivitySelector);
}

void displayImageGifOverFlowView(const std::shared_ptr<View>& host)
{
    if (!host)
        return;
    showImageGIFIndicatorViewAtCenter(host);
    startTimerWithInterval<View>(host, MaxShowTime, RemoveGifSelector, false,
        [](View& view) { removeImageGifOverFlowView(view.sharedView()); });
}

void displayImageGifOverFlowView(const std::shared_ptr<View>& host, const std::string& text)
{
    if (!host)
        return;
    showImageGIFIndicatorViewAtCenter(host, text);
    // Uses the same timer name as the overload without text, so one remove function serves both.
    startTimerWithInterval<View>(host, MaxShowTime, RemoveGifSelector, false,
        [](View& view) { removeImageGifOverFlowView(view.sharedView()); });
}

void removeImageGifOverFlowView(const std::shared_ptr<View>& host)
{
    if (!host)
        return;
    hideImageGIFIndicatorViewAtCenter(*host);
    stopTimerWithSel(host.get(), RemoveGifSelector);
}

void presentSheet(const std::shared_ptr<View>& host, const std::string& text)
{
    showTipViewAtCenter(host, text);
}

void presentSheet(const std::shared_ptr<View>& host, const std::string& text, double posY)
{
    showTipViewAtCenter(host, text, posY);
}

void dismisSheet(const std::shared_ptr<View>& host)
{
    if (!host)
        return;
    if (auto tip = getTipView(*host))
        tip->Dismiss();
}

void presentWindowSheet(const std::string& text, double posY)
{
    // The app's main window: the lowest visible window of the normal level that has a root page.
    for (auto& window : platform::ui::Application::shared().windows()) {
        // Windows that do not fit are passed over and the first that does takes the tip; if none
        // fits, the text is not shown.
        if (!window->isVisible() || window->windowLevel() != platform::ui::WindowLevelNormal)
            continue;
        if (auto root = window->rootViewController()) {
            showTipViewAtCenter(root->view(), text, posY);
            return;
        }
    }
}

// Gives null both when nothing carries the tag and when the tagged view is of another type.
std::shared_ptr<ToolTipView> getTipView(View& host)
{
    return std::dynamic_pointer_cast<ToolTipView>(host.viewWithTag(ToolTipView::TipTag));
}

void showTipViewAtCenter(const std::shared_ptr<View>& host, const std::string& text)
{
    if (!host)
        return;
    auto tip = getTipView(*host);
    // A tip still fading out would take the text and leave with it: the new text gets a tip of its own.
    if (tip && tip->isDismissing()) {
        // Without its tag the old tip is no longer found by getTipView(), so later calls reach the
        // new one while the old one finishes its fade.
        tip->setTag(0);
        tip.reset();
    }
    if (!tip) {
        // Not null here, because initWithView() fails only for a null host, which was turned away
        // above.
        tip = ToolTipView::initWithView(host);
        tip->setTag(ToolTipView::TipTag);
        host->addSubview(tip);
    }
    // On a reused tip this causes a fresh layout, which picks the time again from the new text.
    tip->setLabelText(text);
}

void showTipViewAtCenter(const std::shared_ptr<View>& host, const std::string& text, double posY)
{
    if (!host)
        return;
    // The text goes first because that call makes sure a tagged tip exists to take the offset. A
    // positive posY is the top of the box, other values shift it from the centre.
    showTipViewAtCenter(host, text);
    if (auto tip = getTipView(*host))
        tip->setYOffset(posY);
}

void showTipViewAtCenter(
    const std::shared_ptr<View>& host, const std::string& text, double posY, bool coverPrevious)
{
    if (!host)
        return;
    if (coverPrevious) {
        showTipViewAtCenter(host, text, posY);
        return;
    }
    // This tip gets no tag, so it stands beside earlier ones, and neither dismisSheet() nor a
    // later text reaches it. It goes by its own countdown or a touch.
    auto tip = ToolTipView::initWithView(host);
    host->addSubview(tip);
    tip->setLabelText(text);
    tip->setYOffset(posY);
}

void showHUDIndicatorViewAtCenter(const std::shared_ptr<View>& host, const std::string& text)
{
    if (!host)
        return;
    // An overlay already on the host only changes its text, with no second fade-in.
    if (auto hud = getHUDIndicatorViewAtCenter(*host)) {
        hud->setLabelText(text);
        return;
    }
    createHUDIndicatorViewAtCenter(host, text)->show(true);
}

void hideHUDIndicatorViewAtCenter(View& host)
{
    if (auto hud = getHUDIndicatorViewAtCenter(host))
        hud->hide(true);
}

// The host must not be null; the callers in this code check it first. The overlay comes back added
// and tagged but still transparent until show() is called.
std::shared_ptr<KVProgressHUD> createHUDIndicatorViewAtCenter(
    const std::shared_ptr<View>& host, const std::string& text)
{
    auto hud = KVProgressHUD::initWithView(host);
    hud->setRemoveFromSuperViewOnHide(true);
    hud->setLabelText(text);
    host->addSubview(hud);
    hud->setTag(HUDIndicatorTag);
    return hud;
}

std::shared_ptr<KVProgressHUD> getHUDIndicatorViewAtCenter(View& host)
{
    return std::dynamic_pointer_cast<KVProgressHUD>(host.viewWithTag(HUDIndicatorTag));
}

void showImageGIFIndicatorViewAtCenter(const std::shared_ptr<View>& host)
{
    if (!host)
        return;
    auto hud = getImageGIFIndicatorViewAtCenter(*host);
    if (!hud)
        hud = createImageGIFIndicatorViewAtCenter(host);
    hud->show(true);
}

void showImageGIFIndicatorViewAtCenter(const std::shared_ptr<View>& host, const std::string& text)
{
    if (!host)
        return;
    auto hud = getImageGIFIndicatorViewAtCenter(*host);
    // The text counts only for a new overlay; one already there keeps the text it has.
    if (!hud)
        hud = createImageGIFIndicatorViewAtCenter(host, text);
    hud->show(true);
}

std::shared_ptr<KVProgressHUD> createImageGIFIndicatorViewAtCenter(const std::shared_ptr<View>& host)
{
    auto hud = KVProgressHUD::initWithView(host);
    // Only the size matters in the end, since the overlay's layout sets the origin anew. Without
    // text, 80 x 30 gives a box of 120 x 70 with the images at (20, 20).
    auto frames = platform::ui::ImageView::create({ 35, 15, 80, 30 });
    frames->setTag(ImageGIFImageViewTag);
    frames->setAnimationImages(loadingFrames());
    // With all 20 images loaded, each one shows for 0.075 seconds.
    frames->setAnimationDuration(1.5);
    frames->startAnimating();
    // Mode and view are both needed; with either missing the overlay shows its spinner instead.
    hud->setMode(KVProgressHUD::Mode::CustomView);
    hud->setCustomView(frames);
    hud->setTag(ImageGIFIndicatorTag);
    hud->setRemoveFromSuperViewOnHide(true);
    host->addSubview(hud);
    return hud;
}

std::shared_ptr<KVProgressHUD> createImageGIFIndicatorViewAtCenter(
    const std::shared_ptr<View>& host, const std::string& text)
{
    // The text may follow after the overlay is on the host, because setting it asks for a new
    // layout and the box grows to fit.
    auto hud = createImageGIFIndicatorViewAtCenter(host);
    hud->setLabelText(text);
    return hud;
}

std::shared_ptr<KVProgressHUD> getImageGIFIndicatorViewAtCenter(View& host)
{
    return std::dynamic_pointer_cast<KVProgressHUD>(host.viewWithTag(ImageGIFIndicatorTag));
}

void hideImageGIFIndicatorViewAtCenter(View& host)
{
    auto hud = getImageGIFIndicatorViewAtCenter(host);
    if (!hud)
        return;
    // The overlay stops only its own spinner when hidden, so the image animation has to be stopped
    // here. The cast also covers a custom view that is absent or of another type.
    if (auto frames = std::dynamic_pointer_cast<platform::ui::ImageView>(hud->customView()))
        frames->stopAnimating();
    hud->hide(true);
}
