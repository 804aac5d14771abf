/*
 * Shows one picture in a scroll view that zooms by resizing its image view, and a bottom bar with
 * a send button and a count badge. Setting a picture works out the zoom limits and the fitted
 * frame, and every later zoom step scales from that frame. Zoom changes pass through applyZoom,
 * which keeps the stored scale, the image frame and the content size in step. Single taps go out
 * through a weakly held delegate, while the bar is a separate view driven by the count it is
 * given.
 */
#include "Src/OnlineCustomerService/View/RBPhotoView.h"

#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TapGestureRecognizer.h"

#include <algorithm>
#include <cmath>

using platform::gfx::Color;
using platform::gfx::Rect;

// The image view is made here and not in the constructor, so a view is ready for setMyImage only
// when it came from this method.
std::shared_ptr<RBPhotoView> RBPhotoView::initWithFrame(const Rect& frame)
{
    std::shared_ptr<RBPhotoView> view(new RBPhotoView(frame));
    view->install();
    view->setClipsToBounds(true);
    view->setBackgroundColor(Color::clearColor());
    view->setShowsHorizontalScrollIndicator(false);
    view->setShowsVerticalScrollIndicator(false);
    view->setAutoresizingMask(
        platform::ui::AutoresizingFlexibleWidth | platform::ui::AutoresizingFlexibleHeight);
    view->imageView_ = platform::ui::ImageView::create();
    view->imageView_->setContentMode(platform::ui::ContentMode::ScaleAspectFit);
    view->addSubview(view->imageView_);
    std::weak_ptr<RBPhotoView> weak = view;
    // The closures hold the view weakly, so a gesture neither keeps the view alive nor acts on it
    // once it is gone.
    auto single = platform::ui::TapGestureRecognizer::create([weak](platform::ui::GestureRecognizer&) {
        if (auto self = weak.lock())
            self->handleSingleTap();
    });
    view->addGestureRecognizer(single);
    auto twice = platform::ui::TapGestureRecognizer::create([weak](platform::ui::GestureRecognizer& tap) {
        if (auto self = weak.lock())
            self->handleDoubleTap(tap.locationInView(self.get()));
    });
    twice->setNumberOfTapsRequired(2);
    view->addGestureRecognizer(twice);
    return view;
}

void RBPhotoView::setMyImage(std::shared_ptr<platform::gfx::Image> image)
{
    // A null picture is handed on too, but adjustFrame then returns early and the earlier zoom
    // limits and frame stay.
    myImage_ = std::move(image);
    setScrollEnabled(true);
    imageView_->setImage(myImage_);
    adjustFrame();
}

// Reads the bounds at the time of the call, so it has to run again after they change. It also
// drops the current zoom and scroll position.
void RBPhotoView::adjustFrame()
{
    if (!imageView_->image())
        return;
    const double boundsWidth = bounds().size.width;
    const double boundsHeight = bounds().size.height;
    const platform::gfx::Size size = imageView_->image()->size();
    // Both sides are divisors or factors below; a zero width would divide by zero.
    if (size.width <= 0 || size.height <= 0)
        return;
    const double screenScale = platform::ui::Screen::mainScreen().scale();
    maximumZoomScale_ = screenScale > 0 ? 2 / screenScale : 2;
    // A 3000 by 2000 picture in a 375 by 667 view gives 0.125 here, a fitted height of 250 and a y
    // of floor(208.5) = 208.
    minimumZoomScale_ = std::min(boundsWidth / size.width, 1.0);
    // The picture as wide as the view, centred when it is lower than the view.
    const double height = boundsWidth * size.height / size.width;
    const double y = height < boundsHeight ? std::floor((boundsHeight - height) / 2) : 0;
    fitted_ = Rect(0, y, boundsWidth, height);
    // Comes after the limits and fitted_ are set, because applyZoom reads both.
    applyZoom(minimumZoomScale_);
    setContentOffset(platform::gfx::Point(0, 0));
}

