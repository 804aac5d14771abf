/*
 * Works out what an animation shows for one key path at a given time, without keeping any state
 * between calls. The three factories only fill in fields; valueAt does the work. It turns elapsed
 * seconds into a fraction of one pass, bends that with the timing function, then blends two end
 * values, picks a keyframe pair, or asks a group's children in turn. The model value is handed in
 * by the caller and stands in wherever an end value is absent.
 */
#include "Platform/UI/LayerAnimation.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

namespace {

// A cubic Bezier from (0, 0) through (x1, y1), (x2, y2) to (1, 1), solved for x by bisection.
double layerBezierTiming(double x1, double y1, double x2, double y2, double t)
{
    auto bezier = [](double p1, double p2, double s) {
        double u = 1 - s;
        return 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s;
    };
    double lo = 0, hi = 1;
    // With x1 and x2 within 0...1 the curve's x never falls as s grows, so halving the range
    // closes in on the one s for t; fifty halvings narrow it to about 1e-15.
    for (int i = 0; i < 50; ++i) {
        double mid = (lo + hi) / 2;
        if (bezier(x1, x2, mid) < t)
            lo = mid;
        else
            hi = mid;
    }
    return bezier(y1, y2, (lo + hi) / 2);
}

// The kind held by both values must match to be blended; otherwise the target is returned at once,
// whatever f is. Linear in f: from 10 to 20 at 0.25 gives 12.5.
LayerAnimationValue layerBlend(const LayerAnimationValue& from, const LayerAnimationValue& to, double f)
{
    if (auto* a = std::get_if<double>(&from)) {
        if (auto* b = std::get_if<double>(&to))
            return *a + (*b - *a) * f;
        return to;
    }
    if (auto* a = std::get_if<gfx::Point>(&from)) {
        if (auto* b = std::get_if<gfx::Point>(&to))
            return gfx::Point { a->x + (b->x - a->x) * f, a->y + (b->y - a->y) * f };
        return to;
    }
    auto& a = std::get<std::vector<double>>(from);
    auto* b = std::get_if<std::vector<double>>(&to);
    if (!b)
        return to;
    // Lists of different lengths blend where both have an entry; the rest is the target's.
    std::vector<double> out = *b;
    for (std::size_t i = 0; i < out.size() && i < a.size(); ++i)
        out[i] = a[i] + (out[i] - a[i]) * f;
    return out;
}

} // namespace

double layerAnimationTiming(AnimationTimingFunction function, double t)
{
    // Keeps the bisection within its range, so times outside the pass give the curve's ends.
    t = std::clamp(t, 0.0, 1.0);
    switch (function) {
    case AnimationTimingFunction::Linear:
        return t;
    case AnimationTimingFunction::EaseIn:
        return layerBezierTiming(0.42, 0, 1, 1, t);
    case AnimationTimingFunction::EaseOut:
        return layerBezierTiming(0, 0, 0.58, 1, t);
    case AnimationTimingFunction::EaseInEaseOut:
        return layerBezierTiming(0.42, 0, 0.58, 1, t);
    }
    return t;
}

LayerAnimation LayerAnimation::basic(std::string keyPath, std::optional<LayerAnimationValue> from,
    std::optional<LayerAnimationValue> to, double duration)
{
    LayerAnimation a;
    a.keyPath = std::move(keyPath);
    a.fromValue = std::move(from);
    a.toValue = std::move(to);
    a.duration = duration;
    return a;
}

LayerAnimation LayerAnimation::keyframe(
    std::string keyPath, std::vector<LayerAnimationValue> values, double duration)
{
    LayerAnimation a;
    a.kind = Kind::Keyframe;
    a.keyPath = std::move(keyPath);
    a.values = std::move(values);
    a.duration = duration;
    return a;
}

LayerAnimation LayerAnimation::group(std::vector<LayerAnimation> animations, double duration)
{
    LayerAnimation a;
    a.kind = Kind::Group;
    a.animations = std::move(animations);
    a.duration = duration;
    return a;
}

double LayerAnimation::activeDuration() const
{
    // A repeat count of zero or less counts as one pass, and a negative duration as zero.
    // Fractions are kept: 2 seconds repeated 1.5 times is active for 3.
    return std::max(0.0, duration) * (repeatCount > 0 ? repeatCount : 1);
}

// A group's own keyPath is ignored. Nested groups are walked recursively, and a path that several
// children animate is listed once, in order of first appearance.
std::vector<std::string> LayerAnimation::keyPaths() const
{
    if (kind != Kind::Group)
        return { keyPath };
    std::vector<std::string> paths;
    for (auto& child : animations) {
        for (auto& path : child.keyPaths()) {
            if (std::find(paths.begin(), paths.end(), path) == paths.end())
                paths.push_back(path);
        }
    }
    return paths;
}

// Writes value only when it returns true, so a caller can keep what it had on false. Group
// children rely on this.
bool LayerAnimation::valueAt(const std::string& path, double elapsed, const LayerAnimationValue& model,
    LayerAnimationValue& value) const
{
    double active = activeDuration();
    double fraction = 0;
    if (elapsed < 0) {
        if (fillMode != AnimationFillMode::Backwards && fillMode != AnimationFillMode::Both)
            return false;
    } else if (elapsed >= active) {
        if (fillMode != AnimationFillMode::Forwards && fillMode != AnimationFillMode::Both)
            return false;
        fraction = 1;
    } else {
        // A zero duration never gets here, since its active time is 0 and any elapsed time from 0
        // on takes the branch above; the division is therefore by a positive number. With a
        // duration of 2 and 3 repeats, 5 seconds in gives fmod 1, fraction 0.5 of the third pass.
        fraction = std::fmod(elapsed, duration) / duration;
    }
    double t = layerAnimationTiming(timingFunction, fraction);

    switch (kind) {
    case Kind::Basic:
        if (keyPath != path)
            return false;
        value = layerBlend(fromValue.value_or(model), toValue.value_or(model), t);
        return true;
    case Kind::Keyframe: {
        if (keyPath != path || values.empty())
            return false;
        std::size_t n = values.size();
        auto timeOf = [&](std::size_t i) {
            // Key times count only when there is one for each value; any other number of them
            // falls back to even spacing.
            if (keyTimes.size() == n)
                return keyTimes[i];
            return n > 1 ? static_cast<double>(i) / static_cast<double>(n - 1) : 0.0;
        };
        if (t <= timeOf(0)) {
            value = values.front();
            return true;
        }
        for (std::size_t i = 0; i + 1 < n; ++i) {
            double start = timeOf(i), end = timeOf(i + 1);
            if (t < end) {
                // Three evenly spread values sit at 0, 0.5 and 1, so t = 0.75 picks the second
                // pair and blends it halfway. The check on end and start avoids dividing by zero
                // or a negative span.
                value = layerBlend(values[i], values[i + 1], end > start ? (t - start) / (end - start) : 1);
                return true;
            }
        }
        value = values.back();
        return true;
    }
    case Kind::Group: {
        // The children run on the group's bent time, and start over with each of its passes. At t
        // = 0.5 of a 2 second group, local is 1, and a child beginning at 0.25 has run for 0.75.
        double local = t * std::max(0.0, duration);
        bool shown = false;
        LayerAnimationValue current = model;
        // Later children draw over earlier ones, each over what is shown so far.
        for (auto& child : animations) {
            // Passing current as both model and result works because each kind finishes reading
            // the model before it writes the result.
            if (child.valueAt(path, local - child.beginTime, current, current))
                shown = true;
        }
        if (shown)
            value = current;
        return shown;
    }
    }
    return false;
}

} // namespace platform::ui
