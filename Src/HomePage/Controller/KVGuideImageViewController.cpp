/*
 * Runs a paged strip of guide pictures over a window and tells the rest of the app when it comes
 * and goes. viewDidLoad builds the strip, the dots and the button; after that the scroll callbacks
 * drive it, loading pictures, moving the dots and removing the guide once the empty page is
 * reached. The button takes the other way out, through dismissView and its slide, and both ways
 * meet in removeView. A static list of weak references, filled by showOnWindow and emptied by
 * removeView, lets isShown answer without an instance. The list does not keep a guide alive, so
 * its owner must hold it while it shows.
 */
#include "Src/HomePage/Controller/KVGuideImageViewController.h"

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/PageControl.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/Window.h"

#include <algorithm>
#include <cmath>
#include <vector>

std::shared_ptr<KVGuideImageViewController> KVGuideImageViewController::create()
{
    return std::shared_ptr<KVGuideImageViewController>(new KVGuideImageViewController());
}

void KVGuideImageViewController::viewDidLoad()
{
    using namespace platform;
    ViewController::viewDidLoad();
    const auto pixels = ui::Screen::mainScreen().currentModeSize();
    const bool fourInch = pixels.width == 640 && pixels.height == 1136;
    const bool small = pixels.width == 640 && pixels.height == 960;
    // The distance from the bottom edge to the button: 15 for 640 x 960 pixels, 33 for 640 x 1136
    // and 41 for other screens. It must be set before pageControl() is first called below, because
    // that computes its frame from it once.
    btnYInset_ = small ? 15 : (fourInch ? 33 : 41);
    auto root = view();
    root->setBackgroundColor(gfx::Color::clearColor());
    const auto size = root->bounds().size;
    myScrollView_ = ui::ScrollView::create({ { 0, 0 }, size });
    myScrollView_->setPagingEnabled(true);
    myScrollView_->setScrollEnabled(true);
    myScrollView_->setBackgroundColor(gfx::Color::clearColor());
    myScrollView_->setShowsHorizontalScrollIndicator(false);
    myScrollView_->setShowsVerticalScrollIndicator(false);
    myScrollView_->setBounces(false);
    myScrollView_->setAccessibilityIdentifier("guide.pages");
    myScrollView_->setDelegate(std::static_pointer_cast<ui::ScrollViewDelegate>(
        std::static_pointer_cast<KVGuideImageViewController>(shared_from_this())));
    root->addSubview(myScrollView_);
    root->addSubview(pageControl());
    // One page more than there are pictures, so the user can swipe past the last one: at a width
    // of 375 the strip is 2250 wide.
    myScrollView_->setContentSize({ size.width * (kPictures + 1), size.height });
    // loadPicturesNear builds the image names from this stem and indexes pictures_, so both must
    // be ready before the call after the loop.
    pictureStem_ = small ? "guide_image_4s_" : "guide_image_";
    for (int i = 0; i < kPictures; ++i) {
        auto picture = ui::ImageView::create(createFrame(i));
        picture->setContentMode(ui::ContentMode::ScaleAspectFill);
        picture->setClipsToBounds(true);
        myScrollView_->addSubview(picture);
        pictures_.push_back(picture);
    }
    loadPicturesNear(0);
    // The last picture's button.
    const auto last = createFrame(kPictures - 1);
    // Centred on the fifth page: on a 375 x 667 screen with the 41 inset, x = 1500 + (375 - 169) /
    // 2 = 1603 and y = 667 - 41 - 40 = 586. The page dots use the same place on the screen and are
    // hidden on that page.
    nextButton_ = ui::Button::create(
        { { last.minX() + (size.width - btnWidth_) / 2, size.height - btnYInset_ - btnHeight_ },
            { btnWidth_, btnHeight_ } });
    nextButton_->setBackgroundColor(gfx::Color::clearColor());
    auto picture = gfx::Image::imageNamed("guide_next_btn");
    nextButton_->setBackgroundImage(picture, ui::ControlStateNormal);
    nextButton_->setBackgroundImage(picture, ui::ControlStateHighlighted);
    nextButton_->setTitle(std::string("立即体验"));
    nextButton_->setTitleColor(gfx::Color::whiteColor());
    nextButton_->setAccessibilityIdentifier("guide.next");
    // The controller owns the button and the button owns this action, so a strong capture would
    // keep both alive for good.
    std::weak_ptr<KVGuideImageViewController> weak
        = std::static_pointer_cast<KVGuideImageViewController>(shared_from_this());
    nextButton_->addAction(
        [weak](ui::Control&) {
            if (auto self = weak.lock())
                self->nextBtnAction();
        },
        ui::ControlEventTouchUpInside);
    // Part of the strip and not of the root view, so it scrolls in and out with the fifth picture.
    myScrollView_->addSubview(nextButton_);
}

