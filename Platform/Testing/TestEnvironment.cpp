#include "Platform/Testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/Home.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Thread.h"

#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>

#include <unistd.h>

namespace platform::testing {

namespace {

std::string makeTemporaryHome()
{
    std::error_code error;
    auto base = std::filesystem::temp_directory_path(error);
    if (error)
        base = "/tmp";
    std::string pattern = (base / "wallet-home-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        ADD_FAILURE() << "cannot make a temporary home under " << base;
        return {};
    }
    return pattern;
}

// Removing a folder tree can take tens of milliseconds on some file systems, so homes are removed on
// a thread of their own; whatever is left is removed before the program exits. It is a plain thread,
// not a queue, so loops waiting for work in flight do not wait for it.
class HomeRemover {
public:
    static HomeRemover& shared()
    {
        static HomeRemover remover;
        return remover;
    }

    void remove(std::string path)
    {
        {
            std::lock_guard lock(mutex_);
            paths_.push_back(std::move(path));
            if (!thread_.joinable())
                thread_ = startThread([this] { work(); });
        }
        wake_.notify_all();
    }

    void waitUntilDone()
    {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return paths_.empty() && !removing_; });
    }

    ~HomeRemover()
    {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        if (thread_.joinable())
            thread_.join();
    }

private:
    void work()
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !paths_.empty(); });
            if (paths_.empty())
                return;
            std::string path = std::move(paths_.front());
            paths_.pop_front();
            removing_ = true;
            lock.unlock();
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
            lock.lock();
            removing_ = false;
            done_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::deque<std::string> paths_;
    bool removing_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace

TestEnvironment::TestEnvironment()
    : clock_(std::make_shared<ManualClock>())
    , home_(makeTemporaryHome())
{
    RunLoop::main().reset();
    Clock::install(clock_);
    if (!home_.empty())
        Home::setRoot(home_);
}

TestEnvironment::~TestEnvironment()
{
    // Work a test left behind must not run into the next one, nor after its objects are gone.
    drainGlobal();
    RunLoop::main().reset();
    Clock::install(nullptr);
    if (!home_.empty())
        HomeRemover::shared().remove(home_);
}

bool TestEnvironment::runMainUntil(const std::function<bool()>& done, double seconds)
{
    return RunLoop::main().runUntil(done, seconds);
}

void TestEnvironment::runMainUntilIdle()
{
    RunLoop::main().runUntilIdle();
}

void TestEnvironment::advance(double seconds)
{
    clock_->advance(seconds);
    RunLoop::main().runUntilIdle();
}

void TestEnvironment::drain(DispatchQueue& queue)
{
    queue.drain();
}

void TestEnvironment::drainGlobal()
{
    DispatchQueue::global().drain();
}

void TestEnvironment::waitForRemovedHomes()
{
    HomeRemover::shared().waitUntilDone();
}

} // namespace platform::testing
