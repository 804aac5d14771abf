/*
 * Checks pull-to-refresh and load-more of a list page against a table the page adds itself, by
 * dragging that table and releasing it. TransferHistory stands in for a real page: it counts the
 * requests it starts and answers them only when a test calls reply(). open() puts it in a window
 * with a navigation controller and gives it a first page of 20 rows; pull() makes one complete
 * drag. The offsets at which a refresh starts, and the insets while loading and at rest, depend on
 * whether the plain header or the taller container was put into the table.
 */
#include "KVCommonLibs/KVBase/Controller/KVCustomRefreshTableViewController.h"

#include "KVCommonLibs/KVBase/Controller/CustomNavigationBar.h"
#include "KVCommonLibs/KVBase/View/KVRefreshTableHeaderView.h"
#include "KVCommonLibs/KVBase/View/UITableViewMoreCell.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"

#include "KVSharedTest.h"

namespace {

// A transfer-history list on its own table; `tall` puts the header into the taller container.
class TransferHistory : public KVCustomRefreshTableViewController {
public:
    // tall_ must be set before the view loads, since viewDidLoad() reads it to choose the header.
    static std::shared_ptr<TransferHistory> create(bool tall)
    {
        std::shared_ptr<TransferHistory> list(new TransferHistory());
        list->tall_ = tall;
        return list;
    }
    int refreshRequests = 0;
    int moreRequests = 0;
    long rows = 0;

    void refreshData() override
    {
        // Asked before the base call, so a request under way is neither restarted nor counted
        // again, and the page number stays as it is.
        if (isLoading())
            return;
        setCurrentPage(1);
        KVCustomRefreshTableViewController::refreshData();
        refreshRequests++;
    }
    void loadMoreData() override
    {
        if (isLoading())
            return;
        KVCustomRefreshTableViewController::loadMoreData();
        moreRequests++;
        // Comes after the base call. The animation is shown by the more cell, which stands after
        // the last row.
        startMoreAnimation(true);
    }
    // Ends the request first (the more cell is still at row totalCount), then takes the rows.
    void reply(long pageRows, bool last)
    {
        // Read once, before the request is ended, so that the completion call and the row count
        // below follow the same answer.
        bool fromHead = isFromHead();
        if (fromHead)
            refreshDataComplete();
        else
            loadMoreDataComplete();
        // A refresh replaces the rows, a further page is added to them: 20 rows and a reply of 20
        // make 40 after load-more, but 20 after a refresh.
        rows = (fromHead ? 0 : rows) + pageRows;
        setTotalCount(rows);
        setIsLastPage(last);
        myTableView()->reloadData();
    }

    long numberOfSectionsInTableView(platform::ui::TableView&) override { return 1; }
    // One extra row for the more cell while there are further pages: 20 rows make 21, and row 20
    // is the more cell. cellForRowAtIndexPath() relies on the same layout.
    long numberOfRowsInSection(platform::ui::TableView&, long) override { return rows + (hasMore() ? 1 : 0); }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& table, const platform::ui::IndexPath& indexPath) override
    {
        if (indexPath.row >= rows) {
            auto more = UITableViewMoreCell::initWithStyle(
                platform::ui::TableViewCellStyle::Default, "MoreIdentifier");
            more->setTitle("加载更多...");
            return more;
        }
        auto cell = table.dequeueReusableCellWithIdentifier("transfer", indexPath);
        cell->textLabel()->setText("转账 " + std::to_string(indexPath.row + 1));
        return cell;
    }

protected:
    void viewDidLoad() override
    {
        KVCustomRefreshTableViewController::viewDidLoad();
        platform::gfx::Rect bounds = view()->bounds();
        // The table begins 64 points down and is that much shorter, so its lower edge meets the
        // view's.
        auto table = platform::ui::TableView::create({ 0, 64, bounds.size.width, bounds.size.height - 64 });
        auto self = std::static_pointer_cast<TransferHistory>(sharedPage());
        // The page is both delegate and data source. The delegate role is what brings the drags to
        // the refresh code.
        table->setDelegate(std::static_pointer_cast<platform::ui::TableViewDelegate>(self));
        table->setDataSource(std::static_pointer_cast<platform::ui::TableViewDataSource>(self));
        setMyTableView(table);
        view()->addSubview(table);
        // Only one of the two getters is read here, and that settles the numbers: -65, 60 and 0
        // for the plain header, -80, 75 and 15 for the container.
        if (tall_)
            table->addSubview(headerView());
        else
            table->addSubview(refreshHeaderView());
    }

private:
    bool tall_ = false;
};

