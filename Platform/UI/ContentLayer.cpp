/*
 * Draws a rectangular layer and runs its keyed animations over unchanged model values.
 * addAnimation checks an animation, sets main-loop timers for its end and, if someone listens, its
 * start, and appends it to animations_; started and finish answer those timers. draw reads
 * opacity, position and transform through presentationValue, which begins with the model value and
 * applies the running animations by the clock, so nothing is written back.
 */
#include "Platform/UI/ContentLayer.h"

#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Graphics/DrawingContext.h"
#include "Platform/Graphics/Image.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

namespace {

// Tells the callback and the delegate that an animation stopped; both are taken from a copy, so
// what they do to the layer cannot pull the animation from under them.
void contentLayerTellStop(LayerAnimation animation, bool finished)
{
    if (animation.didStop)
        animation.didStop(finished);
    if (auto delegate = animation.delegate.lock())
        delegate->animationDidStop(animation, finished);
}

} // namespace

std::shared_ptr<ContentLayer> ContentLayer::create()
{
    // The constructor is protected, so make_shared cannot reach it. The layer must be owned by a
    // shared_ptr, because addAnimation hands its timers a weak_from_this.
    return std::shared_ptr<ContentLayer>(new ContentLayer());
}

ContentLayer::~ContentLayer()
{
    // Timers hold only a weak reference; cancel them so nothing is left on the loop.
    for (auto& [key, running] : animations_) {
        // Zero means no timer is pending; the ids are reset once a timer has fired or been
        // cancelled.
        if (running.startTimer)
            RunLoop::main().cancelTimer(running.startTimer);
        if (running.stopTimer)
            RunLoop::main().cancelTimer(running.stopTimer);
    }
}

gfx::Rect ContentLayer::frame() const
{
    // With position (100, 50), size 40 x 20 and anchor (0.5, 0.5) the origin is (80, 40). The
    // origin of bounds_ plays no part.
    return { position_.x - bounds_.size.width * anchorPoint_.x,
        position_.y - bounds_.size.height * anchorPoint_.y, bounds_.size.width, bounds_.size.height };
}

void ContentLayer::setFrame(const gfx::Rect& frame)
{
    // Only the size of bounds_ changes; its origin stays. The anchor point must be set beforehand,
    // since position_ is worked out from it.
    bounds_.size = frame.size;
    position_ = { frame.origin.x + frame.size.width * anchorPoint_.x,
        frame.origin.y + frame.size.height * anchorPoint_.y };
}

std::optional<LayerAnimationValue> ContentLayer::modelValue(const std::string& keyPath) const
{
    if (keyPath == "opacity")
        return opacity_;
    // Rotation and scale are read from the matrix's first row: a = 0, b = 2 gives an angle of pi/2
    // and a scale of 2.
    if (keyPath == "transform.rotation")
        return std::atan2(transform_.b, transform_.a);
    if (keyPath == "transform.scale")
        return std::hypot(transform_.a, transform_.b);
    if (keyPath == "position")
        return position_;
    return std::nullopt;
}

bool ContentLayer::accepts(const LayerAnimation& animation) const
{
    // A group is accepted only if every child is, at any depth; one bad child refuses the whole
    // group.
    if (animation.kind == LayerAnimation::Kind::Group) {
        return std::all_of(animation.animations.begin(), animation.animations.end(),
            [this](const LayerAnimation& child) { return accepts(child); });
    }
    auto model = modelValue(animation.keyPath);
    if (!model)
        return false;
    // Absent values pass. A present one must hold the same variant alternative as the model value,
    // so a number for "position" is refused; the std::get calls used for drawing count on matching
    // types.
    auto sameKind = [&](const std::optional<LayerAnimationValue>& value) {
        return !value || value->index() == model->index();
    };
    if (!sameKind(animation.fromValue) || !sameKind(animation.toValue))
        return false;
    return std::all_of(animation.values.begin(), animation.values.end(),
        [&](const LayerAnimationValue& v) { return sameKind(v); });
}

