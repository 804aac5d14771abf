/*
 * Shows a list of photo assets as side-by-side pages in a paging scroll view and lets the user
 * mark and send some of them. viewDidLoad builds the views; from then on the scroll offset decides
 * the page. When a scroll settles, showPhotos puts photo views on the pages in sight and
 * updateTitle turns the offset into currentPhotoIndex_. The select button works on that index and
 * on selectIndexs_, a list of positions into dataArr_ that the caller may hold too. Results leave
 * through the two blocks, each called before the page goes away.
 */
#include "Src/OnlineCustomerService/Controller/RBPhotoBrowser.h"

#include "Platform/Device/PhotoLibrary/PhotoAsset.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Src/OnlineCustomerService/Controller/DisplayPhotoListViewController.h"

#include <algorithm>
#include <cmath>

using platform::gfx::Rect;

std::shared_ptr<RBPhotoBrowser> RBPhotoBrowser::initWithDataSource(
    Assets assets, long currentIndex, std::shared_ptr<std::vector<long>> selectIndexs, int displayType)
{
    (void)displayType;
    std::shared_ptr<RBPhotoBrowser> page(new RBPhotoBrowser());
    page->dataArr_ = std::move(assets);
    // A negative start becomes page 0. A start past the end is kept as it is, and selectAction
    // checks for it.
    page->currentPhotoIndex_ = currentIndex < 0 ? 0 : static_cast<std::size_t>(currentIndex);
    // The rest of the class dereferences the list without a check, so a null one is replaced by an
    // empty list of the page's own.
    page->selectIndexs_ = selectIndexs ? std::move(selectIndexs) : std::make_shared<std::vector<long>>();
    return page;
}

void RBPhotoBrowser::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    // No scroll view exists yet, so this keeps the index given at creation and just sets the
    // title.
    updateTitle();
    view()->setBackgroundColor(platform::gfx::Color::blackColor());
    const Rect bounds = view()->bounds();
    const double width = bounds.size.width;
    photoScrollView_ = platform::ui::ScrollView::create(bounds);
    photoScrollView_->setAutoresizingMask(
        platform::ui::AutoresizingFlexibleWidth | platform::ui::AutoresizingFlexibleHeight);
    photoScrollView_->setPagingEnabled(true);
    photoScrollView_->setShowsHorizontalScrollIndicator(false);
    photoScrollView_->setShowsVerticalScrollIndicator(false);
    photoScrollView_->setBackgroundColor(platform::gfx::Color::clearColor());
    photoScrollView_->setAccessibilityIdentifier("photo.browser");
    photoScrollView_->setDelegate(std::static_pointer_cast<platform::ui::ScrollViewDelegate>(
        std::static_pointer_cast<platform::ui::TableViewDelegate>(
            std::static_pointer_cast<RBPhotoBrowser>(shared_from_this()))));
    // One page width per photo: three photos at width 320 make 960.
    photoScrollView_->setContentSize(platform::gfx::Size(width * static_cast<double>(dataArr_.size()), 0));
    photoScrollView_->setContentOffset(
        platform::gfx::Point(width * static_cast<double>(currentPhotoIndex_), 0));
    view()->addSubview(photoScrollView_);

    toolbar_ = RBPhotoToolbar::initWithFrame(Rect(0, bounds.size.height - 44, width, 44));
    // The button actions hold the page weakly. The page owns the buttons, so a strong pointer in
    // their actions would form a cycle and keep the page alive.
    std::weak_ptr<RBPhotoBrowser> weak = std::static_pointer_cast<RBPhotoBrowser>(shared_from_this());
    toolbar_->sendButton()->addAction(
        [weak](platform::ui::Control&) {
            if (auto self = weak.lock())
                self->sendAction();
        },
        platform::ui::ControlEventTouchUpInside);
    toolbar_->upadateViewWithSelectCount(static_cast<long>(selectIndexs_->size()));
    view()->addSubview(toolbar_);

    selectBtn_ = platform::ui::Button::create(Rect(0, 0, 40, 30));
    selectBtn_->titleLabel()->setFont(platform::gfx::Font::boldSystemFontOfSize(17));
    selectBtn_->setImage(platform::gfx::Image::imageNamed("photo_Nomal"), platform::ui::ControlStateNormal);
    selectBtn_->setImage(platform::gfx::Image::imageNamed("photo_Fouce"), platform::ui::ControlStateSelected);
    selectBtn_->setAccessibilityIdentifier("photo.browser.select");
    selectBtn_->addAction(
        [weak](platform::ui::Control&) {
            if (auto self = weak.lock())
                self->selectAction();
        },
        platform::ui::ControlEventTouchUpInside);
    navigationItem()->setRightBarButtonItem(platform::ui::BarButtonItem::createWithCustomView(selectBtn_));

    // showPhotos reads the offset through the scroll view's bounds, so the starting page must be
    // set before it runs.
    photoScrollView_->setContentOffset(platform::gfx::Point(
        photoScrollView_->bounds().size.width * static_cast<double>(currentPhotoIndex_), 0));
    showPhotos();
    // The updateTitle call above came before the button existed, so the first page's mark is set
    // here.
    updateSelectButton();
}

