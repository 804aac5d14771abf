/*
 * Fills the area pulled open above the content with colour and keeps a spinner near its top.
 * Offset changes arrive from the base class and are kept in newPoint_, which placeSpinner reads
 * after a scroll and after a layout alike. The pull fraction uncovers the spinner while idle; from
 * Pulling on, setState shows it whole.
 */
#include "KVCommonLibs/KVBase/View/KVDIYRefreshHeader.h"

#include "KVCommonLibs/KVBase/View/KVActivityMaskView.h"
#include "Platform/UI/ScrollView.h"

namespace {
platform::gfx::Point pointOf(const platform::Value& value)
{
    return { value["x"].doubleValue(), value["y"].doubleValue() };
}
} // namespace

void KVDIYRefreshHeader::prepare()
{
    KVRefreshHeader::prepare();
    setHeight(HeaderHeight);
    // Otherwise the base class would fade the whole header, coloured area included, with the pull
    // fraction.
    setAutomaticallyChangeAlpha(false);
    bgView_ = platform::ui::View::create();
    bgView_->setBackgroundColor(platform::gfx::Color(32 / 255.0, 140 / 255.0, 231 / 255.0, 1));
    addSubview(bgView_);
    loading_ = KVActivityIndicatorView::initWithActivityIndicatorStyle(
        platform::ui::ActivityIndicatorViewStyle::White);
    // Needs the background set above: the mask hides the spinner by having the same colour as the
    // area behind it.
    loading_->setMaskColor(*bgView_->backgroundColor());
    bgView_->addSubview(loading_);
    maskView_ = platform::ui::View::create();
    maskView_->setBackgroundColor(bgView_->backgroundColor());
    addSubview(maskView_);
}

void KVDIYRefreshHeader::placeSubviews()
{
    KVRefreshHeader::placeSubviews();
    double h = height();
    double scrollHeight = 0;
    if (auto scroll = scrollView())
        scrollHeight = scroll->bounds().size.height;
    // The area ends at the header's bottom edge and reaches up by a full scroll view height. With
    // a header of 50 and a scroll view of 600 it runs from -550 to 50, so a long pull still shows
    // colour.
    bgView_->setFrame({ 0, h - scrollHeight, bounds().size.width, scrollHeight });
    maskView_->setFrame({ 0, h, bgView_->frame().size.width, 3 });
    // A layout while pulled open (a state change) keeps the spinner where the pull put it.
    placeSpinner();
}

void KVDIYRefreshHeader::scrollViewContentOffsetDidChange(const platform::Value& change)
{
    KVRefreshHeader::scrollViewContentOffsetDidChange(change);
    newPoint_ = pointOf(change["new"]);
    oldPoint_ = pointOf(change["old"]);
    if (newPoint_ == oldPoint_)
        return;
    placeSpinner();
}

void KVDIYRefreshHeader::placeSpinner()
{
    // With an area 600 high, an offset of -80 and a spinner 20 high, the centre is 600 - 80 + 15 +
    // 10 = 545. The visible top is at 520, so the spinner starts at 535.
    double y = newPoint_.y;
    if (y < 0) {
        // The spinner's top stays 15 points below the top edge of the pulled-open area.
        loading_->setCenter({ bgView_->center().x,
            bgView_->frame().size.height + y + 15 + loading_->frame().size.height / 2 });
    } else {
        loading_->setCenter(bgView_->bounds().center());
    }
}

void KVDIYRefreshHeader::setState(State state)
{
    if (state == this->state())
        return;
    KVRefreshHeader::setState(state);
    switch (state) {
    case Refreshing:
    case Pulling:
        loading_->displayWithPercent(1);
        loading_->startAnimating();
        break;
    case Idle:
        loading_->stopAnimating();
        break;
    default:
        break;
    }
}

void KVDIYRefreshHeader::setPullingPercent(double percent)
{
    KVRefreshHeader::setPullingPercent(percent);
    // Once Pulling, the mask must stay off. endRefreshing goes to Idle before it passes 0, so that
    // call covers the spinner again.
    if (state() == Idle)
        loading_->displayWithPercent(percent);
}
