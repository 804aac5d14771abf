#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <pthread.h>
#include <string>
#include <thread>

namespace {

bool threadHasSignalStack(std::thread thread, const std::atomic<bool>& seen)
{
    thread.join();
    return seen.load();
}

// Takes away the alternate stack the runtime may have given the thread (AddressSanitizer gives every
// thread one) and puts it back at the end, so the thread starts as one that has none.
class WithoutSignalStack {
public:
    WithoutSignalStack()
    {
        ::sigaltstack(nullptr, &runtime_);
        stack_t off {};
        off.ss_flags = SS_DISABLE;
        ::sigaltstack(&off, nullptr);
    }
    ~WithoutSignalStack() { ::sigaltstack(&runtime_, nullptr); }

private:
    stack_t runtime_ {};
};

TEST(ThreadTest, ThreadsOfThePlatformHaveTheirOwnAlternateSignalStack)
{
    std::atomic<bool> helper { false };
    EXPECT_TRUE(threadHasSignalStack(
        platform::startThread([&] { helper = platform::hasAlternateSignalStack(); }), helper));

    std::atomic<bool> before { true };
    std::atomic<bool> asked { false };
    std::thread([&] {
        WithoutSignalStack none;
        before = platform::hasAlternateSignalStack();
        asked = platform::ensureAlternateSignalStack() && platform::hasAlternateSignalStack();
    }).join();
    EXPECT_FALSE(before) << "a thread without one is seen to have none";
    EXPECT_TRUE(asked) << "and has one once it asks";

    // The serial queues' threads are the platform's.
    auto queue = platform::DispatchQueue::createSerial("thread.test");
    std::atomic<bool> onQueue { false };
    queue->sync([&] { onQueue = platform::hasAlternateSignalStack(); });
    EXPECT_TRUE(onQueue);
}

} // namespace

// Named threads show their names to `top -H` and the debugger; a serial queue's thread its label.
TEST(ThreadTests, ThreadsCarryTheirNames)
{
    auto nameOnThread = [](auto start) {
        std::string name;
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
        auto read = [&] {
            char buffer[32] = {};
            pthread_getname_np(pthread_self(), buffer, sizeof buffer);
            std::lock_guard lock(mutex);
            name = buffer;
            finished = true;
            done.notify_all();
        };
        start(read);
        std::unique_lock lock(mutex);
        done.wait(lock, [&] { return finished; });
        return name;
    };
    EXPECT_EQ(nameOnThread([](auto read) { platform::startThread("http-transport", read).join(); }),
        "http-transport");
    EXPECT_EQ(
        nameOnThread([](auto read) { platform::startThread("a-name-longer-than-fifteen", read).join(); }),
        "a-name-longer-t");
    struct Case {
        const char* label;
        const char* name;
    };
    for (const Case& c : { Case { "KVDatabaseQueue", "KVDatabaseQueue" },
             Case { "com.plumora.wallet.serialQueue", "serialQueue" }, Case { "", "serial-queue" } }) {
        auto queue = platform::DispatchQueue::createSerial(c.label);
        EXPECT_EQ(nameOnThread([&](auto read) { queue->async(read); }), c.name) << c.label;
    }
}
