#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {

using Task = std::function<void()>;

// A queue of tasks. Serial queues run their tasks one at a time, in order, on one thread of their own;
// the main queue runs them on the main run loop; the global queue runs them concurrently on a small pool.
//
// A serial queue's thread runs a RunLoop, so its `after` timers read the clock and a manual clock's
// advance fires them there. Destroying a serial queue finishes the tasks already queued, drops its
// pending `after` timers and joins its thread.
//
// A run-once guard (the platform's dispatch_once) is std::call_once with a std::once_flag; a
// singleton accessor is a function-local static, which the language already makes thread-safe.
class DispatchQueue : public std::enable_shared_from_this<DispatchQueue> {
public:
    static std::shared_ptr<DispatchQueue> createSerial(std::string label);
    static DispatchQueue& main();
    static DispatchQueue& global();

    virtual ~DispatchQueue() = default;
    virtual void async(Task task) = 0;
    // Runs the task on the queue and waits for it. Called on the queue itself it runs the task at once.
    virtual void sync(Task task) = 0;
    // Runs the task after `seconds` of the clock (a manual clock's advance fires it).
    virtual void after(double seconds, Task task) = 0;
    // True when called from a task of this queue.
    virtual bool isCurrent() const = 0;
    // Waits until every task queued so far has run (tests). On the queue itself it cannot wait for
    // itself: a serial queue returns at once, the main queue runs what is queued.
    virtual void drain() = 0;
    const std::string& label() const { return label_; }

protected:
    explicit DispatchQueue(std::string label)
        : label_(std::move(label))
    {
    }

private:
    std::string label_;
};

// Tracks a set of tasks; notify runs once all of them have left.
class DispatchGroup {
public:
    DispatchGroup();
    ~DispatchGroup();
    void enter();
    // A leave without its enter is ignored.
    void leave();
    void async(DispatchQueue& queue, Task task);
    // Queues `task` on `queue` once the group is empty (at once when it is empty now). Each notify
    // runs once.
    void notify(DispatchQueue& queue, Task task);
    // Blocks until the group is empty or `timeoutSeconds` of real time passed; true when empty.
    bool wait(double timeoutSeconds);

private:
    struct State;
    static void leave(State& state);
    std::shared_ptr<State> state_;
};

} // namespace platform
