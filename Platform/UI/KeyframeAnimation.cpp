/*
 * Picks the picture to show at a given moment by folding the elapsed time into one pass and taking
 * the last value whose start has been reached.
 */
#include "Platform/UI/KeyframeAnimation.h"

#include <cmath>

namespace platform::ui {

std::shared_ptr<gfx::Image> KeyframeAnimation::valueAt(double elapsed) const
{
    if (values.empty() || !(duration > 0))
        return nullptr;
    double total = duration * repeatCount;
    if (elapsed >= total)
        return values.back();
    double fraction = std::fmod(std::max(0.0, elapsed), duration) / duration;
    std::size_t count = values.size();
    std::size_t index = 0;
    for (std::size_t i = 0; i < count; ++i) {
        double start
            = i < keyTimes.size() ? keyTimes[i] : static_cast<double>(i) / static_cast<double>(count);
        // The 1e-9 absorbs rounding at a key time; four evenly spread values at 0.6 give index 2.
        if (fraction + 1e-9 >= start)
            index = i;
    }
    return values[index];
}

} // namespace platform::ui
