/*
 * Keeps keyframe animations in a table beside the views and works out where a shaking view should
 * appear at the moment of asking. Starting a shake only stores its keyframes and start time;
 * nothing here moves the view or runs a timer. The position query computes from the clock and
 * falls back to the view's centre. Adding and looking up both purge the table first, so an ended
 * animation is simply no longer found.
 */
#include "KVCommonLibs/KVBase/Category/UIImageView+Animate.h"

#include "Platform/Foundation/Clock.h"
#include "Platform/UI/ImageView.h"

#include <map>

namespace {

constexpr double kShakeDuration = 0.5;
constexpr double kShakeSpan = 0.3; // the part of the duration the seven positions take
constexpr int kShakeSteps = 7;

struct LayerAnimations {
    std::weak_ptr<platform::ui::View> view;
    std::map<std::string, KVKeyframeAnimation, std::less<>> byKey;
};

// Animations beside their views; entries of views that are gone, and animations that have ended,
// are dropped when the table is next used.
std::map<const platform::ui::View*, LayerAnimations>& table()
{
    static std::map<const platform::ui::View*, LayerAnimations> animations;
    return animations;
}

double now()
{
    return platform::Clock::current().monotonic();
}

void dropEnded()
{
    const double time = now();
    auto& animations = table();
    for (auto it = animations.begin(); it != animations.end();) {
        std::erase_if(it->second.byKey,
            [time](const auto& entry) { return time >= entry.second.beginTime + entry.second.duration; });
        if (it->second.view.expired() || it->second.byKey.empty())
            it = animations.erase(it);
        else
            ++it;
    }
}

void addAnimation(platform::ui::View& view, std::string key, KVKeyframeAnimation animation)
{
    // Purging first matters because the table's keys are plain addresses: a new view placed where
    // a dead one stood must not inherit its animations.
    dropEnded();
    auto& entry = table()[&view];
    entry.view = view.sharedView();
    entry.byKey.insert_or_assign(std::move(key), std::move(animation));
}

} // namespace

platform::gfx::Point KVKeyframeAnimation::valueAt(double elapsed) const
{
    if (values.empty())
        return {};
    const double fraction = duration > 0 ? elapsed / duration : 1;
    const std::size_t count = std::min(values.size(), keyTimes.size());
    // Until the first key time the first value holds, so a shake starts at its full offset. The
    // count is tested first because front() needs a non-empty list.
    if (count == 0 || fraction <= keyTimes.front())
        return values.front();
    for (std::size_t i = 1; i < count; ++i) {
        if (fraction <= keyTimes[i]) {
            const double span = keyTimes[i] - keyTimes[i - 1];
            // Halfway between two key times t is 0.5, so a move from 8 to 0 stands at 4.
            const double t = span > 0 ? (fraction - keyTimes[i - 1]) / span : 1;
            const auto& from = values[i - 1];
            const auto& to = values[i];
            return { from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t };
        }
    }
    return values[count - 1];
}

void startAnimate(const std::shared_ptr<platform::ui::ImageView>& view, bool flag)
{
    if (!view)
        return;
    const platform::gfx::Point centre = view->center();
    const double sign = flag ? 1 : -1;
    // The swings shrink and end at 0, so the last value, held until the animation expires, is the
    // centre itself. A false flag mirrors them.
    const double offsets[kShakeSteps] = { 8, 0, -4, 0, 2, 0, 0 };
    KVKeyframeAnimation shake;
    shake.keyPath = "position";
    shake.duration = kShakeDuration;
    shake.beginTime = now();
    for (int i = 0; i < kShakeSteps; ++i) {
        shake.values.push_back({ centre.x + sign * offsets[i], centre.y });
        // Key times run from 0.3 / 7, about 0.043, up to 0.3 of the duration, so the movement is
        // over after 0.15 of the 0.5 seconds.
        shake.keyTimes.push_back(kShakeSpan / kShakeSteps * (i + 1));
    }
    // The fixed key makes a new shake replace one still running on the same view.
    addAnimation(*view, kImageViewAnimKey, std::move(shake));
}

std::optional<KVKeyframeAnimation> animationForKey(const platform::ui::View& view, std::string_view key)
{
    dropEnded();
    auto found = table().find(&view);
    if (found == table().end())
        return std::nullopt;
    auto animation = found->second.byKey.find(key);
    if (animation == found->second.byKey.end())
        return std::nullopt;
    return animation->second;
}

platform::gfx::Point presentationPosition(const platform::ui::View& view)
{
    dropEnded();
    auto found = table().find(&view);
    if (found != table().end()) {
        for (const auto& [key, animation] : found->second.byKey) {
            // If several animations move the position, the first in key order wins.
            if (animation.keyPath == "position")
                return animation.valueAt(now() - animation.beginTime);
        }
    }
    return view.center();
}
