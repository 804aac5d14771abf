/*
 * Works out which picture a view shows at the moment and draws it where its content mode puts it.
 * displayedImage is the centre: it tries key-frame animations first, then playing animation
 * images, then the highlighted or plain image, and drawing and both size methods go through it.
 * Frames come from the monotonic clock and stored start times, so no state steps from frame to
 * frame. Timers serve only to end key-frame animations; replacing, removing and timing out all run
 * through stopContentsAnimation.
 */
#include "Platform/UI/ImageView.h"

#include "Platform/UI/KeyframeAnimation.h"

#include "Platform/Foundation/Clock.h"
#include "Platform/Graphics/DrawingContext.h"
#include "Platform/Graphics/Image.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

std::shared_ptr<ImageView> ImageView::create(const gfx::Rect& frame)
{
    return std::shared_ptr<ImageView>(new ImageView(frame));
}

std::shared_ptr<ImageView> ImageView::create(std::shared_ptr<gfx::Image> image)
{
    gfx::Size size = image ? image->size() : gfx::Size {};
    auto view = create(gfx::Rect { 0, 0, size.width, size.height });
    view->setImage(std::move(image));
    return view;
}

ImageView::ImageView(const gfx::Rect& frame)
    : View(frame)
{
    setUserInteractionEnabled(false);
    setOpaque(false);
}

void ImageView::setImage(std::shared_ptr<gfx::Image> image)
{
    image_ = std::move(image);
    // The zero point for a picture with frames of its own; setting the same picture again restarts
    // it at its first frame.
    imageSetAt_ = Clock::current().monotonic();
    setNeedsDisplay();
}

void ImageView::setAnimationImages(std::vector<std::shared_ptr<gfx::Image>> images)
{
    animationImages_ = std::move(images);
    // Keeps the rule that animating_ is true only with at least one image, which displayedImage
    // needs for its modulo by the image count.
    if (animationImages_.empty())
        animating_ = false;
    setNeedsDisplay();
}

double ImageView::passDuration() const
{
    if (animationDuration_ > 0)
        return animationDuration_;
    return static_cast<double>(animationImages_.size()) / 30.0;
}

void ImageView::startAnimating()
{
    if (animationImages_.empty())
        return;
    animating_ = true;
    animationStart_ = Clock::current().monotonic();
}

void ImageView::stopAnimating()
{
    animating_ = false;
}

bool ImageView::isAnimating() const
{
    if (!animating_)
        return false;
    if (animationRepeatCount_ <= 0)
        return true;
    // The end is found by the clock, and animating_ stays set. Four images at the default rate
    // with a repeat count of 3 play for 3 * 4/30 = 0.4 s, after which this gives false.
    double elapsed = Clock::current().monotonic() - animationStart_;
    return elapsed < passDuration() * static_cast<double>(animationRepeatCount_);
}

ImageView::~ImageView()
{
    // Only the timers are cancelled: didStop is not called for animations cut off by destruction.
    for (auto& [key, running] : contentsAnimations_) {
        if (running.timer)
            RunLoop::main().cancelTimer(running.timer);
    }
}

void ImageView::addContentsAnimation(std::shared_ptr<KeyframeAnimation> animation, const std::string& key)
{
    if (!animation)
        return;
    if (contentsAnimations_.count(key))
        stopContentsAnimation(key, false);
    setNeedsDisplay();
    RunningAnimation running;
    running.animation = std::move(animation);
    running.start = Clock::current().monotonic();
    running.serial = ++animationSerial_;
    double total = running.animation->duration * running.animation->repeatCount;
    // A total that is zero, negative or not finite gets no timer; such an animation stays until it
    // is replaced or removed.
    if (total > 0 && std::isfinite(total)) {
        std::weak_ptr<View> weakSelf = sharedView();
        long serial = running.serial;
        running.timer = RunLoop::main().addTimer(total, false, [weakSelf, key, serial] {
            auto self = std::static_pointer_cast<ImageView>(weakSelf.lock());
            if (!self)
                return;
            auto it = self->contentsAnimations_.find(key);
            // The serial tells this animation from a later one under the same key, which this
            // timer must not end.
            if (it == self->contentsAnimations_.end() || it->second.serial != serial)
                return;
            it->second.timer = 0;
            self->stopContentsAnimation(key, true);
        });
    }
    contentsAnimations_[key] = std::move(running);
}

std::shared_ptr<KeyframeAnimation> ImageView::contentsAnimationForKey(const std::string& key) const
{
    auto it = contentsAnimations_.find(key);
    return it == contentsAnimations_.end() ? nullptr : it->second.animation;
}

std::vector<std::string> ImageView::contentsAnimationKeys() const
{
    std::vector<std::string> keys;
    for (auto& entry : contentsAnimations_)
        keys.push_back(entry.first);
    return keys;
}

void ImageView::removeContentsAnimationForKey(const std::string& key)
{
    if (contentsAnimations_.count(key))
        stopContentsAnimation(key, false);
}

void ImageView::removeAllContentsAnimations()
{
    // Takes the first entry afresh each time, because didStop may change the map; an animation it
    // adds is stopped as well.
    while (!contentsAnimations_.empty())
        stopContentsAnimation(contentsAnimations_.begin()->first, false);
}

