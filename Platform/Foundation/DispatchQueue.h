#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {

using Task = std::function<void()>;

// A queue of tasks. Serial queues run their tasks one at a time, in order, on one thread of their own;
// the main queue runs them on the main run loop; the global queue runs them concurrently on a pool.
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
    // Waits until every task queued so far has run (tests; never on the queue itself).
    virtual void drain() = 0;
    const std::string& label() const { return label_; }

protected:
    explicit DispatchQueue(std::string label) : label_(std::move(label)) {}

private:
    std::string label_;
};

// Tracks a set of tasks; notify runs once all of them have left.
class DispatchGroup {
public:
    DispatchGroup();
    ~DispatchGroup();
    void enter();
    void leave();
    void async(DispatchQueue& queue, Task task);
    void notify(DispatchQueue& queue, Task task);
    // Blocks until the group is empty or `timeoutSeconds` of real time passed; true when empty.
    bool wait(double timeoutSeconds);

private:
    struct State;
    std::shared_ptr<State> state_;
};

} // namespace platform
