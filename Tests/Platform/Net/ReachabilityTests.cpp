#include "Platform/Net/Reachability.h"

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

using namespace platform;
using namespace platform::net;

namespace {

class ReachabilityTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        Reachability::shared().setStatus(std::nullopt);
        RunLoop::main().runUntilIdle();
        std::filesystem::remove_all(folder_);
    }
    void addInterface(const std::string& name, const std::string& state, const std::string& flags,
        bool wireless = false, const std::string& type = "1")
    {
        auto dir = folder_ / name;
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "operstate") << state << "\n";
        std::ofstream(dir / "flags") << flags << "\n";
        std::ofstream(dir / "type") << type << "\n";
        if (wireless)
            std::filesystem::create_directories(dir / "wireless");
    }
    std::filesystem::path folder_
        = std::filesystem::path(::testing::TempDir()) / ("sysnet-" + std::to_string(::getpid()));
};

TEST_F(ReachabilityTest, ReadsTheStatusFromTheInterfacesThatAreUp)
{
    std::filesystem::remove_all(folder_);
    addInterface("lo", "unknown", "0x49");
    EXPECT_EQ(Reachability::readFromSystem(folder_.string()), Reachability::Status::NotReachable);
    addInterface("wwan0", "up", "0x1003");
    EXPECT_EQ(Reachability::readFromSystem(folder_.string()), Reachability::Status::ReachableViaWWAN);
    addInterface("eth0", "down", "0x1002");
    EXPECT_EQ(Reachability::readFromSystem(folder_.string()), Reachability::Status::ReachableViaWWAN);
    addInterface("wlan0", "up", "0x1003", true);
    EXPECT_EQ(Reachability::readFromSystem(folder_.string()), Reachability::Status::ReachableViaWiFi);
    EXPECT_EQ(
        Reachability::readFromSystem((folder_ / "missing").string()), Reachability::Status::NotReachable);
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
    reachability.setStatus(Reachability::Status::ReachableViaWWAN, Reachability::RadioTechnology::Edge);
    reachability.setStatus(Reachability::Status::NotReachable);
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(heard,
        (std::vector<Reachability::Status> {
            Reachability::Status::ReachableViaWWAN, Reachability::Status::NotReachable }));
    EXPECT_EQ(posted, (std::vector<long> { 2, 0 }));
    NotificationCenter::defaultCenter().removeObserver(token);
    EXPECT_FALSE(reachability.isReachable());
    EXPECT_TRUE(reachability.hasSetStatus());
    reachability.setStatus(Reachability::Status::ReachableViaWWAN, Reachability::RadioTechnology::LTE);
    EXPECT_EQ(reachability.radioTechnology(), Reachability::RadioTechnology::LTE);
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(heard.size(), 3u);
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
    const auto wakes = RunLoop::main().wakeCount();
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
    reachability.stopNotifier();
}
