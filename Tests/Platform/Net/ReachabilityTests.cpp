/*
 * Checks how a network status is worked out from a list of interfaces, how a status set by hand
 * replaces it, and how changes reach observers. The table test calls statusOf with invented
 * interfaces, while the listing test reads those of the machine. The other tests use the one
 * shared Reachability object and must run the main loop before they look at what was announced.
 * The fixture clears the set status after each test, because the shared object outlives it.
 */
#include "Platform/Net/Reachability.h"

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <net/if.h>
#include <net/if_arp.h>

using namespace platform;
using namespace platform::net;

namespace {

class ReachabilityTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Clearing the status can itself queue an announcement, so the loop runs until idle here
        // and the next test starts with nothing pending.
        Reachability::shared().setStatus(std::nullopt);
        RunLoop::main().runUntilIdle();
    }
};

// A link needs both flags to count; rows with just one of them expect NotReachable.
constexpr unsigned kUpRunning = IFF_UP | IFF_RUNNING;
// Marked as having a routable address on purpose, so the row with loopback alone shows that an
// address does not make it count.
const Reachability::Interface kLoopback { "lo", kUpRunning | IFF_LOOPBACK, ARPHRD_LOOPBACK, true };

TEST_F(ReachabilityTest, TheStatusComesFromTheInterfacesThatAreUpRunningAndAddressed)
{
    using Status = Reachability::Status;
    using Interface = Reachability::Interface;
    struct Case {
        const char* what;
        std::vector<Interface> interfaces;
        Status expected;
    };
    // wwan0 has the same hardware type as eth0, so its name alone makes it a modem; "dial" says
    // nothing by its name, so there the PPP type decides. In the Wi-Fi row the modem is listed
    // first, so the result does not come from taking the first usable link.
    const Case cases[] = {
        { "nothing listed", {}, Status::NotReachable },
        { "only loopback, however addressed", { kLoopback }, Status::NotReachable },
        { "a wired link up with an address", { kLoopback, { "eth0", kUpRunning, ARPHRD_ETHER, true } },
            Status::ReachableViaWiFi },
        { "a link up but not running (no carrier)", { { "eth0", IFF_UP, ARPHRD_ETHER, true } },
            Status::NotReachable },
        { "a link running but down", { { "eth0", IFF_RUNNING, ARPHRD_ETHER, true } }, Status::NotReachable },
        { "a link up with only a link-local address", { { "wlan0", kUpRunning, ARPHRD_ETHER, false } },
            Status::NotReachable },
        { "a modem by its name", { { "wwan0", kUpRunning, ARPHRD_ETHER, true } }, Status::ReachableViaWWAN },
        { "a modem by its raw-IP link", { { "mdm0", kUpRunning, 519, true } }, Status::ReachableViaWWAN },
        { "a PPP link", { { "dial", kUpRunning, ARPHRD_PPP, true } }, Status::ReachableViaWWAN },
        { "Wi-Fi wins over a modem",
            { { "rmnet0", kUpRunning, -1, true }, { "wlan0", kUpRunning, ARPHRD_ETHER, true } },
            Status::ReachableViaWiFi },
        { "a modem that is down leaves nothing", { { "ppp0", IFF_UP, ARPHRD_PPP, true } },
            Status::NotReachable },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Reachability::statusOf(c.interfaces), c.expected) << c.what;
}

TEST_F(ReachabilityTest, TheSystemListingFindsLoopbackUpWithItsKindAndNoRoutableAddress)
{
    // Every Linux machine (and a network namespace of its own once lo is up) has a loopback link.
    const auto interfaces = Reachability::systemInterfaces();
    const auto lo = std::find_if(interfaces.begin(), interfaces.end(),
        [](const Reachability::Interface& interface) { return interface.name == "lo"; });
    // An ASSERT, since the lines below dereference lo and must not do so with end().
    ASSERT_NE(lo, interfaces.end());
    EXPECT_TRUE(lo->flags & IFF_LOOPBACK);
    EXPECT_EQ(lo->hardwareType, ARPHRD_LOOPBACK);
    EXPECT_FALSE(lo->routableAddress) << "127.0.0.1 and ::1 reach no further than the machine";
    // Holds as long as the interfaces stay the same between the two readings.
    EXPECT_EQ(Reachability::readFromSystem(), Reachability::statusOf(interfaces));
}

TEST_F(ReachabilityTest, ASetStatusWinsAndChangesAreAnnouncedOnTheMainLoopOnce)
{
    auto& reachability = Reachability::shared();
    std::vector<Reachability::Status> heard;
    auto id = reachability.addObserver([&](Reachability::Status status) { heard.push_back(status); });
    std::vector<long> posted;
    auto token = NotificationCenter::defaultCenter().addObserver(
        Reachability::kReachabilityChangedNotification, &reachability,
        [&](const Notification& n) { posted.push_back(n.userInfo["status"].integerValue()); });
    reachability.setStatus(Reachability::Status::ReachableViaWWAN, Reachability::RadioTechnology::Edge);
    EXPECT_TRUE(heard.empty()) << "observers hear of it on the main loop, not inside the call";
    // Setting the same status and radio again is no change: the three calls before the loop runs
    // give two announcements, in the order they were set.
    reachability.setStatus(Reachability::Status::ReachableViaWWAN, Reachability::RadioTechnology::Edge);
    reachability.setStatus(Reachability::Status::NotReachable);
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(heard,
        (std::vector<Reachability::Status> {
            Reachability::Status::ReachableViaWWAN, Reachability::Status::NotReachable }));
    // The notification carries the status as an integer under "status": 2 for ReachableViaWWAN,
    // then 0 for NotReachable.
    EXPECT_EQ(posted, (std::vector<long> { 2, 0 }));
    NotificationCenter::defaultCenter().removeObserver(token);
    EXPECT_FALSE(reachability.isReachable());
    // A status set to NotReachable is still a set one; only std::nullopt hands the answer back to
    // the system.
    EXPECT_TRUE(reachability.hasSetStatus());
    reachability.setStatus(Reachability::Status::ReachableViaWWAN, Reachability::RadioTechnology::LTE);
    EXPECT_EQ(reachability.radioTechnology(), Reachability::RadioTechnology::LTE);
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(heard.size(), 3u);
    // The callback holds a reference to heard, so it must be off the shared object before this
    // test returns. The later change to Wi-Fi leaves the count at 3.
    reachability.removeObserver(id);
    reachability.setStatus(Reachability::Status::ReachableViaWiFi);
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(heard.size(), 3u);
}

} // namespace

TEST_F(ReachabilityTest, TheNotifierWaitsOnTheKernelWithoutTickingTheMainLoop)
{
    platform::testing::TestEnvironment environment;
    auto& reachability = Reachability::shared();
    reachability.startNotifier();
    reachability.startNotifier(); // a second start keeps the one watcher
    RunLoop::main().runUntilIdle();
    // Taken once the loop is idle, so that work queued by starting the notifier is not counted as
    // a wake.
    const auto wakes = RunLoop::main().wakeCount();
    // An hour on the test's clock would fire any polling timer and raise the wake count.
    environment.advance(3600);
    EXPECT_EQ(RunLoop::main().wakeCount(), wakes) << "no timer re-reads the interfaces";

    // A refresh still reads the OS and announces only a change.
    int heard = 0;
    const auto id = reachability.addObserver([&](Reachability::Status) { ++heard; });
    reachability.refresh();
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(heard, 0);
    reachability.removeObserver(id);
    reachability.stopNotifier(); // joins the watcher thread
    // Stopping twice is allowed, as starting twice is.
    reachability.stopNotifier();
}
