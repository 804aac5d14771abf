/*
 * Swaps an arrow and a spinner as the refresh state changes. Both are made on first use, and
 * placeSubviews gives them one shared centre, so one can take the other's place. setState picks
 * the visible one and depends on the state before the change as well as the new one. The fade
 * after a refresh ends later, so its completion checks the state again before touching the views.
 */
#include "KVCommonLibs/KVBase/View/KVCommonfreshHeader.h"

#include "KVCommonLibs/KVBase/Category/UIImage+KVAdditions.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

#include <numbers>

using platform::gfx::AffineTransform;

void KVCommonfreshHeader::prepare()
{
    KVcommonRefreshStateHeader::prepare();
    style_ = platform::ui::ActivityIndicatorViewStyle::Gray;
}

const std::shared_ptr<platform::ui::ImageView>& KVCommonfreshHeader::arrowView()
{
    if (!arrowView_) {
        arrowView_ = platform::ui::ImageView::create({ 25, height() - 65, 30, 55 });
        arrowView_->setImage(kvCommonImage("refresh_arrow.png"));
        addSubview(arrowView_);
    }
    return arrowView_;
}

const std::shared_ptr<platform::ui::ActivityIndicatorView>& KVCommonfreshHeader::loadingView()
{
    if (!loadingView_) {
        loadingView_ = platform::ui::ActivityIndicatorView::create(style_);
        loadingView_->setHidesWhenStopped(true);
        addSubview(loadingView_);
    }
    return loadingView_;
}

void KVCommonfreshHeader::setActivityIndicatorViewStyle(platform::ui::ActivityIndicatorViewStyle style)
{
    style_ = style;
    // The style is read when the spinner is created, so the old one is dropped; the layout
    // requested below calls loadingView(), which makes one in the new style.
    if (loadingView_) {
        loadingView_->removeFromSuperview();
        loadingView_.reset();
    }
    setNeedsLayout();
}

void KVCommonfreshHeader::placeSubviews()
{
    KVcommonRefreshStateHeader::placeSubviews();
    // In a header 320 wide the centre is at 160 - 100 - 10 = 50 with the state label shown, and at
    // 150 with it hidden.
    double x = bounds().size.width / 2;
    if (!stateLabel()->isHidden())
        x -= 100;
    x -= 10;
    platform::gfx::Point centre { x, bounds().size.height / 2 };
    auto& arrow = arrowView();
    if (arrow->image())
        arrow->setBounds({ 0, 0, arrow->image()->size().width, arrow->image()->size().height });
    arrow->setCenter(centre);
    loadingView()->setCenter(centre);
}

void KVCommonfreshHeader::setState(State state)
{
    // Read before the base call overwrites it; it later tells the end of a refresh from a pull
    // that was let go too early.
    State old = this->state();
    if (state == old)
        return;
    KVcommonRefreshStateHeader::setState(state);
    auto arrow = arrowView();
    auto loading = loadingView();
    if (state == Refreshing) {
        // A refresh that begins during the fade-out finds the alpha at 0, and the fade's
        // completion then returns without restoring it.
        loading->setAlpha(1);
        loading->startAnimating();
        arrow->setHidden(true);
    } else if (state == Pulling) {
        loading->stopAnimating();
        arrow->setHidden(false);
        // The angle is a hair short of half a turn, so the arrow has a definite shorter way round
        // and turns back the way it came.
        View::animateWithDuration(0.25,
            [arrow] { arrow->setTransform(AffineTransform::makeRotation(0.000001 - std::numbers::pi)); });
    } else if (state == Idle && old == Refreshing) {
        // The arrow is still hidden here, so it can be turned back without animation.
        arrow->setTransform(AffineTransform::identity());
        std::weak_ptr<KVCommonfreshHeader> weak = std::static_pointer_cast<KVCommonfreshHeader>(sharedView());
        View::animateWithDuration(
            0.4, [loading] { loading->setAlpha(0); },
            [weak, loading, arrow](bool) {
                // The header may be gone, or a new refresh may have begun, within the 0.4 seconds;
                // stopping the spinner then would break that refresh.
                auto self = weak.lock();
                if (!self || self->state() != Idle)
                    return;
                loading->setAlpha(1);
                loading->stopAnimating();
                arrow->setHidden(false);
            });
    } else if (state == Idle) {
        loading->stopAnimating();
        arrow->setHidden(false);
        View::animateWithDuration(0.25, [arrow] { arrow->setTransform(AffineTransform::identity()); });
    }
}
