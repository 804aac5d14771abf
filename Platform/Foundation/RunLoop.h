#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

using Task = std::function<void()>;
using TimerId = std::uint64_t;

// A thread's loop of posted tasks and timers. The main loop belongs to the thread that first asks for
// RunLoop::main(); the library asks when it loads, so that is the program's main thread (a test's
// thread under GoogleTest). Pages, services and every callback to them run there. Serial dispatch
// queues each run a loop of their own on their thread. Posting is thread-safe; a posted task never
// runs inside the call that posted it. The run operations are called on the loop's own thread.
//
// The main loop is GLib's default main context, which its thread owns: the loop waits in that
// context's poll, so the context's other sources (the web engine's) run on it, and whoever turns the
// context runs the loop's ready tasks and due timers (read on the platform's clock).
//
// With the manual clock installed, a loop never waits for time: runUntil and runUntilIdle move the
// clock to the next due timer (of any loop) when nothing is ready, and wait in real time only for
// work in flight on other threads (queue tasks, pool tasks, background work).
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
    // A repeating timer re-arms from its due time; fires it missed while the loop was busy are skipped.
    TimerId addTimer(double interval, bool repeats, Task task);
    // A one-shot timer that fires once the clock's monotonic time reaches `monotonicDue` (at once when
    // it already has): a deadline that does not move with the moment it is set.
    TimerId addTimerAt(double monotonicDue, Task task);
    // Thread-safe; cancelling a timer from within its own task stops it from re-arming.
    void cancelTimer(TimerId id);
    bool hasTimer(TimerId id) const;

    // Runs the tasks that are ready now (posted ones and due timers); returns how many ran.
    int runPending();
    // Runs until `done` answers true or `timeoutSeconds` of the clock have passed; answers `done()`.
    // With the manual clock, the clock is advanced to the next due timer whenever nothing is ready,
    // so the bound is in virtual time and nothing sleeps.
    bool runUntil(const std::function<bool()>& done, double timeoutSeconds = 10.0);
    // Runs until `done` answers true or `realSeconds` of real time have passed; answers done(). For
    // waits on work that goes on in real time outside the process's loops and background work (a web
    // engine's own processes, their page timers). With the manual clock, the clock stands still while
    // work of other threads is in flight, as in runUntil; otherwise it moves on with real time, never
    // faster, so native timers due meanwhile fire no sooner than on a real clock and a flow that mixes
    // native delays with the engine's work goes on.
    bool runUntilOnRealTime(const std::function<bool()>& done, double realSeconds);
    // Runs until no task is ready and no timer is due now. Work in flight on other threads (queue
    // and pool tasks, background work) is waited for, since it usually posts back here.
    void runUntilIdle();
    // Runs until stop() (the app host's loop).
    void run();
    void stop();

    // Drops every queued task and timer without running them (a test's teardown).
    void reset();

    // How often this loop woke up to do something: each time its thread left a wait, and each timer
    // that fired on it. An idle loop does not count up, however much time passes.
    std::uint64_t wakeCount() const;

    // Runs `handler` on this loop each time the process receives `signalNumber` (SIGINT, SIGTERM ...)
    // instead of the signal's default action. The signal handler only writes the number to a pipe; the
    // main loop's wait watches that pipe and posts the handler here, so nothing polls for it. Under the
    // manual clock the delivery counts as background work from the moment the signal arrives. Answers
    // an id for unregisterSignal.
    int registerSignal(int signalNumber, std::function<void(int)> handler);
    static void unregisterSignal(int id);

    // A loop for a thread that waits on something else than the loop itself (a socket poll of its
    // own). `wake` is called from any thread, outside the loop's lock, whenever the loop
    // gets work: a post, a new timer, a stop or a wake for the clock. The thread calls beginServing()
    // once, runPending() each time it wakes, and endServing() before it leaves.
    static std::unique_ptr<RunLoop> createServed(std::function<void()> wake);
    // Binds the loop to the calling thread (isCurrent(); RunLoop::current() stays as it was) and counts
    // it as being run, so the manual clock hands its due timers to it.
    void beginServing();
    void endServing();
    // For a served loop's thread: it left its own wait.
    void noteWake();
    // For a served loop's thread: counts up each time the loop gets work (a post, a timer, a stop, a
    // wake for the clock). Read before running the pending work and again once the thread has marked
    // itself as waiting, it tells whether work came in between, so that `wake` may skip a thread that
    // is not waiting.
    std::uint64_t workCount() const;
    // Seconds of the clock until this loop's next timer is due (0 when one is due now), or a negative
    // number when it has none. Under the manual clock the loop is woken when the clock moves, so its
    // thread needs no deadline of its own: answers negative then too.
    double secondsUntilNextTimer() const;

    // Work in flight outside any loop or queue, such as an HTTP transfer of the transport. While
    // some is in flight, runUntil and runUntilIdle under the manual clock wait for it in real time
    // (it will post its completion) before moving the clock on. Every begin is matched by one end.
    static void beginBackgroundWork();
    static void endBackgroundWork();

    ~RunLoop();
    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    RunLoop();
    std::shared_ptr<Impl> impl_;
    friend struct RunLoopAccess;
    friend class Timer;
};

