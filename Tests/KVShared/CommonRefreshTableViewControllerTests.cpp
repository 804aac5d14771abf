#include "KVCommonLibs/KVBase/Controller/CommonRefreshTableViewController.h"
#include "KVCommonLibs/KVBase/Controller/CustomNavigationBar.h"
#include "KVCommonLibs/KVBase/View/CommonView.h"
#include "KVCommonLibs/KVBase/View/KVRefreshTableHeaderView.h"
#include "KVCommonLibs/KVBase/View/UITableViewMoreCell.h"
#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "KVCommonLibs/KVShared/Tip/UIView+KVOverlay.h"

#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"

#include "KVSharedTest.h"

namespace {

// A bills-like list: 20 rows a page, three pages, replies left to the test.
class BillList : public CommonRefreshTableViewController {
public:
    static std::shared_ptr<BillList> create()
    {
        std::shared_ptr<BillList> list(new BillList());
        list->setTitle("账单-账单列表-账单列表");
        return list;
    }
    int refreshRequests = 0;
    int moreRequests = 0;
    long rows = 0;

    void refreshData() override
    {
        if (isLoading())
            return;
        setCurrentPage(1);
        CommonRefreshTableViewController::refreshData();
        refreshRequests++;
    }
    void loadMoreData() override
    {
        if (isLoading())
            return;
        CommonRefreshTableViewController::loadMoreData();
        moreRequests++;
        startMoreAnimation(true);
    }
    // The server's answer for the page asked for.
    void reply(long pageRows, bool last)
    {
        if (isFromHead())
            rows = 0;
        rows += pageRows;
        setTotalCount(rows);
        if (isFromHead())
            refreshDataComplete();
        else
            loadMoreDataComplete();
        setIsLastPage(last);
        if (!last)
            setCurrentPage(currentPage() + 1);
        tableView()->reloadData();
    }

    long numberOfSectionsInTableView(platform::ui::TableView&) override { return 1; }
    long numberOfRowsInSection(platform::ui::TableView&, long) override { return rows + (hasMore() ? 1 : 0); }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& table, const platform::ui::IndexPath& indexPath) override
    {
        if (indexPath.row >= rows) {
            auto more = UITableViewMoreCell::initWithStyle(
                platform::ui::TableViewCellStyle::Default, "MoreIdentifier");
            more->setTitle("加载更多...");
            more->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
            more->setBackgroundColor(platform::gfx::Color::whiteColor());
            return more;
        }
        auto cell = table.dequeueReusableCellWithIdentifier("bill");
        if (!cell)
            cell = platform::ui::TableViewCell::create(platform::ui::TableViewCellStyle::Value1, "bill");
        cell->textLabel()->setText("转账到银行卡 " + std::to_string(indexPath.row + 1));
        cell->detailTextLabel()->setText("-" + std::to_string(100 + indexPath.row) + ".00");
        return cell;
    }

protected:
    void viewDidLoad() override
    {
        CommonRefreshTableViewController::viewDidLoad();
        // Below the navigation bar: the page's content otherwise extends under it.
        platform::gfx::Rect bounds = view()->bounds();
        tableView()->setFrame({ 0, 64, bounds.size.width, bounds.size.height - 64 });
        view()->addSubview(tableView());
        tableView()->addSubview(refreshHeaderView());
        setTotalCount(0);
        setTotalPage(0);
        setIsLastPage(false);
        setCurrentPage(1);
    }
};

class CommonRefreshTableViewControllerTest : public KVSharedTest {
protected:
    void SetUp() override
    {
        KVSharedTest::SetUp();
        BBAlertView::reset();
        window_ = platform::ui::ApplicationWindow::create(platform::ui::Screen::mainScreen().bounds());
        list_ = BillList::create();
        navigation_
            = platform::ui::NavigationController::create(list_, [] { return CustomNavigationBar::create(); });
        window_->setRootViewController(navigation_);
        window_->makeKeyAndVisible();
        runMainUntilIdle();
        list_->reply(20, false);
        runMainUntilIdle();
    }
    void TearDown() override
    {
        BBAlertView::reset();
        window_.reset();
        navigation_.reset();
        list_.reset();
        KVSharedTest::TearDown();
    }
    void pull(double points)
    {
        auto& table = list_->tableView();
        table->beginDrag();
        table->dragBy(0, points);
        table->endDrag();
        runMainUntilIdle();
    }

