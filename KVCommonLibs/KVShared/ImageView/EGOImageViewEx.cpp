/*
 * Runs a spinner around the loading done by the base image view and the shared loader. setImageURL
 * starts it, drops the registration for the previous URL and asks the loader for the new one;
 * cached data ends the wait at once, otherwise one of the two loader callbacks does. The URL held
 * by the base class ties a callback to the current request. A finished touch goes to a separate,
 * weakly held delegate.
 */
#include "KVCommonLibs/KVShared/ImageView/EGOImageViewEx.h"

#include "KVCommonLibs/KVBase/Category/UIView+KVCategory.h"
#include "Platform/UI/ActivityIndicatorView.h"

using namespace platform;

std::shared_ptr<EGOImageViewEx> EGOImageViewEx::create(const gfx::Rect& frame)
{
    auto view = std::shared_ptr<EGOImageViewEx>(new EGOImageViewEx(frame));
    // touchesEnded carries the tap report, so the view has to accept touches.
    view->setUserInteractionEnabled(true);
    return view;
}

EGOImageViewEx::~EGOImageViewEx()
{
    // A spinner handed in through setActivityView may sit in some other view, so it is taken out
    // explicitly.
    if (activityView_)
        activityView_->removeFromSuperview();
}

const std::shared_ptr<ui::ActivityIndicatorView>& EGOImageViewEx::activityView()
{
    if (!activityView_) {
        activityView_ = ui::ActivityIndicatorView::create(ui::ActivityIndicatorViewStyle::Gray);
        activityView_->setHidesWhenStopped(true);
        // Centred for the size the view has at first use: in a 100 by 60 view it lands at (40,
        // 20).
        activityView_->setFrame({ width(*this) / 2 - 10, height(*this) / 2 - 10, 20, 20 });
        addSubview(activityView_);
    }
    return activityView_;
}

void EGOImageViewEx::setImageURL(const std::optional<std::string>& url)
{
    auto& loader = EGOImageLoader::sharedImageLoader();
    if (!url) {
        if (imageURL())
            loader.removeObserver(this, *imageURL());
        setImage(placeholderImage());
        forgetURL();
        return;
    }
    activityView()->startAnimating();
    if (imageURL()) {
        loader.removeObserver(this, *imageURL());
        forgetURL();
    }
    // Held before the loader is asked, because the callbacks compare their URL with this one.
    holdURL(*url);
    loader.removeObserver(this);
    if (auto data = loader.dataForURL(*url, weakObserver())) {
        setImageFromData(*data);
        activityView()->stopAnimating();
        if (auto d = delegate())
            d->imageViewLoadedImage(*this);
        return;
    }
    setImage(placeholderImage());
}

void EGOImageViewEx::imageLoaderDidLoad(const std::string& url, const Data& data)
{
    // A late answer for an earlier URL must not stop the spinner now running for another.
    if (imageURL() && *imageURL() == url)
        activityView()->stopAnimating();
    EGOImageView::imageLoaderDidLoad(url, data);
}

void EGOImageViewEx::imageLoaderDidFailToLoad(const std::string& url, const std::string& message)
{
    if (imageURL() && *imageURL() == url)
        activityView()->stopAnimating();
    EGOImageView::imageLoaderDidFailToLoad(url, message);
}

// Touches stop here: the view is the end of their road.
void EGOImageViewEx::touchesBegan(const ui::TouchSet&, const ui::Event&) { }
void EGOImageViewEx::touchesMoved(const ui::TouchSet&, const ui::Event&) { }
void EGOImageViewEx::touchesCancelled(const ui::TouchSet&, const ui::Event&) { }

void EGOImageViewEx::touchesEnded(const ui::TouchSet&, const ui::Event&)
{
    if (auto d = exDelegate_.lock())
        d->imageExViewDidOk(*this);
}