class KVCustomRefreshTableViewControllerTest : public KVSharedTest {
protected:
    // Window, navigation controller and page are let go in that order, from the outside inwards,
    // before the base fixture is torn down.
    void TearDown() override
    {
        window_.reset();
        navigation_.reset();
        list_.reset();
        KVSharedTest::TearDown();
    }
    void open(bool tall)
    {
        window_ = platform::ui::ApplicationWindow::create(platform::ui::Screen::mainScreen().bounds());
        list_ = TransferHistory::create(tall);
        navigation_
            = platform::ui::NavigationController::create(list_, [] { return CustomNavigationBar::create(); });
        window_->setRootViewController(navigation_);
        window_->makeKeyAndVisible();
        runMainUntilIdle();
        // rows is still 0, so either branch of reply() gives 20 rows, here with more to come.
        // refreshRequests is not touched.
        list_->reply(20, false);
        runMainUntilIdle();
    }
    // Positive points pull the content down past its top, negative ones move towards the last row.
    // The distance counts from the present offset, so a test lets an earlier bounce finish before
    // it relies on an exact threshold.
    void pull(double points)
    {
        auto& table = list_->myTableView();
        table->beginDrag();
        table->dragBy(0, points);
        table->endDrag();
        runMainUntilIdle();
    }

    std::shared_ptr<platform::ui::ApplicationWindow> window_;
    std::shared_ptr<TransferHistory> list_;
    std::shared_ptr<platform::ui::NavigationController> navigation_;
};

TEST_F(KVCustomRefreshTableViewControllerTest, FreshListHasMoreAndNoHeaderMeansNoRefresh)
{
    auto fresh = KVCustomRefreshTableViewController::controller();
    EXPECT_TRUE(fresh->hasMore());
    EXPECT_EQ(fresh->currentPage(), 1);
    EXPECT_FALSE(fresh->isLastPage());

    // A table with no header made: releasing far down starts nothing.
    auto table = platform::ui::TableView::create({ 0, 0, 320, 400 });
    fresh->setMyTableView(table);
    table->setDelegate(std::static_pointer_cast<platform::ui::TableViewDelegate>(fresh));
    // The table has no rows; bouncing lets it be dragged past its top all the same. 120 points is
    // beyond both thresholds, 65 and 80, so only the lack of a header can stop the refresh.
    table->setAlwaysBounceVertical(true);
    table->beginDrag();
    table->dragBy(0, 120);
    table->endDrag();
    EXPECT_FALSE(fresh->reloading());
    EXPECT_FALSE(fresh->isLoading());
}

TEST_F(KVCustomRefreshTableViewControllerTest, PlainHeaderRefreshesAtMinus65AndOpens60)
{
    open(false);
    EXPECT_EQ(list_->offset_y(), -65);
    EXPECT_EQ(list_->top_engeInsert(), 60);
    EXPECT_EQ(list_->top_NoInsert(), 0);
    double h = list_->myTableView()->bounds().size.height;
    // As tall as the table and placed right above the content, the header fills whatever area a
    // pull opens.
    EXPECT_EQ(list_->refreshHeaderView()->frame(), platform::gfx::Rect(0, -h, 320, h));
    EXPECT_EQ(list_->refreshHeaderView()->backgroundColor(),
        platform::gfx::Color(237 / 255.0, 237 / 255.0, 237 / 255.0, 1));
    EXPECT_TRUE(list_->myTableView()->showsVerticalScrollIndicator());

    // Just short of 65: no request. The next pull reaches 65 exactly and does start one, so the
    // threshold itself counts.
    pull(64.9);
    EXPECT_EQ(list_->refreshRequests, 0);
    // Lets the table return to rest, so that the next 65 points are measured from 0.
    advance(2);
    pull(65);
    EXPECT_EQ(list_->refreshRequests, 1);
    EXPECT_EQ(list_->refreshHeaderView()->state(), KVRefreshTableHeaderView::Loading);
    advance(0.5);
    EXPECT_EQ(list_->myTableView()->contentInset().top, 60);
    pull(100); // while loading: ignored
    EXPECT_EQ(list_->refreshRequests, 1);
    list_->reply(20, false);
    // Flag and header state change at once with the reply; the inset closes with an animation and
    // is checked after the time has run.
    EXPECT_FALSE(list_->reloading());
    EXPECT_EQ(list_->refreshHeaderView()->state(), KVRefreshTableHeaderView::Normal);
    advance(1.5);
    EXPECT_EQ(list_->myTableView()->contentInset().top, 0);
}

