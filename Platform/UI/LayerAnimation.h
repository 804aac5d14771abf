#pragma once

#include "Platform/Graphics/Geometry.h"
#include "Platform/UI/KeyframeAnimation.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform::ui {

// The value of an animated key path: a number, a point for "position", or a list of numbers for a
// gradient's "locations".
using LayerAnimationValue = std::variant<double, gfx::Point, std::vector<double>>;

// How an animation shows outside its active time: backwards shows its first value before the begin
// time, forwards keeps its last value once ended (while the animation stays on the layer).
enum class AnimationFillMode { Removed, Forwards, Backwards, Both };

struct LayerAnimation;

// Told when an animation added to a layer begins its active time and when it stops. Held weakly by
// the animation, so a delegate that has gone hears nothing.
class LayerAnimationDelegate {
public:
    virtual ~LayerAnimationDelegate() = default;
    virtual void animationDidStart(const LayerAnimation& animation) { (void)animation; }
    virtual void animationDidStop(const LayerAnimation& animation, bool finished)
    {
        (void)animation;
        (void)finished;
    }
};

// An animation of a sublayer's key path on the platform clock, of one of three kinds:
// - Basic: from fromValue to toValue (an absent one stands for the layer's model value);
// - Keyframe: through `values`, value i reached at keyTimes[i] (fractions of the duration, evenly
//   spread when empty), blended linearly between neighbours;
// - Group: the `animations` together, their begin times counted from the group's start and cut at
//   the group's end; only the group's own delegate and callbacks are told.
// The timing function bends the time of one pass; repeatCount passes of `duration` make the active
// time. Which key paths a layer animates is the layer's to say.
struct LayerAnimation {
    enum class Kind { Basic, Keyframe, Group };

    Kind kind = Kind::Basic;
    std::string keyPath;
    std::optional<LayerAnimationValue> fromValue;
    std::optional<LayerAnimationValue> toValue;
    std::vector<LayerAnimationValue> values;
    std::vector<double> keyTimes;
    std::vector<LayerAnimation> animations;

    double duration = 0.25;
    // Monotonic clock seconds (Clock::current().monotonic()) for an animation added to a layer, 0
    // to start when added; within a group, seconds after the group's start.
    double beginTime = 0;
    double repeatCount = 1;
    AnimationTimingFunction timingFunction = AnimationTimingFunction::Linear;
    AnimationFillMode fillMode = AnimationFillMode::Removed;
    bool removedOnCompletion = true;
    // A label the owner reads back in its delegate to tell its animations apart.
    std::string name;

    // Told once when the active time begins, and once when it stops: finished true when it ran its
    // whole active time, false when removed or replaced before that.
    std::weak_ptr<LayerAnimationDelegate> delegate;
    std::function<void()> didStart;
    std::function<void(bool finished)> didStop;

    static LayerAnimation basic(std::string keyPath, std::optional<LayerAnimationValue> from,
        std::optional<LayerAnimationValue> to, double duration);
    static LayerAnimation keyframe(
        std::string keyPath, std::vector<LayerAnimationValue> values, double duration);
    static LayerAnimation group(std::vector<LayerAnimation> animations, double duration);

    // Seconds from the begin time to the end of the last pass.
    double activeDuration() const;
    // The value of `path` this animation shows `elapsed` seconds after its begin time, over `model`;
    // false when it shows nothing of that key path then (not its key path, or outside its active
    // time without a fill there).
    bool valueAt(const std::string& path, double elapsed, const LayerAnimationValue& model,
        LayerAnimationValue& value) const;
    // Every key path the animation changes (a group's children's).
    std::vector<std::string> keyPaths() const;
};

// The from/to kind of animation, by its usual name.
using BasicAnimation = LayerAnimation;

// The platform's timing curves: the time fraction t (0...1) bent by the function.
double layerAnimationTiming(AnimationTimingFunction function, double t);

} // namespace platform::ui
