/*
 * Drives the app's home tab, its "生活" tab and the first-use guides against a sandbox server, from
 * launch to the page a tap leads to. A typical test launches the app, gets past the guides, waits
 * until the page has counted a finished load, then taps, pulls or changes tabs and looks at the
 * page objects, the screen, the server's request log and the recorded click codes. Waiting comes
 * in two kinds: advancing by a fixed time for delays the app sets itself, and running until a
 * condition holds for answers and page changes. Settings, the database and corner marks are shared
 * by the process, so set-up and tear-down reset them. A few tests need no app and check plain
 * tables of heights, tabs and states.
 */
#include "Tests/Src/LoginAndUserInfo/LoginPageDriving.h"
#include "Tests/Src/Application/AppSandboxSupport.h"
#include "Tests/Src/Application/HomeTiles.h"
#include "Tests/Src/Application/ItemClickRecorder.h"

#include "KVCommonLibs/KVShared/Database/DatabaseManager.h"
#include "KVCommonLibs/KVShared/EGOImageLoading/EGOImageView.h"
#include "Platform/Net/Reachability.h"
#include "Platform/UI/CollectionViewCell.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/PageControl.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/WebView/WebView.h"
#include "Sandbox/Backend/HomePage/HomePageRole.h"
#include "Sandbox/Backend/Register/RegisterRole.h"
#include "Sandbox/Backend/Switches/SwitchesRole.h"
#include "Src/Application/KVTabBarViewController.h"
#include "Src/Application/TabBar/KVCustomTabBar.h"
#include "Src/Application/TabBar/KVCustomTabbarItem.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "Platform/Device/Biometrics/Biometrics.h"
#include "PlumoraCommonLibs/Config/Config.h"
#include "Src/GesturePassword/Model/GesturePasswordDataSourceManager.h"
#include "Src/TouchID/Model/KVTouchIDManager.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Src/HomePage/Controller/KVGuideImageViewController.h"
#include "Src/HomePage/Model/KVHomeItemDTO.h"
#include "Src/HomePage/View/KVHomeHotItemView.h"
#include "Src/HomePage/Controller/KVHomeViewController.h"
#include "Src/HomePage/View/KVNewGuideView.h"
#include "Src/HomePage/Controller/KVLifeHomeViewController.h"
#include "Src/HomePage/View/KVLifeHomeItemView.h"
#include "Src/HomePage/Model/KVAdvertisementDataSource.h"
#include "Src/HomePage/Model/KVElementDTO.h"
#include "Src/HomePage/Model/KVHomeFloorDTO.h"
#include "Src/HomePage/Model/KVHomeModuleDTO.h"
#include "Src/HomePage/Model/KVHomePageSettings.h"
#include "Src/HomePage/Model/KVItemCornerDTOManager.h"
#include "Src/HomePage/Model/KVItemDealModel.h"
#include "Src/HomePage/View/KVFloatingBoxView.h"
#include "Src/HomePage/Model/KVHomeItemDTO.h"
#include "Src/HomePage/View/KVHomeHotItemView.h"
#include "Src/HomePage/View/KVHomeFloorBaseTableViewCell.h"
#include "Src/LoginAndUserInfo/Category/UIViewController+Login.h"
#include "Src/KVQRCodeScan/Controller/PayCodeContainerCommonViewController.h"
#include "Src/Order/Controller/KVBillDetailViewController.h"
#include "Src/Order/Controller/KVBillManageRootViewController.h"
#include "Src/Order/Model/KVBillDetailInfoDTO.h"
#include "Src/Order/Model/OrderBaseDTO.h"
#include "Src/LoginAndUserInfo/Controller/LoginViewController.h"
#include "Src/NavigationController/KVProtocolNavigationController.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/UIWebView/KVWebViewController.h"

