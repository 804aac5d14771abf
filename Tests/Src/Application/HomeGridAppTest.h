#pragma once

#include "Tests/Src/Application/AppSandboxSupport.h"
#include "Tests/Src/Application/HomeTiles.h"

#include "KVCommonLibs/KVShared/Database/DatabaseManager.h"
#include "Platform/UI/NavigationController.h"
#include "Sandbox/Backend/HomePage/HomePageRole.h"
#include "Sandbox/Backend/Switches/SwitchesRole.h"
#include "Src/Application/KVTabBarViewController.h"
#include "Src/HomePage/Model/KVAppItemDataSource.h"
#include "Src/HomePage/Model/KVHomePageSettings.h"
#include "Src/HomePage/Model/KVItemCornerDTOManager.h"

#include <utility>

namespace apptest {

// The app against the sandbox with the home page's items, adverts and corner marks from it, for the
// tests that walk the home grid's tiles: no floating box over the grid's right column, where the tapped
// tiles are, and a clean item list and mark store around each test.
class HomeGridAppTest : public AppSandboxTest {
protected:
    void SetUp() override
    {
        AppSandboxTest::SetUp();
        DatabaseManager::releaseManager();
        KVItemCornerDTOManager::shareInstance().reset();
        sandbox::SwitchesRole::install(appServer());
        sandbox::HomePageRole::clearIcons(appServer(), "floatbox");
        KVHttpClientSettings::setMessageServerBaseURL(appServer().baseURL(sandbox::HostRole::Chat, true));
        ASSERT_TRUE(KVHomePageSettings::setContentHostBaseURL(
            appServer().baseURL(sandbox::HostRole::ContentHost, true)));
        ASSERT_TRUE(KVHomePageSettings::setImageHostBaseURL(
            appServer().baseURL(sandbox::HostRole::StaticResources, true)));
    }
    void TearDown() override
    {
        endProcess();
        KVItemCornerDTOManager::shareInstance().reset();
        KVAppItemDataSource::shareInstance().setItemDataArray(nullptr);
        KVHomePageSettings::reset();
        AppSandboxTest::TearDown();
        DatabaseManager::releaseManager();
    }
    // What follows a launch: the picture guide passed, the home's loads in.
    void settleLaunch()
    {
        runMainUntilIdle();
        ASSERT_TRUE(passPictureGuideIfShown()) << driver().describeScreen();
        advance(3);
        runMainUntilIdle();
    }
    std::shared_ptr<platform::ui::NavigationController> home() const
    {
        return delegate_->tabBarVC()->homeNavigationVC();
    }
    bool tapTile(std::shared_ptr<platform::ui::View> label) { return tapTileOf(driver(), std::move(label)); }
};

} // namespace apptest
