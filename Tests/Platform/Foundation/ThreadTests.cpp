#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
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
