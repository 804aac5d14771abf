#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Thread.h"

#include "Platform/Foundation/Clock.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <unordered_map>
#include <vector>

#include <fcntl.h>
#include <glib-unix.h>
#include <glib.h>
#include <linux/futex.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform {

namespace {

// Timers due within this margin of a time count as due at it (see the manual clock).
constexpr double kDueMargin = 1e-9;
// The shortest interval of a repeating timer, so one cannot spin a loop.
constexpr double kMinimumRepeatInterval = 1e-4;
// How long, in real time, a waiting loop sleeps before it looks again at work on other threads when
// no one tells it that work ended.
constexpr auto kActivitySlice = std::chrono::milliseconds(50);
// Turns of the main context that dispatched something, in a row, before a run under the manual clock
// moves the clock on (or runUntilIdle answers) anyway.
constexpr int kContextTurnsBeforeTime = 8;
// How long, in real time, one run of a loop under the manual clock waits for work on other threads
// before it gives up on it and moves the clock on anyway (a stuck task must not hang a test run).
constexpr auto kActivityLimit = std::chrono::seconds(60);

std::atomic<TimerId> gNextTimerId { 1 };
thread_local RunLoop* tCurrent = nullptr;

// Counts every hand-over of work to a place where a waiting loop looks for it (a post, a timer, a run of
// a loop's tasks, background work beginning). Bumped after the new place holds the work and before the
// old one lets it go, so a loop that finds nothing anywhere while the count stays the same knows that
// no work slipped from a place it had not looked at yet to one it had looked at already.
std::atomic<std::uint64_t> gHandOvers { 0 };

void noteHandOver()
{
    gHandOvers.fetch_add(1);
}

// Signals a waiter once the task that holds it is destroyed, whether it ran or was dropped.
struct Completion {
    std::mutex mutex;
    std::condition_variable cv;
    bool done = false;

    void signal()
    {
        {
            std::lock_guard lock(mutex);
            done = true;
        }
        cv.notify_all();
    }
    void wait()
    {
        std::unique_lock lock(mutex);
        cv.wait(lock, [this] { return done; });
    }
};

struct CompletionSignal {
    explicit CompletionSignal(std::shared_ptr<Completion> c)
        : completion(std::move(c))
    {
    }
    CompletionSignal(const CompletionSignal&) = delete;
    CompletionSignal& operator=(const CompletionSignal&) = delete;
    ~CompletionSignal() { completion->signal(); }
    std::shared_ptr<Completion> completion;
};

// A one-shot timer keeps its task itself (moved out when it fires); a repeating one shares it, so it
// can run outside the lock and still be re-armed or cancelled meanwhile.
struct TimerEntry {
    double interval = 0;
    bool repeats = false;
    Task once;
    std::shared_ptr<Task> repeating;
};

// Map nodes of finished timers kept for the next ones, so a timer set and cancelled per request (a
// transfer's time-out) costs no allocation of the loop's own.
constexpr std::size_t kSpareTimerNodes = 8;

using TimerKey = std::pair<double, TimerId>; // due time, then the order of adding

// One turn of GLib's main context on the thread that owns it: what is ready is dispatched, after a
// poll of at most `timeoutMs` (-1 for as long as no source is due). Answers whether something was
// dispatched.
bool iterateMainContext(GMainContext* context, int timeoutMs)
{
    thread_local std::vector<GPollFD> fds(16);
    gint maxPriority = 0;
    g_main_context_prepare(context, &maxPriority);
    gint timeout = -1;
    int count = g_main_context_query(context, maxPriority, &timeout, fds.data(), int(fds.size()));
    while (count > int(fds.size())) {
        fds.resize(std::size_t(count));
        count = g_main_context_query(context, maxPriority, &timeout, fds.data(), int(fds.size()));
    }
    if (timeoutMs >= 0 && (timeout < 0 || timeout > timeoutMs))
        timeout = timeoutMs;
    GPollFunc poll = g_main_context_get_poll_func(context);
    if (poll(fds.data(), guint(count), timeout) < 0) {
        for (int i = 0; i < count; ++i)
            fds[std::size_t(i)].revents = 0; // interrupted: nothing seen this turn
    }
    if (!g_main_context_check(context, maxPriority, fds.data(), count))
        return false;
    g_main_context_dispatch(context);
    return true;
}

// What a loop's thread waits on, under the loop's mutex. The main loop's thread waits in GLib's main
// context, so the web engine's sources (and anything else on that context) are served by the same
// wait; other loops wait directly on a futex. The standard condition variable re-takes the mutex as if
// it were contended when a waiter wakes, so every wake-up cost a second system call when the woken
// thread let the mutex go; this one costs the waking call only, and nothing when no one waits.
// Whoever changes what the waiter looks at does so under the mutex, then calls notifyAll().
class LoopSignal {
public:
    // From the loop's thread, which owns `context`.
    void useMainContext(GMainContext* context) { context_ = context; }
    GMainContext* mainContext() const { return context_; }

    void notifyAll()
    {
        sequence_.fetch_add(1);
        if (waiters_.load() == 0)
            return;
        if (context_) {
            // The context's own thread is not in its poll while it runs this (a source it dispatches
            // from its wait, such as the HTTP transport's, posting a reply): its wait sees the change
            // once the dispatch returns, and a wake-up would only cost a write and an empty turn.
            if (!g_main_context_is_owner(context_))
                g_main_context_wakeup(context_);
            return;
        }
        ::syscall(SYS_futex, &sequence_, FUTEX_WAKE_PRIVATE, INT_MAX, nullptr, nullptr, 0);
    }