    std::shared_ptr<platform::ui::ApplicationWindow> window_;
    std::shared_ptr<BillList> list_;
    std::shared_ptr<platform::ui::NavigationController> navigation_;
};

TEST_F(CommonRefreshTableViewControllerTest, ReleaseAtMinus65RefreshesAndJustShortDoesNot)
{
    pull(64.9);
    EXPECT_EQ(list_->refreshRequests, 0);
    advance(2);
    pull(65);
    EXPECT_EQ(list_->refreshRequests, 1);
    EXPECT_TRUE(list_->reloading());
    EXPECT_TRUE(list_->isLoading());
    EXPECT_EQ(list_->refreshHeaderView()->state(), KVRefreshTableHeaderView::Loading);
    advance(0.5);
    EXPECT_EQ(list_->tableView()->contentInset().top, 60);

    // A pull while the request runs is ignored.
    pull(100);
    EXPECT_EQ(list_->refreshRequests, 1);

    list_->reply(20, false);
    EXPECT_FALSE(list_->reloading());
    EXPECT_EQ(list_->refreshHeaderView()->state(), KVRefreshTableHeaderView::Normal);
    EXPECT_TRUE(list_->refreshHeaderView()->lastUpdate());
    advance(1.5);
    EXPECT_EQ(list_->tableView()->contentInset().top, 0);
    EXPECT_EQ(list_->tableView()->contentOffset().y, 0);
}

TEST_F(CommonRefreshTableViewControllerTest, HeaderTurnsToPullingOnlyBeyondTheDistance)
{
    auto& table = list_->tableView();
    table->beginDrag();
    table->dragBy(0, 65);
    EXPECT_EQ(list_->refreshHeaderView()->state(), KVRefreshTableHeaderView::Normal);
    table->dragBy(0, 1);
    EXPECT_EQ(list_->refreshHeaderView()->state(), KVRefreshTableHeaderView::Pulling);
    table->dragBy(0, -20);
    EXPECT_EQ(list_->refreshHeaderView()->state(), KVRefreshTableHeaderView::Normal);
    table->endDrag();
    runMainUntilIdle();
    EXPECT_EQ(list_->refreshRequests, 0);
}

TEST_F(CommonRefreshTableViewControllerTest, LoadMoreRunsAtTheBottomOnlyWhileThereIsMore)
{
    auto& table = list_->tableView();
    double toBottom = table->contentSize().height - table->bounds().size.height;
    ASSERT_GT(toBottom, 0);
    pull(-(toBottom + 10));
    EXPECT_EQ(list_->moreRequests, 1);
    EXPECT_FALSE(list_->isFromHead());
    auto more = std::dynamic_pointer_cast<UITableViewMoreCell>(
        table->cellForRowAtIndexPath(platform::ui::IndexPath::indexPathForRow(20, 0)));
    ASSERT_TRUE(more);
    EXPECT_TRUE(more->animating());
    advance(2);
    list_->reply(20, true);
    EXPECT_FALSE(list_->hasMore());
    advance(2);
    double again = table->contentSize().height - table->bounds().size.height - table->contentOffset().y;
    pull(-(again + 10));
    EXPECT_EQ(list_->moreRequests, 1);
}

TEST_F(CommonRefreshTableViewControllerTest, FreshBaseHasNoMoreAndHeaderTakesTheTableSizeOfFirstRead)
{
    auto fresh = CommonRefreshTableViewController::controller();
    EXPECT_FALSE(fresh->hasMore());
    EXPECT_EQ(fresh->refreshHeaderView()->frame().size.height, 0);
    EXPECT_EQ(list_->refreshHeaderView()->frame(),
        platform::gfx::Rect(
            0, -list_->tableView()->bounds().size.height, 320, list_->tableView()->bounds().size.height));
}

