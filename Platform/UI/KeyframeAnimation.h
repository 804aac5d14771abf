#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::gfx {
class Image;
}

namespace platform::ui {

// The platform's named timing curves (cubic Beziers from (0, 0) to (1, 1)).
enum class AnimationTimingFunction { Linear, EaseIn, EaseOut, EaseInEaseOut };

// A key-frame animation of an image view's content (the platform's key-frame animation of a layer's
// "contents"): value i shows from keyTimes[i] (a fraction of the duration) until the next key time.
// It plays repeatCount passes of `duration` seconds on the clock; then, or when it is removed or
// replaced first, didStop runs once with finished true or false. Pictures cannot be blended, so the
// timing function only decides where the steps fall, and linear timing keeps them at the key times.
struct KeyframeAnimation {
    std::string keyPath = "contents";
    std::vector<std::shared_ptr<gfx::Image>> values;
    // Ascending fractions of the duration, one per value; empty spreads the values evenly.
    std::vector<double> keyTimes;
    double duration = 0;
    double repeatCount = 1;
    AnimationTimingFunction timingFunction = AnimationTimingFunction::Linear;
    std::function<void(bool finished)> didStop;

    // The value on show `elapsed` seconds after the start (the last one once played out); none
    // when there are no values or no duration.
    std::shared_ptr<gfx::Image> valueAt(double elapsed) const;
};

} // namespace platform::ui