    // Waits with `lock` held until `ready()` answers true, or (with a limit) until `limit` of real
    // time passed; answers `ready()`.
    template <typename Ready>
    bool wait(std::unique_lock<std::mutex>& lock, std::optional<std::chrono::nanoseconds> limit, Ready ready)
    {
        if (!limit)
            return waitLoop(lock, std::nullopt, ready);
        return waitLoop(lock, std::chrono::steady_clock::now() + *limit, ready);
    }

    // The same until `deadline` of the steady clock.
    template <typename Ready>
    bool waitUntil(
        std::unique_lock<std::mutex>& lock, std::chrono::steady_clock::time_point deadline, Ready ready)
    {
        return waitLoop(lock, deadline, ready);
    }

private:
    template <typename Ready>
    bool waitLoop(std::unique_lock<std::mutex>& lock,
        std::optional<std::chrono::steady_clock::time_point> limit, Ready ready)
    {
        const auto deadline = limit ? *limit : std::chrono::steady_clock::time_point::max();
        while (!ready()) {
            std::chrono::nanoseconds left {};
            if (limit) {
                left = deadline - std::chrono::steady_clock::now();
                if (left <= std::chrono::nanoseconds::zero())
                    return false;
            }
            // Read under the mutex: a change made after this point bumps the sequence after it.
            const std::uint32_t seen = sequence_.load();
            waiters_.fetch_add(1);
            lock.unlock();
            if (context_) {
                // The wake-up is kept by the context until its next poll, so one that came after the
                // sequence was read still ends this wait; what the context dispatches may be this
                // loop's own source, which runs the loop's tasks.
                int timeoutMs = -1;
                if (limit)
                    timeoutMs = int(std::min<std::int64_t>(
                        (left.count() + 999999) / 1000000, std::numeric_limits<int>::max()));
                if (sequence_.load() == seen)
                    iterateMainContext(context_, timeoutMs);
            } else {
                timespec timeout {};
                if (limit) {
                    timeout.tv_sec = static_cast<time_t>(left.count() / 1000000000);
                    timeout.tv_nsec = static_cast<long>(left.count() % 1000000000);
                }
                ::syscall(
                    SYS_futex, &sequence_, FUTEX_WAIT_PRIVATE, seen, limit ? &timeout : nullptr, nullptr, 0);
            }
            lock.lock();
            waiters_.fetch_sub(1);
        }
        return true;
    }

    std::atomic<std::uint32_t> sequence_ { 0 };
    std::atomic<int> waiters_ { 0 };
    GMainContext* context_ = nullptr;
};

} // namespace

struct RunLoop::Impl {
    mutable std::mutex mutex;
    LoopSignal cv;
    std::deque<Task> posted;
    std::map<TimerKey, TimerEntry> timers;
    std::unordered_map<TimerId, double> dueOf;
    std::vector<std::map<TimerKey, TimerEntry>::node_type> spareTimerNodes;
    std::vector<std::unordered_map<TimerId, double>::node_type> spareDueNodes;
    std::uint64_t wakeups = 0;
    bool stopRequested = false;
    bool closed = false;
    std::atomic<std::thread::id> thread {};
    // Inside run, runUntil or runUntilIdle: the loop's thread will serve posts soon.
    std::atomic<int> runDepth { 0 };
    // Running tasks right now (runPending may be called without a run).
    std::atomic<int> executing { 0 };
    // Timers taken from the map whose tasks have not finished yet; raised under the mutex as a timer
    // is taken, so a look under it sees each due timer either in the map or here.
    std::atomic<int> firing { 0 };
    // Wake-ups of the loop's thread and timers fired (wakeCount()).
    std::atomic<std::uint64_t> wakeCount { 0 };
    // Set while this loop's thread waits for work of other threads (waitForOthers).
    std::atomic<bool> waitingForOthers { false };
    // A served loop's way to end its thread's own wait; set once, before the loop is shared.
    std::function<void()> waker;

    void notify()
    {
        cv.notifyAll();
        if (waker)
            waker();
    }

    void wake()
    {
        {
            std::lock_guard lock(mutex);
            ++wakeups;
        }
        notify();
    }

    void post(Task task)
    {
        {
            std::lock_guard lock(mutex);
            if (closed)
                return;
            posted.push_back(std::move(task));
            ++wakeups;
        }
        noteHandOver();
        notify();
    }

    TimerId addTimer(double interval, bool repeats, Task task)
    {
        if (!(interval > 0))
            interval = 0;
        if (repeats)
            interval = std::max(interval, kMinimumRepeatInterval);
        return addTimerAt(Clock::current().monotonic() + interval, interval, repeats, std::move(task));
    }

    TimerId addTimerAt(double due, double interval, bool repeats, Task task)
    {
        const TimerId id = gNextTimerId.fetch_add(1);
        // Made before the lock; a repeating timer's shared task is the only allocation left here.
        std::shared_ptr<Task> shared = repeats ? std::make_shared<Task>(std::move(task)) : nullptr;
        {
            std::lock_guard lock(mutex);
            if (closed)
                return id;
            insertTimer(
                TimerKey { due, id }, TimerEntry { interval, repeats, std::move(task), std::move(shared) });
            insertDue(id, due);
            ++wakeups;
        }
        noteHandOver();
        notify();
        return id;
    }

