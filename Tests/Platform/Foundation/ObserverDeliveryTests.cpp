/*
 * Checks deliverToObservers, which goes through a list of deliveries in order, asks a predicate
 * whether each id is still registered, calls the observers that qualify and returns the ids of
 * those whose owner has died. The first test compares calls and returned ids with a table, and the
 * second changes owner and registration from inside a call.
 */
#include "Platform/Foundation/ObserverDelivery.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace platform {
namespace {

using Callback = std::function<void(const std::string&)>;

// Each observer is set up by its case; the delivery calls those still registered whose owners live.
TEST(ObserverDeliveryTests, CallsLiveRegisteredObserversInOrderAndAnswersTheGoneOnes)
{
    enum class Owner { None, Alive, Gone };
    struct Case {
        const char* name;
        Owner owner;
        bool registered;
        bool hasCallback;
        bool called;
        bool gone;
    };
    const Case cases[] = {
        { "unowned", Owner::None, true, true, true, false },
        { "owner alive", Owner::Alive, true, true, true, false },
        { "owner gone", Owner::Gone, true, true, false, true },
        { "owner gone, also unregistered", Owner::Gone, false, true, false, true },
        { "removed earlier", Owner::None, false, true, false, false },
        { "owner alive, removed earlier", Owner::Alive, false, true, false, false },
        { "empty callback", Owner::Alive, true, false, false, false },
    };
    std::vector<std::shared_ptr<int>> owners; // keeps the live owners alive
    std::vector<ObserverDelivery<Callback>> deliveries;
    std::set<std::uint64_t> registered;
    std::vector<std::string> calls;
    std::uint64_t id = 100;
    for (const auto& c : cases) {
        // The flag says whether an owner was ever set. It is needed because an empty weak pointer
        // looks just like an expired one, and an observer without an owner must still be called.
        ObserverDelivery<Callback> delivery { ++id, c.owner != Owner::None, {}, nullptr };
        if (c.owner != Owner::None) {
            auto owner = std::make_shared<int>(0);
            delivery.owner = owner;
            // Without this second hold, the owner dies at the end of the enclosing block, so it
            // has expired before the delivery starts.
            if (c.owner == Owner::Alive)
                owners.push_back(owner);
        }
        std::string name = c.name;
        // The pointer is set even for the empty callback; what it points to is then an empty
        // std::function, which throws when called, so the delivery has to skip it.
        delivery.callback = std::make_shared<Callback>();
        if (c.hasCallback)
            *delivery.callback
                = [&calls, name](const std::string& what) { calls.push_back(name + ":" + what); };
        if (c.registered)
            registered.insert(delivery.id);
        deliveries.push_back(delivery);
    }

    auto gone = deliverToObservers(
        deliveries, [&](std::uint64_t which) { return registered.count(which) > 0; }, std::string("x"));

    std::vector<std::string> expectedCalls;
    std::vector<std::uint64_t> expectedGone;
    // Ids start at 101, so the expected answer is 103 and 104. The latter is reported although it
    // is also unregistered.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        if (cases[i].called)
            expectedCalls.push_back(std::string(cases[i].name) + ":x");
        if (cases[i].gone)
            expectedGone.push_back(deliveries[i].id);
    }
    EXPECT_EQ(calls, expectedCalls);
    EXPECT_EQ(gone, expectedGone);
}

// The owner stays alive for its observer's call even when the observer drops the last other hold,
// and an observer that unregisters a later one keeps that one from being called.
TEST(ObserverDeliveryTests, KeepsTheOwnerForTheCallAndSeesRemovalsMadeDuringIt)
{
    auto owner = std::make_shared<int>(7);
    std::weak_ptr<int> weakOwner = owner;
    std::set<std::uint64_t> registered { 1, 2 };
    bool ownerAliveInCall = false;
    bool secondCalled = false;
    std::vector<ObserverDelivery<std::function<void()>>> deliveries {
        { 1, true, owner, std::make_shared<std::function<void()>>([&] {
             // Drops the last outside hold while the observer runs. From here only the delivery
             // keeps the owner alive, and it must let go by the time it returns.
             owner.reset();
             ownerAliveInCall = !weakOwner.expired();
             // The predicate reads this set, so it has to be asked again right before the second
             // call, not once for the whole list up front.
             registered.erase(2);
         }) },
        { 2, false, {}, std::make_shared<std::function<void()>>([&] { secondCalled = true; }) },
    };
    auto gone
        = deliverToObservers(deliveries, [&](std::uint64_t which) { return registered.count(which) > 0; });
    EXPECT_TRUE(ownerAliveInCall);
    EXPECT_TRUE(weakOwner.expired());
    EXPECT_FALSE(secondCalled);
    EXPECT_TRUE(gone.empty());
}

} // namespace
} // namespace platform
