#include "Platform/Foundation/Clock.h"

#include "Platform/Foundation/RunLoop.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <vector>

namespace platform {

namespace {

// Installed clocks are never freed: code that took Clock::current() a moment ago may still read it
// while another thread installs a new one. Tests install one per case, which costs a few bytes each.
struct Installed {
    std::mutex mutex;
    std::vector<std::shared_ptr<Clock>> kept;
    std::atomic<Clock*> clock { nullptr };
};

Installed& installed()
{
    static Installed* state = [] {
        auto* s = new Installed;
        auto system = std::make_shared<SystemClock>();
        s->kept.push_back(system);
        s->clock.store(system.get());
        return s;
    }();
    return *state;
}

// Timers due within this margin of a time count as due at it, so repeated additions of an interval
// such as 0.1 still land on the time they were meant for.
constexpr double kDueMargin = 1e-9;

} // namespace

Clock& Clock::current()
{
    return *installed().clock.load(std::memory_order_acquire);
}

void Clock::install(std::shared_ptr<Clock> clock)
{
    auto& state = installed();
    {
        std::lock_guard lock(state.mutex);
        if (!clock)
            clock = state.kept.front(); // the system clock
        else
            state.kept.push_back(clock);
        state.clock.store(clock.get(), std::memory_order_release);
    }
    RunLoopAccess::wakeAll();
}

double SystemClock::now() const
{
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

double SystemClock::monotonic() const
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

struct ManualClock::State {
    std::atomic<double> monotonic { 0.0 };
    std::atomic<double> wallOffset { 0.0 }; // wall time = monotonic + offset
};

ManualClock::ManualClock(double startSince1970)
    : state_(std::make_shared<State>())
{
    state_->wallOffset.store(startSince1970);
}

double ManualClock::now() const
{
    return state_->monotonic.load(std::memory_order_acquire)
        + state_->wallOffset.load(std::memory_order_acquire);
}

double ManualClock::monotonic() const
{
    return state_->monotonic.load(std::memory_order_acquire);
}

void ManualClock::setNow(double since1970)
{
    state_->wallOffset.store(since1970 - state_->monotonic.load());
}

void ManualClock::advance(double seconds)
{
    if (!(seconds > 0))
        seconds = 0;
    auto& mono = state_->monotonic;
    const double target = mono.load() + seconds;
    const bool installedHere = &Clock::current() == this;

    // Step from one due timer to the next, so each fires with the clock showing its own time.
    int idlePasses = 0;
    while (installedHere) {
        double due = 0;
        if (!RunLoopAccess::nextTimerDue(due) || due > target + kDueMargin)
            break;
        double current = mono.load();
        if (due > current)
            mono.store(due, std::memory_order_release);
        if (RunLoopAccess::fireDueTimers() == 0) {
            // The timer went away between looking and firing (cancelled on another thread); look again,
            // but never spin on a timer that cannot be fired.
            if (++idlePasses > 3)
                break;
        } else {
            idlePasses = 0;
        }
    }
    // A nested advance (from a timer's task) may already have gone further.
    double current = mono.load();
    while (current < target && !mono.compare_exchange_weak(current, target)) { }
}

} // namespace platform
