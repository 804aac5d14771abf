/*
 * Shows adverts in a paging scroll view and keeps the scroll offset, the page control and the
 * timer in step. Page p belongs to slot p + 1, and turning, relayout and tapping all convert
 * between the two that way. updateAdvertisementView() builds the slots and sets dataCount_, on
 * which the scroll and timer methods depend, then lets ifADScroll() start or stop the turning. The
 * timer and the page control set the offset from the page, while the scroll callbacks set the page
 * from the offset. A set adTime_ means that the strip is turning.
 */
#include "Src/HomePage/View/KVAdvertiseView.h"

#include "KVCommonLibs/KVShared/EGOImageLoading/EGOImageView.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Graphics/DrawingContext.h"
#include "Platform/UI/TapGestureRecognizer.h"
#include "Src/HomePage/Controller/KVGuideImageViewController.h"
#include "Src/HomePage/Model/KVAdvertisementDTO.h"
#include "Src/HomePage/Model/KVAdvertisementDataSource.h"

#include <cmath>

std::shared_ptr<KVAdvertPageControl> KVAdvertPageControl::create(const platform::gfx::Rect& frame)
{
    return std::shared_ptr<KVAdvertPageControl>(new KVAdvertPageControl(frame));
}

void KVAdvertPageControl::drawRect(platform::gfx::DrawingContext& context, const platform::gfx::Rect&)
{
    const long pages = numberOfPages();
    if (pages == 0 || (hidesForSinglePage() && pages <= 1))
        return;
    constexpr double kSpacing = 7;
    const auto b = bounds();
    // The row is centred as a whole: three pages take 3 * 8 + 2 * 7 = 38 points, so the first dot
    // starts 19 left of the middle and the next ones follow 15 apart.
    const double total = pages * kDotSize + (pages - 1) * kSpacing;
    const double x = b.midX() - total / 2;
    const double y = b.midY() - kDotSize / 2;
    for (long i = 0; i < pages; ++i) {
        context.setFillColor(i == displayedPage()
                ? currentPageIndicatorTintColor().value_or(platform::gfx::Color::whiteColor())
                : pageIndicatorTintColor().value_or(platform::gfx::Color(1, 1, 1, 0.35)));
        context.fillEllipseInRect({ x + i * (kDotSize + kSpacing), y, kDotSize, kDotSize });
    }
}

// initAdvertisementView() calls shared_from_this(), which works only once a shared_ptr owns the
// view, so it cannot move into the constructor.
std::shared_ptr<KVAdvertiseView> KVAdvertiseView::create(const platform::gfx::Rect& frame)
{
    auto view = std::shared_ptr<KVAdvertiseView>(new KVAdvertiseView(frame));
    view->initAdvertisementView();
    return view;
}

KVAdvertiseView::KVAdvertiseView(const platform::gfx::Rect& frame)
    : View(frame)
{
}

// Can run while the timer and observers are still registered, because their blocks hold only weak
// pointers to the view.
KVAdvertiseView::~KVAdvertiseView()
{
    stopTimeTask();
    auto& center = platform::NotificationCenter::defaultCenter();
    for (const auto& token : guideObservers_)
        center.removeObserver(token);
}

void KVAdvertiseView::initAdvertisementView()
{
    using namespace platform;
    const auto size = bounds().size;
    scrollView_ = ui::ScrollView::create({ { 0, 0 }, size });
    scrollView_->setPagingEnabled(true);
    scrollView_->setBounces(false);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setShowsVerticalScrollIndicator(false);
    scrollView_->setAccessibilityIdentifier("home.adverts");
    addSubview(scrollView_);
    std::weak_ptr<KVAdvertiseView> weak = std::static_pointer_cast<KVAdvertiseView>(shared_from_this());
    scrollView_->setDelegate(std::static_pointer_cast<ui::ScrollViewDelegate>(
        std::static_pointer_cast<KVAdvertiseView>(shared_from_this())));
    tap_ = ui::TapGestureRecognizer::create([weak](ui::GestureRecognizer& recognizer) {
        auto self = weak.lock();
        // The location is taken in the scroll view's own coordinates, which include the scrolled
        // distance, as handleImageTapAt() expects.
        if (self && recognizer.state() == ui::GestureRecognizerState::Ended)
            self->handleImageTapAt(recognizer.locationInView(self->scrollView_.get()));
    });
    scrollView_->addGestureRecognizer(tap_);

    pageControl_ = KVAdvertPageControl::create({ { 0, size.height - 20 }, { size.width, 20 } });
    pageControl_->setCurrentPage(0);
    pageControl_->setHidden(false);
    pageControl_->setHidesForSinglePage(true);
    pageControl_->setPageIndicatorTintColor(gfx::Color::fromHex(0xE8E8E8));
    pageControl_->setCurrentPageIndicatorTintColor(gfx::Color::fromHex(0x3399FF));
    pageControl_->addAction(
        [weak](ui::Control&) {
            if (auto self = weak.lock())
                self->turnPage();
        },
        ui::ControlEventValueChanged);
    addSubview(pageControl_);
}

