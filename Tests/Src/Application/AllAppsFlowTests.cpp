/*
 * Drives the real app against the sandbox to test the all-apps page: which groups it shows, and
 * how the corner mark on a tile disappears once the item is opened. The page is reached by tapping
 * its tile on the home tab, and the icon replies come from the sandbox's home page role, which the
 * tests adjust while they run. The seen state has to outlive a restart, which is imitated inside
 * one process by ending the app and clearing its singletons. Server changes must therefore come
 * before the launch or page opening that is meant to see them.
 */
#include "Tests/Src/LoginAndUserInfo/LoginPageDriving.h"
#include "Tests/Src/Application/HomeGridAppTest.h"
#include "Tests/Src/Application/ItemClickRecorder.h"

#include "KVCommonLibs/KVShared/Database/DatabaseManager.h"
#include "KVCommonLibs/KVShared/EGOImageLoading/EGOImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TextField.h"
#include "Sandbox/Backend/HomePage/HomePageRole.h"
#include "Sandbox/Backend/Switches/SwitchesRole.h"
#include "Src/Application/KVTabBarViewController.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/HomePage/Controller/KVAllAppItemViewController.h"
#include "Src/HomePage/Model/KVAppItemDataSource.h"
#include "Src/HomePage/Model/KVHomePageSettings.h"
#include "Src/HomePage/Model/KVItemDealModel.h"
#include "Src/HomePage/Model/KVItemCornerDTOManager.h"
#include "Src/HomePage/View/KVHomeHotItemCollectionViewCell.h"
#include "Src/LoginAndUserInfo/Category/UIViewController+Login.h"
#include "Src/LoginAndUserInfo/Controller/LoginViewController.h"

namespace {

using apptest::appServer;
using sandbox::HomePageRole;
using sandbox::HostRole;
using sandbox::LoginRole;

class AllAppsFlowTest : public apptest::HomeGridAppTest {
protected:
    // A new process in the same home: what it kept in memory is gone, the database file stays.
    void relaunch()
    {
        // The singletons belong to the test process and survive endProcess, so they are cleared by
        // hand. Without that, the next launch could find the seen mark in memory and prove nothing
        // about the database.
        endProcess();
        KVItemCornerDTOManager::shareInstance().reset();
        KVAppItemDataSource::shareInstance().setItemDataArray(nullptr);
        DatabaseManager::releaseManager();
        ASSERT_TRUE(launch());
        settleLaunch();
    }
    // Opens the all-apps page from the home tab's "全部应用" tile and waits for its groups.
    std::shared_ptr<KVAllAppItemViewController> openAllApps()
    {
        auto tile = driver().findByText(KVAllAppItemViewController::kTitle);
        EXPECT_TRUE(tile) << driver().describeScreen();
        if (!tile)
            return nullptr;
        EXPECT_TRUE(tapTile(tile));
        std::shared_ptr<KVAllAppItemViewController> page;
        // Waits for the groups as well as for the page, since the controller is on top before its
        // data has arrived. `page` is set inside the condition, so after a timeout it may be null,
        // or a page without groups.
        EXPECT_TRUE(runMainUntil(
            [&] {
                page = std::dynamic_pointer_cast<KVAllAppItemViewController>(home()->topViewController());
                return page && !page->itemDataArr().empty();
            },
            60))
            << driver().describeScreen();
        advance(1);
        runMainUntilIdle();
        return page;
    }
    // The visible tile with that title.
    std::shared_ptr<KVHomeHotItemCollectionViewCell> tileNamed(
        KVAllAppItemViewController& page, const std::string& title)
    {
        // Looks through the cells on screen only, so nullptr can also mean that the tile is
        // scrolled out of view.
        for (const auto& cell : page.myCollectionView()->visibleCells()) {
            auto tile = std::dynamic_pointer_cast<KVHomeHotItemCollectionViewCell>(cell);
            if (tile && tile->titleLabel()->text() == title)
                return tile;
        }
        return nullptr;
    }
    // True once the tile has a visible corner view with an address, whether or not the picture has
    // loaded. It is also false when the tile is not on screen, so a check that a mark is gone
    // should be paired with tileNamed.
    bool cornerShows(KVAllAppItemViewController& page, const std::string& title)
    {
        auto tile = tileNamed(page, title);
        return tile && !tile->bgImageView()->isHidden() && tile->bgImageView()->imageURL().has_value();
    }
    std::string topClass() const { return KVPageClassRegistry::classNameOf(*home()->topViewController()); }
};

TEST_F(AllAppsFlowTest, TheMarkOfAnOpenedItemStaysGoneAcrossLaunchesUntilANewPictureComes)
{
    // The home page's own icon reply carries the same mark: an item there without one would make
    // the mark store forget it.
    ASSERT_TRUE(HomePageRole::setSignUrl(
        appServer(), "homepage", "zz", HomePageRole::imageURL(appServer(), "corner_new")));
    // Launching comes after the role is set up, because the launch itself already asks for the
    // icons.
    ASSERT_TRUE(launch());
    settleLaunch();
    ASSERT_FALSE(UserCenter::defaultCenter().isLogined());
    ASSERT_TRUE(driver().saveScreenshot(std::string(WALLET_TEST_OUTPUT_DIR) + "/home-standin.png"));

    auto page = openAllApps();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->title(), "全部应用");
    EXPECT_EQ(page->pageTitle(), "普路摩-导航-全部应用页");
    EXPECT_EQ(appServer().receivedRequests(HostRole::BackEnd, HomePageRole::kAppIconPath).size(), 3u)
        << "the tab bar's request at launch, the home page's and the page's own";
    EXPECT_TRUE(driver().findByText("生活娱乐"));
    EXPECT_TRUE(driver().findByText("投资理财"));
    EXPECT_EQ(page->myCollectionView()->numberOfItemsInSection(0), 10);
    EXPECT_EQ(page->myCollectionView()->numberOfItemsInSection(1), 5);
    // The image arrives later than the tile, so this waits for the loaded picture itself, which
    // cornerShows does not look at.
    ASSERT_TRUE(runMainUntil(
        [&] { return tileNamed(*page, "转账") && tileNamed(*page, "转账")->bgImageView()->image(); }, 30))
        << "the corner picture loads from the image host";
    EXPECT_TRUE(cornerShows(*page, "转账"));
    EXPECT_FALSE(cornerShows(*page, "手机充值"));
    ASSERT_TRUE(driver().saveScreenshot(std::string(WALLET_TEST_OUTPUT_DIR) + "/allapps-mark.png"));