TEST_F(KVCustomRefreshTableViewControllerTest, TallContainerRefreshesAtMinus80AndRestsAt15)
{
    open(true);
    EXPECT_EQ(list_->offset_y(), -80);
    EXPECT_EQ(list_->top_engeInsert(), 75);
    EXPECT_EQ(list_->top_NoInsert(), 15);
    double h = list_->myTableView()->bounds().size.height;
    EXPECT_EQ(list_->headerView()->frame(), platform::gfx::Rect(0, -h, 320, h));
    EXPECT_EQ(list_->refreshHeaderView()->superview(), list_->headerView());
    // The header ends at h - 90 + 75 = h - 15, which leaves 15 points free at the bottom of the
    // container. That strip is the inset the table keeps at rest.
    EXPECT_EQ(list_->refreshHeaderView()->frame(), platform::gfx::Rect(0, h - 90, 320, 75));
    // Reading the plain header now returns the one in the container and keeps the numbers.
    auto header = list_->refreshHeaderView();
    EXPECT_EQ(list_->offset_y(), -80);

    auto& table = list_->myTableView();
    // One drag, taken in steps: -80 is still Normal, -81 is Pulling, -79.5 is Normal again, and a
    // release there starts nothing.
    table->beginDrag();
    table->dragBy(0, 80);
    EXPECT_EQ(header->state(), KVRefreshTableHeaderView::Normal); // pulling only beyond -80
    table->dragBy(0, 1);
    EXPECT_EQ(header->state(), KVRefreshTableHeaderView::Pulling);
    table->dragBy(0, -1.5);
    EXPECT_EQ(header->state(), KVRefreshTableHeaderView::Normal);
    table->endDrag(); // released at -79.5
    runMainUntilIdle();
    EXPECT_EQ(list_->refreshRequests, 0);
    advance(2);
    // Released at exactly -80 the list refreshes, although the Pulling state shows only beyond it.
    pull(80);
    EXPECT_EQ(list_->refreshRequests, 1);
    advance(0.5);
    EXPECT_EQ(table->contentInset().top, 75);
    EXPECT_TRUE(driver().saveScreenshot(outputPath("kvshared_custom_list_refreshing.png")));
    list_->reply(20, false);
    advance(1.5);
    EXPECT_EQ(table->contentInset().top, 15);
    // At rest the offset is the negative of the remaining inset, so the 15-point strip stays in
    // view.
    EXPECT_EQ(table->contentOffset().y, -15);
}

TEST_F(KVCustomRefreshTableViewControllerTest, LoadMoreAtTheBottomOnlyWhileThereIsMoreAndOnlyOnItsOwnTable)
{
    open(false);
    auto& table = list_->myTableView();
    // The farthest the content can scroll before it bounces. It must be positive, or the drag
    // below would not be a scroll to the end.
    double toBottom = table->contentSize().height - table->bounds().size.height;
    ASSERT_GT(toBottom, 0);
    pull(-(toBottom + 10));
    EXPECT_EQ(list_->moreRequests, 1);
    EXPECT_FALSE(list_->isFromHead());
    // Row 20 follows the 20 loaded rows, so it is the more cell. It is held here because the reply
    // reloads the table and moves the end of the list.
    auto more = std::dynamic_pointer_cast<UITableViewMoreCell>(
        table->cellForRowAtIndexPath(platform::ui::IndexPath::indexPathForRow(20, 0)));
    ASSERT_TRUE(more);
    EXPECT_TRUE(more->animating());
    advance(2);
    list_->reply(20, true);
    EXPECT_FALSE(more->animating());
    EXPECT_FALSE(list_->hasMore());
    advance(2);
    // Measured anew: the list has grown to 40 rows and the table no longer stands at its top. The
    // drag again ends 10 points past the bottom, but the last page has been reached.
    double again = table->contentSize().height - table->bounds().size.height - table->contentOffset().y;
    pull(-(again + 10));
    EXPECT_EQ(list_->moreRequests, 1);

    // The base page's own table (the page is its delegate too) drives no refresh of the list.
    list_->setIsLastPage(false);
    auto& other = list_->tableView();
    other->setFrame({ 0, 0, 320, 400 });
    other->setAlwaysBounceVertical(true);
    other->beginDrag();
    other->dragBy(0, 120);
    other->endDrag();
    EXPECT_EQ(list_->refreshRequests, 0);
    EXPECT_EQ(list_->moreRequests, 1);
}

} // namespace