    // With the mutex held.
    void insertTimer(TimerKey key, TimerEntry entry)
    {
        if (spareTimerNodes.empty()) {
            timers.emplace(key, std::move(entry));
            return;
        }
        auto node = std::move(spareTimerNodes.back());
        spareTimerNodes.pop_back();
        node.key() = key;
        node.mapped() = std::move(entry);
        timers.insert(std::move(node));
    }
    void insertDue(TimerId id, double due)
    {
        if (spareDueNodes.empty()) {
            dueOf.emplace(id, due);
            return;
        }
        auto node = std::move(spareDueNodes.back());
        spareDueNodes.pop_back();
        node.key() = id;
        node.mapped() = due;
        dueOf.insert(std::move(node));
    }
    // Takes the timer out, keeping its node for the next one; answers its entry.
    TimerEntry extractTimer(std::map<TimerKey, TimerEntry>::iterator at)
    {
        auto node = timers.extract(at);
        TimerEntry entry = std::move(node.mapped());
        if (spareTimerNodes.size() < kSpareTimerNodes) {
            node.mapped() = TimerEntry {};
            spareTimerNodes.push_back(std::move(node));
        }
        return entry;
    }
    void eraseDue(std::unordered_map<TimerId, double>::iterator at)
    {
        auto node = dueOf.extract(at);
        if (spareDueNodes.size() < kSpareTimerNodes)
            spareDueNodes.push_back(std::move(node));
    }

    void cancelTimer(TimerId id)
    {
        TimerEntry dropped; // destroyed outside the lock: it may own objects with destructors
        std::lock_guard lock(mutex);
        auto found = dueOf.find(id);
        if (found == dueOf.end())
            return;
        auto entry = timers.find(TimerKey { found->second, id });
        if (entry != timers.end())
            dropped = extractTimer(entry);
        eraseDue(found);
    }

    bool hasTimer(TimerId id) const
    {
        std::lock_guard lock(mutex);
        return dueOf.count(id) != 0;
    }

    bool nextDue(double& due) const
    {
        std::lock_guard lock(mutex);
        if (timers.empty())
            return false;
        due = timers.begin()->first.first;
        return true;
    }

    bool hasDueTimer(double now) const
    {
        double due = 0;
        return nextDue(due) && due <= now + kDueMargin;
    }

    // A timer due by now still to run, or one this loop's thread took in a turn of its own and is running:
    // a manual clock must not move on before either has finished.
    bool hasDueOrFiringTimer(double now) const
    {
        std::lock_guard lock(mutex);
        return firing.load() > 0 || (!timers.empty() && timers.begin()->first.first <= now + kDueMargin);
    }

    // Busy: something is ready on this loop or running on its thread.
    bool isBusy(double now) const
    {
        if (executing.load() > 0)
            return true;
        if (runDepth.load() == 0)
            return false; // nobody serves it now; waiting for it would not help
        std::lock_guard lock(mutex);
        return !posted.empty() || (!timers.empty() && timers.begin()->first.first <= now + kDueMargin);
    }

    // Runs the tasks posted before the call, one at a time from the shared queue, so a nested run
    // (a task that runs the loop) keeps the order.
    int runPosted()
    {
        std::size_t count;
        {
            std::lock_guard lock(mutex);
            count = posted.size();
        }
        int ran = 0;
        for (; count > 0; --count) {
            Task task;
            {
                std::lock_guard lock(mutex);
                if (posted.empty())
                    break;
                task = std::move(posted.front());
                posted.pop_front();
            }
            if (task)
                task();
            ++ran;
        }
        return ran;
    }

    int runDueTimers()
    {
        // Read at the first timer found: with none there is nothing to compare the time with (a loop
        // turn without timers is the usual one, and a read of the clock costs a call).
        std::optional<double> readNow;
        int ran = 0;
        for (;;) {
            std::shared_ptr<Task> shared;
            Task once;
            {
                std::lock_guard lock(mutex);
                if (timers.empty())
                    break;
                if (!readNow)
                    readNow = Clock::current().monotonic();
                const double now = *readNow;
                auto first = timers.begin();
                const double due = first->first.first;
                if (due > now + kDueMargin)
                    break;
                const TimerId id = first->first.second;
                TimerEntry entry = extractTimer(first);
                if (entry.repeats) {
                    shared = entry.repeating;
                    // Re-arm from the due time; skip the fires missed while the loop was busy.
                    double next = due + entry.interval;
                    if (next <= now + kDueMargin)
                        next = due + entry.interval * (std::floor((now - due) / entry.interval) + 1);
                    if (next <= now + kDueMargin)
                        next = now + entry.interval;
                    insertTimer(TimerKey { next, id }, std::move(entry));
                    dueOf[id] = next;
                } else {
                    once = std::move(entry.once);
                    if (auto found = dueOf.find(id); found != dueOf.end())
                        eraseDue(found);
                }
                firing.fetch_add(1);
            }
            wakeCount.fetch_add(1, std::memory_order_relaxed);
            if (shared && *shared)
                (*shared)();
            else if (once)
                once();
            once = nullptr; // its captures go before the timer counts as done
            firing.fetch_sub(1);
            ++ran;
        }
        return ran;
    }