namespace {

using apptest::appServer;
using platform::ui::IndexPath;
using sandbox::HomePageRole;
using sandbox::HostRole;
using sandbox::LoginRole;

// Holds the way to a loaded home or life page and the lookups the tests share. The helpers build
// on each other: the life tab is reached through the home page, which is reached through the
// picture guide.
class HomeFloorsFlowTest : public apptest::AppSandboxTest {
protected:
    void SetUp() override
    {
        // The base class goes first, as the lines below already work with the sandbox server.
        AppSandboxTest::SetUp();
        // The database manager and the corner marks are process-wide, so what an earlier test left
        // in them is dropped before this test's app starts.
        DatabaseManager::releaseManager();
        KVItemCornerDTOManager::shareInstance().reset();
        sandbox::SwitchesRole::install(appServer());
        // What a new user of the home page sees, the first-use overlay included.
        KVHomePageSettings::setShowsNewUserGuide(true);
        // The setter tells whether it took the address. A refusal ends the set-up here instead of
        // showing up later as a load that never brings its layout.
        ASSERT_TRUE(
            KVHomePageSettings::setContentHostBaseURL(appServer().baseURL(HostRole::ContentHost, true)));
        ASSERT_TRUE(
            KVHomePageSettings::setImageHostBaseURL(appServer().baseURL(HostRole::StaticResources, true)));
    }
    void TearDown() override
    {
        // The app ends before the state it works with is reset, so nothing still running can fill
        // it again. The database is released last, after the base class has finished.
        endProcess();
        KVItemCornerDTOManager::shareInstance().reset();
        AppSandboxTest::TearDown();
        DatabaseManager::releaseManager();
    }
    // Launches, passes the picture guide and waits for the home page's first load to end.
    std::shared_ptr<KVHomeViewController> launchHome(bool passNewGuide = true)
    {
        EXPECT_TRUE(launch());
        runMainUntilIdle();
        if (driver().findByAccessibilityId("home.touchIDOffer.close")) {
            // The fingerprint offer comes up over the picture guide at load: the offer's tests answer it
            // first, and the guide waits under it.
            EXPECT_TRUE(driver().findByAccessibilityId("guide.pages")) << driver().describeScreen();
        } else {
            EXPECT_TRUE(passPictureGuideIfShown()) << driver().describeScreen();
        }
        advance(3);
        auto page = delegate_->tabBarVC()->homeVC();
        EXPECT_TRUE(page);
        // ASSERT macros can only be used in functions that return void, so this helper notes the
        // failure and returns null; its callers assert the pointer they get.
        if (!page)
            return nullptr;
        // The wait looks at a count of finished loads, not at a loading flag: the count stays at 1
        // once the load has ended, so the moment cannot be missed between two looks.
        EXPECT_TRUE(runMainUntil([&] { return page->loadsFinished() >= 1; }, 60))
            << driver().describeScreen();
        runMainUntilIdle();
        // Tests that examine the first-use overlay pass false and find it untouched; the others
        // get a page that takes taps.
        if (passNewGuide)
            passNewUserGuide(*page);
        return page;
    }
    // A fresh install shows the first-use overlay 0.4 s after the first load: a touch for each step.
    void passNewUserGuide(KVHomeViewController& page)
    {
        // Half a second lies past the 0.4 s after which the overlay comes up.
        advance(0.5);
        runMainUntilIdle();
        // A page without the overlay is no failure here: there is simply nothing to touch.
        if (!page.homeGuideView())
            return;
        ASSERT_TRUE(driver().tap(std::static_pointer_cast<platform::ui::View>(page.homeGuideView())))
            << driver().describeScreen();
        // The second step appears 0.2 s after the first touch. A second touch sent before that
        // would not meet the step it is meant to end.
        advance(0.3);
        runMainUntilIdle();
        ASSERT_TRUE(driver().tap(std::static_pointer_cast<platform::ui::View>(page.homeGuideView())))
            << driver().describeScreen();
        // Leaves time for the list to run back to the top, so later taps meet rows at rest.
        advance(1);
        runMainUntilIdle();
        EXPECT_FALSE(page.homeGuideView());
    }
    // The floor cell on screen that shows the module kind; scrolls the table until it is drawn.
    std::shared_ptr<KVHomeFloorBaseTableViewCell> floorCellOf(
        KVHomeViewController& page, const std::string& code)
    {
        auto table = page.myTableView();
        const auto& floors = page.foorDataArr();
        for (std::size_t f = 0; f < floors.size(); ++f) {
            for (std::size_t m = 0; m < floors[f]->moduleDtoArr.size(); ++m) {
                // The first module with the code wins: a kind that occurs twice is found at its
                // topmost place.
                if (floors[f]->moduleDtoArr[m]->modelFullCode != code)
                    continue;
                // Two fixed sections come before the floors, so floor f is section f + 2 and
                // module m is its row: the second module of the first floor is row 1 of section 2.
                const IndexPath path(static_cast<long>(m), static_cast<long>(f) + 2);
                // A cell can be asked for only while its row is on screen, so the table is
                // scrolled without animation and the main loop runs before the lookup below.
                table->scrollToRowAtIndexPath(path, platform::ui::TableViewScrollPosition::Top, false);
                runMainUntilIdle();
                return std::dynamic_pointer_cast<KVHomeFloorBaseTableViewCell>(
                    table->cellForRowAtIndexPath(path));
            }
        }
        // Null stands for "no floor has this kind" as well as for a row without a cell of the
        // expected class; callers assert the result.
        return nullptr;
    }
    // The demo user signed in on the login page a protected page of the home tab brought up.
    bool signInOnPresentedLoginPage()
    {
        return logintest::signInOnPresentedLoginPage(environment(), driver(), delegate_->tabBarVC(),
            LoginRole::demoAccount().loginName, LoginRole::demoAccount().password);
    }
    std::shared_ptr<platform::ui::NavigationController> selectedNavigation() const
    {
        // The cast gives null when the selected tab's controller is not a navigation controller,
        // which openLifeTab allows for.
        return std::dynamic_pointer_cast<platform::ui::NavigationController>(
            delegate_->tabBarVC()->selectedViewController());
    }
    // From the home page to the "生活" tab, once the tab's first load has ended; none, with a failure,
    // when a step on the way failed.
    std::shared_ptr<KVLifeHomeViewController> openLifeTab()
    {
        if (!launchHome())
            return nullptr;
        if (!driver().tapText("生活")) {
            ADD_FAILURE() << "the \"生活\" tab was not hit\n" << driver().describeScreen();
            return nullptr;
        }
        auto navigation = selectedNavigation();
        // The life page is the root of its tab's stack, hence the first controller and not the top
        // one. The check on the navigation keeps a failed cast from being followed.
        auto life = navigation
            ? std::dynamic_pointer_cast<KVLifeHomeViewController>(navigation->viewControllers().front())
            : nullptr;
        // Either failed cast, of the navigation or of the page, ends here with a description of
        // what the screen shows instead.
        if (!life) {
            ADD_FAILURE() << "the tab shown is not the life page\n" << driver().describeScreen();
            return nullptr;
        }
        if (!runMainUntil([&] { return life->loadsFinished() >= 1; }, 60)) {
            ADD_FAILURE() << "the life page's first load did not end\n" << driver().describeScreen();
            return nullptr;
        }
        return life;
    }
    std::string homeTopClass() const
    {
        // Pages are compared by their registered class name, so a test can expect a page whose
        // header is not included here. It looks at the home tab's stack alone; a test on another
        // tab has to ask that tab's navigation.
        return KVPageClassRegistry::classNameOf(
            *delegate_->tabBarVC()->homeNavigationVC()->topViewController());
    }
};

// Asks the page's table methods directly for counts, heights and fillers, then compares the table
// and the screen with them. The section numbers used below follow from the layout: 0 the notice
// and the grid, 1 the adverts, 2 to 4 the three floors, 5 the bottom row.
TEST_F(HomeFloorsFlowTest, TheHomeTabShowsTheServersFloorsBetweenTheFixedSections)
{
    auto page = launchHome();
    ASSERT_TRUE(page);
    const auto& floors = page->foorDataArr();
    // The seeded layout: a titled floor with the mixed kinds, then two untitled ones.
    ASSERT_EQ(floors.size(), 3u);
    auto table = page->myTableView();
    // Three fixed sections and three floors. The page's own count and the table's are both
    // checked, since the table shows the new floors only after it has been reloaded.
    ASSERT_EQ(page->numberOfSectionsInTableView(*table), 6);
    EXPECT_EQ(table->numberOfSections(), 6);
    // The seeded notice first, then the item grid.
    EXPECT_EQ(page->topSectionCellIDArr(),
        (std::vector<std::string> {
            KVHomeViewController::kNoticeCellIdentifier, KVHomeViewController::kItemCellIdentifier }));
    EXPECT_EQ(page->numberOfRowsInSection(*table, 0), 2);
    // Row 0 of section 0 is the notice, 40 points high. The heights come back as optionals, hence
    // the star before each call.
    EXPECT_DOUBLE_EQ(*page->heightForRowAtIndexPath(*table, IndexPath(0, 0)), 40);
    EXPECT_EQ(page->numberOfRowsInSection(*table, 1), 1) << "the adverts";
    // A floor's title counts as one of its modules, so the number of rows equals the number of
    // modules with nothing added.
    EXPECT_EQ(page->numberOfRowsInSection(*table, 2), static_cast<long>(floors[0]->moduleDtoArr.size()));
    EXPECT_EQ(page->numberOfRowsInSection(*table, 5), 1) << "the bottom row";
    EXPECT_DOUBLE_EQ(*page->heightForRowAtIndexPath(*table, IndexPath(0, 5)), 104);
    EXPECT_DOUBLE_EQ(*page->heightForFooterInSection(*table, 5), 42);
    EXPECT_DOUBLE_EQ(*page->heightForFooterInSection(*table, 1), 7);
    EXPECT_DOUBLE_EQ(*page->heightForHeaderInSection(*table, 3), 1);
    // The carousel row on this 640 x 1136 screen.
    EXPECT_DOUBLE_EQ(*page->heightForRowAtIndexPath(*table, IndexPath(0, 1)), 76.5);
    // Headers and footers are filled #F2F2F2; the last footer centres the bottom text.
    for (auto filler : { page->viewForHeaderInSection(*table, 2), page->viewForFooterInSection(*table, 1),
             page->viewForFooterInSection(*table, 5) }) {
        ASSERT_TRUE(filler);
        EXPECT_EQ(filler->backgroundColor(), platform::gfx::Color::fromHex(0xF2F2F2));
    }
    auto last = page->viewForFooterInSection(*table, 5);
    // The size check comes before front(), which must not be called on an empty list.
    ASSERT_EQ(last->subviews().size(), 1u);
    auto bottomText = std::dynamic_pointer_cast<platform::ui::ImageView>(last->subviews().front());
    ASSERT_TRUE(bottomText);
    EXPECT_EQ(bottomText->frame().size, platform::gfx::Size(214, 12.5));
    // Compared with the table's width and not the screen's, because the footer lies inside the
    // table.
    EXPECT_DOUBLE_EQ(bottomText->frame().center().x, table->bounds().size.width / 2);
    EXPECT_EQ(bottomText->image(), platform::gfx::Image::imageNamed("home_bottom_text"));
    // Each floor row takes its kind's height for this screen.
    const double screenHeight = page->view()->bounds().size.height;
    // The expected height comes from the same rule the cells use, so this loop checks that the
    // page passes on the kind, the class and the screen height. The numbers themselves are checked
    // in HeightsAndTapAreasByKind.
    for (std::size_t m = 0; m < floors[0]->moduleDtoArr.size(); ++m) {
        const std::string& code = floors[0]->moduleDtoArr[m]->modelFullCode;
        EXPECT_DOUBLE_EQ(*page->heightForRowAtIndexPath(*table, IndexPath(static_cast<long>(m), 2)),
            KVHomeFloorBaseTableViewCell::heightOfCell(
                code, KVHomeFloorBaseTableViewCell::screenClass(), screenHeight))
            << code;
    }
    // The floor's title row shows the title; the page's adverts came from the back end.
    EXPECT_TRUE(driver().findByText("精选服务 为你推荐")) << driver().describeScreen();
    ASSERT_TRUE(page->adDataSource());
    EXPECT_FALSE(page->adDataSource()->adDataArray.empty());
    ASSERT_TRUE(driver().saveScreenshot(std::string(WALLET_TEST_OUTPUT_DIR) + "/home-floors.png"));
    // Further down: the floor cells, then the bottom row.
    for (int screen = 1; screen <= 3; ++screen) {
        // Steps of 330 points, so 330, 660 and 990, each held to the table's largest offset so
        // that a short list is not scrolled past its end.
        table->setContentOffset({ 0, std::min(table->maximumContentOffset().y, 330.0 * screen) });
        runMainUntilIdle();
        ASSERT_TRUE(driver().saveScreenshot(
            std::string(WALLET_TEST_OUTPUT_DIR) + "/home-floors-" + std::to_string(screen) + ".png"));
    }
}

// Follows one link all the way: a tap on a floor's area, its click code, the login that the
// protected page demands, and the page itself. The tap is not repeated after the sign-in, so the
// route has to remember where it was going.
TEST_F(HomeFloorsFlowTest, AFloorsTransferLinkLeadsThroughLoginToTheTransferPage)
{
    auto page = launchHome();
    ASSERT_TRUE(page);
    auto cell = floorCellOf(*page, "l1r1ltextrtext_d");
    ASSERT_TRUE(cell) << driver().describeScreen();
    // Its left area shows the first element ("转账", link 100 "zz", click code "081101").
    auto left = cell->areaButton(0);
    ASSERT_TRUE(left);
    // Button indexes count from 0 while the areas count from 1: index 0 is area 1 and carries the
    // tag 1001.
    EXPECT_EQ(left->tag(), 1001);
    EXPECT_EQ(cell->outletAs<platform::ui::Label>("leftAreaTitleLabel")->text(), "转账");
    apptest::ItemClickRecorder recorder;
    auto& clicks = recorder.clicks;
    ASSERT_TRUE(driver().tap(left)) << driver().describeScreen();
    // Recording ends before the sign-in, because codes reported on the login page would break the
    // exact comparison below.
    recorder.stop();
    EXPECT_EQ(clicks, std::vector<std::string> { "clickno=081101" });
    ASSERT_TRUE(signInOnPresentedLoginPage());
    ASSERT_TRUE(runMainUntil([&] { return homeTopClass() == "TransferAccountsHomepageViewController"; }, 60))
        << driver().describeScreen();
}

// Shows the two ways a floor row reacts: picture rows through their area buttons, title rows
// through the table's selection. Each part goes back to the home page first, since the next tap
// needs it on top.
TEST_F(HomeFloorsFlowTest, WebLinksOfFloorsReportTheirClickCodeAndOpenTheWebPageAndOnlyHeaderRowsSelect)
{
    auto page = launchHome();
    ASSERT_TRUE(page);
    // Gives an empty text when the top page is not a web page, so a wrong page fails the
    // comparison instead of leading to a null pointer.
    auto webTop = [&] {
        auto web = std::dynamic_pointer_cast<KVWebViewController>(
            delegate_->tabBarVC()->homeNavigationVC()->topViewController());
        return web ? web->webUrlStr() : std::string();
    };
    auto back = [&] {
        // Popping without animation puts the home page back at once; the next tap can then land on
        // it.
        delegate_->tabBarVC()->homeNavigationVC()->popToRootViewControllerAnimated(false);
        runMainUntilIdle();
    };
    apptest::ItemClickRecorder recorder;
    auto& clicks = recorder.clicks;
    // The third picture of the three-picture row: (3, e2), its own click code and link.
    auto three = floorCellOf(*page, "threeimage_d");
    ASSERT_TRUE(three);
    // Index 2 is the third area, which opens the third element.
    ASSERT_TRUE(driver().tap(three->areaButton(2))) << driver().describeScreen();
    advance(1);
    runMainUntilIdle();
    EXPECT_EQ(clicks, std::vector<std::string> { "clickno=08103" });
    EXPECT_EQ(webTop(), HomePageRole::activityBase(appServer()) + "three_c.html");
    // The sandbox's activity page, not an empty one.
    ASSERT_TRUE(runMainUntil(
        [&] {
            // The page and its web view are looked up afresh on each try, as either may still be
            // missing when the wait begins.
            auto web = std::dynamic_pointer_cast<KVWebViewController>(
                delegate_->tabBarVC()->homeNavigationVC()->topViewController());
            return web && web->webView() && web->webView()->title() == "精选活动";
        },
        10))
        << driver().describeScreen();
    back();
    // The titled header row selects: a web link without a click code reports nothing.
    clicks.clear();
    auto table = page->myTableView();
    const IndexPath header(0, 2);
    // Makes sure the seeded layout still has its title in this row; otherwise a failed selection
    // below would point at the wrong cause.
    ASSERT_EQ(page->foorDataArr()[0]->moduleDtoArr[0]->modelFullCode, "toptitledetail");
    ASSERT_TRUE(driver().selectRow(table, header));
    advance(1);
    runMainUntilIdle();
    // The list was emptied before the selection, so what is checked is that this link added no
    // code of its own.
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(webTop(), HomePageRole::activityBase(appServer()) + "all.html");
    back();
    // A picture row's selection opens nothing: only its areas do.
    const IndexPath pictures(1, 2);
    ASSERT_EQ(page->foorDataArr()[0]->moduleDtoArr[1]->modelFullCode, "left1right2_d");
    // Called directly because a touch on a picture row can land on one of its area buttons, and
    // then it would not be a selection of the row.
    page->didSelectRowAtIndexPath(*table, pictures);
    advance(1);
    runMainUntilIdle();
    EXPECT_EQ(homeTopClass(), "KVHomeViewController");
    recorder.stop();
    EXPECT_TRUE(clicks.empty());
}

// A promotion cell's page tells how to take part and leads into the service it promotes.
TEST_F(HomeFloorsFlowTest, APromotionCellsPageLeadsIntoItsService)
{
    auto page = launchHome();
    ASSERT_TRUE(page);
    auto floor = floorCellOf(*page, "left1right2_d");
    ASSERT_TRUE(floor);
    // The repayment cell at the right top of the first floor.
    ASSERT_TRUE(driver().tap(floor->areaButton(1))) << driver().describeScreen();
    advance(1);
    runMainUntilIdle();
    // Declared outside the wait so that the page found by the last try can still be used after it.
    std::shared_ptr<KVWebViewController> web;
    ASSERT_TRUE(runMainUntil(
        [&] {
            web = std::dynamic_pointer_cast<KVWebViewController>(
                delegate_->tabBarVC()->homeNavigationVC()->topViewController());
            // The title alone is not enough: the body is read next, so the wait also asks that
            // loading has ended.
            return web && web->webView() && web->webView()->title() == "信用卡还款"
                && !web->webView()->isLoading();
        },
        10))
        << driver().describeScreen();
    EXPECT_EQ(web->webUrlStr(), HomePageRole::activityBase(appServer()) + "floor1_top.html");
    const std::string text = driver().findByClass<platform::ui::WebView>()->bodyText();
    // Every missing phrase is reported separately together with the whole text, which is why the
    // loop uses EXPECT and goes on.
    for (const char* part : { "免手续费", "参与方式", "添加本人信用卡", "活动规则" })
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    ASSERT_TRUE(driver().tapText("立即还款")) << driver().describeScreen();
    advance(1);
    runMainUntilIdle();
    // The repayment is a signed-in page: the login comes first, then the page.
    if (presentedLoginPage(delegate_->tabBarVC())) {
        ASSERT_TRUE(signInOnPresentedLoginPage()) << driver().describeScreen();
    }
    // Passes along both paths, with a login in between or without one, because what counts is the
    // page that ends on top.
    EXPECT_TRUE(runMainUntil([&] { return homeTopClass() == "KVCreditCardRootViewController"; }, 30))
        << homeTopClass() << "\n"
        << driver().describeScreen();
}

// A layout that cannot be read takes the old floors away instead of leaving them, and the failed
// answer still counts towards the end of the load. Otherwise the pull would never finish.
TEST_F(HomeFloorsFlowTest, APullRunsTheLoadAgainAndAFailedLayoutClearsTheFloors)
{
    auto page = launchHome();
    ASSERT_TRUE(page);
    ASSERT_FALSE(page->foorDataArr().empty());
    // A new version whose layout request fails: the floors go, and the pull still ends.
    ASSERT_TRUE(HomePageRole::setLayout(
        appServer(), "home", platform::Value(2), HomePageRole::defaultHomeModules(appServer())));
    sandbox::SandboxServer::Fault fault;
    // The server answers, but with a body that is not JSON, so the request itself succeeds and the
    // reading of the answer fails.
    fault.kind = sandbox::SandboxServer::Fault::Kind::NonJSONBody;
    appServer().setFault(HostRole::ContentHost, HomePageRole::kHomeLayoutPath, fault);
    driver().pullDown(page->myTableView(), 120);
    ASSERT_TRUE(runMainUntil([&] { return page->loadsFinished() >= 2; }, 60)) << driver().describeScreen();
    runMainUntilIdle();
    EXPECT_FALSE(page->isLoading());
    // One request from the launch and one from the pull. Without this check, floors that vanished
    // without any request would pass as well.
    EXPECT_EQ(appServer().receivedRequests(HostRole::ContentHost, HomePageRole::kHomeLayoutPath).size(), 2u);
    EXPECT_TRUE(page->foorDataArr().empty());
    // With no floors the sections are the top one, the adverts and the bottom row, so 6 has become
    // 3.
    EXPECT_EQ(page->numberOfSectionsInTableView(*page->myTableView()), 3);
}

// The three back-end answers fail in different ways for the user: adverts and items keep what they
// showed, while the notice row goes. The layout comes from another host and is left alone, so the
// floors stay.
TEST_F(HomeFloorsFlowTest, FailedAdvertsNoticeAndIconsKeepTheAdvertsAndItemsAndDropTheNoticeRow)
{
    auto page = launchHome();
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->adDataSource());
    // Sizes are taken before the pull and asserted to be above 0; if they were empty to begin
    // with, "nothing lost" would prove nothing.
    const auto adverts = page->adDataSource()->adDataArray.size();
    ASSERT_GT(adverts, 0u);
    const auto items = page->homeHotItemView()->itemDataArr().size();
    ASSERT_GT(items, 0u);
    ASSERT_EQ(page->topSectionCellIDArr().size(), 2u) << "the notice and the grid";
    const std::vector<std::string> paths { HomePageRole::kAdvertPath, HomePageRole::kNoticePath,
        HomePageRole::kAppIconPath };
    std::vector<std::size_t> before;
    sandbox::SandboxServer::Fault fault;
    fault.kind = sandbox::SandboxServer::Fault::Kind::NonJSONBody;
    for (const auto& path : paths) {
        // The log keeps the launch's requests too, so each path's count is noted and the pull must
        // add exactly one to it.
        before.push_back(appServer().receivedRequests(HostRole::BackEnd, path).size());
        appServer().setFault(HostRole::BackEnd, path, fault);
    }
    driver().pullDown(page->myTableView(), 120);
    ASSERT_TRUE(runMainUntil([&] { return page->loadsFinished() >= 2; }, 60)) << driver().describeScreen();
    runMainUntilIdle();
    // Shows that the pull did ask for all three. Content that stayed because nobody asked for it
    // would look the same on the page.
    for (std::size_t i = 0; i < paths.size(); ++i)
        EXPECT_EQ(appServer().receivedRequests(HostRole::BackEnd, paths[i]).size(), before[i] + 1)
            << paths[i];
    ASSERT_TRUE(page->adDataSource());
    EXPECT_EQ(page->adDataSource()->adDataArray.size(), adverts);
    EXPECT_EQ(page->homeHotItemView()->itemDataArr().size(), items);
    EXPECT_EQ(
        page->topSectionCellIDArr(), std::vector<std::string> { KVHomeViewController::kItemCellIdentifier });
    EXPECT_FALSE(page->foorDataArr().empty()) << "the layout answered";
}