    // The transfer page needs a login: the login page comes first. The dispatcher reports the tap as
    // the all-apps page's.
    apptest::ItemClickRecorder recorder;
    // A reference into the recorder, so it shows the clicks recorded after this line; recording
    // stops before they are compared.
    auto& clicks = recorder.clicks;
    ASSERT_TRUE(tapTile(driver().findByText("转账")));
    recorder.stop();
    EXPECT_EQ(clicks, std::vector<std::string> { "clickno=500030" });
    // The login page is still in front at this point, so the mark goes with the tap and does not
    // wait for the item to open.
    EXPECT_FALSE(cornerShows(*page, "转账")) << "cleared at the tap";
    auto tabBar = delegate_->tabBarVC();
    ASSERT_TRUE(logintest::signInOnPresentedLoginPage(environment(), driver(), tabBar,
        LoginRole::demoAccount().loginName, LoginRole::demoAccount().password));
    ASSERT_TRUE(runMainUntil([&] { return topClass() == "TransferAccountsHomepageViewController"; }, 60))
        << driver().describeScreen();
    advance(1);
    runMainUntilIdle();
    EXPECT_TRUE(UserCenter::defaultCenter().isLogined());
    ASSERT_TRUE(driver().saveScreenshot(std::string(WALLET_TEST_OUTPUT_DIR) + "/allapps-transfer.png"));

    // Back on the all-apps page the mark is gone.
    home()->popViewControllerAnimated(false);
    runMainUntilIdle();
    // It is the same page object as before the tap, not a new one, so its cells are reloaded to
    // show the mark's present state and not what was drawn earlier.
    ASSERT_EQ(home()->topViewController(), page);
    page->myCollectionView()->reloadData();
    runMainUntilIdle();
    EXPECT_TRUE(tileNamed(*page, "转账"));
    EXPECT_FALSE(cornerShows(*page, "转账"));

    // Also in the next process.
    relaunch();
    auto again = openAllApps();
    ASSERT_TRUE(again);
    // Proves the tile is there, as cornerShows would also be false without it.
    EXPECT_TRUE(tileNamed(*again, "转账"));
    EXPECT_FALSE(cornerShows(*again, "转账"));
    ASSERT_TRUE(driver().saveScreenshot(std::string(WALLET_TEST_OUTPUT_DIR) + "/allapps-seen.png"));

    // A new corner picture for the item brings the mark back.
    ASSERT_TRUE(HomePageRole::setSignUrl(
        appServer(), "apppage", "zz", HomePageRole::imageURL(appServer(), "corner_hot")));
    // The open page still holds the earlier reply. Leaving it and opening the page again is what
    // fetches the new corner address.
    home()->popViewControllerAnimated(false);
    runMainUntilIdle();
    auto third = openAllApps();
    ASSERT_TRUE(third);
    // What was stored as seen belongs to the old picture, so a different address for the same item
    // counts as unseen.
    EXPECT_TRUE(cornerShows(*third, "转账"));
}

TEST_F(AllAppsFlowTest, WithoutAnAnswerThePageShowsTheDefaultGroups)
{
    ASSERT_TRUE(launch());
    settleLaunch();
    // Set only after the launch has settled, so the launch gets its answers and the dropped
    // connection hits the request made when the page opens.
    appServer().setFault(HostRole::BackEnd, HomePageRole::kAppIconPath,
        { sandbox::SandboxServer::Fault::Kind::DropConnection });
    auto page = openAllApps();
    ASSERT_TRUE(page);
    // The wait in openAllApps is met by the default groups as well, so the page opens normally
    // although no reply came.
    ASSERT_EQ(page->itemDataArr().size(), 2u);
    EXPECT_EQ(page->itemDataArr()[0].iconTypeCn, "生活娱乐");
    EXPECT_EQ(page->myCollectionView()->numberOfItemsInSection(0), 10);
    EXPECT_EQ(page->myCollectionView()->numberOfItemsInSection(1), 5);
    EXPECT_TRUE(driver().findByText("投资理财"));
    // The default groups bring no corner address for this item, so no mark shows although the
    // server has one.
    EXPECT_FALSE(cornerShows(*page, "转账"));
    ASSERT_TRUE(driver().saveScreenshot(std::string(WALLET_TEST_OUTPUT_DIR) + "/allapps-defaults.png"));
}

} // namespace