void RBPhotoView::applyZoom(double scale)
{
    zoomScale_ = scale;
    // The scale counts from the picture's own size but fitted_ is already at the minimum, hence
    // the ratio. Going from 0.125 to 2/3 gives about 5.33, so 375 by 250 becomes 2000 by 1333.
    const double factor = minimumZoomScale_ > 0 ? scale / minimumZoomScale_ : 1;
    const double width = fitted_.size.width * factor;
    const double height = fitted_.size.height * factor;
    const double y = height < bounds().size.height ? std::floor((bounds().size.height - height) / 2) : 0;
    imageView_->setFrame(Rect(0, y, width, height));
    // A width of 0 at the fitted size leaves nothing to scroll sideways.
    setContentSize(platform::gfx::Size(factor > 1 ? width : 0, height));
}

void RBPhotoView::handleSingleTap()
{
    if (auto delegate = delegate_.lock())
        delegate->photoViewSingleTap(*this);
}

void RBPhotoView::handleDoubleTap(platform::gfx::Point point)
{
    if (!imageView_->image())
        return;
    if (zoomScale_ < maximumZoomScale_) {
        // The tapped point stays under the finger's place as the picture grows.
        const double grow = maximumZoomScale_ / zoomScale_;
        // Must follow the line that computes grow, since this call overwrites zoomScale_, and
        // precede the clamps, which need the new content size.
        applyZoom(maximumZoomScale_);
        // Aims to put the tapped x at the middle of the view, kept within the content: x = 300
        // with grow 5.33 gives 1600 - 187.5 = 1412.5, under the limit of 2000 - 375 = 1625.
        const double x = std::clamp(point.x * grow - bounds().size.width / 2, 0.0,
            std::max(0.0, contentSize().width - bounds().size.width));
        const double y = std::clamp(point.y * grow - bounds().size.height / 2, 0.0,
            std::max(0.0, contentSize().height - bounds().size.height));
        setContentOffset(platform::gfx::Point(x, y), true);
    } else {
        applyZoom(minimumZoomScale_);
        setContentOffset(platform::gfx::Point(0, 0), true);
    }
}

std::shared_ptr<RBPhotoToolbar> RBPhotoToolbar::initWithFrame(const Rect& frame)
{
    std::shared_ptr<RBPhotoToolbar> bar(new RBPhotoToolbar(frame));
    bar->setBackgroundColor(Color::whiteColor());
    const double width = frame.size.width;
    const double height = frame.size.height;
    // In a bar 375 wide the button spans 318 to 368 and the badge 300 to 318, so the two touch.
    bar->sendButton_ = platform::ui::Button::create(Rect(width - 7 - 50, (height - 30) / 2, 50, 30));
    bar->sendButton_->setTitle(std::string("发送"));
    bar->sendButton_->titleLabel()->setFont(platform::gfx::Font::systemFontOfSize(17));
    bar->sendButton_->setBackgroundColor(Color::clearColor());
    bar->sendButton_->setTitleColor(Color::fromHex(0x2E8FFD), platform::ui::ControlStateNormal);
    bar->sendButton_->setTitleColor(Color(0.68, 0.68, 0.68, 1), platform::ui::ControlStateDisabled);
    // Disabled here, with the badge hidden below, so a new bar already looks like one with a count
    // of zero.
    bar->sendButton_->setEnabled(false);
    bar->sendButton_->setAccessibilityIdentifier("photo.toolbar.send");
    bar->addSubview(bar->sendButton_);
    bar->countLabel_ = platform::ui::Label::create(Rect(width - 7 - 50 - 18, (height - 18) / 2, 18, 18));
    bar->countLabel_->setTextAlignment(platform::gfx::TextAlignment::Center);
    bar->countLabel_->setTextColor(Color::whiteColor());
    bar->countLabel_->setFont(platform::gfx::Font::systemFontOfSize(12));
    bar->countLabel_->setBackgroundColor(Color::fromHex(0x2E8FFD));
    // Half of the 18 point side, which makes the badge a circle.
    bar->countLabel_->layer().setCornerRadius(9);
    bar->countLabel_->setClipsToBounds(true);
    bar->countLabel_->setHidden(true);
    bar->countLabel_->setAccessibilityIdentifier("photo.toolbar.count");
    bar->addSubview(bar->countLabel_);
    return bar;
}

void RBPhotoToolbar::upadateViewWithSelectCount(long count)
{
    countLabel_->setHidden(count == 0);
    sendButton_->setEnabled(count != 0);
    countLabel_->setText(std::to_string(count));
}
