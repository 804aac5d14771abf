#pragma once

#include "KVCommonLibs/KVShared/Database/DatabaseManager.h"
#include "KVCommonLibs/KVShared/Reachability/KVNetworkStatusManager.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Net/Reachability.h"
#include "Platform/Net/URLSessionConfiguration.h"
#include "Platform/Testing/PlatformTest.h"
#include "Platform/Testing/UI/UIDriver.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/ViewController.h"
#include "Sandbox/Backend/BackendEnvelope.h"
#include "Sandbox/Backend/Chat/ChatRole.h"
#include "Sandbox/Backend/HomePage/HomePageRole.h"
#include "Sandbox/SandboxServer.h"
#include "Sandbox/Store/SandboxStore.h"
#include "Src/HomePage/Model/KVAppItemDataSource.h"
#include "Src/HomePage/Model/KVHomePageSettings.h"
#include "Src/HomePage/Model/KVItemCornerDTOManager.h"
#include "Src/HomePage/Model/KVItemDealModel.h"
#include "Src/KVHttpClient/KVAFNNetworkClient.h"
#include "Src/KVHttpClient/KVHttpClientSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace hometest {

// One sandbox for the whole program, reached over HTTPS with its CA trusted.
inline sandbox::SandboxServer& homeServer()
{
    static std::unique_ptr<sandbox::SandboxServer> instance = [] {
        auto made = std::make_unique<sandbox::SandboxServer>();
        std::string error;
        if (!made->start(&error))
            ADD_FAILURE() << "sandbox did not start: " << error;
        return made;
    }();
    return *instance;
}

// The chat server's envelope: the customer-service item asks the chat role for its status.
inline sandbox::BackendEnvelope& homeChatEnvelope()
{
    static sandbox::BackendEnvelope envelope;
    return envelope;
}

// The shared session is made once per process: it trusts the sandbox's CA from the start.
class HomeSandboxTrustEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        platform::net::URLSessionConfiguration::setDefaultAdditionalTrustedAuthorities(
            { homeServer().trustedAuthority() });
    }
};
inline ::testing::Environment* const kHomeSandboxTrust
    = ::testing::AddGlobalTestEnvironment(new HomeSandboxTrustEnvironment);

struct RecordedClick {
    std::string key;
    std::string value;
    bool operator==(const RecordedClick&) const = default;
};

// A fresh home and database, the sandbox's home role seeded in a fresh store, the client's hosts on
// the sandbox over HTTPS, the network reachable and every click event recorded.
class HomePageTest : public platform::testing::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        DatabaseManager::releaseManager();
        KVItemCornerDTOManager::shareInstance().reset();
        KVAppItemDataSource::shareInstance().setItemDataArray(nullptr);
        platform::UserDefaults::resetStandard();
        auto& server = homeServer();
        server.clearFaults();
        server.clearLog();
        server.removeHandlers();
        server.store().reset();
        sandbox::HomePageRole::install(server);
        sandbox::ChatRole::install(server, homeChatEnvelope());
        KVHttpClientSettings::reset();
        KVHttpClientSettings::setBackEndBaseURL(server.baseURL(sandbox::HostRole::BackEnd, true));
        KVHttpClientSettings::setMessageServerBaseURL(server.baseURL(sandbox::HostRole::Chat, true));
        KVHomePageSettings::reset();
        ASSERT_TRUE(
            KVHomePageSettings::setContentHostBaseURL(server.baseURL(sandbox::HostRole::ContentHost, true)));
        ASSERT_TRUE(KVHomePageSettings::setImageHostBaseURL(
            server.baseURL(sandbox::HostRole::StaticResources, true)));
        auto& reachability = platform::net::Reachability::shared();
        reachability.setStatus(platform::net::Reachability::Status::ReachableViaWiFi);
        KVNetworkStatusManager::sharedInstance().reset();
        KVNetworkStatusManager::sharedInstance().startMonitoring();
        KVItemDealModel::setEventRecorder([this](const std::string& key, const std::string& value) {
            clicks_.push_back({ key, value });
        });
    }
    void TearDown() override
    {
        KVItemDealModel::setEventRecorder(nullptr);
        auto& reachability = platform::net::Reachability::shared();
        reachability.setOfflineAppliesToLoopback(false);
        reachability.setStatus(std::nullopt);
        KVNetworkStatusManager::sharedInstance().reset();
        runMainUntilIdle();
        homeServer().removeHandlers();
        KVHttpClientSettings::reset();
        KVHomePageSettings::reset();
        KVItemCornerDTOManager::shareInstance().reset();
        KVAppItemDataSource::shareInstance().setItemDataArray(nullptr);
        DatabaseManager::releaseManager();
        PlatformTest::TearDown();
    }

    void goOffline()
    {
        auto& reachability = platform::net::Reachability::shared();
        reachability.setOfflineAppliesToLoopback(true);
        reachability.setStatus(platform::net::Reachability::Status::NotReachable);
    }
    // Waits for every transfer in flight, then past the longest time-out, so late answers show up.
    void settle()
    {
        runMainUntilIdle();
        advance(KVAFNNetworkClient::kTimeoutInterval + 1);
        runMainUntilIdle();
    }
    static std::size_t requestsTo(sandbox::HostRole role, const std::string& path)
    {
        return homeServer().receivedRequests(role, path).size();
    }

    std::vector<RecordedClick> clicks_;
};

// The same, with a key window showing a navigation controller whose root is a plain page, so the
// pages and views under test can be pushed onto it or added to it.
class WindowedHomePageTest : public HomePageTest {
protected:
    void SetUp() override
    {
        HomePageTest::SetUp();
        platform::testing::UIDriver::resetUI();
        root_ = platform::ui::ViewController::create();
        navigation_ = platform::ui::NavigationController::create(root_);
        window_ = platform::ui::ApplicationWindow::create(platform::ui::Screen::mainScreen().bounds());
        window_->setRootViewController(navigation_);
        window_->makeKeyAndVisible();
        runMainUntilIdle();
    }
    void TearDown() override
    {
        window_.reset();
        navigation_.reset();
        root_.reset();
        platform::testing::UIDriver::resetUI();
        HomePageTest::TearDown();
    }

    std::shared_ptr<platform::ui::ViewController> root_;
    std::shared_ptr<platform::ui::NavigationController> navigation_;
    std::shared_ptr<platform::ui::ApplicationWindow> window_;
};

} // namespace hometest