    // Waits until something is posted, the loop is woken, or (system clock) the next timer or
    // `untilMonotonic` falls due. With the manual clock only posts and wakes end the wait, bounded by
    // `realLimit` when given.
    // `readNow`, when given, is the clock's monotonic time the caller has just read.
    void waitForWork(double untilMonotonic,
        std::chrono::milliseconds realLimit = std::chrono::milliseconds::zero(),
        std::optional<double> readNow = std::nullopt)
    {
        Clock& clock = Clock::current();
        std::unique_lock lock(mutex);
        const std::uint64_t seen = wakeups;
        auto woken = [&] { return !posted.empty() || wakeups != seen || stopRequested; };
        if (woken())
            return;
        const double now = readNow ? *readNow : clock.monotonic();
        double wakeAt = untilMonotonic;
        if (!timers.empty())
            wakeAt = std::min(wakeAt, timers.begin()->first.first);
        if (wakeAt <= now + kDueMargin)
            return;
        wakeCount.fetch_add(1, std::memory_order_relaxed);
        if (clock.isManual()) {
            if (realLimit.count() > 0)
                cv.wait(lock, realLimit, woken);
            else
                cv.wait(lock, std::nullopt, woken);
            return;
        }
        auto wait = std::chrono::duration<double>(wakeAt - now);
        if (realLimit.count() > 0 && wait > realLimit)
            wait = realLimit;
        if (wait > std::chrono::hours(24))
            wait = std::chrono::hours(24);
        // The clock that is not manual is the system clock, whose monotonic time is the steady
        // clock's: the end of the wait is taken from the reading above instead of a second one.
        using Steady = std::chrono::steady_clock;
        const Steady::time_point readAt(
            std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(now)));
        cv.waitUntil(lock, readAt + std::chrono::duration_cast<Steady::duration>(wait), woken);
    }

    void dropAll(bool close)
    {
        std::deque<Task> droppedTasks;
        std::map<TimerKey, TimerEntry> droppedTimers;
        {
            std::lock_guard lock(mutex);
            if (close)
                closed = true;
            droppedTasks.swap(posted);
            droppedTimers.swap(timers);
            dueOf.clear();
            ++wakeups;
        }
        notify();
    }
};

namespace {

struct Registry {
    std::mutex mutex;
    std::vector<std::weak_ptr<RunLoop::Impl>> loops;
    std::atomic<int> activityWaiters { 0 };
    std::atomic<int> externalActivity { 0 };

    void add(const std::shared_ptr<RunLoop::Impl>& impl)
    {
        std::lock_guard lock(mutex);
        std::erase_if(loops, [](const auto& weak) { return weak.expired(); });
        loops.push_back(impl);
    }