void ImageView::stopContentsAnimation(const std::string& key, bool finished)
{
    auto it = contentsAnimations_.find(key);
    if (it == contentsAnimations_.end())
        return;
    // The entry leaves the map before didStop runs, so the callback can add under the same key
    // again. key may refer to the erased entry's own string, so it must not be read after the
    // erase.
    RunningAnimation running = std::move(it->second);
    contentsAnimations_.erase(it);
    if (running.timer)
        RunLoop::main().cancelTimer(running.timer);
    if (running.animation->didStop)
        running.animation->didStop(finished);
}

std::shared_ptr<gfx::Image> ImageView::displayedImage() const
{
    const RunningAnimation* latest = nullptr;
    for (auto& entry : contentsAnimations_) {
        if (!latest || entry.second.serial > latest->serial)
            latest = &entry.second;
    }
    // Only the animation with the highest serial is asked. When it has no picture for this time,
    // older ones are not tried and the view's own images show.
    if (latest) {
        if (auto value = latest->animation->valueAt(Clock::current().monotonic() - latest->start))
            return value;
    }
    if (isAnimating()) {
        double pass = passDuration();
        double elapsed = Clock::current().monotonic() - animationStart_;
        auto count = animationImages_.size();
        double perFrame = pass / static_cast<double>(count);
        // With four images at 1/30 s each, 0.2 s gives 6 % 4 = 2, the third image. The 1e-9 lifts
        // a quotient that rounding left just under a whole number, which would otherwise show the
        // frame before.
        std::size_t index
            = perFrame > 0 ? static_cast<std::size_t>(std::floor(elapsed / perFrame + 1e-9)) % count : 0;
        return animationImages_[index];
    }
    auto shown = highlighted_ && highlightedImage_ ? highlightedImage_ : image_;
    if (shown && !shown->images().empty() && shown->duration() > 0) {
        const auto& frames = shown->images();
        const auto& delays = shown->frameDelays();
        // With delays of 0.1, 0.2 and 0.3 s, a picture set 1 s ago stands at 1 mod 0.6 = 0.4 s;
        // taking off 0.1 and 0.2 leaves 0.1, which falls in the third frame.
        double elapsed = std::fmod(Clock::current().monotonic() - imageSetAt_, shown->duration());
        for (std::size_t i = 0; i < frames.size(); ++i) {
            double delay
                = i < delays.size() ? delays[i] : shown->duration() / static_cast<double>(frames.size());
            if (elapsed < delay)
                return frames[i];
            elapsed -= delay;
        }
        return frames.back();
    }
    return shown;
}

gfx::Size ImageView::sizeThatFits(gfx::Size) const
{
    auto image = displayedImage();
    return image ? image->size() : gfx::Size {};
}

gfx::Size ImageView::intrinsicContentSize() const
{
    // Without a picture this gives -1 by -1 where sizeThatFits gives 0 by 0, so a missing picture
    // can be told from an empty one.
    auto image = displayedImage();
    return image ? image->size() : gfx::Size { -1, -1 };
}

gfx::Rect ImageView::rectForContentMode(ContentMode mode, gfx::Size size, const gfx::Rect& bounds)
{
    double bw = bounds.size.width;
    double bh = bounds.size.height;
    double x = bounds.origin.x;
    double y = bounds.origin.y;
    switch (mode) {
    case ContentMode::ScaleToFill:
    case ContentMode::Redraw:
        return bounds;
    case ContentMode::ScaleAspectFit:
    case ContentMode::ScaleAspectFill: {
        if (size.width <= 0 || size.height <= 0)
            return bounds;
        double sx = bw / size.width;
        double sy = bh / size.height;
        // A 200 by 100 image in 100 by 100 bounds has the ratios 0.5 and 1. Fit takes 0.5 and
        // gives 100 by 50 at y 25; fill takes 1 and gives 200 by 100 at x -50, past both sides.
        double s = mode == ContentMode::ScaleAspectFit ? std::min(sx, sy) : std::max(sx, sy);
        double w = size.width * s;
        double h = size.height * s;
        return { x + (bw - w) / 2, y + (bh - h) / 2, w, h };
    }
    case ContentMode::Center:
        return { x + (bw - size.width) / 2, y + (bh - size.height) / 2, size.width, size.height };
    case ContentMode::Top:
        return { x + (bw - size.width) / 2, y, size.width, size.height };
    case ContentMode::Bottom:
        return { x + (bw - size.width) / 2, y + bh - size.height, size.width, size.height };
    case ContentMode::Left:
        return { x, y + (bh - size.height) / 2, size.width, size.height };
    case ContentMode::Right:
        return { x + bw - size.width, y + (bh - size.height) / 2, size.width, size.height };
    case ContentMode::TopLeft:
        return { x, y, size.width, size.height };
    case ContentMode::TopRight:
        return { x + bw - size.width, y, size.width, size.height };
    case ContentMode::BottomLeft:
        return { x, y + bh - size.height, size.width, size.height };
    case ContentMode::BottomRight:
        return { x + bw - size.width, y + bh - size.height, size.width, size.height };
    }
    return bounds;
}

void ImageView::drawRect(gfx::DrawingContext& context, const gfx::Rect&)
{
    auto image = displayedImage();
    if (!image)
        return;
    // A resizable image fills the view whatever the mode, keeping its caps.
    gfx::Rect rect
        = image->isResizable() ? bounds() : rectForContentMode(contentMode(), image->size(), bounds());
    context.drawImage(*image, rect);
}

} // namespace platform::ui