void KVAdvertiseView::layoutSubviews()
{
    View::layoutSubviews();
    const auto size = bounds().size;
    // Without this return, a layout pass at an unchanged size would reset the offset in the middle
    // of a swipe.
    if (scrollView_->frame().size == size)
        return;
    scrollView_->setFrame({ { 0, 0 }, size });
    pageControl_->setFrame({ { 0, size.height - 20 }, { size.width, 20 } });
    for (std::size_t i = 0; i < slots_.size(); ++i)
        slots_[i]->setFrame({ { size.width * static_cast<double>(i), 0 }, size });
    if (dataCount_ > 0) {
        scrollView_->setContentSize({ size.width * static_cast<double>(dataCount_ + 2), size.height });
        // The old offset belongs to the old width, so it is worked out again from the page: page 1
        // at a new width of 375 gives 750.
        scrollView_->setContentOffset(
            { size.width * static_cast<double>(pageControl_->currentPage() + 1), 0 });
    }
}

double KVAdvertiseView::slotWidth() const
{
    return scrollView_->bounds().size.width;
}

// Returns the 0-based page, one less than the slot, and can go outside the list on the copies.
// With three adverts and a width of 320 the threshold is 320 / 5 = 64: offset 320 gives 0, 400
// gives 1, 0 gives -1 and 1280 gives 3. The floor matters, since a plain cast would turn -0.2 into
// 0 and hide the left copy.
long KVAdvertiseView::slotAtOffset(double x) const
{
    const double w = slotWidth();
    if (w <= 0)
        return 0;
    // The page changes once the strip has moved W / (n + 2) past a slot's left edge.
    return static_cast<long>(std::floor((x - w / static_cast<double>(dataCount_ + 2)) / w));
}

void KVAdvertiseView::updateAdvertisementView(const std::shared_ptr<KVAdvertisementDataSource>& dataSource)
{
    using namespace platform;
    // The timer stops before the slots go, so no turn can run on a half-built strip.
    stopTimeTask();
    for (const auto& slot : slots_)
        slot->removeFromSuperview();
    slots_.clear();
    pageControl_->setCurrentPage(0);
    if (!dataSource || dataSource->adDataArray.empty()) {
        dataCount_ = 0;
        return;
    }
    const auto& adverts = dataSource->adDataArray;
    dataCount_ = static_cast<long>(adverts.size());
    const auto size = scrollView_->bounds().size;
    for (long slot = 0; slot < dataCount_ + 2; ++slot) {
        // For three adverts, slots 0 to 4 show adverts 2, 0, 1, 2, 0. A single advert fills all
        // three slots.
        const long index = slot == 0 ? dataCount_ - 1 : (slot == dataCount_ + 1 ? 0 : slot - 1);
        auto picture = EGOImageView::create({ { size.width * static_cast<double>(slot), 0 }, size });
        picture->setContentMode(ui::ContentMode::ScaleToFill);
        picture->setClipsToBounds(true);
        const auto& advert = adverts[static_cast<std::size_t>(index)];
        // A missing advert or address still gets its slot, so slot numbers keep matching positions
        // in the list.
        if (advert && !advert->imageUrl.empty())
            picture->setImageURL(advert->imageUrl);
        scrollView_->addSubview(picture);
        slots_.push_back(picture);
    }
    scrollView_->setContentSize({ size.width * static_cast<double>(dataCount_ + 2), size.height });
    scrollView_->setContentOffset({ 0, 0 });
    // The strip rests on slot 1, the first advert, because slot 0 holds the copy of the last.
    scrollView_->setContentOffset({ size.width, 0 }, false);
    pageControl_->setNumberOfPages(dataCount_);
    ifADScroll(dataCount_ > 1);
}

// A single advert still has its two copies beside it, so scrolling is switched off to keep them
// out of reach.
void KVAdvertiseView::ifADScroll(bool scrolls)
{
    pageControl_->setHidden(!scrolls);
    scrollView_->setScrollEnabled(scrolls);
    if (scrolls)
        startTimeTask();
    else
        stopTimeTask();
}