    std::vector<std::shared_ptr<RunLoop::Impl>> snapshot()
    {
        std::vector<std::shared_ptr<RunLoop::Impl>> out;
        std::lock_guard lock(mutex);
        out.reserve(loops.size());
        for (auto& weak : loops) {
            if (auto impl = weak.lock())
                out.push_back(std::move(impl));
        }
        return out;
    }
};

Registry& registry()
{
    static Registry* instance = new Registry; // never destroyed: queue threads may outlive statics
    return *instance;
}

RunLoop::Impl* currentImpl()
{
    return tCurrent ? &tCurrent->impl() : nullptr;
}

// Tells loops waiting on work of other threads to look again; cheap when nobody waits. Only those
// loops: a served loop asleep in its own wait (the transport's) has nothing to look at.
void activityEnded()
{
    if (registry().activityWaiters.load() == 0)
        return;
    for (auto& impl : registry().snapshot()) {
        if (impl->waitingForOthers.load())
            impl->wake();
    }
}

// One look at every place work of other threads can be: background work, and each other loop's
// running, posted and due tasks. The places are read one after another, so work handed from one not
// read yet to one read already would be missed: a look during which work was handed over anywhere
// does not count, and is made again.
bool othersBusy(const RunLoop::Impl* self)
{
    constexpr int kLooks = 64;
    for (int look = 0; look < kLooks; ++look) {
        const std::uint64_t handOvers = gHandOvers.load();
        if (registry().externalActivity.load() > 0)
            return true;
        const double now = Clock::current().monotonic();
        for (auto& impl : registry().snapshot()) {
            if (impl.get() != self && impl->isBusy(now))
                return true;
        }
        if (gHandOvers.load() == handOvers)
            return false;
    }
    return true; // work keeps moving: it is in flight
}

struct DepthGuard {
    RunLoop::Impl& impl;
    explicit DepthGuard(RunLoop::Impl& i)
        : impl(i)
    {
        impl.runDepth.fetch_add(1);
    }
    ~DepthGuard() { impl.runDepth.fetch_sub(1); }
};

struct ExecutingGuard {
    RunLoop::Impl& impl;
    explicit ExecutingGuard(RunLoop::Impl& i)
        : impl(i)
    {
        impl.executing.fetch_add(1);
        noteHandOver();
    }
    ~ExecutingGuard()
    {
        if (impl.executing.fetch_sub(1) == 1)
            activityEnded();
    }
};

// Waits (in real time, one slice) while other threads have work in flight. Answers false at once
// when they have none.
bool waitForOthers(RunLoop::Impl& self)
{
    auto& reg = registry();
    self.waitingForOthers.store(true);
    reg.activityWaiters.fetch_add(1);
    std::uint64_t seen;
    {
        std::lock_guard lock(self.mutex);
        seen = self.wakeups;
    }
    bool busy = othersBusy(&self);
    if (busy) {
        std::unique_lock lock(self.mutex);
        self.wakeCount.fetch_add(1, std::memory_order_relaxed);
        self.cv.wait(lock, std::chrono::nanoseconds(kActivitySlice),
            [&] { return !self.posted.empty() || self.wakeups != seen; });
    } else {
        // What the others handed to this loop before they ended (a reply posted just before its
        // transfer's background work ended) runs before any time passes.
        std::lock_guard lock(self.mutex);
        busy = !self.posted.empty();
    }
    reg.activityWaiters.fetch_sub(1);
    self.waitingForOthers.store(false);
    return busy;
}

// The main loop's tasks and timers as a source of GLib's main context: whoever turns the context (the
// loop's own waits, or a loop of the toolkit's) runs them. Its readiness is read on the platform's
// clock, so under the manual clock a timer is due when the clock was moved to it, and the source asks
// for no time-out of its own (the clock's advance wakes the context).
struct LoopSource {
    GSource source;
    RunLoop::Impl* impl;
};

bool loopSourceReady(RunLoop::Impl& impl, gint* timeout)
{
    Clock& clock = Clock::current();
    std::lock_guard lock(impl.mutex);
    if (timeout)
        *timeout = -1;
    if (!impl.posted.empty())
        return true;
    if (impl.timers.empty())
        return false;
    const double now = clock.monotonic();
    const double due = impl.timers.begin()->first.first;
    if (due <= now + kDueMargin)
        return true;
    if (timeout && !clock.isManual())
        *timeout = gint(std::min(std::ceil((due - now) * 1000.0), 86400000.0));
    return false;
}

gboolean loopSourcePrepare(GSource* source, gint* timeout)
{
    return loopSourceReady(*reinterpret_cast<LoopSource*>(source)->impl, timeout);
}

gboolean loopSourceCheck(GSource* source)
{
    return loopSourceReady(*reinterpret_cast<LoopSource*>(source)->impl, nullptr);
}

gboolean loopSourceDispatch(GSource*, GSourceFunc, gpointer)
{
    RunLoop::main().runPending();
    return G_SOURCE_CONTINUE;
}

GSourceFuncs gLoopSourceFuncs
    = { loopSourcePrepare, loopSourceCheck, loopSourceDispatch, nullptr, nullptr, nullptr };

// Binds the main loop to GLib's default main context, which its thread owns from then on. Without the
// context (another thread owns it) the loop waits on its own.
void attachToMainContext(RunLoop::Impl& impl)
{
    GMainContext* context = g_main_context_default();
    if (!g_main_context_acquire(context))
        return;
    GSource* source = g_source_new(&gLoopSourceFuncs, sizeof(LoopSource));
    reinterpret_cast<LoopSource*>(source)->impl = &impl;
    // Tasks run nested loops; the source must run inside them too.
    g_source_set_can_recurse(source, TRUE);
    g_source_set_name(source, "platform run loop");
    g_source_attach(source, context);
    g_source_unref(source);
    impl.cv.useMainContext(context);
}

// A turn of the main context that does not wait, for what became ready there while the loop kept
// busy; answers whether something ran. Only for the main loop on its thread.
bool serveMainContextNow(RunLoop::Impl& impl)
{
    GMainContext* context = impl.cv.mainContext();
    return context && iterateMainContext(context, 0);
}

// Signals reach the loops through a pipe: the handler may only do async-signal-safe things, so it
// counts the delivery as activity (a lock-free atomic) and writes the signal number; the main
// context watches the pipe's other end and posts the registered handlers.
int gSignalPipe[2] = { -1, -1 };
std::atomic<int>* gSignalActivity = nullptr;

extern "C" void onProcessSignal(int signalNumber)
{
    const int savedErrno = errno;
    gSignalActivity->fetch_add(1);
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    if (::write(gSignalPipe[1], &byte, 1) != 1)
        gSignalActivity->fetch_sub(1); // the pipe is full: this delivery is dropped, as repeats are
    errno = savedErrno;
}

class SignalWatcher {
public:
    static SignalWatcher& shared()
    {
        static SignalWatcher* instance = new SignalWatcher; // never destroyed: its thread blocks until exit
        return *instance;
    }

    int add(int signalNumber, std::weak_ptr<RunLoop::Impl> loop, std::function<void(int)> handler)
    {
        std::lock_guard lock(mutex_);
        if (gSignalPipe[0] < 0) {
            if (::pipe2(gSignalPipe, O_CLOEXEC) != 0)
                return 0;
            ::fcntl(gSignalPipe[1], F_SETFL, ::fcntl(gSignalPipe[1], F_GETFL) | O_NONBLOCK);
            if (RunLoop::main().impl().cv.mainContext()) {
                // Read by the main loop's own wait, as a source of its context: no thread of its own.
                ::fcntl(gSignalPipe[0], F_SETFL, ::fcntl(gSignalPipe[0], F_GETFL) | O_NONBLOCK);
                g_unix_fd_add_full(
                    G_PRIORITY_DEFAULT, gSignalPipe[0], G_IO_IN, &SignalWatcher::onPipe, this, nullptr);
            } else {
                thread_ = startThread("signal-watch", [this] { watch(); });
                thread_.detach();
            }
        }
        if (installed_.insert(signalNumber).second) {
            struct sigaction action { };
            action.sa_handler = onProcessSignal;
            sigemptyset(&action.sa_mask);
            action.sa_flags = SA_RESTART;
            ::sigaction(signalNumber, &action, nullptr);
        }
        const int id = nextId_++;
        registrations_.push_back({ id, signalNumber, std::move(loop),
            std::make_shared<std::function<void(int)>>(std::move(handler)) });
        return id;
    }

