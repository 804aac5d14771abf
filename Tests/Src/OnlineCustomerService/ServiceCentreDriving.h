#pragma once

#include "Tests/Src/OnlineCustomerService/ChatTestSupport.h"

#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TableView.h"
#include "Sandbox/Backend/Feedback/FeedbackRole.h"
#include "Src/HomePage/Controller/KVHomeViewController.h"
#include "Src/More/ServiceCenter/ServiceCenterSettings.h"
#include "Src/More/ServiceCenter/ServiceCenterViewController.h"
#include "KVCommonLibs/KVFoundation/ShareKit/ShareKit.h"

#include <string>
#include <vector>

namespace servicecentretest {

// The app at 10:00 with the chat and feedback roles; the ways a user takes to the service centre and
// the feedback form (the home page's bottom row), and the click codes the pages sent.
class ServiceCentreAppTest : public chattest::ChatAppTest {
protected:
    void SetUp() override
    {
        ChatAppTest::SetUp();
        sandbox::FeedbackRole::install(apptest::appServer(), apptest::appEnvelope());
        ServiceCenterSettings::reset();
        ServiceCenterSettings::setClickRecorder([this](const std::string& code) { clicks_.push_back(code); });
        ShareKit::sharedInstance().clearShares();
        ShareKit::sharedInstance().setInstalled(true, true);
    }
    void TearDown() override
    {
        ServiceCenterSettings::setClickRecorder(nullptr);
        ServiceCenterSettings::reset();
        ShareKit::sharedInstance().clearShares();
        ShareKit::sharedInstance().setDelegate({});
        ChatAppTest::TearDown();
    }

    // Home → the bottom row's "服务中心" or "意见反馈" (by its identifier), until the page of that class
    // is on top.
    bool openFromHomeBottomRow(const char* identifier, const char* pageClass)
    {
        auto home = delegate_->tabBarVC()->homeVC();
        if (!home || !home->myTableView())
            return false;
        if (!runMainUntil([&] { return home->loadsFinished() >= 1; }, 60))
            return false;
        runMainUntilIdle();
        const long sections = home->numberOfSectionsInTableView(*home->myTableView());
        home->myTableView()->scrollToRowAtIndexPath(
            platform::ui::IndexPath(0, sections - 1), platform::ui::TableViewScrollPosition::Bottom, false);
        runMainUntilIdle();
        if (!driver().tap(driver().findByAccessibilityId(identifier)))
            return false;
        return runMainUntil([&] { return topClass(homeNavigation()) == pageClass; }, 10);
    }
    bool openServiceCentre()
    {
        return openFromHomeBottomRow("home.serviceCenter", "ServiceCenterViewController");
    }
    bool openFeedbackFromHome()
    {
        return openFromHomeBottomRow("home.feedback", "KVUserFeedbackViewController");
    }
    // A row of the service centre by its title, scrolled into sight first as a finger would.
    bool tapCentreRow(const std::string& title)
    {
        auto page
            = std::dynamic_pointer_cast<ServiceCenterViewController>(homeNavigation()->topViewController());
        if (!page)
            return false;
        const auto& names = page->leftNameList();
        for (std::size_t section = 0; section < names.size(); ++section)
            for (std::size_t row = 0; row < names[section].size(); ++row)
                if (names[section][row] == title) {
                    page->groupTableView()->scrollToRowAtIndexPath(
                        platform::ui::IndexPath(static_cast<long>(row), static_cast<long>(section)),
                        platform::ui::TableViewScrollPosition::Middle, false);
                    runMainUntilIdle();
                    return driver().tapText(title);
                }
        return false;
    }
    // Back to the page under the top one.
    void goBack()
    {
        homeNavigation()->popViewControllerAnimated(false);
        settle(2);
    }
    std::vector<std::string> takeClicks() { return std::exchange(clicks_, {}); }
    void saveScreen(const std::string& name) { driver().saveScreenshot(outputPath(name)); }

    std::vector<std::string> clicks_;
};

} // namespace servicecentretest