const std::shared_ptr<platform::ui::PageControl>& KVGuideImageViewController::pageControl()
{
    if (!pageControl_) {
        const auto size = view()->bounds().size;
        pageControl_ = platform::ui::PageControl::create(
            { { (size.width - btnWidth_) / 2, size.height - btnYInset_ - btnHeight_ },
                { btnWidth_, btnHeight_ } });
        // Four dots for five pictures, since the dots are hidden on the fifth, where the button
        // takes their place.
        pageControl_->setNumberOfPages(4);
        pageControl_->setCurrentPageIndicatorTintColor(platform::gfx::Color::fromHex(0x6FECFB));
        pageControl_->setPageIndicatorTintColor(platform::gfx::Color::fromHex(0xCECECE));
        pageControl_->setUserInteractionEnabled(false);
    }
    return pageControl_;
}

void KVGuideImageViewController::loadPicturesNear(double x)
{
    const double width = view()->bounds().size.width;
    if (width <= 0)
        return;
    // The pages the strip shows at x (one, or two while between pages) and, once it has moved, the
    // next after them, so a swipe finds its page ready. At rest on the first page only that one.
    const long first = static_cast<long>(std::floor(x / width));
    // With a width of 375: x = 0 gives page 0 only, x = 100 gives pages 0 to 2, and x = 375 gives
    // pages 1 and 2.
    const long last = static_cast<long>(std::ceil(x / width)) + (x > 0 ? 1 : 0);
    // The lower bound guards against a negative offset, the upper one against the empty page,
    // which has no entry in pictures_.
    for (long page = std::max(0L, first); page <= last && page < kPictures; ++page) {
        auto& picture = pictures_[static_cast<std::size_t>(page)];
        // A picture already set is kept, so the many scroll callbacks look up each image once.
        // Image names count from 1: page 0 takes the stem plus "1".
        if (!picture->image())
            picture->setImage(platform::gfx::Image::imageNamed(pictureStem_ + std::to_string(page + 1)));
    }
}

platform::gfx::Rect KVGuideImageViewController::createFrame(long page) const
{
    const auto size = platform::ui::Screen::mainScreen().bounds().size;
    return { { size.width * static_cast<double>(page), 0 }, size };
}

namespace {

// The guides shown and not removed since (main thread). One that went with its window, or ended
// without being removed, covers nothing.
std::vector<std::weak_ptr<KVGuideImageViewController>>& shownGuides()
{
    static std::vector<std::weak_ptr<KVGuideImageViewController>> guides;
    return guides;
}

} // namespace

// Drops the guides that have been destroyed, then looks for one whose view is in a window.
// isViewLoaded() is asked before view(), so the question does not itself cause a view to load.
bool KVGuideImageViewController::isShown()
{
    auto& guides = shownGuides();
    std::erase_if(guides, [](const auto& guide) { return guide.expired(); });
    for (const auto& weak : guides) {
        if (auto guide = weak.lock(); guide && guide->isViewLoaded() && guide->view()->window())
            return true;
    }
    return false;
}