std::vector<std::shared_ptr<RBPhotoView>> RBPhotoBrowser::visiblePhotoViews() const
{
    return { visiblePhotoViews_.begin(), visiblePhotoViews_.end() };
}

bool RBPhotoBrowser::isSelected(long position) const
{
    return std::find(selectIndexs_->begin(), selectIndexs_->end(), position) != selectIndexs_->end();
}

void RBPhotoBrowser::updateSelectButton()
{
    if (selectBtn_)
        selectBtn_->setSelected(isSelected(static_cast<long>(currentPhotoIndex_)));
}

// Finds the range of pages in sight, takes back the views that left it and fills the gaps. Views
// still in range are left untouched, so calling it again at the same offset changes nothing.
void RBPhotoBrowser::showPhotos()
{
    if (!photoScrollView_ || dataArr_.empty())
        return;
    const long count = static_cast<long>(dataArr_.size());
    long first = 0;
    long last = 0;
    if (count > 1) {
        const Rect visible = photoScrollView_->bounds();
        const double width = visible.size.width;
        first = static_cast<long>(std::floor(visible.origin.x / width));
        // The minus 1 keeps out a page that merely touches the right edge. With width 320, offset
        // 320 gives first 1 and last 639 / 320, so 1 as well; offset 480 gives pages 1 to 2.
        last = static_cast<long>(std::floor((visible.origin.x + width - 1) / width));
        // Bouncing past either end gives pages that do not exist; the clamp holds both values
        // between 0 and count - 1.
        first = first < 1 ? 0 : std::min(first, count - 1);
        last = last < 1 ? 0 : std::min(last, count - 1);
    }
    for (auto it = visiblePhotoViews_.begin(); it != visiblePhotoViews_.end();) {
        const long position = (*it)->tag() - kTagBase;
        if (position < first || position > last) {
            // The view goes into the pool before the erase, because the iterator is invalid
            // afterwards; erase hands back the next one.
            reusablePhotoViews_.insert(*it);
            (*it)->removeFromSuperview();
            it = visiblePhotoViews_.erase(it);
        } else {
            ++it;
        }
    }
    while (reusablePhotoViews_.size() > 2)
        reusablePhotoViews_.erase(reusablePhotoViews_.begin());
    for (long position = first; position <= last; ++position) {
        bool shown = false;
        for (const auto& photo : visiblePhotoViews_)
            shown = shown || photo->tag() - kTagBase == position;
        if (!shown)
            showPhotoViewAtIndex(static_cast<std::size_t>(position));
    }
}