    void remove(int id)
    {
        std::lock_guard lock(mutex_);
        std::erase_if(registrations_, [id](const Registration& r) { return r.id == id; });
    }

private:
    struct Registration {
        int id;
        int signalNumber;
        std::weak_ptr<RunLoop::Impl> loop;
        std::shared_ptr<std::function<void(int)>> handler;
    };

    SignalWatcher() { gSignalActivity = &registry().externalActivity; }

    void watch()
    {
        for (;;) {
            unsigned char byte = 0;
            const ssize_t got = ::read(gSignalPipe[0], &byte, 1);
            if (got < 0 && errno == EINTR)
                continue;
            if (got != 1)
                return;
            deliver(byte);
        }
    }

    static gboolean onPipe(gint fd, GIOCondition, gpointer self)
    {
        unsigned char bytes[64];
        for (;;) {
            const ssize_t got = ::read(fd, bytes, sizeof bytes);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            for (ssize_t i = 0; i < got; ++i)
                static_cast<SignalWatcher*>(self)->deliver(bytes[i]);
        }
        return G_SOURCE_CONTINUE;
    }

    void deliver(int signalNumber)
    {
        {
            std::lock_guard lock(mutex_);
            for (const auto& registration : registrations_) {
                if (registration.signalNumber != signalNumber)
                    continue;
                if (auto loop = registration.loop.lock())
                    loop->post([handler = registration.handler, signalNumber] { (*handler)(signalNumber); });
            }
        }
        RunLoopAccess::addActivity(-1);
    }

    std::mutex mutex_;
    std::vector<Registration> registrations_;
    std::set<int> installed_;
    int nextId_ = 1;
    std::thread thread_;
};

} // namespace

RunLoop::RunLoop()
    : impl_(std::make_shared<Impl>())
{
    registry().add(impl_);
}

RunLoop::~RunLoop()
{
    impl_->dropAll(true);
    if (tCurrent == this)
        tCurrent = nullptr;
}

RunLoop& RunLoop::main()
{
    static RunLoop* loop = [] {
        auto* created = new RunLoop; // never destroyed: other threads may post to it during exit
        created->impl_->thread.store(std::this_thread::get_id());
        attachToMainContext(*created->impl_);
        if (!tCurrent)
            tCurrent = created;
        return created;
    }();
    return *loop;
}

// The program's main thread claims the main loop while the library loads, before any other thread exists.
[[maybe_unused]] static RunLoop& gMainLoopAtLoad = RunLoop::main();

RunLoop* RunLoop::current()
{
    return tCurrent;
}

bool RunLoop::isCurrent() const
{
    return impl_->thread.load() == std::this_thread::get_id();
}

void RunLoop::post(Task task)
{
    impl_->post(std::move(task));
}

TimerId RunLoop::addTimer(double interval, bool repeats, Task task)
{
    return impl_->addTimer(interval, repeats, std::move(task));
}

TimerId RunLoop::addTimerAt(double monotonicDue, Task task)
{
    return impl_->addTimerAt(monotonicDue, 0, false, std::move(task));
}

void RunLoop::cancelTimer(TimerId id)
{
    impl_->cancelTimer(id);
}

bool RunLoop::hasTimer(TimerId id) const
{
    return impl_->hasTimer(id);
}

int RunLoop::runPending()
{
    ExecutingGuard executing(*impl_);
    int ran = impl_->runPosted();
    ran += impl_->runDueTimers();
    return ran;
}

bool RunLoop::runUntil(const std::function<bool()>& done, double timeoutSeconds)
{
    DepthGuard depth(*impl_);
    Clock& startClock = Clock::current();
    const double deadline = startClock.monotonic() + std::max(0.0, timeoutSeconds);
    // The real time of the start bounds the wait for other threads under the manual clock only; with
    // the system clock it is not read (a clock installed meanwhile reads it when first needed).
    std::optional<std::chrono::steady_clock::time_point> realStart;
    if (startClock.isManual())
        realStart = std::chrono::steady_clock::now();
    int contextTurns = 0;
    for (;;) {
        if (done())
            return true;
        if (runPending() > 0)
            continue;
        if (done())
            return true;
        Clock& clock = Clock::current();
        const double now = clock.monotonic();
        if (now >= deadline - kDueMargin)
            return false;
        // Asked of the clock itself: a cast through the class hierarchy costs more at every turn.
        auto* manual = clock.isManual() ? static_cast<ManualClock*>(&clock) : nullptr;
        if (!manual) {
            // The condition changes through tasks and timers of this loop: other threads post here
            // when they have something for it, so the wait ends on a post, a timer or the bound.
            impl_->waitForWork(deadline, std::chrono::milliseconds::zero(), now);
            continue;
        }
        // Virtual time: let other threads finish what they are doing (they usually post back here),
        // then jump to the next due timer or to the bound.
        if (!realStart)
            realStart = std::chrono::steady_clock::now();
        if (std::chrono::steady_clock::now() - *realStart < kActivityLimit && waitForOthers(*impl_))
            continue;
        // What the main context has ready (the engine's sources) runs before time moves on; a few
        // turns in a row at most, so a source that is always ready cannot hold the clock.
        if (contextTurns < kContextTurnsBeforeTime && serveMainContextNow(*impl_)) {
            ++contextTurns;
            continue;
        }
        contextTurns = 0;
        double due = 0;
        if (RunLoopAccess::nextTimerDue(due) && due <= deadline)
            manual->advance(std::max(0.0, due - now));
        else
            manual->advance(deadline - now);
    }
}