void KVAdvertiseView::startTimeTask()
{
    // A running timer is left alone, so the ends of both dragging and decelerating may call this
    // without starting a second one.
    if (dataCount_ < 2 || adTime_)
        return;
    std::weak_ptr<KVAdvertiseView> weak = std::static_pointer_cast<KVAdvertiseView>(shared_from_this());
    // The observers are added once, at the first start, and before the guide is checked, so that a
    // guide already on screen can report its removal.
    if (guideObservers_.empty()) {
        // The first-launch guide covers the whole app: the strip does not turn unseen under it (a
        // wake-up every few seconds for nothing), and takes up its turning when the guide is gone.
        auto& center = platform::NotificationCenter::defaultCenter();
        guideObservers_.push_back(center.addObserver(
            KVGuideImageViewController::kShownNotification, nullptr, [weak](const platform::Notification&) {
                auto self = weak.lock();
                if (self && self->adTime_) {
                    // The flag is set after the stop because stopTimeTask() clears it.
                    self->stopTimeTask();
                    self->turnsAfterGuide_ = true;
                }
            }));
        guideObservers_.push_back(center.addObserver(
            KVGuideImageViewController::kRemovedNotification, nullptr, [weak](const platform::Notification&) {
                auto self = weak.lock();
                // The flag is gone if something stopped the strip while the guide was up, and the
                // strip then stays still.
                if (self && self->turnsAfterGuide_ && !KVGuideImageViewController::isShown()) {
                    self->turnsAfterGuide_ = false;
                    self->startTimeTask();
                }
            }));
    }
    if (KVGuideImageViewController::isShown()) {
        turnsAfterGuide_ = true;
        return;
    }
    // The view owns the timer, so a strong pointer in its block would keep the view alive and the
    // destructor would not get to stop it.
    adTime_ = platform::Timer::scheduled(kTurnInterval, true, [weak](platform::Timer&) {
        if (auto self = weak.lock())
            self->runTimePage();
    });
}

void KVAdvertiseView::stopTimeTask()
{
    // An explicit stop also cancels a start that is waiting for the guide.
    turnsAfterGuide_ = false;
    if (adTime_ && adTime_->isValid())
        adTime_->invalidate();
    adTime_.reset();
}

void KVAdvertiseView::runTimePage()
{
    const long page = pageControl_->currentPage();
    // Three adverts turn 0, 1, 2, 0. From the last page the strip goes straight back to slot 1,
    // without passing over the copy.
    pageControl_->setCurrentPage(page >= dataCount_ - 1 ? 0 : page + 1);
    pageControl_->updateCurrentPageDisplay();
    turnPage();
}

// Serves both the timer and a change made on the page control. The offset it sets, w * (page + 1),
// is read back by slotAtOffset() as the same page, so scrollViewDidScroll() does not undo the
// turn.
void KVAdvertiseView::turnPage()
{
    const double w = slotWidth();
    scrollView_->setContentOffset({ w * static_cast<double>(pageControl_->currentPage() + 1), 0 }, false);
}

void KVAdvertiseView::handleImageTapAt(platform::gfx::Point contentPoint)
{
    // The turning stops even when the tap hits a copy or nobody is left to receive it.
    stopTimeTask();
    const double w = slotWidth();
    if (w <= 0)
        return;
    // At a width of 320, a tap at x = 700 falls in slot 2 and reports index 1.
    const long slot = static_cast<long>(std::floor(contentPoint.x / w));
    if (slot <= 0 || slot > dataCount_)
        return;
    if (auto delegate = delegate_.lock())
        delegate->tapAdViewWithIndex(slot - 1);
}

void KVAdvertiseView::scrollViewDidScroll(platform::ui::ScrollView& scrollView)
{
    // A drag clears adTime_, so the dots stay as they are while the finger moves the strip.
    if (!adTime_ || dataCount_ == 0)
        return;
    pageControl_->setCurrentPage(slotAtOffset(scrollView.contentOffset().x));
    pageControl_->updateCurrentPageDisplay();
}

void KVAdvertiseView::scrollViewWillBeginDragging(platform::ui::ScrollView&)
{
    stopTimeTask();
}

void KVAdvertiseView::scrollViewDidEndDragging(platform::ui::ScrollView&, bool)
{
    startTimeTask();
}

void KVAdvertiseView::scrollViewDidEndDecelerating(platform::ui::ScrollView& scrollView)
{
    startTimeTask();
    if (dataCount_ == 0)
        return;
    const double w = slotWidth();
    // With three adverts and a width of 320, resting at offset 0 gives slot 0 and moves to 960,
    // the real last advert; resting at 1280 gives slot 4 and moves to 320, the real first. The
    // jump is not animated, and the pictures are the same, so it does not show.
    const long slot = slotAtOffset(scrollView.contentOffset().x) + 1;
    if (slot <= 0) {
        scrollView.setContentOffset({ w * static_cast<double>(dataCount_), 0 }, false);
        scrollView.setContentOffset({ w * static_cast<double>(dataCount_), 0 }, true);
    } else if (slot >= dataCount_ + 1) {
        scrollView.setContentOffset({ w, 0 }, false);
        scrollView.setContentOffset({ w, 0 }, true);
    } else {
        scrollView.setContentOffset({ w * static_cast<double>(slot), 0 }, true);
    }
}
