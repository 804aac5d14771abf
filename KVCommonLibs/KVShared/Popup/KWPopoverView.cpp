/*
 * Lays a clear, window-sized view over the window, with a black sheet and the caller's content
 * inside it, and animates the whole through its transform. The two public show calls share one
 * routine and differ in the sheet's opacity alone; tapped() goes straight to dismiss(). The
 * animation blocks hold weak references, so a popover released half-way simply stops being
 * animated.
 */
#include "KVCommonLibs/KVShared/Popup/KWPopoverView.h"

#include "Platform/UI/Application.h"
#include "Platform/UI/ApplicationWindow.h"

using namespace platform;

std::shared_ptr<KWPopoverView> KWPopoverView::initWithFrame(const gfx::Rect& frame)
{
    auto view = std::shared_ptr<KWPopoverView>(new KWPopoverView(frame));
    view->setBackgroundColor(gfx::Color::clearColor());
    return view;
}

void KWPopoverView::showPopoverAtPoint(
    gfx::Point point, ui::View& inView, const std::shared_ptr<ui::View>& content)
{
    show(point, inView, content, 0.75);
}

void KWPopoverView::showPopoverAtPointConnect(
    gfx::Point point, ui::View& inView, const std::shared_ptr<ui::View>& content)
{
    show(point, inView, content, 0.6);
}

void KWPopoverView::show(
    gfx::Point point, ui::View& inView, const std::shared_ptr<ui::View>& content, double dimming)
{
    // Without content nothing is touched: no frame is stored and no window is looked up.
    if (!content)
        return;
    boxFrame_ = content->frame();
    std::shared_ptr<ui::ApplicationWindow> window = ui::Application::shared().keyWindow();
    if (!window) {
        auto windows = ui::Application::shared().windows();
        if (windows.empty())
            return;
        window = windows.front();
    }
    gfx::Point p = inView.convertPointToView(point, window.get());
    content->setFrame(boxFrame_);
    gfx::Size size = window->bounds().size;
    // The anchor is a fraction of the window: in a 400 by 800 window the point (100, 600) gives
    // (0.25, 0.75). A side of zero length falls back to 0.5 to avoid a division by zero.
    layer().setAnchorPoint(
        { size.width > 0 ? p.x / size.width : 0.5, size.height > 0 ? p.y / size.height : 0.5 });
    // dismiss() leaves scale 0 and alpha 0.1 behind, so both are put back before the frame is set
    // and the view is shown again.
    setTransform(gfx::AffineTransform::identity());
    setAlpha(1);
    setFrame(window->bounds());
    setNeedsDisplay();

    bgView_ = ui::View::create(frame());
    bgView_->setBackgroundColor(gfx::Color::blackColor());
    bgView_->setAlpha(dimming);
    // The sheet goes in before the content, which therefore lies above it and is not dimmed.
    addSubview(bgView_);
    addSubview(content);
    window->addSubview(sharedView());
    setUserInteractionEnabled(true);

    setTransform(gfx::AffineTransform::makeScale(0, 0));
    std::weak_ptr<View> weakSelf = sharedView();
    View::animateWithDuration(
        growDuration, growDelay, ui::AnimationOptionNone,
        [weakSelf] {
            if (auto self = weakSelf.lock())
                self->setTransform(gfx::AffineTransform::makeScale(1.05, 1.05));
        },
        [weakSelf](bool) {
            View::animateWithDuration(settleDuration, 0, ui::AnimationOptionNone, [weakSelf] {
                if (auto self = weakSelf.lock())
                    self->setTransform(gfx::AffineTransform::identity());
            });
        });
}

void KWPopoverView::dismiss()
{
    std::weak_ptr<View> weakSelf = sharedView();
    View::animateWithDuration(
        dismissDuration,
        [weakSelf] {
            if (auto self = weakSelf.lock()) {
                self->setAlpha(0.1);
                self->setTransform(gfx::AffineTransform::makeScale(0, 0));
            }
        },
        [weakSelf](bool) {
            if (auto self = weakSelf.lock())
                self->removeFromSuperview();
        });
}

void KWPopoverView::tapped()
{
    dismiss();
}
