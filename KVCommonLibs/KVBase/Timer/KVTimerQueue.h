#pragma once

#include "KVCommonLibs/KVBase/Timer/KVTimerItem.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class Timer;
}

// The one queue of the app's named timers: any object may have one of its operations called after
// an interval, once or repeatedly, and cancel it by name or all at once. At most one timer is listed
// per target and operation; scheduling again replaces it. Timers run on the main run loop, and a
// timer whose target has gone is dropped when it fires. Main thread only.
class KVTimerQueue {
public:
    static KVTimerQueue& sharedInstance();

    void scheduleTimeWithInterval(double interval, const std::shared_ptr<void>& target, const void* identity,
        const std::string& selector, bool repeat, KVTimerItem::Call call);
    void cancelTimerOfTarget(const void* identity, const std::string& selector);
    void cancelTimerOfTarget(const void* identity);

    // The listed timers, oldest first (what tests and teardown look at).
    std::size_t count() const { return timerQueue_.size(); }
    bool hasTimer(const void* identity, const std::string& selector) const;
    // Drops every timer (a test's set-up).
    void reset();

    KVTimerQueue(const KVTimerQueue&) = delete;
    KVTimerQueue& operator=(const KVTimerQueue&) = delete;

private:
    struct Entry {
        std::shared_ptr<platform::Timer> timer;
        std::shared_ptr<KVTimerItem> item;
    };
    KVTimerQueue() = default;
    void handleTimer(platform::Timer& timer);

    std::vector<Entry> timerQueue_;
};
