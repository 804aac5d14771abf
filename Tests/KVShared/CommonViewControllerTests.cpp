#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "KVCommonLibs/KVBase/Controller/KVUIBarButtonItem.h"
#include "KVCommonLibs/KVBase/Controller/KVUIBarContainerView.h"
#include "KVCommonLibs/KVBase/Timer/KVTimer.h"

#include "KVCommonLibs/KVBase/View/CommonView.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/KeyboardAvoidance.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/Screen.h"
#include "VQX_IOS/QxInfoWatchManager.h"
#include "VQX_IOS/VQXIOSKVDataCollection.h"
#include "VQX_IOS/qxPerformance/qxPfWatchManager.h"

#include "KVSharedTest.h"

namespace {

class TestPage : public CommonViewController {
public:
    static std::shared_ptr<TestPage> create(
        std::string title = {}, bool hideBack = false, bool module = false)
    {
        std::shared_ptr<TestPage> page(new TestPage());
        if (!title.empty())
            page->setTitle(title);
        page->setIsHidenBackBtn(hideBack);
        page->setIsInModuleControllerState(module);
        return page;
    }
    std::string titleAtAppearance;

protected:
    void viewDidAppear(bool animated) override
    {
        if (!titleAtAppearance.empty())
            setPageTitle(titleAtAppearance);
        CommonViewController::viewDidAppear(animated);
    }
};

class CommonViewControllerTest : public KVSharedTest {
protected:
    void SetUp() override
    {
        KVSharedTest::SetUp();
        VQXIOSKVDataCollection::SetSwitchOfModule(1);
        VQXIOSKVDataCollection::sharedInstance();
        window_ = platform::ui::ApplicationWindow::create(platform::ui::Screen::mainScreen().bounds());
        root_ = TestPage::create("根页面");
        navigation_ = platform::ui::NavigationController::create(root_);
        window_->setRootViewController(navigation_);
        window_->makeKeyAndVisible();
        runMainUntilIdle();
    }
    void TearDown() override
    {
        window_.reset();
        navigation_.reset();
        root_.reset();
        runMainUntilIdle();
        QxInfoWatchManager::shareInstance().waitUntilFiled();
        qxPfWatchManager::shareInstance().waitUntilFiled();
        KVSharedTest::TearDown();
    }
    static std::string currentMonitoredPage()
    {
        qxPfWatchManager::shareInstance().waitUntilFiled();
        std::string name = qxPfWatchManager::shareInstance().currentPageName();
        auto at = name.find('@');
        return at == std::string::npos ? std::string() : name.substr(at + 1);
    }
    static std::int32_t closedVisits()
    {
        QxInfoWatchManager::shareInstance().waitUntilFiled();
        return QxInfoWatchManager::getPageID();
    }
    void push(const std::shared_ptr<CommonViewController>& page)
    {
        navigation_->pushViewController(page, false);
        runMainUntilIdle();
    }
    void pop()
    {
        navigation_->popViewControllerAnimated(false);
        runMainUntilIdle();
    }