TEST_F(CommonRefreshTableViewControllerTest, MoreCellAnimatingAndStartMoreAnimationOnOrdinaryRow)
{
    auto cell
        = UITableViewMoreCell::initWithStyle(platform::ui::TableViewCellStyle::Default, "MoreIdentifier");
    cell->setAnimating(false);
    EXPECT_FALSE(cell->hasActivityIndicatorView());
    cell->setAnimating(true);
    EXPECT_TRUE(cell->activityIndicatorView()->isAnimating());
    EXPECT_EQ(UITableViewMoreCell::tableViewRowHeightForObject(nullptr, nullptr), 48);
    list_->setTotalCount(3);
    list_->startMoreAnimation(true); // row 3 holds an ordinary cell: nothing happens
    EXPECT_FALSE(std::dynamic_pointer_cast<UITableViewMoreCell>(
        list_->tableView()->cellForRowAtIndexPath(platform::ui::IndexPath::indexPathForRow(3, 0))));
}

TEST_F(CommonRefreshTableViewControllerTest, CommonViewSendsEventsOnlyWhileItsOwnerLives)
{
    struct Owner : CommonViewOwner {
        std::vector<std::string> events;
        void viewDidSendEvent(const std::string& event, platform::ui::View&) override
        {
            events.push_back(event);
        }
    };
    auto owner = std::make_shared<Owner>();
    auto view = CommonView::initWithOwnerWithEvent(owner, "onSubmit");
    EXPECT_EQ(
        view->tpGroupTableView()->separatorStyle(), platform::ui::TableViewCellSeparatorStyle::SingleLine);
    EXPECT_EQ(view->tableView()->separatorStyle(), platform::ui::TableViewCellSeparatorStyle::None);
    EXPECT_TRUE(view->tableView()->delegate());
    view->sendPressEvent(*view);
    EXPECT_EQ(owner->events, std::vector<std::string> { "onSubmit" });
    owner.reset();
    view->sendPressEvent(*view);
    EXPECT_FALSE(view->groupTableView()->delegate());
}

// Pictures of the page foundation for looking at (not compared).
TEST_F(CommonRefreshTableViewControllerTest, RenderPagesWithAlertTipAndRefreshHeader)
{
    auto& table = list_->tableView();
    table->beginDrag();
    table->dragBy(0, 90);
    runMainUntilIdle();
    advance(0.3);
    EXPECT_EQ(list_->refreshHeaderView()->state(), KVRefreshTableHeaderView::Pulling);
    EXPECT_TRUE(driver().saveScreenshot(outputPath("kvshared_list_pulling.png")));
    table->endDrag();
    runMainUntilIdle();
    advance(0.3);
    EXPECT_TRUE(driver().saveScreenshot(outputPath("kvshared_list_refreshing.png")));
    list_->reply(20, false);
    advance(2);

    presentSheet(list_->view(), "请输入正确的手机号码");
    advance(0.3);
    EXPECT_TRUE(driver().saveScreenshot(outputPath("kvshared_tip.png")));
    advance(5);

    auto alert = BBAlertView::initWithStyle(2, std::string("提示"),
        std::string("确定要删除这条账单记录吗？删除后将无法恢复。"), nullptr, {}, std::string("取消"),
        std::string("确定"));
    alert->show();
    advance(1);
    EXPECT_TRUE(driver().saveScreenshot(outputPath("kvshared_alert_style2.png")));
    alert->dismiss();
    advance(1);
    auto plain = BBAlertView::initWithTitle(std::string("系统错误"),
        std::string("网络不可用，请检查网络设置"), {}, std::string("取消"), std::string("重试"));
    plain->show();
    advance(1);
    EXPECT_TRUE(driver().saveScreenshot(outputPath("kvshared_alert_style0.png")));
    plain->dismiss();
    advance(1);

    displayImageGifOverFlowView(list_->view(), "加载中...");
    advance(0.5);
    EXPECT_TRUE(driver().saveScreenshot(outputPath("kvshared_gif_overlay.png")));
}

} // namespace
