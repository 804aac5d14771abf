#pragma once

#include "Tests/Src/Application/MineTabRoads.h"
#include "Tests/Src/Balance/MoneyTestSupport.h"

#include "Platform/UI/Label.h"
#include "Sandbox/Backend/Assets/AssetsRole.h"
#include "Sandbox/Backend/BackendEnvelope.h"
#include "Sandbox/Backend/Fund/FundRole.h"
#include "Src/Assets/Controller/AssetsViewController.h"
#include "Src/Assets/Model/AssetsClicks.h"
#include "Src/Assets/Model/AssetsService.h"
#include "Src/Assets/Model/AssetsWebHosts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace assetstest {

// The real app against the sandbox with the money movements and the Mine tab's figures: the demo user
// holds 12,888.50 on the balance, 1,000.00 in the pay fund (100.00 earned so far), 500.00 in
// crowdfunding and two policies. The tab's asset pages are the content host's.
class AssetsAppTest : public moneytest::MoneyAppTest {
protected:
    void SetUp() override
    {
        MoneyAppTest::SetUp();
        if (HasFatalFailure())
            return;
        auto& server = apptest::appServer();
        sandbox::AssetsRole::install(server, apptest::appEnvelope());
        ASSERT_TRUE(sandbox::AssetsRole::seedDemo(store(), demo().loginName));
        ASSERT_TRUE(sandbox::FundRole::seedProducts(store()));
        sandbox::FundRole::Holding holding;
        holding.companyId = "1";
        holding.holdingFen = 100000;
        holding.incomeFen = 10000;
        holding.payFund = true;
        ASSERT_TRUE(sandbox::FundRole::setHolding(store(), demo().loginName, holding));
        ASSERT_TRUE(AssetsWebHosts::setAllBaseURLs(contentBase()));
        AssetsService::storeChoice("");
        AssetsService::setHidden(false);
        clicks_.clear();
        AssetsClicks::setRecorder([this](const std::string& code) { clicks_.push_back(code); });
    }
    void TearDown() override
    {
        AssetsClicks::setRecorder(nullptr);
        AssetsWebHosts::reset();
        MoneyAppTest::TearDown();
    }

    static std::string contentBase()
    {
        return apptest::appServer().baseURL(sandbox::HostRole::ContentHost, true) + "/";
    }

    // The tab's container page, once it is up.
    std::shared_ptr<AssetsViewController> minePage() const
    {
        auto navigation = selectedNavigation();
        if (!navigation || navigation->viewControllers().empty())
            return nullptr;
        return std::dynamic_pointer_cast<AssetsViewController>(navigation->viewControllers().front());
    }

    // The launch with the guide away, the demo user signed in, the tab open with its total loaded.
    void openSignedIn()
    {
        launchApp();
        signInDemo();
        settle();
        ASSERT_TRUE(minetab::openTab(driver())) << driver().describeScreen();
        ASSERT_TRUE(runMainUntil([&] { return labelText("assets.total") == "14388.50"; }, 30)) << labelText(
            "assets.total") << "\n" << driver().describeScreen();
        settle();
    }

    // The text of the label with that identifier.
    std::string labelText(const char* identifier)
    {
        auto label
            = std::dynamic_pointer_cast<platform::ui::Label>(driver().findByAccessibilityId(identifier));
        return label ? label->text() : std::string("<none>");
    }

    // The fields of the last POST to `path`, opened as the back end opens them.
    platform::Value lastPostFields(const char* path, const std::string& service)
    {
        return lastFields(path, service, "POST");
    }

    std::vector<std::string> clicks_;
};

} // namespace assetstest