// A load counts the requests it sends and ends when that many answers have come: layout, adverts,
// icons and, until the user closes it, the notice. Closing the notice has to lower the total along
// with leaving the request out, or the next load would wait for a fourth answer.
TEST_F(HomeFloorsFlowTest, TheNoticeCountsAsTheFourthRequestUntilTheUserClosesIt)
{
    auto page = launchHome();
    ASSERT_TRUE(page);
    // The total is what one load waits for, while the sent count runs on over all loads. After the
    // first load both are 4.
    EXPECT_EQ(page->requestTotal(), 4);
    EXPECT_EQ(page->requestsSent(), 4);
    EXPECT_EQ(appServer().receivedRequests(HostRole::BackEnd, HomePageRole::kNoticePath).size(), 1u);
    // The seeded notice scrolls in the first row.
    auto text = driver().findByAccessibilityId("home.notice.text");
    ASSERT_TRUE(text) << driver().describeScreen();
    EXPECT_NE(text->displayedText().find("系统升级"), std::string::npos);
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("home.notice.close")));
    runMainUntilIdle();
    EXPECT_TRUE(page->isCloseNotice());
    // The total drops at the moment of closing, before any new load starts.
    EXPECT_EQ(page->requestTotal(), 3);
    EXPECT_EQ(
        page->topSectionCellIDArr(), std::vector<std::string> { KVHomeViewController::kItemCellIdentifier });
    EXPECT_FALSE(driver().findByAccessibilityId("home.notice.text"));

    // A pull sends three requests and still ends, at the third answer.
    driver().pullDown(page->myTableView(), 120);
    ASSERT_TRUE(runMainUntil([&] { return page->loadsFinished() >= 2; }, 60)) << driver().describeScreen();
    // Four from the first load and three from the pull make 7.
    EXPECT_EQ(page->requestsSent(), 7);
    // Still the one request of the first load: a closed notice is not asked for again.
    EXPECT_EQ(appServer().receivedRequests(HostRole::BackEnd, HomePageRole::kNoticePath).size(), 1u);
    EXPECT_FALSE(page->isLoading());
    // The count of answers goes back to 0 when a load ends, so the next one starts clean.
    EXPECT_EQ(page->refreshRequestCount(), 0);
}

// Two ends of a notice are told apart here. When the server withdraws it, the row goes but later
// loads keep asking, so a new notice can appear; when the user closes it, as in the test before
// this one, the asking stops.
TEST_F(HomeFloorsFlowTest, ANoticeWithoutLinkOpensItsTextAndOneWithoutNoticeRemovesTheRow)
{
    auto page = launchHome();
    ASSERT_TRUE(page);
    apptest::ItemClickRecorder recorder;
    auto& clicks = recorder.clicks;
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("home.notice.text")))
        << driver().describeScreen();
    // The click is compared exactly, so the recorder is stopped before the detail page opens and
    // anything else can be added.
    recorder.stop();
    EXPECT_EQ(clicks, std::vector<std::string> { "clickno=200001" });
    ASSERT_TRUE(runMainUntil([&] { return homeTopClass() == "KVAnnouncementDetailViewController"; }, 10))
        << driver().describeScreen();
    EXPECT_TRUE(driver().findByText("系统升级公告")) << driver().describeScreen();
    // Back to the home page first, because the pull below needs its table on screen.
    delegate_->tabBarVC()->homeNavigationVC()->popToRootViewControllerAnimated(false);
    runMainUntilIdle();

    // The back end withdraws the notice: the next load takes the row away, the grid stays.
    ASSERT_TRUE(HomePageRole::removeNotice(appServer(), "homepage"));
    driver().pullDown(page->myTableView(), 120);
    ASSERT_TRUE(runMainUntil([&] { return page->loadsFinished() >= 2; }, 60)) << driver().describeScreen();
    EXPECT_EQ(
        page->topSectionCellIDArr(), std::vector<std::string> { KVHomeViewController::kItemCellIdentifier });
    EXPECT_EQ(page->requestTotal(), 4) << "not closed by the user: later loads still ask";
}

// The click code ends in the advert's position counted from 1: the first advert reports 080201 and
// the third 080203. The first link is a web page, the third an app link that has to pass the
// login.
TEST_F(HomeFloorsFlowTest, AdvertTapsReportTheirPositionAndOpenTheirLinks)
{
    auto page = launchHome();
    ASSERT_TRUE(page);
    auto carousel = driver().findByAccessibilityId("home.adverts");
    ASSERT_TRUE(carousel) << driver().describeScreen();
    apptest::ItemClickRecorder recorder;
    auto& clicks = recorder.clicks;
    // The first advert links to a web page.
    ASSERT_TRUE(driver().tap(carousel));
    // Checked right after the tap without running anything in between, so the code has to be
    // reported during the tap itself, before the page changes.
    EXPECT_EQ(clicks, std::vector<std::string> { "clickno=080201" });
    ASSERT_TRUE(runMainUntil([&] { return homeTopClass() == "KVWebViewController"; }, 10)) << homeTopClass();
    delegate_->tabBarVC()->homeNavigationVC()->popToRootViewControllerAnimated(false);
    runMainUntilIdle();

    // The tap stopped the turning; a new load rebuilds the strip, which turns to the third advert
    // (an app link to the top-up) in two turns.
    driver().pullDown(page->myTableView(), 120);
    ASSERT_TRUE(runMainUntil([&] { return page->loadsFinished() >= 2; }, 60));
    runMainUntilIdle();
    // Long enough for two turns and too short for a third, which would carry the strip past the
    // advert this part is about.
    advance(11.2);
    // The load has rebuilt the strip, so the view found earlier is not the one on screen now.
    carousel = driver().findByAccessibilityId("home.adverts");
    ASSERT_TRUE(carousel);
    clicks.clear();
    ASSERT_TRUE(driver().tap(carousel));
    recorder.stop();
    // Without this check front() would be called on an empty list when the tap missed.
    ASSERT_FALSE(clicks.empty());
    EXPECT_EQ(clicks.front(), "clickno=080203");
    // The top-up is a protected page: the route leads through login.
    ASSERT_TRUE(signInOnPresentedLoginPage());
    ASSERT_TRUE(runMainUntil([&] { return homeTopClass() == "PLMMobileRechargeViewController"; }, 60))
        << driver().describeScreen();
}

// The box goes through three states: shown after the first load, tapped and left, then closed by
// its button. Once closed it has to survive a new load, whose answers could otherwise bring it
// back.
TEST_F(HomeFloorsFlowTest, TheFloatingBoxOpensItsItemAndOnceClosedStaysAway)
{
    auto page = launchHome();
    ASSERT_TRUE(page);
    auto box = page->floatingBoxView();
    ASSERT_TRUE(box) << driver().describeScreen();
    const auto size = page->view()->bounds().size;
    // The test screen is 640 x 1136 pixels: the small box.
    EXPECT_EQ(box->frame(), (platform::gfx::Rect { { size.width - 68, size.height * 0.5 }, { 68, 68 } }));
    EXPECT_FALSE(box->closebtn()->isHidden()) << "the seeded box may be closed";
    apptest::ItemClickRecorder recorder;
    auto& clicks = recorder.clicks;
    ASSERT_TRUE(driver().tap(std::static_pointer_cast<platform::ui::View>(box)));
    recorder.stop();
    ASSERT_FALSE(clicks.empty());
    // Compares the first code alone, as the route the tap starts may add others after it.
    EXPECT_EQ(clicks.front(), "clickno=180901");
    runMainUntilIdle();
    delegate_->tabBarVC()->homeNavigationVC()->popToRootViewControllerAnimated(false);
    // The box's item can lead to a page on the stack or to a login over it, so the page is popped
    // and a login, if there is one, is dismissed.
    if (auto login = presentedLoginPage(delegate_->tabBarVC()))
        login->dismissViewControllerAnimated(false);
    runMainUntilIdle();

    ASSERT_TRUE(driver().tap(box->closebtn()));
    EXPECT_FALSE(page->floatingBoxView());
    // The local pointer still owns the box after the page has let go of it, which makes it
    // possible to ask whether it has left the view tree.
    EXPECT_FALSE(box->superview());
    // This flag is what later loads go by; the missing view alone does not tell a closed box from
    // one that has not been built yet.
    EXPECT_TRUE(page->floatingBoxIsClose());
    driver().pullDown(page->myTableView(), 120);
    ASSERT_TRUE(runMainUntil([&] { return page->loadsFinished() >= 2; }, 60));
    EXPECT_FALSE(page->floatingBoxView()) << "a closed box does not come back while the page lives";
}

