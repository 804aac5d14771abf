/*
 * Reveals a spinner gradually by painting a pie slice over the part still to come.
 * displayWithPercent stores the fraction in the mask and asks for a redraw, and drawRect turns the
 * fraction into angles. The mask lies on top of the spinner, so its colour has to match what is
 * behind the spinner for the covered part to look empty.
 */
#include "KVCommonLibs/KVBase/View/KVActivityMaskView.h"

#include "Platform/Graphics/DrawingContext.h"

#include <cmath>
#include <numbers>

std::shared_ptr<KVActivityMaskView> KVActivityMaskView::initWithFrame(const platform::gfx::Rect& frame)
{
    std::shared_ptr<KVActivityMaskView> view(new KVActivityMaskView(frame));
    view->setBackgroundColor(platform::gfx::Color::clearColor());
    // The revealed part has no drawing of its own; it must stay transparent to let the spinner
    // below show.
    view->setOpaque(false);
    return view;
}

void KVActivityMaskView::drawRect(platform::gfx::DrawingContext& context, const platform::gfx::Rect& rect)
{
    View::drawRect(context, rect);
    if (percent_ >= 1)
        return;
    constexpr double pi = std::numbers::pi;
    // Angle 0 is three o'clock, so a quarter turn is taken off to count from twelve. A percent of
    // 0.25 gives 0, three o'clock; 0.1 gives -0.3 pi, which the lines below bring to 1.7 pi.
    double start = percent_ * 2 * pi - pi / 2;
    start = std::fmod(start, 2 * pi);
    if (start < 0)
        start += 2 * pi;
    platform::gfx::Point centre = bounds().center();
    double radius = frame().size.width / 2;
    context.setFillColor(maskColor_);
    context.setStrokeColor(maskColor_);
    context.setLineWidth(1);
    if (percent_ <= 0) {
        // Nothing revealed yet: an arc from twelve back to twelve is the whole disc.
        platform::gfx::Rect disc { centre.x - radius, centre.y - radius, 2 * radius, 2 * radius };
        context.fillEllipseInRect(disc);
        context.strokeEllipseInRect(disc);
        return;
    }
    // The path is built anew for the stroke and for the fill. The slice ends at 3 pi / 2, which is
    // twelve o'clock.
    for (int pass = 0; pass < 2; ++pass) {
        context.beginPath();
        context.moveTo(centre);
        context.addArc(centre, radius, start, 3 * pi / 2, true);
        context.closePath();
        if (pass == 0)
            context.strokePath();
        else
            context.fillPath();
    }
}

KVActivityIndicatorView::KVActivityIndicatorView(platform::ui::ActivityIndicatorViewStyle style)
    : ActivityIndicatorView({ 0, 0, 20, 20 }, style)
{
}

std::shared_ptr<KVActivityIndicatorView> KVActivityIndicatorView::initWithActivityIndicatorStyle(
    platform::ui::ActivityIndicatorViewStyle style)
{
    std::shared_ptr<KVActivityIndicatorView> view(new KVActivityIndicatorView(style));
    view->setActivityIndicatorViewStyle(style);
    // The spinner has to stay visible while stopped, since the pull reveals it before it starts to
    // turn.
    view->setHidesWhenStopped(false);
    view->setBackgroundColor(platform::gfx::Color::clearColor());
    view->maskView_ = KVActivityMaskView::initWithFrame({});
    view->addSubview(view->maskView_);
    return view;
}

void KVActivityIndicatorView::layoutSubviews()
{
    ActivityIndicatorView::layoutSubviews();
    maskView_->setFrame(bounds());
}

void KVActivityIndicatorView::displayWithPercent(double percent)
{
    maskView_->setPercent(percent);
    // Below 1 the mask is shown again, so the same spinner can serve the next pull.
    maskView_->setHidden(percent >= 1);
    if (percent < 1)
        maskView_->setNeedsDisplay();
}