bool ContentLayer::addAnimation(LayerAnimation animation, const std::string& key)
{
    if (!accepts(animation))
        return false;
    // Runs after the check, so a refused animation leaves the one already under this key running.
    removeAnimationForKey(key);

    double now = Clock::current().monotonic();
    Running running;
    running.animation = std::move(animation);
    // With now = 100, a begin time of 102 and an active duration of 3, the start timer waits 2
    // seconds and the stop timer 5. A begin time of 98 is already past: the start wait is held at
    // 0 and the stop wait is 1.
    running.begin = running.animation.beginTime > 0 ? running.animation.beginTime : now;
    // The key alone cannot tell an animation from its replacement; the serial lets a timer
    // callback act only on the animation it was made for.
    running.serial = nextSerial_++;
    std::weak_ptr<ContentLayer> weak = weak_from_this();
    long serial = running.serial;
    if (running.animation.didStart || !running.animation.delegate.expired()) {
        running.startTimer
            = RunLoop::main().addTimer(std::max(0.0, running.begin - now), false, [weak, key, serial] {
                  if (auto self = weak.lock())
                      self->started(key, serial);
              });
    }
    running.stopTimer = RunLoop::main().addTimer(
        std::max(0.0, running.begin + running.animation.activeDuration() - now), false, [weak, key, serial] {
            if (auto self = weak.lock())
                self->finish(key, serial);
        });
    animations_.emplace_back(key, std::move(running));
    return true;
}

void ContentLayer::started(const std::string& key, long serial)
{
    for (auto& [k, r] : animations_) {
        if (k != key || r.serial != serial)
            continue;
        // The timer has fired, so its id is dropped before any callback runs; the callbacks then
        // work from a copy.
        r.startTimer = 0;
        LayerAnimation animation = r.animation;
        if (animation.didStart)
            animation.didStart();
        if (auto delegate = animation.delegate.lock())
            delegate->animationDidStart(animation);
        // The loop must not go on: a callback may have added or removed animations and so
        // invalidated its iterators.
        return;
    }
}

void ContentLayer::finish(const std::string& key, long serial)
{
    auto it = std::find_if(animations_.begin(), animations_.end(),
        [&](auto& entry) { return entry.first == key && entry.second.serial == serial; });
    // The animation was removed or replaced before this callback ran.
    if (it == animations_.end())
        return;
    it->second.stopTimer = 0;
    LayerAnimation told = it->second.animation;
    // Told once: an animation kept on the layer says nothing more when removed later.
    it->second.animation.didStop = nullptr;
    it->second.animation.delegate.reset();
    if (it->second.startTimer) {
        // A zero-length animation ends as it begins: its start is told first.
        RunLoop::main().cancelTimer(it->second.startTimer);
        it->second.startTimer = 0;
        if (told.didStart)
            told.didStart();
        if (auto delegate = told.delegate.lock())
            delegate->animationDidStart(told);
    }
    if (it->second.animation.removedOnCompletion)
        animations_.erase(it);
    // An animation with removedOnCompletion off stays in animations_ and still takes part in
    // presentationValue.
    contentLayerTellStop(std::move(told), true);
}

void ContentLayer::stop(Running& running, bool finished)
{
    if (running.startTimer)
        RunLoop::main().cancelTimer(running.startTimer);
    if (running.stopTimer)
        RunLoop::main().cancelTimer(running.stopTimer);
    // Both callers have already taken the entry out of animations_, so callbacks cannot reach it
    // through the layer.
    running.startTimer = running.stopTimer = 0;
    LayerAnimation told = running.animation;
    running.animation.didStop = nullptr;
    running.animation.delegate.reset();
    contentLayerTellStop(std::move(told), finished);
}

void ContentLayer::removeAnimationForKey(const std::string& key)
{
    auto it = std::find_if(
        animations_.begin(), animations_.end(), [&](auto& entry) { return entry.first == key; });
    if (it == animations_.end())
        return;
    // Moved out and erased before its listener is told, so a callback that looks up this key no
    // longer finds it.
    Running running = std::move(it->second);
    animations_.erase(it);
    stop(running, false);
}

