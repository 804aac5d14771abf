/*
 * Tracks block animations: which views a block changed and when its completion runs. Running a
 * block opens an entry, changes noted meanwhile go to the innermost open entry, and a main
 * run-loop timer later completes it with finished = true. Removing a view's animations completes
 * them early with false. No values are interpolated here.
 */
#include "Platform/UI/ViewAnimator.h"

#include "Platform/Foundation/RunLoop.h"

#include <algorithm>
#include <map>
#include <vector>

namespace platform::ui {

struct ViewAnimator::State {
    struct Animation {
        CompletionBlock completion;
        std::vector<std::weak_ptr<View>> views;
        TimerId timer = 0;
    };
    std::map<long, Animation> running;
    std::vector<long> open; // blocks being run, innermost last
    long nextId = 1;
};

ViewAnimator::ViewAnimator()
    : state_(std::make_shared<State>())
{
}

ViewAnimator& ViewAnimator::shared()
{
    static ViewAnimator animator;
    return animator;
}

void ViewAnimator::run(double duration, double delay, unsigned options, const AnimationBlock& animations,
    CompletionBlock completion)
{
    long id = state_->nextId++;
    state_->running[id].completion = std::move(completion);
    state_->open.push_back(id);
    ++depth_;
    if (animations)
        animations();
    --depth_;
    state_->open.pop_back();

    auto& animation = state_->running[id];
    bool animated = enabled_ && duration > 0 && !animation.views.empty();
    // A repeating animation never ends by itself; only removal completes it.
    if (animated && (options & AnimationOptionRepeat))
        return;
    // Delay 0.1 with duration 0.3 gives 0.4; a block that changed no view gets 0, so its delay is
    // dropped too.
    double after = animated ? delay + duration : 0;
    std::weak_ptr<State> weakState = state_;
    // The weak state keeps a late timer from using `this` after the state is gone.
    animation.timer = RunLoop::main().addTimer(after, false, [this, weakState, id] {
        if (weakState.lock())
            complete(id, true);
    });
}

void ViewAnimator::noteChange(View& view)
{
    if (state_->open.empty() || !enabled_)
        return;
    auto& views = state_->running[state_->open.back()].views;
    for (auto& existing : views) {
        if (existing.lock().get() == &view)
            return;
    }
    views.push_back(view.sharedView());
}

void ViewAnimator::complete(long id, bool finished)
{
    auto it = state_->running.find(id);
    if (it == state_->running.end())
        return;
    // Moved out and erased before the call, so the completion may start or remove animations
    // without meeting this entry again.
    auto completion = std::move(it->second.completion);
    if (!finished && it->second.timer)
        RunLoop::main().cancelTimer(it->second.timer);
    state_->running.erase(it);
    if (completion)
        completion(finished);
}

void ViewAnimator::removeAnimations(const View& view)
{
    // Ids are gathered first because complete() erases entries and runs completions that may
    // change the map.
    std::vector<long> ids;
    for (auto& [id, animation] : state_->running) {
        // A block still running keeps its entry, which run() needs once the block returns.
        if (std::find(state_->open.begin(), state_->open.end(), id) != state_->open.end())
            continue;
        for (auto& v : animation.views) {
            if (v.lock().get() == &view) {
                ids.push_back(id);
                break;
            }
        }
    }
    for (long id : ids)
        complete(id, false);
}

bool ViewAnimator::hasAnimations(const View& view) const
{
    for (auto& [id, animation] : state_->running) {
        for (auto& v : animation.views) {
            if (v.lock().get() == &view)
                return true;
        }
    }
    return false;
}

} // namespace platform::ui