// The floating box keeps its place at the right edge, half-way down, and leaves every tile of the
// grid to the finger: a touch on the middle of each tile lands in that tile, and "全部应用" opens the
// list of all applications rather than the box's red packets.
TEST_F(HomeFloorsFlowTest, TheFloatingBoxCoversNoTileOfTheGrid)
{
    auto page = launchHome();
    ASSERT_TRUE(page);
    auto box = page->floatingBoxView();
    ASSERT_TRUE(box) << driver().describeScreen();
    auto grid = page->homeHotItemView();
    ASSERT_TRUE(grid);
    // With an empty grid the loop below would pass without checking anything.
    ASSERT_GE(grid->itemDataArr().size(), 9u);
    // Each tile's label, then the tile that holds it: a finger on the tile's middle lands in it.
    for (const auto& item : grid->itemDataArr()) {
        // A tile's name can occur elsewhere on the screen too, so each label with that text is
        // followed upwards until a collection cell is met that lies inside this grid. Once a tile
        // is found, the remaining labels are passed over.
        std::shared_ptr<platform::ui::View> tile;
        for (const auto& label : driver().findAllByText(item->appFunctionName)) {
            for (auto up = label; up && !tile; up = up->superview()) {
                if (std::dynamic_pointer_cast<platform::ui::CollectionViewCell>(up)
                    && up->isDescendantOfView(grid.get()))
                    tile = up;
            }
        }
        ASSERT_TRUE(tile) << item->appFunctionName << "\n" << driver().describeScreen();
        auto hit = driver().hitTest(platform::testing::UIDriver::screenCenter(*tile));
        // The view hit is normally something inside the tile, such as its label or picture, so
        // both the tile itself and its descendants count. A box lying over the middle would be
        // neither.
        EXPECT_TRUE(hit && (hit == tile || hit->isDescendantOfView(tile.get())))
            << item->appFunctionName << " is covered\n"
            << driver().describeScreen();
    }
    // The tap goes the user's way, through the screen, so it would open the box's item if the box
    // covered this tile.
    ASSERT_TRUE(apptest::tapHomeTile(driver(), "全部应用"));
    EXPECT_TRUE(runMainUntil([&] { return homeTopClass() == "KVAllAppItemViewController"; }, 30))
        << homeTopClass();
}

// Both buttons sit in the last row of the page. Each case starts from the home page, scrolls that
// row into view, taps, checks code and page, and goes back for the next.
TEST_F(HomeFloorsFlowTest, TheBottomRowOpensFeedbackAndTheServiceCentre)
{
    auto page = launchHome();
    ASSERT_TRUE(page);
    struct Case {
        const char* identifier;
        const char* click;
        const char* page;
    };
    for (Case c : { Case { "home.feedback", "clickno=180801", "KVUserFeedbackViewController" },
             Case { "home.serviceCenter", "clickno=180802", "ServiceCenterViewController" } }) {
        // The last section's number depends on how many floors there are: with six sections it is
        // 5. It is therefore worked out here and not written down.
        const long sections = page->numberOfSectionsInTableView(*page->myTableView());
        page->myTableView()->scrollToRowAtIndexPath(
            IndexPath(0, sections - 1), platform::ui::TableViewScrollPosition::Bottom, false);
        runMainUntilIdle();
        // A new recorder for each button, so that each list starts empty and can be compared as a
        // whole.
        apptest::ItemClickRecorder recorder;
        auto& clicks = recorder.clicks;
        ASSERT_TRUE(driver().tap(driver().findByAccessibilityId(c.identifier))) << driver().describeScreen();
        recorder.stop();
        EXPECT_EQ(clicks, std::vector<std::string> { c.click });
        ASSERT_TRUE(runMainUntil([&] { return homeTopClass() == c.page; }, 10)) << homeTopClass();
        delegate_->tabBarVC()->homeNavigationVC()->popToRootViewControllerAnimated(false);
        runMainUntilIdle();
    }
}

// Each load has a number, and an answer is counted only if it carries the number of the current
// load. Without that rule the late answers of a replaced load could end the new one before its own
// data had come.
TEST_F(HomeFloorsFlowTest, AnswersOfALoadThatAPullReplacedNoLongerCount)
{
    auto page = launchHome();
    ASSERT_TRUE(page);
    const long first = page->loadGeneration();
    // What a pull does, without letting the answers in yet.
    page->reloadContent();
    // Starting a load over a finished one raises the number by exactly one; the old number is now
    // out of date.
    ASSERT_EQ(page->loadGeneration(), first + 1);
    ASSERT_TRUE(page->isLoading());
    // Late answers of the replaced load: none of them ends the new one.
    for (int i = 0; i < 4; ++i)
        page->updateRefreshRequestNum(first);
    // Four calls are as many as a load with a notice waits for, so if old answers counted at all,
    // these would have ended the new load.
    EXPECT_TRUE(page->isLoading());
    EXPECT_EQ(page->refreshRequestCount(), 0);
    // Still the one load from the launch: the replaced answers have not been counted as a finished
    // one either.
    EXPECT_EQ(page->loadsFinished(), 1);
    // The new load's own answers, which carry the new number, are what ends it.
    ASSERT_TRUE(runMainUntil([&] { return page->loadsFinished() >= 2; }, 60));
    EXPECT_FALSE(page->isLoading());
    EXPECT_EQ(page->refreshRequestCount(), 0);
}

// Both settings travel with the icon answer and reach two places outside the grid: the colour goes
// to the page's header, the icon entries to the tab bar. They are stored after the launch, so the
// pull is what brings them in.
TEST_F(HomeFloorsFlowTest, TheIconAnswersTopUIAndNavigateIconsReachTheHeaderAndTheTabBar)
{
    auto page = launchHome();
    ASSERT_TRUE(page);
    using platform::Value;
    ASSERT_TRUE(HomePageRole::setTopUI(
        appServer(), Value::dictionary({ { "showType", "0" }, { "colorNum", "#F57E26" } })));
    ASSERT_TRUE(HomePageRole::setNavigateIcons(appServer(),
        Value::array({ Value::dictionary({ { "appFunction", "tablife" }, { "appFunctionName", "惠生活" },
            { "fontColor", "#E53935" } }) })));
    driver().pullDown(page->myTableView(), 120);
    ASSERT_TRUE(runMainUntil([&] { return page->loadsFinished() >= 2; }, 60)) << driver().describeScreen();
    runMainUntilIdle();
    EXPECT_EQ(page->headerView()->backgroundColor(), platform::gfx::Color::fromHex(0xF57E26));
    const auto& items = delegate_->tabBarVC()->tabBarView()->tabbarItems();
    // Asserted before the items are taken by index.
    ASSERT_EQ(items.size(), 5u);
    // The entry named "tablife" belongs to the third tab, index 2, and changes its title.
    EXPECT_EQ(items[2]->tabButton()->titleForState(platform::ui::ControlStateNormal),
        std::optional<std::string>("惠生活"));
    // The first tab had no entry of its own, yet its selected colour changes too: the font colour
    // holds for the bar as a whole. A missing colour is read as clear, which fails the comparison
    // without touching an empty optional.
    EXPECT_EQ(items[0]
                  ->tabButton()
                  ->titleColorForState(platform::ui::ControlStateSelected)
                  .value_or(platform::gfx::Color::clearColor()),
        platform::gfx::Color::fromHex(0xE53935));
    EXPECT_TRUE(driver().findByText("惠生活")) << driver().describeScreen();
}

// Feeds the header's settings to the page one after another without any load, so each step starts
// from the look the previous one left. The order matters: several checks say that something did
// not change.
TEST_F(HomeFloorsFlowTest, TheHeaderTakesItsLookFromTopUI)
{
    auto page = launchHome();
    ASSERT_TRUE(page);
    auto header = page->headerView();
    // The seeded look: the blue of "#1F86ED".
    EXPECT_EQ(header->backgroundColor(), platform::gfx::Color::fromHex(0x1F86ED));
    using platform::Value;
    const std::string picture = HomePageRole::imageURL(appServer(), "header_background");
    // The colour sent along is black on purpose: if the picture did not take precedence, the
    // header would turn black and the check below would notice.
    page->topUIProcess(
        Value::dictionary({ { "showType", "1" }, { "imageUrl", picture }, { "colorNum", "#000000" } }));
    auto background = header->viewWithTag(1001);
    ASSERT_TRUE(background);
    // The first subview is drawn at the back, so the picture cannot hide the header's buttons.
    EXPECT_EQ(header->subviews().front(), background) << "behind the header's other views";
    EXPECT_EQ(header->backgroundColor(), platform::gfx::Color::fromHex(0x1F86ED))
        << "a picture keeps the colour";
    // Show type "1" with an empty address: the picture goes and the colour applies.
    page->topUIProcess(
        Value::dictionary({ { "showType", "1" }, { "imageUrl", "" }, { "colorNum", "#F57E26" } }));
    EXPECT_FALSE(header->viewWithTag(1001));
    EXPECT_EQ(header->backgroundColor(), platform::gfx::Color::fromHex(0xF57E26));
    // An empty colour and a lone "#" name no colour at all and both give a clear background, as
    // does the missing key after the loop.
    for (const char* colour : { "", "#" }) {
        page->topUIProcess(Value::dictionary({ { "showType", "0" }, { "colorNum", colour } }));
        EXPECT_EQ(header->backgroundColor(), platform::gfx::Color::clearColor()) << colour;
    }
    page->topUIProcess(Value::dictionary({ { "showType", "0" } }));
    EXPECT_EQ(header->backgroundColor(), platform::gfx::Color::clearColor());
    // Puts the blue back first. After a clear background, "nothing changed" could not be told from
    // "cleared again".
    page->topUIProcess(Value::dictionary({ { "colorNum", "#1F86ED" } }));
    // No settings at all is a different case from settings without a colour: the first leaves the
    // header as it is, the second clears it.
    page->topUIProcess(std::nullopt);
    EXPECT_EQ(header->backgroundColor(), platform::gfx::Color::fromHex(0x1F86ED))
        << "no topUI changes nothing";
}

// Four shortcuts report their code as soon as they are tapped, signed in or not. The bank cards
// differ: they ask for the login first and report afterwards, with a code of their own.
TEST_F(HomeFloorsFlowTest, TheShortcutsReportTheirCodesAndTheBankCardsGoThroughLogin)
{
    auto page = launchHome();
    ASSERT_TRUE(page);
    struct Case {
        const char* identifier;
        const char* click;
    };
    for (Case c : { Case { "home.scan", "clickno=080101" }, Case { "home.payCode", "clickno=080102" },
             Case { "home.bills", "clickno=080003" }, Case { "home.messages", "clickno=080004" } }) {
        apptest::ItemClickRecorder recorder;
        auto& clicks = recorder.clicks;
        ASSERT_TRUE(driver().tap(driver().findByAccessibilityId(c.identifier))) << driver().describeScreen();
        recorder.stop();
        ASSERT_FALSE(clicks.empty()) << c.identifier;
        // Compares the first code, the shortcut's own; the page or login that follows may report
        // more.
        EXPECT_EQ(clicks.front(), c.click);
        runMainUntilIdle();
        if (std::string(c.identifier) == "home.payCode") {
            // The pay container opens on its payment-code side.
            auto payCode = std::dynamic_pointer_cast<PayCodeContainerCommonViewController>(
                delegate_->tabBarVC()->homeNavigationVC()->topViewController());
            ASSERT_TRUE(payCode) << homeTopClass();
            EXPECT_EQ(payCode->payControllerType(), 1);
        }
        // Depending on the shortcut, a login or a new page is in the way now. Both are removed so
        // that the next shortcut can be touched.
        if (auto login = presentedLoginPage(delegate_->tabBarVC()))
            login->dismissViewControllerAnimated(false);
        delegate_->tabBarVC()->homeNavigationVC()->popToRootViewControllerAnimated(false);
        runMainUntilIdle();
    }
    // Signed out the bank cards ask for a login first, then report the signed-in code.
    apptest::ItemClickRecorder recorder;
    auto& clicks = recorder.clicks;
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("home.bankCard")));
    auto login = logintest::waitForPresentedLoginPage(environment(), driver(), delegate_->tabBarVC());
    ASSERT_TRUE(login);
    // Nothing has been reported yet: the code stands for the signed-in path and must wait for the
    // sign-in.
    EXPECT_TRUE(clicks.empty());
    advance(1);
    runMainUntilIdle();
    ASSERT_TRUE(logintest::signInWithSlide(environment(), driver(), login, LoginRole::demoAccount().loginName,
        LoginRole::demoAccount().password));
    ASSERT_TRUE(runMainUntil([&] { return homeTopClass() == "KVNewBankManageRootViewController"; }, 60))
        << driver().describeScreen();
    recorder.stop();
    // The recorder ran through the whole sign-in, so the list may hold other codes as well and is
    // searched, not compared.
    EXPECT_NE(std::find(clicks.begin(), clicks.end(), "clickno=190203"), clicks.end());
}