    std::shared_ptr<platform::ui::ApplicationWindow> window_;
    std::shared_ptr<TestPage> root_;
    std::shared_ptr<platform::ui::NavigationController> navigation_;
};

TEST_F(CommonViewControllerTest, PageInAndOutCarryThePageTitleOfThatMoment)
{
    EXPECT_EQ(currentMonitoredPage(), "根页面");
    auto page = TestPage::create();
    page->titleAtAppearance = "设置-消息中心-消息中心";
    std::int32_t before = closedVisits();
    push(page);
    EXPECT_EQ(currentMonitoredPage(), "设置-消息中心-消息中心");
    EXPECT_EQ(closedVisits(), before + 1); // the root page's visit closed
    pop();
    EXPECT_EQ(closedVisits(), before + 2);
    EXPECT_EQ(currentMonitoredPage(), "根页面");
}

TEST_F(CommonViewControllerTest, EmptyTitleSendsNoRecordsAndAnEarlyPageTitleIsReplaced)
{
    auto silent = TestPage::create();
    silent->setPageTitle("初始化时的名字");
    std::int32_t before = closedVisits();
    push(silent);
    EXPECT_EQ(silent->pageTitle(), "");
    EXPECT_EQ(currentMonitoredPage(), "根页面"); // no page-in for the silent page
    EXPECT_EQ(closedVisits(), before + 1); // only the root's page-out
    pop();
    EXPECT_EQ(closedVisits(), before + 1); // no page-out for it either
}

TEST_F(CommonViewControllerTest, BackButtonUnlessHiddenBeforeLoadAndItPops)
{
    auto page = TestPage::create("二级页");
    push(page);
    auto left = page->navigationItem()->leftBarButtonItem();
    ASSERT_TRUE(left);
    auto back = std::dynamic_pointer_cast<platform::ui::Button>(left->customView());
    ASSERT_TRUE(back);
    // The bar places the custom view; its size is the page's.
    EXPECT_EQ(back->frame().size, platform::gfx::Size(60, navigation_->navigationBar()->frame().size.height));
    EXPECT_TRUE(back->imageForState(0));
    EXPECT_EQ(back->imageEdgeInsets(), platform::gfx::EdgeInsets(0, -45, 0, 0));
    ASSERT_TRUE(driver().tap(back));
    advance(1);
    EXPECT_EQ(navigation_->topViewController(), root_);

    auto hidden = TestPage::create("无返回", true);
    push(hidden);
    EXPECT_FALSE(hidden->navigationItem()->leftBarButtonItem());
    auto late = TestPage::create("晚设置");
    push(late);
    late->setIsHidenBackBtn(true);
    EXPECT_TRUE(late->navigationItem()->leftBarButtonItem());
}

TEST_F(CommonViewControllerTest, ModulePageCloseButtonDismisses)
{
    auto module = TestPage::create("模块", true, true);
    auto holder = platform::ui::NavigationController::create(module);
    navigation_->presentViewController(holder, false);
    runMainUntilIdle();
    auto right = module->navigationItem()->rightBarButtonItem();
    ASSERT_TRUE(right);
    auto close = std::dynamic_pointer_cast<platform::ui::Button>(right->customView());
    ASSERT_TRUE(close);
    EXPECT_EQ(close->currentTitle(), "关闭");
    EXPECT_FALSE(module->navigationItem()->leftBarButtonItem());
    ASSERT_TRUE(driver().tapText("关闭"));
    advance(1);
    EXPECT_FALSE(navigation_->presentedViewController());

    // Outside the module state the base submitEvent does nothing.
    auto plain = TestPage::create("普通");
    push(plain);
    plain->initRightBarButton("完成");
    ASSERT_TRUE(driver().tapText("完成"));
    advance(1);
    EXPECT_EQ(navigation_->topViewController(), plain);
}

TEST_F(CommonViewControllerTest, VisibleBoundsFollowTheLayoutFlag)
{
    auto page = TestPage::create();
    double H = platform::ui::Screen::mainScreen().bounds().size.height;
    EXPECT_EQ(page->visibleBoundsShowNav(true, true), platform::ui::Screen::mainScreen().bounds());
    EXPECT_EQ(page->edgesForExtendedLayout(), platform::ui::RectEdgeAll);
    page->setIOS7FullScreenLayout(false);
    EXPECT_EQ(page->edgesForExtendedLayout(), platform::ui::RectEdgeNone);
    EXPECT_FALSE(page->automaticallyAdjustsScrollViewInsets());
    EXPECT_EQ(page->visibleBoundsShowNav(true, true).size.height, H - 112);
    EXPECT_EQ(page->visibleBoundsShowNav(false, false).size.height, H - 20);
    EXPECT_EQ(page->visibleBoundsShowNav(true, false).size.width, 320);
}

TEST_F(CommonViewControllerTest, BarContainerTakesTouchesUpTo140PointsRight)
{
    auto container = KVUIBarContainerView::create({ 0, 0, 44, 44 });
    struct Case {
        double x;
        double y;
        bool inside;
    };
    for (const Case& c : { Case { 139.9, 0, true }, Case { 140, 0, false }, Case { -0.1, 0, false },
             Case { 100, 500, true }, Case { 0, -30, true } }) {
        EXPECT_EQ(container->pointInside({ c.x, c.y }, nullptr), c.inside) << c.x << "," << c.y;
    }
    std::shared_ptr<platform::ui::Button> seen;
    auto item = KVUIBarButtonItem::initWebRightItem([&](const auto& buttons) { seen = buttons.back(); });
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->superview(), item->customView());
    EXPECT_EQ(item->customView()->frame(), platform::gfx::Rect(0, 0, 44, 44));
}