// Needs an index below dataArr_.size(), which the clamp in showPhotos provides. A view from the
// pool already has its delegate, so that is set on new views only.
void RBPhotoBrowser::showPhotoViewAtIndex(std::size_t index)
{
    std::shared_ptr<RBPhotoView> photo;
    if (!reusablePhotoViews_.empty()) {
        photo = *reusablePhotoViews_.begin();
        reusablePhotoViews_.erase(reusablePhotoViews_.begin());
    } else {
        photo = RBPhotoView::initWithFrame(Rect());
        photo->setPhotoViewDelegate(std::static_pointer_cast<RBPhotoBrowser>(shared_from_this()));
    }
    const Rect bounds = photoScrollView_->bounds();
    // showPhotos gets the page back from the tag: page 3 carries 1003.
    photo->setTag(static_cast<long>(index) + kTagBase);
    photo->setFrame(Rect(static_cast<double>(index) * bounds.size.width, bounds.origin.y, bounds.size.width,
        bounds.size.height));
    photo->setMyImage(dataArr_[index]->fullScreenImage());
    visiblePhotoViews_.insert(photo);
    photoScrollView_->addSubview(photo);
}

void RBPhotoBrowser::updateTitle()
{
    // Once the scroll view has a width, the offset replaces the stored index; the width test also
    // avoids a division by zero. Offset 640 at width 320 gives index 2 and a title starting with
    // "3/". A partly scrolled page rounds down, and a bounce to the left gives 0.
    if (photoScrollView_ && photoScrollView_->bounds().size.width > 0)
        currentPhotoIndex_ = static_cast<std::size_t>(std::max(
            0.0, std::trunc(photoScrollView_->contentOffset().x / photoScrollView_->bounds().size.width)));
    setTitle(std::to_string(currentPhotoIndex_ + 1) + "/" + std::to_string(dataArr_.size()));
    updateSelectButton();
}

void RBPhotoBrowser::scrollViewDidEndDecelerating(platform::ui::ScrollView&)
{
    showPhotos();
    updateTitle();
}

void RBPhotoBrowser::selectAction()
{
    if (currentPhotoIndex_ >= dataArr_.size())
        return;
    // The size tested is that of the thumbnail encoded as JPEG at quality 1.0; an asset without a
    // thumbnail passes.
    if (auto thumbnail = dataArr_[currentPhotoIndex_]->thumbnail())
        if (DisplayPhotoListViewController::exceedsSizeLimit(thumbnail->jpegData(1.0).size())) {
            platform::ui::AlertView::create("", DisplayPhotoListViewController::kSizeText, {}, "好的")
                ->show();
            return;
        }
    const long position = static_cast<long>(currentPhotoIndex_);
    // Deselecting is tried before the limit is checked, so a full selection can still shrink.
    if (selectBtn_->isSelected()) {
        selectBtn_->setSelected(false);
        auto found = std::find(selectIndexs_->begin(), selectIndexs_->end(), position);
        if (found != selectIndexs_->end())
            selectIndexs_->erase(found);
    } else if (selectIndexs_->size() >= kMaxSelection) {
        platform::ui::AlertView::create("", DisplayPhotoListViewController::kLimitText, {}, "我知道了")
            ->show();
        return;
    } else {
        selectBtn_->setSelected(true);
        selectIndexs_->push_back(position);
    }
    toolbar_->upadateViewWithSelectCount(static_cast<long>(selectIndexs_->size()));
}

void RBPhotoBrowser::sendAction()
{
    Assets chosen;
    // Assets go out in the order of the selection list, and positions outside dataArr_ are
    // skipped. An empty selection still calls the block, with an empty list.
    for (long position : *selectIndexs_)
        if (position >= 0 && static_cast<std::size_t>(position) < dataArr_.size())
            chosen.push_back(dataArr_[static_cast<std::size_t>(position)]);
    if (selectImageDataBlock_)
        selectImageDataBlock_(chosen);
    if (auto navigation = navigationController())
        navigation->dismissViewControllerAnimated(true);
}

void RBPhotoBrowser::backNavItemTapped()
{
    if (selectIndexBlock_)
        selectIndexBlock_(*selectIndexs_);
    if (auto navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

void RBPhotoBrowser::photoViewSingleTap(RBPhotoView&)
{
    isFullscreen_ = !isFullscreen_;
    platform::ui::Application::shared().setStatusBarHidden(isFullscreen_);
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(isFullscreen_, false);
    toolbar_->setAlpha(isFullscreen_ ? 0 : 1);
}