// A request to open a page while another tab is showing is kept until the home tab appears, then
// carried out after 0.2 s. Meanwhile a cover view takes the taps, so the user cannot open
// something else in between. The cover has to go even when the request leads nowhere.
TEST_F(HomeFloorsFlowTest, APendingNavigationRunsAFifthOfASecondAfterTheHomeTabShows)
{
    auto page = launchHome();
    ASSERT_TRUE(page);
    auto tabBar = delegate_->tabBarVC();
    // Leaves the home tab, so that the request below finds the page hidden and has to be kept.
    tabBar->setSelectedIndex(2);
    runMainUntilIdle();
    // Asked for while another tab shows: the detail of an order, once the home tab is shown again.
    page->pushToWhere(2, platform::Value("P2026121100042"));
    tabBar->tabBarSetSelectedIndex(0);
    runMainUntilIdle();
    // The flag says that a navigation is waiting; it is set by the time the tab shows, before the
    // delay has run.
    EXPECT_TRUE(page->isPushToOtherView());
    ASSERT_TRUE(page->topView());
    EXPECT_TRUE(page->topView()->superview()) << "the cover swallows taps meanwhile";
    // First 0.1 s, then 0.15 s more: the two looks lie at about 0.1 and 0.25 s, on either side of
    // the 0.2 s at which the page is opened.
    advance(0.1);
    EXPECT_EQ(homeTopClass(), "KVHomeViewController") << "not before 0.2 s";
    advance(0.15);
    runMainUntilIdle();
    auto detail = std::dynamic_pointer_cast<KVBillDetailViewController>(
        tabBar->homeNavigationVC()->topViewController());
    ASSERT_TRUE(detail) << homeTopClass();
    ASSERT_TRUE(detail->billDetailInfoDTO());
    // The order number given with the request has travelled through the delay into the detail
    // page.
    EXPECT_EQ(detail->billDetailInfoDTO()->orderNo, "P2026121100042");
    EXPECT_EQ(detail->billDetailInfoDTO()->srcDataVersion, "2.0");
    EXPECT_EQ(detail->billMode(), 0);

    // Type 1 through the tab bar, as a payment result page asks: the bill list on the tab of the order
    // model (model 2 is tab 1).
    tabBar->popViewControllerAnimate(false, 1, platform::Value(2));
    runMainUntilIdle();
    advance(0.25);
    runMainUntilIdle();
    auto bills = std::dynamic_pointer_cast<KVBillManageRootViewController>(
        tabBar->homeNavigationVC()->topViewController());
    if (!bills) {
        // The bill list is a protected page: signed out it waits behind the login.
        EXPECT_TRUE(presentedLoginPage(tabBar)) << homeTopClass();
        if (auto login = presentedLoginPage(tabBar))
            login->dismissViewControllerAnimated(false);
    } else {
        // Order model 2 belongs to tab 1, as the table in EachModelHasItsTab also has it.
        EXPECT_EQ(bills->currentIndex(), 1);
    }
    runMainUntilIdle();

    // An unknown kind opens nothing and leaves the page taking taps.
    tabBar->setSelectedIndex(2);
    runMainUntilIdle();
    // Kind 3 is neither of the two used above.
    page->pushToWhere(3, platform::Value("x"));
    tabBar->tabBarSetSelectedIndex(0);
    runMainUntilIdle();
    // The cover comes up before the kind is looked at, so it is there for an unknown one as well.
    EXPECT_TRUE(page->topView()->superview());
    advance(0.25);
    runMainUntilIdle();
    EXPECT_EQ(homeTopClass(), "KVHomeViewController");
    EXPECT_FALSE(page->isPushToOtherView());
    // If the cover stayed, the home page would look normal and react to nothing. The tap on the
    // pay code below proves the same from the user's side.
    EXPECT_FALSE(page->topView()->superview());
    apptest::ItemClickRecorder recorder;
    auto& clicks = recorder.clicks;
    EXPECT_TRUE(driver().tap(driver().findByAccessibilityId("home.payCode")));
    recorder.stop();
    EXPECT_EQ(clicks, std::vector<std::string> { "clickno=080102" });
}

TEST(HomeBillOrderModels, EachModelHasItsTab)
{
    // The place in the array is the order model and the value its tab: model 1 has tab 7, model 2
    // has tab 1, model 8 has tab 8.
    const long tabs[] = { 0, 7, 1, 5, 4, 6, 3, 2, 8 };
    for (long model = 0; model < 9; ++model)
        EXPECT_EQ(OrderBaseDTO::getBillListTypeByOrderModel(model), tabs[model]) << model;
    // Models just outside the table, 9 above and -1 below, fall back to tab 0 instead of reading
    // past an end.
    EXPECT_EQ(OrderBaseDTO::getBillListTypeByOrderModel(9), 0);
    EXPECT_EQ(OrderBaseDTO::getBillListTypeByOrderModel(-1), 0);
}

// The life page shares its building blocks with the home page but has its own layout request, item
// grid and click codes. Its third advert, added for this test, is an app link that leads through
// the login to the transfer page on the life tab's own stack.
TEST_F(HomeFloorsFlowTest, TheLifeTabLoadsItsItemsAdvertsAndLayoutAndRoutesAnAppLinkAdvert)
{
    // Stored before the app starts, so that the page's first load already brings this advert.
    ASSERT_TRUE(HomePageRole::addAdvert(appServer(), "lifepage", "3",
        HomePageRole::imageURL(appServer(), "lifepage_banner3"), "plumorawallet://?key=zz"));
    auto life = openLifeTab();
    ASSERT_TRUE(life);
    auto navigation = selectedNavigation();
    runMainUntilIdle();
    auto table = life->myTableView();
    EXPECT_EQ(life->title(), "生活");
    ASSERT_EQ(life->foorDataArr().size(), 1u);
    EXPECT_EQ(life->numberOfSectionsInTableView(*table), 3);
    EXPECT_EQ(life->lifeHomeHotItemView()->itemDataArr().size(), 9u) << "the seeded life items, as they came";
    // The grid's row has no fixed height: it takes that of the grid view, which follows the number
    // of items.
    EXPECT_DOUBLE_EQ(*life->heightForRowAtIndexPath(*table, IndexPath(0, 0)),
        life->lifeHomeHotItemView()->frame().size.height);
    EXPECT_DOUBLE_EQ(*life->heightForFooterInSection(*table, 0), 8);
    EXPECT_DOUBLE_EQ(*life->heightForHeaderInSection(*table, 2), 1);
    ASSERT_TRUE(life->adDataSource());
    // The advert added at the start is the third, so the server's own data holds two for this
    // page.
    EXPECT_EQ(life->adDataSource()->adDataArray.size(), 3u);
    for (const char* path : { HomePageRole::kLifeLayoutPath })
        EXPECT_GE(appServer().receivedRequests(HostRole::ContentHost, path).size(), 1u);
    ASSERT_TRUE(driver().saveScreenshot(std::string(WALLET_TEST_OUTPUT_DIR) + "/life-tab.png"));

    // Two turns bring the third advert, an app link to the transfer, into view.
    advance(11.2);
    apptest::ItemClickRecorder recorder;
    auto& clicks = recorder.clicks;
    auto carousel = driver().findByAccessibilityId("home.adverts");
    ASSERT_TRUE(carousel) << driver().describeScreen();
    ASSERT_TRUE(driver().tap(carousel));
    recorder.stop();
    // Guards front() below, in case the tap landed beside the strip.
    ASSERT_FALSE(clicks.empty());
    EXPECT_EQ(clicks.front(), "clickno=101503");
    ASSERT_TRUE(signInOnPresentedLoginPage());
    ASSERT_TRUE(runMainUntil(
        [&] {
            // homeTopClass() would look at the home tab, so the stack of the selected tab is asked
            // instead.
            return KVPageClassRegistry::classNameOf(*navigation->topViewController())
                == "TransferAccountsHomepageViewController";
        },
        60))
        << driver().describeScreen();
}

// Tells a failed answer from an empty one. A failure says nothing about the items, so they stay;
// an answer without items is a real result, so the grid empties and its row closes up.
TEST_F(HomeFloorsFlowTest, TheLifeGridTakesAnEmptyListAndKeepsItsItemsOnAFailure)
{
    auto life = openLifeTab();
    ASSERT_TRUE(life);
    // There must be items to keep, or the check after the failure would be worth nothing.
    ASSERT_FALSE(life->lifeHomeHotItemView()->itemDataArr().empty());
    // A failed icon answer keeps the items shown; the pull still ends at the third answer.
    sandbox::SandboxServer::Fault fault;
    fault.kind = sandbox::SandboxServer::Fault::Kind::NonJSONBody;
    appServer().setFault(HostRole::BackEnd, HomePageRole::kAppIconPath, fault);
    driver().pullDown(life->myTableView(), 120);
    // The failed icon answer counts towards the end of the load like a good one, otherwise this
    // wait would run out.
    ASSERT_TRUE(runMainUntil([&] { return life->loadsFinished() >= 2; }, 60));
    EXPECT_EQ(life->lifeHomeHotItemView()->itemDataArr().size(), 9u);
    // An answer without items empties the grid: its row is 0 high.
    appServer().clearFaults();
    // The faults were removed just before: this time the server has to give a valid answer that
    // holds no items.
    HomePageRole::clearIcons(appServer(), "lifepage");
    driver().pullDown(life->myTableView(), 120);
    // The third load: one from opening the tab, one with the fault, and this one.
    ASSERT_TRUE(runMainUntil([&] { return life->loadsFinished() >= 3; }, 60));
    EXPECT_TRUE(life->lifeHomeHotItemView()->itemDataArr().empty());
    EXPECT_DOUBLE_EQ(*life->heightForRowAtIndexPath(*life->myTableView(), IndexPath(0, 0)), 0);
    EXPECT_EQ(life->refreshRequestCount(), 0);
}

// The layout is the slowest of the three answers here. The refresh may end only when it has come
// and its floors are in place; if it ended earlier, the user would see the old floors under a
// finished refresh.
TEST_F(HomeFloorsFlowTest, TheLifeTabsRefreshEndsOnlyOnceItsNewLayoutHasArrived)
{
    auto life = openLifeTab();
    ASSERT_TRUE(life);
    ASSERT_EQ(life->foorDataArr().size(), 1u);
    // A new version whose layout answers late, with a second floor.
    auto stored = platform::Value::fromJSON(
        appServer()
            .store()
            .queryRow("SELECT modules FROM home_layouts WHERE tab = 'life'")["modules"]
            .string());
    // Checks both that the stored text could be read and that it is a list, since a floor is
    // appended to it next.
    ASSERT_TRUE(stored && stored->isArray());
    // The stored floor is kept and one is added, so the number of floors, 1 before and 2 after,
    // tells the old layout from the new.
    platform::Value modules = *stored;
    platform::Value title = platform::Value::array();
    title.append(platform::Value::dictionary({ { "elementName", "周边好店" }, { "elementDesc", "" } }));
    modules.append(platform::Value::dictionary(
        { { "modelFullCode", "toptitledetail" }, { "elementType", 0 }, { "tag", title } }));
    ASSERT_TRUE(HomePageRole::setLayout(appServer(), "life", platform::Value(2), modules));
    sandbox::SandboxServer::Fault late;
    late.kind = sandbox::SandboxServer::Fault::Kind::Delay;
    // Only the layout's path is held back, by 1.5 s, which gives the icons and adverts time to
    // come in first.
    late.delaySeconds = 1.5;
    appServer().setFault(HostRole::ContentHost, HomePageRole::kLifeLayoutPath, late);
    // The load a pull starts, watched from its start (the driver's pull waits for every answer).
    life->reloadContent();
    // The icons and the adverts answer first; the refresh ends with the late layout, already shown.
    std::size_t floorsAtTheEnd = 0;
    ASSERT_TRUE(runMainUntil(
        [&] {
            // The floors are counted within the same try that first sees the load ended. Counted
            // after the wait, a late layout could have slipped in and hidden an early end.
            if (life->loadsFinished() < 2)
                return false;
            floorsAtTheEnd = life->foorDataArr().size();
            return true;
        },
        60));
    EXPECT_EQ(life->refreshRequestCount(), 0);
    EXPECT_EQ(floorsAtTheEnd, 2u) << "the refresh ended before the layout arrived";
}

