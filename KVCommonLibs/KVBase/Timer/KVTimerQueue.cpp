#include "KVCommonLibs/KVBase/Timer/KVTimerQueue.h"

#include "Platform/Foundation/RunLoop.h"

KVTimerQueue& KVTimerQueue::sharedInstance()
{
    static KVTimerQueue queue;
    return queue;
}

void KVTimerQueue::scheduleTimeWithInterval(double interval, const std::shared_ptr<void>& target,
    const void* identity, const std::string& selector, bool repeat, KVTimerItem::Call call)
{
    cancelTimerOfTarget(identity, selector);
    auto item = std::make_shared<KVTimerItem>();
    item->setTarget(target, identity);
    item->setSelector(selector, std::move(call));
    auto timer = platform::Timer::scheduled(
        interval, repeat, [this](platform::Timer& fired) { handleTimer(fired); });
    timerQueue_.push_back({ timer, item });
}

void KVTimerQueue::handleTimer(platform::Timer& timer)
{
    auto found = std::find_if(timerQueue_.begin(), timerQueue_.end(),
        [&](const Entry& entry) { return entry.timer.get() == &timer; });
    if (found == timerQueue_.end())
        return;
    // Keep the timer and item alive through the call: the call may cancel or reschedule.
    Entry entry = *found;
    auto target = entry.item->target();
    if (!target) {
        // Nobody can cancel a timer of a target that is gone, so it would fire for ever.
        entry.timer->invalidate();
    } else if (entry.item->call()) {
        entry.item->call()(target);
    }
    bool canFire = entry.timer->isValid() && entry.timer->repeats();
    if (!canFire) {
        entry.timer->invalidate();
        auto again = std::find_if(
            timerQueue_.begin(), timerQueue_.end(), [&](const Entry& e) { return e.timer == entry.timer; });
        if (again != timerQueue_.end())
            timerQueue_.erase(again);
    }
}

void KVTimerQueue::cancelTimerOfTarget(const void* identity, const std::string& selector)
{
    for (auto it = timerQueue_.begin(); it != timerQueue_.end(); ++it) {
        if (it->item->targetIdentity() == identity && it->item->selector() == selector) {
            auto timer = it->timer;
            timerQueue_.erase(it);
            timer->invalidate();
            return;
        }
    }
}

void KVTimerQueue::cancelTimerOfTarget(const void* identity)
{
    std::vector<std::shared_ptr<platform::Timer>> cancelled;
    std::erase_if(timerQueue_, [&](const Entry& entry) {
        if (entry.item->targetIdentity() != identity)
            return false;
        cancelled.push_back(entry.timer);
        return true;
    });
    for (auto& timer : cancelled)
        timer->invalidate();
}

bool KVTimerQueue::hasTimer(const void* identity, const std::string& selector) const
{
    return std::any_of(timerQueue_.begin(), timerQueue_.end(), [&](const Entry& entry) {
        return entry.item->targetIdentity() == identity && entry.item->selector() == selector;
    });
}

void KVTimerQueue::reset()
{
    auto entries = std::move(timerQueue_);
    timerQueue_.clear();
    for (auto& entry : entries)
        entry.timer->invalidate();
}