bool RunLoop::runUntilOnRealTime(const std::function<bool()>& done, double realSeconds)
{
    DepthGuard depth(*impl_);
    using Steady = std::chrono::steady_clock;
    const auto realDeadline = Steady::now()
        + std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(realSeconds));
    // The real time the manual clock has been brought up to.
    auto paced = Steady::now();
    for (;;) {
        if (done())
            return true;
        if (runPending() > 0)
            continue;
        if (done())
            return true;
        const auto now = Steady::now();
        if (now >= realDeadline)
            return false;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(realDeadline - now)
            + std::chrono::milliseconds(1);
        Clock& clock = Clock::current();
        // Asked of the clock itself: a cast through the class hierarchy costs more at every turn.
        auto* manual = clock.isManual() ? static_cast<ManualClock*>(&clock) : nullptr;
        if (!manual) {
            impl_->waitForWork(clock.monotonic() + std::chrono::duration<double>(left).count(), left);
            continue;
        }
        if (waitForOthers(*impl_)) {
            // Work in flight elsewhere: the clock waits for it.
            paced = Steady::now();
            continue;
        }
        // Idle here and elsewhere: the clock catches up with the real time passed (firing the timers
        // due on the way), then the loop waits for a post, at most until the next timer is due.
        const double passed = std::chrono::duration<double>(now - paced).count();
        paced = now;
        if (passed > 0) {
            manual->advance(passed);
            if (done())
                return true;
            if (runPending() > 0)
                continue;
        }
        auto wait = std::min(left, std::chrono::duration_cast<std::chrono::milliseconds>(kActivitySlice));
        double due = 0;
        if (RunLoopAccess::nextTimerDue(due)) {
            const double until = std::max(0.0, due - clock.monotonic());
            wait = std::min(wait, std::chrono::milliseconds(std::int64_t(until * 1000) + 1));
        }
        std::unique_lock lock(impl_->mutex);
        const std::uint64_t seen = impl_->wakeups;
        impl_->cv.wait(lock, std::chrono::duration_cast<std::chrono::nanoseconds>(wait),
            [&] { return !impl_->posted.empty() || impl_->wakeups != seen; });
    }
}

void RunLoop::runUntilIdle()
{
    DepthGuard depth(*impl_);
    const auto realStart = std::chrono::steady_clock::now();
    int contextTurns = 0;
    for (;;) {
        if (runPending() > 0)
            continue;
        if (std::chrono::steady_clock::now() - realStart < kActivityLimit && waitForOthers(*impl_))
            continue;
        if (contextTurns++ < kContextTurnsBeforeTime && serveMainContextNow(*impl_))
            continue;
        return;
    }
}

void RunLoop::run()
{
    DepthGuard depth(*impl_);
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopRequested = false;
    }
    for (;;) {
        runPending();
        {
            std::lock_guard lock(impl_->mutex);
            if (impl_->stopRequested) {
                impl_->stopRequested = false;
                return;
            }
        }
        impl_->waitForWork(std::numeric_limits<double>::infinity());
    }
}

void RunLoop::stop()
{
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopRequested = true;
        ++impl_->wakeups;
    }
    impl_->notify();
}

void RunLoop::reset()
{
    impl_->dropAll(false);
}

int RunLoop::registerSignal(int signalNumber, std::function<void(int)> handler)
{
    return SignalWatcher::shared().add(signalNumber, impl_, std::move(handler));
}

void RunLoop::unregisterSignal(int id)
{
    SignalWatcher::shared().remove(id);
}

std::uint64_t RunLoop::wakeCount() const
{
    return impl_->wakeCount.load();
}

std::unique_ptr<RunLoop> RunLoop::createServed(std::function<void()> wake)
{
    std::unique_ptr<RunLoop> loop(new RunLoop);
    loop->impl_->waker = std::move(wake);
    return loop;
}

void RunLoop::beginServing()
{
    // Not made the thread's current loop: what runs there and schedules a timer keeps using the main loop.
    impl_->thread.store(std::this_thread::get_id());
    impl_->runDepth.fetch_add(1);
}

void RunLoop::endServing()
{
    impl_->runDepth.fetch_sub(1);
}

void RunLoop::noteWake()
{
    impl_->wakeCount.fetch_add(1, std::memory_order_relaxed);
}

std::uint64_t RunLoop::workCount() const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->wakeups;
}

