#pragma once

#include "Tests/Src/Balance/MoneyTestSupport.h"

#include "Platform/Foundation/Calendar.h"
#include "Sandbox/Backend/Chat/ChatRole.h"
#include "Src/OnlineCustomerService/Controller/KVArtificialServiceViewController.h"
#include "Src/KVHttpClient/KVHttpClientSettings.h"
#include "Src/OnlineCustomerService/Model/OnlineServiceSessionStatusInfo.h"
#include "Src/OnlineCustomerService/OnlineServiceSettings.h"

namespace chattest {

// The real app against the sandbox with the chat role and its demo agent, at 10:00 (within the service
// hours). Polls with nothing due are refused at once, so the main loop never waits for a held one; the
// client's back-off then brings the next poll on the manual clock.
class ChatAppTest : public moneytest::MoneyAppTest {
protected:
    void SetUp() override
    {
        MoneyAppTest::SetUp();
        setTimeOfDay(10, 0, 0);
        auto& server = apptest::appServer();
        // After the home page's role: the chat role takes the visitor path over.
        sandbox::ChatRole::install(server, apptest::appEnvelope());
        ASSERT_TRUE(sandbox::ChatRole::seedDemo(store()));
        sandbox::ChatRole::releasePolls(true);
        sandbox::ChatRole::setHoldSeconds(sandbox::ChatRole::kDefaultHoldSeconds);
        KVHttpClientSettings::setMessageServerBaseURL(server.baseURL(sandbox::HostRole::Chat, true));
        OnlineServiceSettings::reset();
        OnlineServiceSessionStatusInfo::sharedStatusInfo().resetData();
    }
    void TearDown() override
    {
        sandbox::ChatRole::wakePolls();
        endProcess();
        sandbox::ChatRole::releasePolls(false);
        OnlineServiceSettings::reset();
        MoneyAppTest::TearDown();
    }

    void setTimeOfDay(int hour, int minute, int second)
    {
        platform::DateComponents at;
        at.year = 2026;
        at.month = 12;
        at.day = 17;
        at.hour = hour;
        at.minute = minute;
        at.second = second;
        auto date = platform::Calendar().date(at);
        ASSERT_TRUE(date);
        clock().setNow(date->timeIntervalSince1970());
    }

    static std::size_t chatRequests(const char* path)
    {
        return apptest::appServer().receivedRequests(sandbox::HostRole::Chat, path).size();
    }
    static std::size_t visitorCommands(const std::string& command)
    {
        std::size_t count = 0;
        for (const auto& request :
            apptest::appServer().receivedRequests(sandbox::HostRole::Chat, sandbox::ChatRole::kVisitorPath))
            if (request.field("cmd") == command)
                ++count;
        return count;
    }
    // The chat page as the user reaches it from the home grid's "全部应用" and its "在线客服" through
    // the sign-in; with the agent's name in its title and the page settled, unless asked not to wait.
    std::shared_ptr<KVArtificialServiceViewController> openChattingPage(bool waitForAgent = true)
    {
        // The seeded floating box would cover the grid's right column.
        sandbox::HomePageRole::clearIcons(apptest::appServer(), "floatbox");
        launchApp();
        settle();
        EXPECT_TRUE(tapHomeTile("全部应用"));
        EXPECT_TRUE(
            runMainUntil([&] { return topClass(homeNavigation()) == "KVAllAppItemViewController"; }, 30));
        settle();
        EXPECT_TRUE(tapHomeTile("在线客服"));
        signInThroughLoginPage();
        std::shared_ptr<KVArtificialServiceViewController> page;
        EXPECT_TRUE(runMainUntil(
            [&] {
                page = std::dynamic_pointer_cast<KVArtificialServiceViewController>(
                    homeNavigation()->topViewController());
                return page && (!waitForAgent || page->title() == sandbox::ChatRole::demoAgent().nickName);
            },
            60))
            << driver().describeScreen();
        if (waitForAgent)
            settle(2);
        return page;
    }
};

} // namespace chattest
