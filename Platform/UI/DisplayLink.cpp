/*
 * Drives an action from a repeating run-loop timer. A timer exists only while the link is on a
 * loop and not paused; schedule and unschedule create and cancel it, and the other methods go
 * through them. Once added, the link holds a reference to itself until invalidate drops it.
 */
#include "Platform/UI/DisplayLink.h"

#include "Platform/Foundation/Clock.h"

namespace platform::ui {

std::shared_ptr<DisplayLink> DisplayLink::create(const std::shared_ptr<void>& target, Action action)
{
    return std::shared_ptr<DisplayLink>(new DisplayLink(target, std::move(action)));
}

DisplayLink::DisplayLink(const std::shared_ptr<void>& target, Action action)
    : target_(target)
    , hasTarget_(target != nullptr)
    , action_(std::move(action))
{
}

DisplayLink::~DisplayLink()
{
    unschedule();
}

void DisplayLink::addToRunLoop(RunLoop& loop, RunLoopMode mode)
{
    if (!valid_)
        return;
    if (mode == RunLoopMode::Common)
        commonModes_ = true;
    if (loop_)
        return;
    loop_ = &loop;
    keptByLoop_ = shared_from_this();
    if (!paused_)
        schedule();
}

void DisplayLink::setPaused(bool paused)
{
    if (paused_ == paused)
        return;
    paused_ = paused;
    if (paused)
        unschedule();
    else if (loop_ && valid_)
        schedule();
}

void DisplayLink::setFrameInterval(long interval)
{
    frameInterval_ = interval < 1 ? 1 : interval;
    // The period is fixed when the timer is added, so a running one is replaced; an interval of 2
    // fires every 1/30 second.
    if (timer_) {
        unschedule();
        schedule();
    }
}

void DisplayLink::invalidate()
{
    if (!valid_)
        return;
    valid_ = false;
    // Must come before loop_ is cleared, since unschedule needs the loop to cancel the timer.
    unschedule();
    loop_ = nullptr;
    action_ = nullptr;
    // The last reference may be the loop's own; let it go after this call returns.
    auto kept = std::move(keptByLoop_);
    if (kept)
        RunLoop::main().post([kept] {});
}

void DisplayLink::schedule()
{
    if (timer_ || !loop_)
        return;
    std::weak_ptr<DisplayLink> weakSelf = weak_from_this();
    timer_ = loop_->addTimer(refreshInterval * static_cast<double>(frameInterval_), true, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->fire();
    });
}

void DisplayLink::unschedule()
{
    if (timer_ && loop_)
        loop_->cancelTimer(timer_);
    timer_ = 0;
}

void DisplayLink::fire()
{
    if (!valid_ || paused_ || !action_)
        return;
    if (hasTarget_ && target_.expired())
        return;
    timestamp_ = Clock::current().monotonic();
    ++fires_;
    // The action may invalidate the link, which clears action_ and drops the loop's reference;
    // these copies keep both alive until it returns.
    auto self = shared_from_this();
    auto action = action_;
    action(*this);
}

} // namespace platform::ui
