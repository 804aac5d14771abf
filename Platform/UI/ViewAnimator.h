#pragma once

#include "Platform/UI/View.h"

#include <memory>

namespace platform::ui {

// Book-keeping behind View's block animations: which blocks are running, which views each one
// changed, and the clock timers that complete them. Internal to the view layer.
class ViewAnimator {
public:
    static ViewAnimator& shared();

    // Runs the block as an animation of the given length and schedules the completion.
    void run(double duration, double delay, unsigned options, const AnimationBlock& animations,
        CompletionBlock completion);
    // Records that a view's animatable property changed inside the running block.
    void noteChange(View& view);
    bool isInBlock() const { return depth_ > 0; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    void removeAnimations(const View& view);
    bool hasAnimations(const View& view) const;

private:
    struct State;
    ViewAnimator();
    void complete(long id, bool finished);

    std::shared_ptr<State> state_;
    int depth_ = 0;
    bool enabled_ = true;
};

} // namespace platform::ui