TEST_F(CommonViewControllerTest, TablesAreMadeOnceWiredToThePageAndReleasedPagesCancelTimers)
{
    std::weak_ptr<TestPage> weak;
    std::shared_ptr<platform::ui::TableView> table;
    int fired = 0;
    {
        auto page = TestPage::create("计时页");
        weak = page;
        table = page->tableView();
        EXPECT_EQ(page->tableView(), table);
        EXPECT_EQ(table->delegate(), std::static_pointer_cast<platform::ui::TableViewDelegate>(page));
        EXPECT_EQ(page->numberOfSectionsInTableView(*table), 0);
        EXPECT_EQ(page->groupTableView()->style(), platform::ui::TableViewStyle::Grouped);
        startTimerWithInterval<TestPage>(page, 5, "refresh", true, [&](TestPage&) { fired++; });
        startTimerWithInterval<TestPage>(page, 9, "poll", false, [&](TestPage&) { fired++; });
        EXPECT_EQ(KVTimerQueue::sharedInstance().count(), 2u);
    }
    EXPECT_FALSE(weak.lock());
    EXPECT_EQ(KVTimerQueue::sharedInstance().count(), 0u);
    EXPECT_FALSE(table->delegate());
    EXPECT_FALSE(table->dataSource());
    advance(20);
    EXPECT_EQ(fired, 0);
}

// Only the two keyboard-avoiding tables keep a focused field clear of the keyboard, on pages and views.
TEST_F(CommonViewControllerTest, OnlyTheKeyboardAvoidingTablesAvoidTheKeyboard)
{
    using platform::ui::KeyboardAvoidance;
    auto page = TestPage::create("表单页");
    EXPECT_TRUE(KeyboardAvoidance::isAttached(*page->tpTableView()));
    EXPECT_TRUE(KeyboardAvoidance::isAttached(*page->tpGroupTableView()));
    EXPECT_FALSE(KeyboardAvoidance::isAttached(*page->tableView()));
    EXPECT_FALSE(KeyboardAvoidance::isAttached(*page->groupTableView()));
    EXPECT_EQ(page->tpGroupTableView()->style(), platform::ui::TableViewStyle::Grouped);
    auto view = CommonView::initWithFrame({ 0, 0, 320, 480 }, {});
    EXPECT_TRUE(KeyboardAvoidance::isAttached(*view->tpTableView()));
    EXPECT_TRUE(KeyboardAvoidance::isAttached(*view->tpGroupTableView()));
    EXPECT_FALSE(KeyboardAvoidance::isAttached(*view->tableView()));
}

TEST_F(CommonViewControllerTest, BaseViewIsLightGreyAndStatusBarLight)
{
    auto page = TestPage::create("外观");
    push(page);
    EXPECT_EQ(
        page->view()->backgroundColor(), platform::gfx::Color(243 / 255.0, 243 / 255.0, 243 / 255.0, 1));
    EXPECT_EQ(
        platform::ui::Application::shared().statusBarStyle(), platform::ui::StatusBarStyle::LightContent);
    auto child = platform::ui::View::create({ 0, 0, 10, 10 });
    page->view()->addSubview(child);
    EXPECT_FALSE(child->isExclusiveTouch());
    pop();
    push(page);
    EXPECT_TRUE(child->isExclusiveTouch());
}

} // namespace