void KVGuideImageViewController::showOnWindow(const std::shared_ptr<platform::ui::Window>& window)
{
    if (!window)
        return;
    view()->setFrame(platform::ui::Screen::mainScreen().bounds());
    window->addSubview(view());
    platform::ui::Application::shared().setStatusBarHidden(true);
    // Showing a guide that is already shown places the view again but neither lists it twice nor
    // posts a second notification.
    if (!shown_) {
        shown_ = true;
        // Listed before the notification goes out, so an observer that calls isShown() already
        // finds this guide.
        shownGuides().push_back(std::static_pointer_cast<KVGuideImageViewController>(shared_from_this()));
        platform::NotificationCenter::defaultCenter().post(
            kShownNotification, static_cast<const void*>(this));
    }
}

void KVGuideImageViewController::scrollViewDidScroll(platform::ui::ScrollView& scrollView)
{
    const double x = scrollView.contentOffset().x;
    const double w = scrollView.bounds().size.width;
    loadPicturesNear(x);
    // Never bouncing at the left end.
    scrollView.setBounces(x >= 10);
    if (w <= 0)
        return;
    // Rounds to the nearest page, so the dot changes halfway: at w = 375, x = 100 gives
    // floor(-0.23) + 1 = 0 and x = 200 gives floor(0.03) + 1 = 1.
    const long page = static_cast<long>(std::floor((x - w / 2) / w)) + 1;
    if (page == kPictures - 1) {
        pageControl()->setHidden(true);
        return;
    }
    pageControl()->setHidden(false);
    pageControl()->setCurrentPage(page);
    pageControl()->updateCurrentPageDisplay();
}

void KVGuideImageViewController::removeWhenOnEmptyPage(platform::ui::ScrollView& scrollView)
{
    const double w = scrollView.bounds().size.width;
    // The cast cuts off the fraction, so only a full arrival counts: at w = 375, x = 1875 gives 6
    // and removes the guide, while x = 1874 gives 5 and leaves it.
    if (w > 0 && static_cast<long>(scrollView.contentOffset().x / w + 1) == kPictures + 1)
        removeView();
}

void KVGuideImageViewController::scrollViewDidEndDragging(platform::ui::ScrollView& scrollView, bool)
{
    // A drag let go exactly on the empty page may have no deceleration after it, so the position
    // is checked here as well as in scrollViewDidEndDecelerating.
    removeWhenOnEmptyPage(scrollView);
}

void KVGuideImageViewController::scrollViewDidEndDecelerating(platform::ui::ScrollView& scrollView)
{
    removeWhenOnEmptyPage(scrollView);
}

void KVGuideImageViewController::nextBtnAction()
{
    dismissView();
}

void KVGuideImageViewController::dismissView()
{
    std::weak_ptr<KVGuideImageViewController> weak
        = std::static_pointer_cast<KVGuideImageViewController>(shared_from_this());
    const double width = platform::ui::Screen::mainScreen().bounds().size.width;
    // Slides by the full screen width, so the view ends just outside the left edge. Removal waits
    // for the completion block; until then the guide still counts as shown.
    platform::ui::View::animateWithDuration(
        kSlideDuration,
        [weak, width] {
            if (auto self = weak.lock()) {
                auto frame = self->view()->frame();
                frame.origin.x -= width;
                self->view()->setFrame(frame);
            }
        },
        [weak](bool) {
            if (auto self = weak.lock())
                self->removeView();
        });
}

void KVGuideImageViewController::removeView()
{
    // Keeps itself alive through the block, which drops the shell's reference.
    auto keep = std::static_pointer_cast<KVGuideImageViewController>(shared_from_this());
    view()->removeFromSuperview();
    platform::ui::Application::shared().setStatusBarHidden(false);
    if (shown_) {
        shown_ = false;
        // Taken off the list before the notification, so an observer that calls isShown() no
        // longer finds this guide. Expired entries go in the same pass.
        std::erase_if(shownGuides(),
            [this](const auto& guide) { return guide.expired() || guide.lock().get() == this; });
        platform::NotificationCenter::defaultCenter().post(
            kRemovedNotification, static_cast<const void*>(this));
    }
    // Runs last, when the view, the status bar and the list are already back to their state
    // without this guide, and runs even if the guide was never shown.
    if (dismissBlock_)
        dismissBlock_();
}
