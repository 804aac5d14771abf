/*
 * Registers callbacks that append to a shared log, posts notifications and compares the log, so
 * that both who was called and in which order are checked. Observers are selected by name and by
 * sender, and can be tied to an owner whose end also ends the observation. Delivery happens inside
 * post(), on the posting thread, so the log can be read as soon as post() returns. The later tests
 * change the observer list during a delivery and from several threads at once.
 */
#include "Platform/Foundation/NotificationCenter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace platform {
namespace {

constexpr const char* kLoginNotification = "kLoginSuccessNotification";
constexpr const char* kLogoutNotification = "kLogoutNotification";

// A center of its own per test, so observers left by other code cannot interfere.
class NotificationCenterTest : public ::testing::Test {
protected:
    NotificationCenter center;
    std::vector<std::string> log;
};

TEST_F(NotificationCenterTest, DefaultCenterIsOneObject)
{
    EXPECT_EQ(&NotificationCenter::defaultCenter(), &NotificationCenter::defaultCenter());
}

TEST_F(NotificationCenterTest, DeliversSynchronouslyInRegistrationOrderWithUserInfo)
{
    for (const char* who : { "a", "b", "c" }) {
        center.addObserver(kLoginNotification, nullptr, [this, who](const Notification& n) {
            log.push_back(std::string(who) + ":" + n.userInfo["user"].string());
        });
    }
    // Registered for another name, so it must leave no entry when the login notification is
    // posted.
    center.addObserver(
        kLogoutNotification, nullptr, [this](const Notification&) { log.push_back("logout"); });
    center.post(kLoginNotification, nullptr, Value::dictionary({ { "user", "li" } }));
    EXPECT_EQ(log, (std::vector<std::string> { "a:li", "b:li", "c:li" }));
}

TEST_F(NotificationCenterTest, EmptyNameObservesEveryName)
{
    center.addObserver("", nullptr, [this](const Notification& n) { log.push_back(n.name); });
    center.post(kLoginNotification);
    center.post(kLogoutNotification);
    EXPECT_EQ(log, (std::vector<std::string> { kLoginNotification, kLogoutNotification }));
}

TEST_F(NotificationCenterTest, ObjectFilterDeliversOnlyFromThatSender)
{
    // The filter compares the sender's address. A sender posted as a shared_ptr also arrives in
    // n.object, which the callback may cast back to its type.
    auto player = std::make_shared<int>(1);
    auto other = std::make_shared<int>(2);
    int plain = 3;
    center.addObserver(kLoginNotification, player.get(), [this](const Notification& n) {
        log.push_back("player:" + std::to_string(*std::static_pointer_cast<int>(n.object)));
    });
    center.addObserver(kLoginNotification, &plain, [this](const Notification& n) {
        // This sender is posted as a bare address: it still matches the filter, but there is no
        // shared ownership to hand on, so the object is null.
        EXPECT_EQ(n.object, nullptr);
        log.push_back("plain");
    });
    center.addObserver(kLoginNotification, nullptr, [this](const Notification&) { log.push_back("any"); });
    center.post(kLoginNotification, other);
    center.post(kLoginNotification, player);
    center.post(kLoginNotification, static_cast<const void*>(&plain));
    // The post from other reaches the unfiltered observer alone; the posts from player and plain
    // each reach their own observer first, as it was registered earlier.
    EXPECT_EQ(log, (std::vector<std::string> { "any", "player:1", "any", "plain", "any" }));
}

TEST_F(NotificationCenterTest, ObserverWhoseOwnerIsGoneIsSkippedAndDropped)
{
    auto owner = std::make_shared<int>(0);
    auto stays = std::make_shared<int>(0);
    center.addObserver(
        owner, kLoginNotification, nullptr, [this](const Notification&) { log.push_back("gone"); });
    center.addObserver(
        stays, kLoginNotification, nullptr, [this](const Notification&) { log.push_back("stays"); });
    center.post(kLoginNotification);
    owner.reset();
    center.post(kLoginNotification);
    EXPECT_EQ(log, (std::vector<std::string> { "gone", "stays", "stays" }));
    // The observer of the dead owner is no longer counted after the second post, without any call
    // to removeObserver().
    EXPECT_EQ(center.observerCount(), 1u);
}

TEST_F(NotificationCenterTest, OwnerIsKeptAliveWhileItsCallbackRuns)
{
    auto owner = std::make_shared<std::string>("page");
    std::weak_ptr<std::string> weak = owner;
    center.addObserver(owner, kLoginNotification, nullptr, [&](const Notification&) {
        // The center holds the owner weakly between posts but strongly during the call, so a
        // callback may use its owner even after dropping the last outside reference.
        owner.reset(); // the last outside reference goes during the callback
        EXPECT_FALSE(weak.expired());
    });
    center.post(kLoginNotification);
    // The hold ends with the delivery: once post() has returned, the owner is destroyed.
    EXPECT_TRUE(weak.expired());
}

TEST_F(NotificationCenterTest, RemoveByTokenByOwnerAndByOwnerAndName)
{
    auto page = std::make_shared<int>(0);
    // Removal by owner takes the owner's plain address, so no reference to it is needed.
    const void* pageId = page.get();
    ObserverToken token = center.addObserver(
        kLoginNotification, nullptr, [this](const Notification&) { log.push_back("token"); });
    center.addObserver(
        page, kLoginNotification, nullptr, [this](const Notification&) { log.push_back("page-login"); });
    center.addObserver(
        page, kLogoutNotification, nullptr, [this](const Notification&) { log.push_back("page-logout"); });
    EXPECT_TRUE(token);

    center.removeObserver(token);
    center.removeObserver(token); // twice is harmless
    center.post(kLoginNotification);
    center.post(kLogoutNotification);
    center.removeObserver(pageId, kLoginNotification);
    center.post(kLoginNotification);
    center.post(kLogoutNotification);
    center.removeObserver(pageId);
    center.post(kLoginNotification);
    center.post(kLogoutNotification);
    // The first pair of posts reaches both page observers, the second only the logout one, since
    // the login one was removed by name, and the third reaches nobody.
    EXPECT_EQ(log, (std::vector<std::string> { "page-login", "page-logout", "page-logout" }));
    EXPECT_EQ(center.observerCount(), 0u);
}

TEST_F(NotificationCenterTest, RemovalAndAdditionDuringDeliveryAreSafe)
{
    // Captured by reference, because the first callback is registered before these tokens are
    // assigned. They must hold their values before the first post.
    ObserverToken second, third;
    center.addObserver(kLoginNotification, nullptr, [&](const Notification&) {
        log.push_back("first");
        center.removeObserver(second); // not called any more, even in this delivery
        center.removeObserver(third);
        // Added during the delivery: called from the next post on.
        center.addObserver(
            kLoginNotification, nullptr, [this](const Notification&) { log.push_back("late"); });
    });
    second = center.addObserver(
        kLoginNotification, nullptr, [this](const Notification&) { log.push_back("second"); });
    third = center.addObserver(
        kLoginNotification, nullptr, [this](const Notification&) { log.push_back("third"); });
    center.addObserver(kLoginNotification, nullptr, [&](const Notification&) {
        log.push_back("fourth");
        center.removeObserver(ObserverToken {}); // names nobody
    });
    center.post(kLoginNotification);
    EXPECT_EQ(log, (std::vector<std::string> { "first", "fourth" }));
    log.clear();
    // The first callback runs again and adds another late observer, but that one also waits for
    // the next post, so "late" appears once.
    center.post(kLoginNotification);
    EXPECT_EQ(log, (std::vector<std::string> { "first", "fourth", "late" }));
}

TEST_F(NotificationCenterTest, SelfRemovalInsideTheCallbackStopsLaterDeliveries)
{
    // Declared ahead of the registration so the callback can refer to it; by the time of the first
    // post it holds the real token.
    ObserverToken token;
    int calls = 0;
    token = center.addObserver(kLoginNotification, nullptr, [&](const Notification&) {
        ++calls;
        center.removeObserver(token);
    });
    center.post(kLoginNotification);
    center.post(kLoginNotification);
    EXPECT_EQ(calls, 1);
}

TEST_F(NotificationCenterTest, PostsFromSeveralThreadsDeliverOnTheirOwnThreads)
{
    // The callback runs on four threads at once, so its results are atomics rather than entries in
    // the unguarded log.
    std::atomic<int> calls { 0 };
    std::atomic<bool> wrongThread { false };
    center.addObserver(kLoginNotification, nullptr, [&](const Notification& n) {
        // The poster sends the hash of its own thread id along as text; the callback hashes the
        // thread it runs on, and a difference means delivery moved to another thread.
        if (n.userInfo["thread"].string()
            != std::to_string(std::hash<std::thread::id> {}(std::this_thread::get_id())))
            wrongThread = true;
        calls.fetch_add(1);
    });
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            const std::string me = std::to_string(std::hash<std::thread::id> {}(std::this_thread::get_id()));
            for (int i = 0; i < 200; ++i) {
                center.post(kLoginNotification, nullptr, Value::dictionary({ { "thread", me } }));
                // True for i = 0, 50, 100 and 150, so each thread adds and removes an observer
                // four times while the others are posting. Nobody posts the logout name, so these
                // callbacks don't disturb the count.
                if (i % 50 == 0)
                    center.removeObserver(
                        center.addObserver(kLogoutNotification, nullptr, [](const Notification&) {}));
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    // 4 threads with 200 posts each, and one login observer.
    EXPECT_EQ(calls.load(), 800);
    EXPECT_FALSE(wrongThread.load());
}

} // namespace
} // namespace platform
