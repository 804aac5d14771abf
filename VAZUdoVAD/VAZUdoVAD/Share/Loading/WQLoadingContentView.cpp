/*
 * Holds the label and spinner slots that the loading views fill while building. Either slot may be
 * empty, and the start and stop calls then do nothing.
 */
#include "VAZUdoVAD/VAZUdoVAD/Share/Loading/WQLoadingContentView.h"

#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/Label.h"

using namespace platform;

WQLoadingContentView::WQLoadingContentView(const gfx::Rect& frame)
    : View(frame)
{
}

void WQLoadingContentView::setMessageTitle(std::shared_ptr<ui::Label> label)
{
    // The old label is detached before the member is overwritten, as its pointer is lost after
    // that. A null label just empties the slot, and setting the same label again brings it back in
    // front of its siblings.
    if (messageTitle_)
        messageTitle_->removeFromSuperview();
    messageTitle_ = std::move(label);
    if (messageTitle_)
        addSubview(messageTitle_);
}

void WQLoadingContentView::setActivityView(std::shared_ptr<ui::ActivityIndicatorView> spinner)
{
    if (activityView_)
        activityView_->removeFromSuperview();
    activityView_ = std::move(spinner);
    if (activityView_)
        addSubview(activityView_);
}

void WQLoadingContentView::startActivityViewAnimating()
{
    if (activityView_)
        activityView_->startAnimating();
}

void WQLoadingContentView::stopActivityViewAnimating()
{
    if (activityView_)
        activityView_->stopAnimating();
}
