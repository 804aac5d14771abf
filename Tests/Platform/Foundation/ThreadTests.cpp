#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

bool threadHasSignalStack(std::thread thread, const std::atomic<bool>& seen)
{
    thread.join();
    return seen.load();
}

TEST(ThreadTest, ThreadsOfThePlatformHaveTheirOwnAlternateSignalStack)
{
    std::atomic<bool> helper { false };
    EXPECT_TRUE(threadHasSignalStack(
        platform::startThread([&] { helper = platform::hasAlternateSignalStack(); }), helper));
    std::atomic<bool> bare { true };
    EXPECT_FALSE(threadHasSignalStack(std::thread([&] { bare = platform::hasAlternateSignalStack(); }), bare))
        << "a bare thread has none until it asks";
    std::atomic<bool> asked { false };
    EXPECT_TRUE(threadHasSignalStack(std::thread([&] {
        asked = platform::ensureAlternateSignalStack() && platform::hasAlternateSignalStack();
    }),
        asked));

    // The serial queues' threads are the platform's.
    auto queue = platform::DispatchQueue::createSerial("thread.test");
    std::atomic<bool> onQueue { false };
    queue->sync([&] { onQueue = platform::hasAlternateSignalStack(); });
    EXPECT_TRUE(onQueue);
}

} // namespace