// Walks through the overlay step by step: it appears 0.4 s after the first load and points at a
// floor, the first touch leads to the second step, the second touch removes it, and a later load
// does not bring it back.
TEST_F(HomeFloorsFlowTest, AFreshInstallShowsTheTwoStepOverlayOnceAfterTheFirstLoad)
{
    auto page = launchHome(false);
    ASSERT_TRUE(page);
    // Just past the 0.4 s delay.
    advance(0.45);
    runMainUntilIdle();
    auto overlay = page->homeGuideView();
    ASSERT_TRUE(overlay) << driver().describeScreen();
    EXPECT_EQ(overlay->superview(), delegate_->tabBarVC()->view()) << "over the tab bar too";
    // The overlay is marked as seen as soon as it shows, not when the user has finished it, both
    // in the configuration and in the stored defaults. An app that ends half-way would therefore
    // not show it again.
    EXPECT_EQ(Config::currentConfig().isShowNewGuide(), std::optional<bool>(false));
    EXPECT_FALSE(platform::UserDefaults::standard().boolForKey("isShowNewGuide"));
    // The first step points at the first picture of the floor that opens with three pictures.
    auto first = overlay->firstLoginImageView();
    ASSERT_TRUE(first->superview());
    const auto& floors = page->foorDataArr();
    ASSERT_GE(floors.size(), 2u);
    // Section 3 is the second floor, and its first row holds the three pictures. The cell exists
    // only while it is on screen, so finding it shows that the page has scrolled to it.
    auto three = std::dynamic_pointer_cast<KVHomeFloorBaseTableViewCell>(
        page->myTableView()->cellForRowAtIndexPath(IndexPath(0, 3)));
    ASSERT_TRUE(three) << "the three-picture floor was scrolled into view";
    auto button = three->outlet("firstButton");
    // The button and the pointer image have different parents, so the button's bounds are
    // converted into the overlay's coordinates before the centres are compared.
    const auto centre = button->convertRectToView(button->bounds(), overlay.get()).center();
    // The conversion works with fractions, so a hundredth of a point is allowed.
    EXPECT_NEAR(first->center().x, centre.x, 0.01);
    EXPECT_NEAR(first->center().y, centre.y, 0.01);
    ASSERT_TRUE(driver().saveScreenshot(std::string(WALLET_TEST_OUTPUT_DIR) + "/home-guide-1.png"));

    // A touch: the pictures go, the list runs to its end, and 0.2 s later the second step shows.
    ASSERT_TRUE(driver().tap(std::static_pointer_cast<platform::ui::View>(overlay)));
    // The first step's picture leaves at once, during the touch; what comes next has to wait for
    // the list to finish moving.
    EXPECT_FALSE(first->superview());
    EXPECT_TRUE(overlay->superview()) << "the dark layer stays";
    // Just past the 0.2 s between the touch and the second step.
    advance(0.25);
    runMainUntilIdle();
    EXPECT_TRUE(overlay->newUserImageView()->superview());
    EXPECT_TRUE(overlay->feedBackImageView()->superview());
    ASSERT_TRUE(driver().saveScreenshot(std::string(WALLET_TEST_OUTPUT_DIR) + "/home-guide-2.png"));
    // The next touch ends it; the list goes back to the top.
    ASSERT_TRUE(driver().tap(std::static_pointer_cast<platform::ui::View>(overlay)));
    EXPECT_FALSE(overlay->superview());
    EXPECT_FALSE(page->homeGuideView());
    advance(1);
    runMainUntilIdle();
    // The top is the table's smallest offset, which need not be 0 when the table has an inset.
    EXPECT_DOUBLE_EQ(page->myTableView()->contentOffset().y, page->myTableView()->minimumContentOffset().y);
    // Once: the next load shows no overlay.
    driver().pullDown(page->myTableView(), 120);
    ASSERT_TRUE(runMainUntil([&] { return page->loadsFinished() >= 2; }, 60));
    // Longer than the 0.4 s the overlay took the first time, so an overlay on its way would be up
    // by now.
    advance(0.5);
    EXPECT_FALSE(page->homeGuideView());
}

// The second step points at the one-picture floor. When the layout has none, the step shows no
// pictures, but the overlay must still take a second touch and go; otherwise its dark layer would
// lock the page.
TEST_F(HomeFloorsFlowTest, WithoutAWidePictureFloorTheSecondTouchStillEndsTheOverlay)
{
    // The layout's floors without the one-picture floor.
    auto modules = HomePageRole::defaultHomeModules(appServer());
    platform::Value trimmed = platform::Value::array();
    // Copies each module except the one-picture kind, so the first step still finds its
    // three-picture floor.
    for (const auto& module : modules.arrayItems()) {
        if (module["modelFullCode"].string() != "singleimage_m")
            trimmed.append(module);
    }
    // Stored before the launch, so the first load already works with the shortened layout.
    ASSERT_TRUE(HomePageRole::setLayout(appServer(), "home", platform::Value(1), trimmed));
    auto page = launchHome(false);
    ASSERT_TRUE(page);
    advance(0.45);
    runMainUntilIdle();
    auto overlay = page->homeGuideView();
    ASSERT_TRUE(overlay);
    // The first touch: the list moves on as usual, although the second step will find no target.
    ASSERT_TRUE(driver().tap(std::static_pointer_cast<platform::ui::View>(overlay)));
    advance(0.25);
    runMainUntilIdle();
    EXPECT_FALSE(overlay->newUserImageView()->superview()) << "nothing to point at";
    ASSERT_TRUE(driver().tap(std::static_pointer_cast<platform::ui::View>(overlay)));
    EXPECT_FALSE(overlay->superview());
    EXPECT_FALSE(page->homeGuideView());
    // The page takes taps again.
    apptest::ItemClickRecorder recorder;
    auto& clicks = recorder.clicks;
    advance(1);
    runMainUntilIdle();
    // Proof by use: with any layer left over the page this tap would not reach the shortcut, and
    // the list of clicks would stay empty.
    EXPECT_TRUE(driver().tap(driver().findByAccessibilityId("home.payCode")));
    recorder.stop();
    EXPECT_EQ(clicks, std::vector<std::string> { "clickno=080102" });
}

// Three launches with the same stored data: a name that has not been asked yet gets the offer, the
// same name does not get it again, and a name that already has a fingerprint record is passed
// over.
TEST_F(HomeFloorsFlowTest, TheFingerprintOfferComesOncePerNameAndNotWhenTheNameChose)
{
    const std::string name = "13700137000";
    // The name is set before the launch because the offer is decided while the home page loads.
    Config::currentConfig().setUsername(name);
    // The device gets both a sensor and an enrolled finger, so that the outcome depends on the
    // name alone.
    platform::device::Biometrics::shared().setHasHardware(true);
    platform::device::Biometrics::shared().setEnrolled(true);
    // The offer comes at load, before any first-use overlay: this test leaves the overlay out.
    KVHomePageSettings::setShowsNewUserGuide(false);
    auto page = launchHome(false);
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->alertGuideView()) << driver().describeScreen();
    EXPECT_TRUE(driver().findByText("立即开启")) << driver().describeScreen();
    // The mark is stored under the name itself, which makes the offer once per name and not once
    // per device. It is written when the offer shows, whatever the user then answers.
    EXPECT_EQ(platform::UserDefaults::standard().objectForKey(name), platform::Value("isGuideShow"));
    ASSERT_TRUE(driver().saveScreenshot(std::string(WALLET_TEST_OUTPUT_DIR) + "/home-touchid-offer.png"));
    // Its close button only hides it.
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("home.touchIDOffer.close")));
    runMainUntilIdle();
    EXPECT_FALSE(driver().findByText("立即开启"));
    // 0 means that this name has no fingerprint record. Closing the offer is therefore not taken
    // as a refusal, which would be 2.
    EXPECT_EQ(KVTouchIDManager::sharedInstance().isOpenedTouchID(), 0);
    BBAlertView::dismissAllAlerts();
    // The next launch makes no offer for the name.
    endProcess();
    // The name is given again for the new start; what keeps the offer away is the mark stored by
    // the launch before.
    Config::currentConfig().setUsername(name);
    ASSERT_TRUE(launch());
    runMainUntilIdle();
    auto again = delegate_->tabBarVC()->homeVC();
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->alertGuideView());
    // A name with a fingerprint record (the demo name chose it): no offer, nothing stored.
    endProcess();
    const std::string demo = LoginRole::demoAccount().loginName;
    Config::currentConfig().setUsername(demo);
    ASSERT_TRUE(launch());
    runMainUntilIdle();
    EXPECT_FALSE(delegate_->tabBarVC()->homeVC()->alertGuideView());
    // No mark was written for this name, so it was the existing record that prevented the offer
    // and not an earlier showing.
    EXPECT_TRUE(platform::UserDefaults::standard().objectForKey(demo).isNull());
}

// Accepting the offer while signed out needs a login first. The user may then sign in with a
// different name; since this device has no such name in its list, the fingerprint check is left
// out.
TEST_F(HomeFloorsFlowTest, AcceptedSignedOutTheOfferAsksALoginAndSkipsANameTheDeviceHasNotSeen)
{
    Config::currentConfig().setUsername("13700137000");
    auto& sensor = platform::device::Biometrics::shared();
    sensor.setHasHardware(true);
    sensor.setEnrolled(true);
    // The offer comes at load, before any first-use overlay: this test leaves the overlay out.
    KVHomePageSettings::setShowsNewUserGuide(false);
    auto page = launchHome(false);
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->alertGuideView());
    // The list of names is empty, so the name that signs in below cannot be in it.
    EXPECT_TRUE(page->arrNames().empty()) << "a fresh device remembers no name";
    ASSERT_TRUE(driver().tapAlertButton("立即开启")) << driver().describeScreen();
    auto login = logintest::waitForPresentedLoginPage(environment(), driver(), delegate_->tabBarVC());
    ASSERT_TRUE(login);
    advance(1);
    runMainUntilIdle();
    // The sensor is shared by the process and its count runs on, so the number before the sign-in
    // is noted and compared afterwards.
    const long promptsBefore = sensor.evaluationCount();
    ASSERT_TRUE(logintest::signInWithSlide(environment(), driver(), login, LoginRole::demoAccount().loginName,
        LoginRole::demoAccount().password));
    ASSERT_TRUE(runMainUntil([&] { return UserCenter::defaultCenter().isLogined(); }, 60));
    // Gives a check that was only delayed time to show up; without this pause the unchanged count
    // would prove little.
    advance(1);
    runMainUntilIdle();
    EXPECT_EQ(sensor.evaluationCount(), promptsBefore) << "no fingerprint check for a name not in the list";
}

