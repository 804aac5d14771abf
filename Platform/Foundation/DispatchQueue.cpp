#include "Platform/Foundation/DispatchQueue.h"

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Thread.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

namespace {

thread_local bool tOnGlobalQueue = false;

// A queue's thread is named by its label, a long reverse-domain one by its last part, since a
// thread's name holds 15 bytes.
std::string threadName(const std::string& label)
{
    if (label.empty())
        return "serial-queue";
    const auto dot = label.rfind('.');
    return label.size() > 15 && dot != std::string::npos && dot + 1 < label.size() ? label.substr(dot + 1)
                                                                                   : label;
}

// One thread running a loop of its own: tasks run in order, `after` timers are the loop's timers.
class SerialQueue final : public DispatchQueue {
public:
    explicit SerialQueue(std::string label)
        : DispatchQueue(std::move(label))
        , loop_(RunLoopAccess::create())
    {
        thread_ = startThread(threadName(this->label()).c_str(), [loop = loop_] {
            RunLoopAccess::bindToCurrentThread(*loop);
            loop->run();
            // Finish what was queued before the queue went away, including what those tasks queue.
            while (loop->runPending() > 0) { }
        });
        // Wait until the thread serves its loop, so a manual clock's advance right after sees its timers.
        RunLoopAccess::postAndWait(*loop_, {});
    }

    ~SerialQueue() override
    {
        loop_->post([loop = loop_.get()] { loop->stop(); });
        if (thread_.get_id() == std::this_thread::get_id())
            thread_.detach(); // released by one of its own tasks; the thread keeps the loop alive
        else
            thread_.join();
    }

    void async(Task task) override { loop_->post(std::move(task)); }

    void sync(Task task) override
    {
        if (isCurrent()) {
            if (task)
                task();
            return;
        }
        RunLoopAccess::postAndWait(*loop_, std::move(task));
    }

    void after(double seconds, Task task) override { loop_->addTimer(seconds, false, std::move(task)); }

    bool isCurrent() const override { return loop_->isCurrent(); }

    void drain() override
    {
        if (isCurrent())
            return;
        RunLoopAccess::postAndWait(*loop_, {});
    }

private:
    std::shared_ptr<RunLoop> loop_;
    std::thread thread_;
};

class MainQueue final : public DispatchQueue {
public:
    MainQueue()
        : DispatchQueue("main")
    {
    }

    void async(Task task) override { RunLoop::main().post(std::move(task)); }

    void sync(Task task) override
    {
        if (isCurrent()) {
            if (task)
                task();
            return;
        }
        RunLoopAccess::postAndWait(RunLoop::main(), std::move(task));
    }

    void after(double seconds, Task task) override
    {
        RunLoop::main().addTimer(seconds, false, std::move(task));
    }

    bool isCurrent() const override { return RunLoop::main().isCurrent(); }

    void drain() override
    {
        if (isCurrent()) {
            RunLoop::main().runPending();
            return;
        }
        RunLoopAccess::postAndWait(RunLoop::main(), {});
    }
};

// A small pool for concurrent work. `after` timers live on a loop thread of the pool's own, and their
// tasks run right there, so a manual clock's advance returns after they ran.
class GlobalQueue final : public DispatchQueue {
public:
    GlobalQueue()
        : DispatchQueue("global")
        , timers_(RunLoopAccess::create())
    {
        const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 2u, 4u);
        for (unsigned i = 0; i < workers; ++i)
            startThread("global-queue", [this] { work(); }).detach();
        startThread("global-timers", [loop = timers_] {
            tOnGlobalQueue = true;
            RunLoopAccess::bindToCurrentThread(*loop);
            loop->run();
        }).detach();
        RunLoopAccess::postAndWait(*timers_, {});
    }

    void async(Task task) override
    {
        RunLoopAccess::addActivity(1);
        {
            std::lock_guard lock(mutex_);
            tasks_.push_back(std::move(task));
            ++inFlight_;
        }
        wake_.notify_one();
    }