// Internal to Foundation: what the manual clock and the dispatch queues need of the loops as a whole.
struct RunLoopAccess {
    // A loop for a thread of its own (a serial queue's); that thread claims it with bindToCurrentThread.
    static std::unique_ptr<RunLoop> create();
    static void bindToCurrentThread(RunLoop& loop);
    // The earliest due time among the timers advance can fire now: those of loops being run by their
    // thread and those of the caller's own loop. False when there is none.
    static bool nextTimerDue(double& due);
    // Fires the due timers of those loops: inline for the caller's loop, handed over and waited for
    // on the others. Answers how many loops had due timers.
    static int fireDueTimers();
    // Every loop re-reads the clock (a clock was installed, or activity ended).
    static void wakeAll();
    // Work counted as in flight on other threads (the global queue's pool tasks).
    static void addActivity(int delta);
    // Posts the task to the loop and waits until it ran, or was dropped because the loop went away.
    static void postAndWait(RunLoop& loop, Task task);
};

// A timer that calls its block until invalidated (the platform's timer object). Repeating timers keep
// firing at their interval; a one-shot timer is invalid after it fired. Destroying the object invalidates it.
// The loop holds the timer only weakly: keep the shared pointer for as long as it should fire.
class Timer : public std::enable_shared_from_this<Timer> {
public:
    using Block = std::function<void(Timer&)>;
    // Schedules on the current thread's run loop (the main loop when the thread has none).
    static std::shared_ptr<Timer> scheduled(double interval, bool repeats, Block block);
    ~Timer();

    void invalidate();
    bool isValid() const;
    double timeInterval() const { return interval_; }
    bool repeats() const { return repeats_; }
    // Fires now, out of schedule (a repeating timer keeps its schedule; a one-shot one is then invalid).
    void fire();
    // Moves the next fire to `since1970` (wall time of the clock): a date in the past or now fires on the
    // loop's next turn, and a repeating timer then goes on at its interval from there; kDistantFuture
    // (or later) pauses the timer until its fire date is set again. An invalid timer ignores it.
    void setFireDate(double since1970);
    // The date set by setFireDate (0 while the timer keeps the schedule it was made with).
    double fireDate() const { return fireDate_.load(); }
    // Year 4001, the platform's distant future.
    static constexpr double kDistantFuture = 64092211200.0;

private:
    Timer(double interval, bool repeats, Block block);
    void fireScheduled();
    void fireAfterDateChange();
    std::function<void()> scheduledTask();
    double interval_;
    bool repeats_;
    Block block_;
    std::weak_ptr<RunLoop::Impl> loop_;
    std::atomic<TimerId> id_ { 0 };
    std::atomic<bool> valid_ { true };
    std::atomic<double> fireDate_ { 0 };
};

} // namespace platform
