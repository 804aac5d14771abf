#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

using Task = std::function<void()>;
using TimerId = std::uint64_t;

// A thread's loop of posted tasks and timers. The main loop belongs to the thread that first asks for
// RunLoop::main() (the program's main thread, or a test's thread). Pages, services and every callback to
// them run there. Posting is thread-safe; a posted task never runs inside the call that posted it.
class RunLoop {
public:
    static RunLoop& main();
    // The loop of the calling thread, or nullptr when the thread has none.
    static RunLoop* current();
    bool isCurrent() const;

    // Queues a task to run on this loop's thread, after the tasks already queued.
    void post(Task task);
    // A timer on this loop: fires `interval` seconds of the clock from now, and every `interval`
    // seconds after that when it repeats. Timers due at the same time fire in the order they were added.
    TimerId addTimer(double interval, bool repeats, Task task);
    void cancelTimer(TimerId id);
    bool hasTimer(TimerId id) const;

    // Runs the tasks that are ready now (posted ones and due timers); returns how many ran.
    int runPending();
    // Runs until `done` answers true or `timeoutSeconds` of the clock have passed; answers `done()`.
    // With the manual clock, the clock is advanced to the next due timer whenever nothing is ready,
    // so the bound is in virtual time and nothing sleeps.
    bool runUntil(const std::function<bool()>& done, double timeoutSeconds = 10.0);
    // Runs until no task is ready and no timer is due now.
    void runUntilIdle();
    // Runs until stop() (the app host's loop).
    void run();
    void stop();

    ~RunLoop();
    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    RunLoop();
    std::unique_ptr<Impl> impl_;
    friend struct RunLoopAccess;
};

// A timer that calls its block until invalidated (the platform's timer object). Repeating timers keep
// firing at their interval; a one-shot timer is invalid after it fired. Destroying the object invalidates it.
class Timer : public std::enable_shared_from_this<Timer> {
public:
    using Block = std::function<void(Timer&)>;
    // Schedules on the current thread's run loop (the main loop when the thread has none).
    static std::shared_ptr<Timer> scheduled(double interval, bool repeats, Block block);
    ~Timer();

    void invalidate();
    bool isValid() const;
    double timeInterval() const { return interval_; }
    // Fires now, out of schedule (a repeating timer keeps its schedule).
    void fire();

private:
    Timer(double interval, bool repeats, Block block);
    double interval_;
    bool repeats_;
    Block block_;
    RunLoop* loop_ = nullptr;
    TimerId id_ = 0;
};

} // namespace platform
