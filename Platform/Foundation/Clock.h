#pragma once

#include <memory>

namespace platform {

// The source of all time in the system: timers, time stamps and time-outs read it.
// Production uses the system clock; tests install a ManualClock and advance it.
class Clock {
public:
    virtual ~Clock() = default;
    // Wall time, seconds since 1970-01-01 UTC.
    virtual double now() const = 0;
    // Monotonic seconds for timers and time-outs. For the manual clock it moves with now().
    virtual double monotonic() const = 0;
    virtual bool isManual() const { return false; }

    // The installed clock (the system clock unless one was installed). Thread-safe. A clock that is
    // replaced stays alive until the process ends, so a reference taken here never dangles.
    static Clock& current();
    // Installs a clock for the whole process; nullptr restores the system clock. Every run loop
    // re-reads its timers against the new clock.
    static void install(std::shared_ptr<Clock> clock);
};

class SystemClock final : public Clock {
public:
    double now() const override;
    double monotonic() const override;
};

// A clock that only moves when told. Advancing it fires every timer that falls due, in due order,
// each on its own run loop or queue, and returns once those have run.
//
// Timers of the calling thread's own loop run inline; timers of other loops (serial queues, or the
// main loop while its thread is running it) are handed to their thread and waited for. A loop whose
// thread is not running it at the moment (the main loop while the main thread is busy elsewhere)
// fires its due timers the next time it runs. Only the installed clock fires timers.
// Monotonic time starts at 0.
class ManualClock final : public Clock {
public:
    explicit ManualClock(double startSince1970 = 1'797'000'000.0);
    double now() const override;
    double monotonic() const override;
    bool isManual() const override { return true; }

    // Moves time forward by `seconds`, stopping at each due timer on the way so it fires at its own time.
    void advance(double seconds);
    // Sets the wall time without firing anything (monotonic time is unchanged).
    void setNow(double since1970);

private:
    struct State;
    std::shared_ptr<State> state_;
};

} // namespace platform