void ContentLayer::removeAllAnimations()
{
    // The whole list is detached first. Animations that callbacks add meanwhile go into the
    // emptied animations_ and are not stopped by this loop.
    auto removed = std::move(animations_);
    animations_.clear();
    for (auto& [key, running] : removed)
        stop(running, false);
}

const LayerAnimation* ContentLayer::animationForKey(const std::string& key) const
{
    for (auto& [k, running] : animations_) {
        // The pointer leads into animations_, so adding or removing an animation can leave it
        // dangling.
        if (k == key)
            return &running.animation;
    }
    return nullptr;
}

std::vector<std::string> ContentLayer::animationKeys() const
{
    std::vector<std::string> keys;
    for (auto& [k, running] : animations_)
        keys.push_back(k);
    return keys;
}

LayerAnimationValue ContentLayer::presentationValue(const std::string& keyPath) const
{
    auto model = modelValue(keyPath);
    // An unknown key path yields the number 0, whatever type the caller expects.
    if (!model)
        return 0.0;
    // Each animation receives the result of the ones before it, starting from the model value,
    // with the time since its own begin.
    LayerAnimationValue value = *model;
    double now = Clock::current().monotonic();
    // Later animations of the same key path draw over earlier ones.
    for (auto& [key, running] : animations_)
        running.animation.valueAt(keyPath, now - running.begin, value, value);
    return value;
}

gfx::AffineTransform ContentLayer::presentationTransform() const
{
    bool animated = std::any_of(animations_.begin(), animations_.end(), [](auto& entry) {
        for (auto& path : entry.second.animation.keyPaths()) {
            if (path.rfind("transform.", 0) == 0)
                return true;
        }
        return false;
    });
    // Without a transform animation the model matrix is used whole, keeping parts that one angle
    // and one scale cannot express.
    if (!animated)
        return transform_;
    double rotation = std::get<double>(presentationValue("transform.rotation"));
    double scale = std::get<double>(presentationValue("transform.scale"));
    auto t
        = gfx::AffineTransform::makeScale(scale, scale).concat(gfx::AffineTransform::makeRotation(rotation));
    // The rebuilt matrix holds only scale and rotation, so the translation is carried over from
    // the model.
    t.tx = transform_.tx;
    t.ty = transform_.ty;
    return t;
}

void ContentLayer::draw(gfx::DrawingContext& context) const
{
    // Animated values may leave the 0 to 1 range, so they are clamped before use.
    double opacity = std::clamp(std::get<double>(presentationValue("opacity")), 0.0, 1.0);
    if (hidden_ || opacity <= 0.001)
        return;
    auto position = std::get<gfx::Point>(presentationValue("position"));
    context.save();
    context.translate(position.x, position.y);
    auto transform = presentationTransform();
    if (!transform.isIdentity())
        context.concat(transform);
    // The origin sits at the anchor point while the transform is applied, so the layer turns and
    // scales about it. This step then moves to bounds coordinates: size 40 x 20 with a centred
    // anchor shifts by (-20, -10).
    context.translate(-bounds_.origin.x - bounds_.size.width * anchorPoint_.x,
        -bounds_.origin.y - bounds_.size.height * anchorPoint_.y);
    bool layered = opacity < 0.999;
    if (layered) {
        // Opacity multiplies the alpha already in the context: 0.5 inside 0.5 gives 0.25. The
        // transparency layer lets overlapping background, image and own content fade as one.
        context.setAlpha(context.alpha() * opacity);
        context.beginTransparencyLayer();
    }
    if (backgroundColor_ && !backgroundColor_->isClear()) {
        context.setFillColor(*backgroundColor_);
        // The radius shapes only the background fill; contents_ is drawn over the full bounds
        // without clipping.
        if (cornerRadius_ > 0) {
            context.beginPath();
            context.addRoundedRect(bounds_, cornerRadius_);
            context.fillPath();
        } else {
            context.fillRect(bounds_);
        }
    }
    if (contents_)
        context.drawImage(*contents_, bounds_);
    drawContent(context);
    if (layered)
        context.endTransparencyLayer();
    context.restore();
}

} // namespace platform::ui