// Fingerprint and gesture lock exclude each other. The first part turns the fingerprint on without
// a gesture lock, the second with one, where the user has to agree that the lock is switched off,
// and the last shows that a failed check is recorded as off.
TEST_F(HomeFloorsFlowTest, TurningFingerprintOnClosesTheGestureLockAfterAskingAndReports107801)
{
    const std::string name = "13700137000";
    Config::currentConfig().setUsername(name);
    auto& sensor = platform::device::Biometrics::shared();
    sensor.setHasHardware(true);
    sensor.setEnrolled(true);
    // The offer comes at load, before any first-use overlay: this test leaves the overlay out.
    KVHomePageSettings::setShowsNewUserGuide(false);
    auto page = launchHome(false);
    ASSERT_TRUE(page);
    // Puts away the offer from the launch, so the texts and buttons looked for below belong to the
    // calls made here.
    BBAlertView::dismissAllAlerts();
    runMainUntilIdle();
    // Without a gesture lock: the check at once, the record on, no click.
    apptest::ItemClickRecorder recorder;
    auto& clicks = recorder.clicks;
    // The answer is queued before the call, because the check starts at once and would otherwise
    // find none waiting.
    sensor.queueAnswer(platform::device::Biometrics::Success);
    page->openTouchID();
    // The record reads 1 for on, 2 for off and 0 when there is none.
    ASSERT_TRUE(runMainUntil([&] { return KVTouchIDManager::sharedInstance().isOpenedTouchID() == 1; }, 10));
    runMainUntilIdle();
    EXPECT_TRUE(driver().findByText("开启成功\n您的指纹可用于钱包登录")) << driver().describeScreen();
    // Turning the fingerprint on reports a click only when a gesture lock is given up for it.
    EXPECT_TRUE(clicks.empty());
    BBAlertView::dismissAllAlerts();

    // With the gesture lock on: asked first; "继续", a match: the lock off, the record on, 107801.
    GesturePasswordDataSourceManager::sharedInstance().storeGesturePasswordDocuments(
        { "1236", name, "1", "1" });
    ASSERT_TRUE(GesturePasswordDataSourceManager::sharedInstance().getStartLock());
    // Writes the record off again. It still says on from the first part, and the wait after "继续"
    // would be satisfied before anything had happened.
    TouchIDOpenDataDTO off;
    off.userId = name;
    off.isOpen = false;
    KVTouchIDManager::sharedInstance().updateTouchIDOpenData(off);
    sensor.queueAnswer(platform::device::Biometrics::Success);
    page->openTouchID();
    runMainUntilIdle();
    // The question has to come first: the queued answer stays unused until the user agrees.
    ASSERT_TRUE(driver().findByText("继续开启指纹解锁将关闭手势密码解锁")) << driver().describeScreen();
    ASSERT_TRUE(driver().tapAlertButton("继续"));
    ASSERT_TRUE(runMainUntil([&] { return KVTouchIDManager::sharedInstance().isOpenedTouchID() == 1; }, 10));
    runMainUntilIdle();
    recorder.stop();
    EXPECT_FALSE(GesturePasswordDataSourceManager::sharedInstance().getStartLock());
    // The same recorder has listened since the first part, so this one code is all that both parts
    // reported.
    EXPECT_EQ(clicks, std::vector<std::string> { "clickno=107801" });
    // A failed check writes the record off.
    BBAlertView::dismissAllAlerts();
    sensor.queueAnswer(platform::device::Biometrics::AuthenticationFailed);
    page->openTouchID();
    // The record goes from on to off after a failed check; it is not left at its earlier value.
    ASSERT_TRUE(runMainUntil([&] { return KVTouchIDManager::sharedInstance().isOpenedTouchID() == 2; }, 10));
}

// Two moments check the network, each with its own text: the lock window going away says "网络无法连接",
// the page appearing again says "网络未连接". The different texts show which of the two spoke.
TEST_F(HomeFloorsFlowTest, OfflineTheLockWindowsEndAndTheAppearanceSayNoNetwork)
{
    // The page loads while the network is still there, so that only the two later moments meet the
    // offline state.
    auto page = launchHome();
    ASSERT_TRUE(page);
    auto& reachability = platform::net::Reachability::shared();
    // Without this switch the offline state would leave loopback connections out.
    reachability.setOfflineAppliesToLoopback(true);
    reachability.setStatus(platform::net::Reachability::Status::NotReachable);
    runMainUntilIdle();
    // Called directly: no lock window is needed to see what the page does when one has gone.
    page->gestureWindowDidHide();
    EXPECT_TRUE(driver().findByText("网络无法连接")) << driver().describeScreen();
    // Shown again while offline: "网络未连接".
    delegate_->tabBarVC()->tabBarSetSelectedIndex(2);
    runMainUntilIdle();
    delegate_->tabBarVC()->tabBarSetSelectedIndex(0);
    runMainUntilIdle();
    EXPECT_TRUE(driver().findByText("网络未连接")) << driver().describeScreen();
    // The network state is shared by the process and is put back, or whatever runs next in it
    // would start offline.
    reachability.setOfflineAppliesToLoopback(false);
    reachability.setStatus(platform::net::Reachability::Status::ReachableViaWiFi);
}

// While the account is unverified, each return to the home tab asks the server for the user's
// record. That is how a freeze made after the login is noticed: the session ends and the login
// page comes up with the reason.
TEST_F(HomeFloorsFlowTest, AnUnverifiedAccountIsLookedAtOnEachAppearanceAndAFrozenOneMustSignInAgain)
{
    // Static, so the role outlives this test; it is installed anew each time the test runs.
    static sandbox::RegisterRole userInfo(appServer(), apptest::appEnvelope(), apptest::appLoginRole());
    userInfo.install();
    const platform::Value alias(LoginRole::demoAccount().loginName);
    // Not yet verified: the identity flag 1.
    ASSERT_TRUE(
        appServer().store().execute("UPDATE login_accounts SET auth_flag = '4' WHERE alias = ?", { alias }));
    auto page = launchHome();
    ASSERT_TRUE(page);
    signInDemo();
    runMainUntilIdle();
    // The flag was set in the account before the sign-in, so the user record carries it. Any other
    // value would mean that the page does not ask the server below.
    ASSERT_EQ(UserCenter::defaultCenter().userInfoDTO()->Export_User_IdentifyFlag(), 1);
    // Stores a freeze status, leaves the home tab, returns to it and waits for the one request
    // that this return causes.
    auto showHomeAgain = [&](const char* status) {
        EXPECT_TRUE(appServer().store().execute("UPDATE login_accounts SET freeze_status = ? WHERE alias = ?",
            { platform::Value(status), alias }));
        // Counted before the tab changes, because the sign-in and earlier appearances may have
        // asked already.
        const auto before
            = appServer().receivedRequests(HostRole::BackEnd, sandbox::RegisterRole::kUserInfoPath).size();
        delegate_->tabBarVC()->tabBarSetSelectedIndex(2);
        runMainUntilIdle();
        delegate_->tabBarVC()->tabBarSetSelectedIndex(0);
        EXPECT_TRUE(runMainUntil(
            [&] {
                return appServer()
                           .receivedRequests(HostRole::BackEnd, sandbox::RegisterRole::kUserInfoPath)
                           .size()
                    == before + 1;
            },
            30))
            << status;
        // The request has arrived, but its answer still has to be read and acted on before anyone
        // looks at the page.
        advance(1);
        runMainUntilIdle();
    };
    // An empty status and "0" are not frozen: the user stays signed in on the home page.
    for (const char* status : { "", "0" }) {
        showHomeAgain(status);
        EXPECT_FALSE(presentedLoginPage(delegate_->tabBarVC())) << status;
        EXPECT_TRUE(UserCenter::defaultCenter().isLogined()) << status;
        // With no freeze the user must not see any sign of the check, not even a message over the
        // page he stays on.
        EXPECT_FALSE(driver().findByText(accountFrozenMessage())) << status;
    }
    // Frozen since the login: the session ends and the login page comes with the frozen-account message.
    showHomeAgain("1");
    EXPECT_TRUE(
        runMainUntil([&] { return static_cast<bool>(driver().findByText(accountFrozenMessage())); }, 30))
        << driver().describeScreen();
    EXPECT_TRUE(presentedLoginPage(delegate_->tabBarVC()));
    // Showing the login page is not enough: the old session has to be over, or the frozen account
    // could go on by dismissing the page.
    EXPECT_FALSE(UserCenter::defaultCenter().isLogined());
}

// The bank cards need a verified user. An unverified one gets a question with two answers: later,
// which changes nothing, or the real-name flow, whose end brings the user back to what was asked
// for.
TEST_F(HomeFloorsFlowTest, AnUnverifiedUsersBankCardShortcutAsksForRealNameFirst)
{
    const platform::Value alias(LoginRole::demoAccount().loginName);
    ASSERT_TRUE(
        appServer().store().execute("UPDATE login_accounts SET auth_flag = '4' WHERE alias = ?", { alias }));
    auto page = launchHome();
    ASSERT_TRUE(page);
    signInDemo();
    runMainUntilIdle();
    auto record = UserCenter::defaultCenter().userInfoDTO();
    ASSERT_TRUE(record);
    // The whole test rests on this flag, so it stops here if the sign-in brought another one.
    ASSERT_EQ(record->Export_User_IdentifyFlag(), 1);
    apptest::ItemClickRecorder recorder;
    auto& clicks = recorder.clicks;
    // "稍后再说" leaves the user on the home page.
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("home.bankCard")));
    runMainUntilIdle();
    EXPECT_TRUE(driver().findByText("您的账户暂未实名，请先实名")) << driver().describeScreen();
    ASSERT_TRUE(driver().tapAlertButton("稍后再说"));
    advance(1);
    runMainUntilIdle();
    EXPECT_EQ(homeTopClass(), "KVHomeViewController");
    // A flow can be presented by the page or by the tab bar around it, so both are asked before
    // saying that nothing opened.
    EXPECT_FALSE(page->presentedViewController());
    EXPECT_FALSE(delegate_->tabBarVC()->presentedViewController());
    // "去实名认证" presents the real-name flow started from the bank cards, with the page as its delegate.
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("home.bankCard")));
    runMainUntilIdle();
    ASSERT_TRUE(driver().tapAlertButton("去实名认证"));
    std::shared_ptr<KVProtocolNavigationController> flow;
    ASSERT_TRUE(runMainUntil(
        [&] {
            // The page is asked first, then the tab bar, as either may be the one that presents
            // the flow.
            auto shown = page->presentedViewController() ? page->presentedViewController()
                                                         : delegate_->tabBarVC()->presentedViewController();
            flow = std::dynamic_pointer_cast<KVProtocolNavigationController>(shown);
            return static_cast<bool>(flow);
        },
        10))
        << driver().describeScreen();
    // This type makes the flow report to the real-name delegate; one it does not know would go to
    // the senior real-name delegate.
    EXPECT_EQ(flow->userInfo()["RealNameType"].string(), "PrimaryRealnameFromBankCardClicked");
    flow->dismissViewControllerAnimated(false);
    runMainUntilIdle();
    // The flow's end: still unverified, nothing follows; verified, the bank cards open.
    page->realNameFinishedByNavigationController(*flow, true, platform::Value());
    runMainUntilIdle();
    EXPECT_EQ(homeTopClass(), "KVHomeViewController");
    // Now the other way round: the record says 3 and the result says NO, yet the bank cards open.
    // The page goes by the user record and not by the reported result.
    record->setExport_User_IdentifyFlag(3);
    page->realNameFinishedByNavigationController(*flow, false, platform::Value());
    advance(1);
    runMainUntilIdle();
    EXPECT_EQ(homeTopClass(), "KVNewBankManageRootViewController");
    recorder.stop();
    // One code for the whole test: neither the two taps that ended in a question nor the flow's
    // first end reported anything.
    EXPECT_EQ(clicks, std::vector<std::string> { "clickno=190203" });
}

TEST(HomeAccountFreeze, OnlyANonEmptyStatusOtherThanZeroIsFrozen)
{
    struct Case {
        const char* status;
        bool frozen;
    };
    // The status is compared as text: "00" is not "0" and so counts as frozen, though both are
    // zero as numbers.
    for (Case c : { Case { "", false }, Case { "0", false }, Case { "1", true }, Case { "2", true },
             Case { "00", true } })
        EXPECT_EQ(KVHomeViewController::isFrozenStatus(c.status), c.frozen) << c.status;
}

