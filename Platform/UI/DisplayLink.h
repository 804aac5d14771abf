#pragma once

#include "Platform/Foundation/RunLoop.h"

#include <functional>
#include <memory>

namespace platform::ui {

// The run-loop modes a display link can be added for. There is one mode of running here, so the
// mode is only recorded; links added for the common modes keep firing while the user scrolls.
enum class RunLoopMode { Default, Common };

// A timer in step with the display's refresh (60 times a second, on the clock): once added to a run
// loop it calls its action every frameInterval refreshes until invalidated. Paused, it stays on the
// loop without firing. The loop keeps the link alive while it is on it (the platform's run loop holds
// its display links), so a link only goes once invalidated. The action runs while its target lives.
// Main thread only.
class DisplayLink : public std::enable_shared_from_this<DisplayLink> {
public:
    using Action = std::function<void(DisplayLink&)>;
    static constexpr double refreshInterval = 1.0 / 60;

    static std::shared_ptr<DisplayLink> create(const std::shared_ptr<void>& target, Action action);
    ~DisplayLink();

    // Starts firing on the loop unless paused; adding again (in another mode) changes nothing more.
    void addToRunLoop(RunLoop& loop, RunLoopMode mode);
    bool isOnRunLoop() const { return loop_ != nullptr; }
    bool isInCommonModes() const { return commonModes_; }
    bool isPaused() const { return paused_; }
    void setPaused(bool paused);
    // Takes the link off its loop for good; its action is let go.
    void invalidate();
    bool isValid() const { return valid_; }
    long frameInterval() const { return frameInterval_; }
    void setFrameInterval(long interval);
    // The clock's monotonic time of the last fire, and the time between refreshes.
    double timestamp() const { return timestamp_; }
    double duration() const { return refreshInterval; }
    // How many times the action ran.
    long fireCount() const { return fires_; }

private:
    DisplayLink(const std::shared_ptr<void>& target, Action action);
    void schedule();
    void unschedule();
    void fire();

    std::weak_ptr<void> target_;
    bool hasTarget_ = false;
    Action action_;
    RunLoop* loop_ = nullptr;
    TimerId timer_ = 0;
    bool paused_ = false;
    bool valid_ = true;
    bool commonModes_ = false;
    long frameInterval_ = 1;
    double timestamp_ = 0;
    long fires_ = 0;
    std::shared_ptr<DisplayLink> keptByLoop_;
};

} // namespace platform::ui