double RunLoop::secondsUntilNextTimer() const
{
    Clock& clock = Clock::current();
    if (clock.isManual())
        return -1;
    double due = 0;
    if (!impl_->nextDue(due))
        return -1;
    return std::max(0.0, due - clock.monotonic());
}

void RunLoop::beginBackgroundWork()
{
    registry().externalActivity.fetch_add(1);
    noteHandOver();
}

void RunLoop::endBackgroundWork()
{
    if (registry().externalActivity.fetch_sub(1) == 1)
        activityEnded();
}

// RunLoopAccess

std::unique_ptr<RunLoop> RunLoopAccess::create()
{
    return std::unique_ptr<RunLoop>(new RunLoop);
}

void RunLoopAccess::bindToCurrentThread(RunLoop& loop)
{
    loop.impl_->thread.store(std::this_thread::get_id());
    tCurrent = &loop;
}

bool RunLoopAccess::nextTimerDue(double& due)
{
    const RunLoop::Impl* self = currentImpl();
    bool found = false;
    for (auto& impl : registry().snapshot()) {
        if (impl.get() != self && impl->runDepth.load() == 0)
            continue;
        double candidate = 0;
        if (impl->nextDue(candidate) && (!found || candidate < due)) {
            due = candidate;
            found = true;
        }
    }
    return found;
}

int RunLoopAccess::fireDueTimers()
{
    RunLoop::Impl* self = currentImpl();
    const double now = Clock::current().monotonic();
    int loops = 0;
    for (auto& impl : registry().snapshot()) {
        if (impl.get() == self ? !impl->hasDueTimer(now) : !impl->hasDueOrFiringTimer(now))
            continue;
        if (impl.get() == self) {
            ExecutingGuard executing(*impl);
            impl->runDueTimers();
            ++loops;
        } else if (impl->runDepth.load() > 0) {
            auto completion = std::make_shared<Completion>();
            auto signal = std::make_shared<CompletionSignal>(completion);
            impl->post([target = impl.get(), signal] { target->runDueTimers(); });
            signal.reset();
            completion->wait();
            ++loops;
        }
    }
    return loops;
}

void RunLoopAccess::wakeAll()
{
    for (auto& impl : registry().snapshot())
        impl->wake();
}

void RunLoopAccess::addActivity(int delta)
{
    const int now = registry().externalActivity.fetch_add(delta) + delta;
    if (delta > 0)
        noteHandOver();
    if (now == 0)
        activityEnded();
}

void RunLoopAccess::postAndWait(RunLoop& loop, Task task)
{
    auto completion = std::make_shared<Completion>();
    auto signal = std::make_shared<CompletionSignal>(completion);
    loop.post([signal, task = std::move(task)] {
        if (task)
            task();
    });
    signal.reset();
    completion->wait();
}

// Timer

Timer::Timer(double interval, bool repeats, Block block)
    : interval_(interval)
    , repeats_(repeats)
    , block_(std::move(block))
{
}

std::function<void()> Timer::scheduledTask()
{
    std::weak_ptr<Timer> weak = weak_from_this();
    return [weak] {
        if (auto strong = weak.lock())
            strong->fireScheduled();
    };
}

std::shared_ptr<Timer> Timer::scheduled(double interval, bool repeats, Block block)
{
    std::shared_ptr<Timer> timer(new Timer(interval, repeats, std::move(block)));
    RunLoop* loop = RunLoop::current();
    if (!loop)
        loop = &RunLoop::main();
    timer->loop_ = loop->impl_;
    timer->id_.store(loop->addTimer(interval, repeats, timer->scheduledTask()));
    return timer;
}

Timer::~Timer()
{
    invalidate();
}

void Timer::invalidate()
{
    valid_.store(false);
    const TimerId id = id_.exchange(0);
    if (id == 0)
        return;
    if (auto loop = loop_.lock())
        loop->cancelTimer(id);
}

bool Timer::isValid() const
{
    return valid_.load();
}

void Timer::fireScheduled()
{
    if (!isValid())
        return;
    if (!repeats_) {
        // the loop already dropped a one-shot timer
        id_.store(0);
        valid_.store(false);
    }
    if (block_)
        block_(*this);
}

void Timer::fire()
{
    if (!isValid())
        return;
    auto keep = shared_from_this();
    if (!repeats_)
        invalidate();
    if (block_)
        block_(*this);
}

void Timer::setFireDate(double since1970)
{
    if (!isValid())
        return;
    auto loop = loop_.lock();
    if (!loop)
        return;
    fireDate_.store(since1970);
    if (const TimerId old = id_.exchange(0); old != 0)
        loop->cancelTimer(old);
    if (since1970 >= kDistantFuture)
        return; // paused: no loop timer until the date is set again
    const double delay = std::max(0.0, since1970 - Clock::current().now());
    std::weak_ptr<Timer> weak = weak_from_this();
    id_.store(loop->addTimer(delay, false, [weak] {
        if (auto strong = weak.lock())
            strong->fireAfterDateChange();
    }));
}

void Timer::fireAfterDateChange()
{
    if (!isValid())
        return;
    auto keep = shared_from_this();
    if (repeats_) {
        // From here on the loop repeats it at its interval again.
        if (auto loop = loop_.lock())
            id_.store(loop->addTimer(interval_, true, scheduledTask()));
    } else {
        id_.store(0);
        valid_.store(false);
    }
    if (block_)
        block_(*this);
}

} // namespace platform
