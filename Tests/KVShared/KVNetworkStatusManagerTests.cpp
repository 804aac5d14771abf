/*
 * Checks the shared network status manager: what it reports before and after monitoring starts,
 * what it logs when the status changes, and that it keeps to one no-network alert at a time. Tests
 * set the status on the shared Reachability object and run the main queue until it is idle, after
 * which the change has reached the manager. Manager, Reachability and alert stack outlive a test,
 * so the fixture puts them back before and after each one.
 */
#include "KVCommonLibs/KVShared/Reachability/KVNetworkStatusManager.h"

#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "KVSharedTest.h"
#include "Platform/Foundation/Logger.h"
#include "Platform/Net/Reachability.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"

#include <gtest/gtest.h>

using platform::net::Reachability;

namespace {

class KVNetworkStatusManagerTest : public KVSharedTest {
protected:
    void SetUp() override
    {
        KVSharedTest::SetUp();
        BBAlertView::reset();
        KVNetworkStatusManager::sharedInstance().reset();
        // A known baseline, so that the next set status is a change that is announced.
        Reachability::shared().setStatus(Reachability::Status::ReachableViaWiFi);
        runMainUntilIdle();
    }
    void TearDown() override
    {
        KVNetworkStatusManager::sharedInstance().reset();
        // Takes the set status away again. The queue is then run, so that the change is delivered
        // here and not in the next test.
        Reachability::shared().setStatus(std::nullopt);
        runMainUntilIdle();
        BBAlertView::reset();
        KVSharedTest::TearDown();
    }
    static KVNetworkStatusManager& manager() { return KVNetworkStatusManager::sharedInstance(); }
};

TEST_F(KVNetworkStatusManagerTest, NotReachableUntilMonitoringStarts)
{
    // The baseline is already WiFi, so false here comes from monitoring not having started.
    EXPECT_FALSE(manager().isReachable());
    EXPECT_EQ(manager().tessaroReach(), nullptr);
    EXPECT_FALSE(platform::ui::Application::shared().isNetworkActivityIndicatorEnabled());
    manager().startMonitoring();
    EXPECT_TRUE(manager().isReachable());
    EXPECT_EQ(manager().tessaroReach(), &Reachability::shared());
    EXPECT_EQ(manager().previousReachabilityStatus(), 1);
    EXPECT_TRUE(platform::ui::Application::shared().isNetworkActivityIndicatorEnabled());

    Reachability::shared().setStatus(Reachability::Status::NotReachable);
    runMainUntilIdle();
    EXPECT_FALSE(manager().isReachable());
    // The manager leaves this value alone when the status changes: it is still 1 with the network
    // gone, until the setter is called.
    EXPECT_EQ(manager().previousReachabilityStatus(), 1) << "the tab bar writes the previous status";
    manager().setPreviousReachabilityStatus(0);
    EXPECT_EQ(manager().previousReachabilityStatus(), 0);
}

TEST_F(KVNetworkStatusManagerTest, ChangesAreLoggedWithTheStatusNumber)
{
    auto sink = std::make_shared<platform::Logger::MemorySink>();
    // Added before monitoring starts, so a line logged by the start itself would be caught as
    // well.
    platform::Logger::addSink(sink);
    manager().startMonitoring();
    Reachability::shared().setStatus(Reachability::Status::NotReachable);
    // Run after each change, so that the two are announced one by one and not only the last.
    runMainUntilIdle();
    Reachability::shared().setStatus(Reachability::Status::ReachableViaWWAN);
    runMainUntilIdle();
    platform::Logger::removeSink(sink);
    std::vector<std::string> lines;
    for (const auto& message : sink->messages()) {
        // This piece of text is in both forms, "Not Reachable(0)" and "Reachable(2)", and leaves
        // out unrelated messages.
        if (message.message.find("Reachable(") != std::string::npos) {
            lines.push_back(message.message);
            EXPECT_EQ(message.flag, 16u);
        }
    }
    // Exactly two lines: the WiFi baseline does not appear.
    EXPECT_EQ(lines, (std::vector<std::string> { "Not Reachable(0)", "Reachable(2)" }));
}

TEST_F(KVNetworkStatusManagerTest, OneNoNetworkAlertAtATimeUntilOkDismissesIt)
{
    manager().showNetworkAlertView();
    // The second call finds the first alert still up and adds none. Both the stack and the texts
    // on screen are counted.
    manager().showNetworkAlertView();
    advance(1);
    ASSERT_EQ(BBAlertView::alertStack().size(), 1u);
    // Kept to be compared with the alert that is made after the dismissal.
    auto first = BBAlertView::alertStack().front();
    EXPECT_EQ(first, manager().networkAlert());
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->style(), 2);
    EXPECT_EQ(first->titleLabel()->text(), "系统错误");
    EXPECT_EQ(first->cancelButton()->currentTitle(), "确定");
    EXPECT_TRUE(driver().findByText("系统错误"));
    EXPECT_TRUE(driver().findByText("网络不可用，请检查网络设置"));
    EXPECT_EQ(driver().findAllByText("网络不可用，请检查网络设置").size(), 1u) << "one alert on screen";

    ASSERT_TRUE(driver().tapText("确定"));
    // Time for the dismissal to finish; only then are stack and screen expected to be empty.
    advance(1);
    EXPECT_TRUE(BBAlertView::alertStack().empty());
    EXPECT_FALSE(driver().findByText("网络不可用，请检查网络设置"));

    manager().showNetworkAlertView();
    advance(1);
    ASSERT_EQ(BBAlertView::alertStack().size(), 1u);
    EXPECT_NE(BBAlertView::alertStack().front(), first) << "a new alert after the old one was dismissed";
    EXPECT_TRUE(BBAlertView::alertStack().front()->isVisible());
    EXPECT_TRUE(driver().findByText("网络不可用，请检查网络设置"));
}

} // namespace
