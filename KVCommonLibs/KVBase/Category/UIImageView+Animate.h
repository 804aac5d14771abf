#pragma once

#include "Platform/Graphics/Geometry.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ui {
class ImageView;
class View;
} // namespace platform::ui

// The sideways shake of an image view (UIImageView(Animate)), as a key-frame animation of the view's
// layer position. Like the platform's layer animations it changes only what is shown, never the
// view's centre, and it ends by itself: once its duration has passed on the clock it is gone. A new
// animation under the same key replaces the running one. Main thread.

// A key-frame animation of a layer's point property.
struct KVKeyframeAnimation {
    std::string keyPath;
    double duration = 0;
    std::vector<platform::gfx::Point> values;
    std::vector<double> keyTimes; // fractions of the duration, one per value
    double beginTime = 0; // monotonic clock seconds when it was added

    // The value shown `elapsed` seconds after the start: the first value up to the first key time,
    // straight lines between key times, the last value after the last one.
    platform::gfx::Point valueAt(double elapsed) const;
};

inline constexpr const char* kImageViewAnimKey = "ImageViewAnim";

// Seven positions around the centre (x, y), 0.5 s long: offsets +8, 0, -4, 0, +2, 0, 0 when
// `flag` is YES and -8, 0, +4, 0, -2, 0, 0 when NO, at key times 0.3 / 7 x (i + 1), so the shake is
// over at 0.3 of the duration.
void startAnimate(const std::shared_ptr<platform::ui::ImageView>& view, bool flag);

// The animation running under the key on the view's layer; none once it has ended.
std::optional<KVKeyframeAnimation> animationForKey(const platform::ui::View& view, std::string_view key);
// The position shown now: the running position animation's value, else the view's centre.
platform::gfx::Point presentationPosition(const platform::ui::View& view);