// The guide is a paged scroll view with a sixth, empty page behind its five pictures. The button
// on the fifth picture slides the guide away; swiping on to the empty page is covered by its own
// test.
TEST_F(HomeFloorsFlowTest, ThePictureGuideShowsFivePicturesAndLeavesByItsButtonOrTheEmptyPage)
{
    ASSERT_TRUE(launch());
    runMainUntilIdle();
    // Held by the test, so the guide can still be asked about its view after the app has let go of
    // it.
    auto guide = delegate_->guidViewController();
    ASSERT_TRUE(guide);
    auto pages = guide->myScrollView();
    const double width = pages->bounds().size.width;
    EXPECT_DOUBLE_EQ(pages->contentSize().width, width * 6) << "five pictures and an empty page";
    EXPECT_TRUE(platform::ui::Application::shared().isStatusBarHidden());
    EXPECT_DOUBLE_EQ(guide->btnYInset(), 33) << "a 640 x 1136 screen";
    auto button = guide->nextButton();
    // The fifth picture starts four widths in, and a button 169 wide is centred on it: on a screen
    // 320 wide that is 1280 + 75.5 = 1355.5.
    EXPECT_DOUBLE_EQ(button->frame().minX(), width * 4 + (width - 169) / 2);
    EXPECT_DOUBLE_EQ(button->frame().maxY(), pages->bounds().size.height - 33);
    // Swiped through: the indicator follows, and hides on the fifth picture.
    std::vector<long> shown;
    // Four swipes lead from the first picture to the fifth; a fifth swipe would reach the empty
    // page and end the guide.
    for (int picture = 1; picture < 5; ++picture) {
        ASSERT_TRUE(driver().swipe(pages, platform::testing::SwipeDirection::Left))
            << driver().describeScreen();
        advance(1);
        runMainUntilIdle();
        // A hidden indicator is noted as -1, so one list shows both the page numbers and the
        // moment it disappears. Pages count from 0, so the second picture is 1.
        shown.push_back(guide->pageControl()->isHidden() ? -1 : guide->pageControl()->currentPage());
    }
    EXPECT_EQ(shown, (std::vector<long> { 1, 2, 3, -1 }));
    ASSERT_TRUE(driver().tap(std::static_pointer_cast<platform::ui::View>(button)));
    // The view is still there after 0.5 s and gone after 0.7 s in all, so the slide ends between
    // the two.
    advance(0.5);
    EXPECT_TRUE(guide->view()->superview()) << "still sliding out";
    advance(0.2);
    runMainUntilIdle();
    EXPECT_FALSE(guide->view()->superview());
    // The app drops the guide as well, not just its view, and gives the status bar back.
    EXPECT_FALSE(delegate_->guidViewController());
    EXPECT_FALSE(platform::ui::Application::shared().isStatusBarHidden());
}

// When a gesture lock is due at launch, its window lies over the app's own. The guide therefore
// has to go onto the lock window; in the main window it would be hidden behind it.
TEST_F(HomeFloorsFlowTest, ANewVersionUnderTheGestureLockShowsThePictureGuideOnTheLockWindow)
{
    ASSERT_TRUE(launchHome());
    signInDemo();
    runMainUntilIdle();
    // The lock is meant for a user who is signed in automatically, so without the token the second
    // launch would not lead to the situation this test is about.
    ASSERT_TRUE(Config::currentConfig().hasAutoLoginToken());
    GesturePasswordDataSourceManager::sharedInstance().storeGesturePasswordDocuments(
        { "1236", LoginRole::demoAccount().loginName, "1", "1" });
    // The app ends first and the older version is written afterwards, so the running app cannot
    // overwrite it.
    endProcess();
    // The last launch was of an older version.
    Config::currentConfig().setHelperVersion("0.0.1");
    ASSERT_TRUE(launch());
    runMainUntilIdle();
    auto lock = delegate_->uiGesturePasswordWindow();
    ASSERT_TRUE(lock) << driver().describeScreen();
    auto guide = delegate_->guidViewController();
    ASSERT_TRUE(guide);
    // Compares addresses of the same base type: the guide's view has to sit directly in the lock
    // window.
    EXPECT_EQ(guide->view()->superview().get(), static_cast<platform::ui::View*>(lock.get()));
    EXPECT_TRUE(platform::ui::Application::shared().isStatusBarHidden());
    EXPECT_TRUE(driver().findByAccessibilityId("guide.pages"));
}

// The second way out of the guide: arriving on the empty page removes it without a slide, since
// there is no picture left to move away.
TEST_F(HomeFloorsFlowTest, SwipingPastTheFifthPictureRemovesTheGuideAtOnce)
{
    ASSERT_TRUE(launch());
    runMainUntilIdle();
    auto guide = delegate_->guidViewController();
    ASSERT_TRUE(guide);
    auto pages = guide->myScrollView();
    for (int picture = 1; picture < 5; ++picture) {
        ASSERT_TRUE(driver().swipe(pages, platform::testing::SwipeDirection::Left))
            << driver().describeScreen();
        advance(1);
        runMainUntilIdle();
    }
    // On the fifth picture the guide has to be still there; only the swipe after it may end it.
    ASSERT_TRUE(guide->view()->superview());
    ASSERT_TRUE(driver().swipe(pages, platform::testing::SwipeDirection::Left)) << driver().describeScreen();
    advance(1);
    runMainUntilIdle();
    // The empty page starts five widths in; one point is allowed for rounding. The scroll view is
    // held by the test and can still be read after its removal.
    EXPECT_GE(pages->contentOffset().x, pages->bounds().size.width * 5 - 1) << "on the empty page";
    EXPECT_FALSE(guide->view()->superview()) << "no slide: the empty page ends it";
    EXPECT_FALSE(delegate_->guidViewController());
}

// Checks the table behind the floor rows without any page: a kind's code and the screen class give
// the height, and the code also says which element each tap area opens.
TEST(HomeFloorCellFamily, HeightsAndTapAreasByKind)
{
    using enum KVHomeFloorBaseTableViewCell::ScreenClass;
    struct Case {
        const char* code;
        double large, medium, small;
        // Pairs of area number and index of the element it opens. Areas count from 1, except for
        // the one-picture kind with its single area 0; elements count from 0.
        std::vector<std::pair<long, std::size_t>> areas;
    };
    // Many heights are the medium one scaled by 1.104 for large and 0.85 for small: 160 gives
    // 176.64 and 136. Others do not follow it: two kinds keep one height on all screens, and
    // "l1r1toptext_d" stays at 160 on small ones. In the two text-left kinds "l1r1ltextrtext_d"
    // and "l1r2ltextrimg_d", area 2 opens element 2, so element 1 has no area.
    const std::vector<Case> cases {
        { "left1right2_d", 176.64, 160, 136, { { 1, 0 }, { 2, 1 }, { 3, 2 } } },
        { "l1r1ltextrimg_d", 95, 95, 95, { { 1, 0 }, { 2, 1 } } },
        { "l1r1toptext_d", 176.64, 160, 160, { { 1, 0 }, { 2, 1 } } },
        { "l1r1allimage_d", 158, 158, 158, { { 1, 0 }, { 2, 1 } } },
        { "singleimage_m", 77.28, 70, 59.5, { { 0, 0 } } },
        { "l1r1limgrimg_d", 88.32, 80, 68, { { 1, 0 }, { 2, 1 } } },
        { "threeimage_d", 143.52, 130, 110.5, { { 1, 0 }, { 2, 1 }, { 3, 2 } } },
        { "l1r1ltextrtext_d", 176.64, 160, 136, { { 1, 0 }, { 2, 2 } } },
        { "l1r2ltextrimg_d", 176.64, 160, 136, { { 1, 0 }, { 2, 2 }, { 3, 3 } } },
    };
    for (const auto& c : cases) {
        // The last argument is the screen height in points that goes with each class.
        EXPECT_DOUBLE_EQ(KVHomeFloorBaseTableViewCell::heightOfCell(c.code, Large, 736), c.large) << c.code;
        EXPECT_DOUBLE_EQ(KVHomeFloorBaseTableViewCell::heightOfCell(c.code, Medium, 667), c.medium) << c.code;
        EXPECT_DOUBLE_EQ(KVHomeFloorBaseTableViewCell::heightOfCell(c.code, Small, 568), c.small) << c.code;
        const auto* family = KVHomeFloorBaseTableViewCell::familyForCode(c.code);
        ASSERT_TRUE(family) << c.code;
        // Asserted, because the loop below reads both lists with the same index.
        ASSERT_EQ(family->areas.size(), c.areas.size()) << c.code;
        for (std::size_t i = 0; i < c.areas.size(); ++i) {
            EXPECT_EQ(family->areas[i].area, c.areas[i].first) << c.code;
            EXPECT_EQ(family->areas[i].element, c.areas[i].second) << c.code;
        }
    }
    // The screen-height rule, the text rows and an unknown kind.
    EXPECT_DOUBLE_EQ(KVHomeFloorBaseTableViewCell::heightOfCell("l1r1topimage_d", Medium, 667), 212);
    // This kind takes the screen's height into account, so a large class with a height of only 568
    // gives less than the 212 of a medium screen. The expected number is rounded, hence the
    // tolerance.
    EXPECT_NEAR(KVHomeFloorBaseTableViewCell::heightOfCell("l1r1topimage_d", Large, 568), 192.70, 0.01);
    EXPECT_DOUBLE_EQ(KVHomeFloorBaseTableViewCell::heightOfCell("toptitledetail", Small, 568), 40);
    EXPECT_DOUBLE_EQ(KVHomeFloorBaseTableViewCell::heightOfCell("singletextdetail", Large, 736), 40);
    // A kind the table does not know gets height 0, so its row takes up no space.
    EXPECT_DOUBLE_EQ(KVHomeFloorBaseTableViewCell::heightOfCell("mystery_d", Medium, 667), 0);
    // The classes follow the screen mode in pixels, not the width in points.
    struct Mode {
        platform::gfx::Size pixels;
        KVHomeFloorBaseTableViewCell::ScreenClass expected;
    };
    // 1080 x 1920 has more pixels than the medium 750 x 1334 and still counts as small: sizes are
    // not ranked, and one that is not recognised falls back to small, as does 0 x 0.
    for (Mode m :
        { Mode { { 1242, 2208 }, Large }, Mode { { 750, 1334 }, Medium }, Mode { { 640, 1136 }, Small },
            Mode { { 640, 960 }, Small }, Mode { { 1080, 1920 }, Small }, Mode { { 0, 0 }, Small } })
        EXPECT_EQ(KVHomeFloorBaseTableViewCell::screenClassForMode(m.pixels), m.expected) << m.pixels.width;
}

// Cells are reused for other modules. One that brings fewer elements than its kind needs must wipe
// what the earlier one left, both pictures and tap block, or the row would open links that no
// longer belong to it.
TEST(HomeFloorCellFamily, AnUnderFilledModuleClearsTheBlockAndTheAreas)
{
    auto cell = KVHomeFloorBaseTableViewCell::create("l1r1limgrimg_d");
    auto full = std::make_shared<KVHomeModuleDTO>();
    full->modelFullCode = "l1r1limgrimg_d";
    for (const char* title : { "甲", "乙" }) {
        // Two elements, one for each of the two areas this kind has.
        auto element = std::make_shared<KVImageElementDTO>();
        element->title = title;
        element->imageUrl = std::string("https://127.0.0.1:1/") + title + ".png";
        full->elementInfoArr.push_back(element);
    }
    auto leftPicture = cell->outletAs<EGOImageView>("leftImageView");
    ASSERT_TRUE(leftPicture);
    std::vector<std::pair<long, std::string>> taps;
    // The block writes into a list of the test, so a tap that comes after the second update would
    // still be seen there.
    cell->updateCellWithDTO(full, [&](long area, const std::shared_ptr<KVElementDTO>& element) {
        taps.emplace_back(area, element->title.value_or(""));
    });
    // Sends the touch event straight to the button, as the cell is in no window and cannot be
    // tapped on a screen.
    cell->areaButton(1)->sendActionsForControlEvents(platform::ui::ControlEventTouchUpInside);
    // The button at index 1 is area 2 and hands over the second element, "乙".
    EXPECT_EQ(taps, (std::vector<std::pair<long, std::string>> { { 2, "乙" } }));
    EXPECT_EQ(leftPicture->imageURL().value_or(""), "https://127.0.0.1:1/甲.png");

    auto thin = std::make_shared<KVHomeModuleDTO>();
    thin->modelFullCode = "l1r1limgrimg_d";
    // One element for a kind that needs two; the same first element as before, so a picture that
    // stayed would look right and only the cleared address gives it away.
    thin->elementInfoArr.push_back(full->elementInfoArr.front());
    cell->updateCellWithDTO(thin, nullptr);
    // The update was given no block, and the earlier one must not live on in the cell.
    EXPECT_FALSE(cell->hasActionBlock());
    EXPECT_FALSE(leftPicture->imageURL()) << "the earlier module's picture is gone";
    cell->areaButton(0)->sendActionsForControlEvents(platform::ui::ControlEventTouchUpInside);
    // Still the single tap from the first half: the button can be pressed, but nothing is behind
    // it any more.
    EXPECT_EQ(taps.size(), 1u) << "an unfilled row answers no tap";
}

} // namespace