    void sync(Task task) override
    {
        if (isCurrent()) {
            if (task)
                task();
            return;
        }
        std::mutex mutex;
        std::condition_variable cv;
        bool done = false;
        async([&] {
            if (task)
                task();
            std::lock_guard lock(mutex);
            done = true;
            cv.notify_all();
        });
        std::unique_lock lock(mutex);
        cv.wait(lock, [&] { return done; });
    }

    void after(double seconds, Task task) override { timers_->addTimer(seconds, false, std::move(task)); }

    bool isCurrent() const override { return tOnGlobalQueue; }

    void drain() override
    {
        if (isCurrent())
            return;
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return inFlight_ == 0; });
    }

private:
    void work()
    {
        tOnGlobalQueue = true;
        for (;;) {
            Task task;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return !tasks_.empty(); });
                task = std::move(tasks_.front());
                tasks_.pop_front();
            }
            if (task)
                task();
            task = nullptr; // its captures go before the task counts as done
            {
                std::lock_guard lock(mutex_);
                --inFlight_;
            }
            idle_.notify_all();
            RunLoopAccess::addActivity(-1);
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Task> tasks_;
    std::size_t inFlight_ = 0; // queued or running
    std::shared_ptr<RunLoop> timers_;
};

} // namespace

std::shared_ptr<DispatchQueue> DispatchQueue::createSerial(std::string label)
{
    return std::make_shared<SerialQueue>(std::move(label));
}

DispatchQueue& DispatchQueue::main()
{
    // Never destroyed: tasks may be queued to it from other threads while the program exits.
    static auto* queue = new std::shared_ptr<DispatchQueue>(std::make_shared<MainQueue>());
    return **queue;
}

DispatchQueue& DispatchQueue::global()
{
    static auto* queue = new std::shared_ptr<DispatchQueue>(std::make_shared<GlobalQueue>());
    return **queue;
}

// DispatchGroup

struct DispatchGroup::State {
    struct Waiting {
        std::shared_ptr<DispatchQueue> keep; // keeps a serial queue alive until its notify is queued
        DispatchQueue* queue;
        Task task;
    };
    std::mutex mutex;
    std::condition_variable empty;
    long count = 0;
    std::vector<Waiting> waiting;
};

DispatchGroup::DispatchGroup()
    : state_(std::make_shared<State>())
{
}

DispatchGroup::~DispatchGroup() = default;

void DispatchGroup::enter()
{
    std::lock_guard lock(state_->mutex);
    ++state_->count;
}

void DispatchGroup::leave()
{
    leave(*state_);
}

void DispatchGroup::leave(State& state)
{
    std::vector<State::Waiting> ready;
    {
        std::lock_guard lock(state.mutex);
        if (state.count == 0)
            return;
        if (--state.count > 0)
            return;
        ready.swap(state.waiting);
    }
    state.empty.notify_all();
    for (auto& waiting : ready)
        waiting.queue->async(std::move(waiting.task));
}

void DispatchGroup::async(DispatchQueue& queue, Task task)
{
    enter();
    // The task holds the state, so the group may be destroyed before the task ran.
    queue.async([state = state_, task = std::move(task)] {
        if (task)
            task();
        leave(*state);
    });
}

void DispatchGroup::notify(DispatchQueue& queue, Task task)
{
    {
        std::lock_guard lock(state_->mutex);
        if (state_->count > 0) {
            state_->waiting.push_back(
                State::Waiting { queue.weak_from_this().lock(), &queue, std::move(task) });
            return;
        }
    }
    queue.async(std::move(task));
}

bool DispatchGroup::wait(double timeoutSeconds)
{
    std::unique_lock lock(state_->mutex);
    return state_->empty.wait_for(lock, std::chrono::duration<double>(std::max(0.0, timeoutSeconds)),
        [this] { return state_->count == 0; });
}

} // namespace platform
