/*
 * Drives two refreshable table pages with simulated drags and checks when requests start, what the
 * header shows and where the table comes to rest. One paged list template sits on either base and
 * acts as its own data source; it counts requests but leaves the answer to the test, so the time
 * spent loading can be examined at will. The fixture puts the list into a navigation controller
 * and a window, lets the page load, then answers the first page. A typed suite repeats the shared
 * pull rules for three header setups, and the remaining tests cover what differs between the
 * bases.
 */
#include "KVCommonLibs/KVBase/Controller/CommonRefreshTableViewController.h"
#include "KVCommonLibs/KVBase/Controller/CustomNavigationBar.h"
#include "KVCommonLibs/KVBase/Controller/KVCustomRefreshTableViewController.h"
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

#include <type_traits>

namespace {

// A paged list on either base, 20 rows a page, replies left to the test: on the common base a
// bills-like list on the page's `tableView`; on the custom base a transfer history on a table of its
// own, with `tall` putting the header into the taller container.
template <class Base> class PagedList : public Base {
public:
    // Known at compile time, so the `if constexpr` branches below can name members that only one
    // of the bases has, such as setMyTableView() and headerView().
    static constexpr bool kOwnTable = std::is_same_v<Base, KVCustomRefreshTableViewController>;

    // Sets tall_ before the page is handed out, because viewDidLoad reads it once to choose which
    // header view goes into the table.
    static std::shared_ptr<PagedList> create(bool tall)
    {
        std::shared_ptr<PagedList> list(new PagedList());
        list->tall_ = tall;
        if constexpr (!kOwnTable)
            list->setTitle("账单-账单列表-账单列表");
        return list;
    }
    int refreshRequests = 0;
    int moreRequests = 0;
    long rows = 0;

    // The table the rows really live in. Gestures, reloads and header placement go through here,
    // so the shared tests need not know which base they run on. On the custom base it is only of
    // use after viewDidLoad has called setMyTableView().
    const std::shared_ptr<platform::ui::TableView>& list()
    {
        if constexpr (kOwnTable)
            return this->myTableView();
        else
            return this->tableView();
    }

    // A call made while a request runs is dropped before the counter, so refreshRequests counts
    // requests started and not pulls made.
    void refreshData() override
    {
        if (this->isLoading())
            return;
        // The page number goes back to 1 before the base starts the request, so a refresh after
        // several loaded pages asks for the first one again.
        this->setCurrentPage(1);
        Base::refreshData();
        refreshRequests++;
    }
    void loadMoreData() override
    {
        if (this->isLoading())
            return;
        Base::loadMoreData();
        moreRequests++;
        // startMoreAnimation() works on the cell at row totalCount. reply() keeps totalCount equal
        // to rows, and the more cell sits at index rows, so the two meet as long as this runs
        // before new rows arrive.
        this->startMoreAnimation(true);
    }
    // The server's answer for the page asked for. It ends the request first (the more cell is still
    // at row totalCount), then takes the rows.
    void reply(long pageRows, bool last)
    {
        // Read once at the top, since it decides both which request is ended and whether the rows
        // replace the old ones or join them.
        bool fromHead = this->isFromHead();
        if (fromHead)
            this->refreshDataComplete();
        else
            this->loadMoreDataComplete();
        // With 20 rows loaded, a refresh answered with 20 leaves 20, while a further page of 20
        // makes 40.
        rows = (fromHead ? 0 : rows) + pageRows;
        this->setTotalCount(rows);
        this->setIsLastPage(last);
        // currentPage names the page to ask for next, so it moves on only if there is one: after
        // the first page it is 2, and after the last page it stays.
        if (!last)
            this->setCurrentPage(this->currentPage() + 1);
        // Comes last because the row count depends on both rows and hasMore(), which the lines
        // above have just changed.
        list()->reloadData();
    }

    long numberOfSectionsInTableView(platform::ui::TableView&) override { return 1; }
    long numberOfRowsInSection(platform::ui::TableView&, long) override
    {
        // The more cell takes one extra row while there is more to load: 20 rows give 21, and 40
        // rows with the last page reached give just 40.
        return rows + (this->hasMore() ? 1 : 0);
    }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& table, const platform::ui::IndexPath& indexPath) override
    {
        // Indexes 0 to rows - 1 are data, so with 20 rows only index 20 gets here. The more cell
        // is built anew on each request and is not taken from the reuse queue.
        if (indexPath.row >= rows) {
            auto more = UITableViewMoreCell::initWithStyle(
                platform::ui::TableViewCellStyle::Default, "MoreIdentifier");
            more->setTitle("加载更多...");
            more->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
            more->setBackgroundColor(platform::gfx::Color::whiteColor());
            return more;
        }
        auto cell = table.dequeueReusableCellWithIdentifier("paged");
        if (!cell)
            cell = platform::ui::TableViewCell::create(platform::ui::TableViewCellStyle::Value1, "paged");
        // Both labels are set on reused cells too, which would otherwise show the text of the row
        // they served before. Row 0 reads as number 1 with the amount -100.00.
        cell->textLabel()->setText("转账到银行卡 " + std::to_string(indexPath.row + 1));
        cell->detailTextLabel()->setText("-" + std::to_string(100 + indexPath.row) + ".00");
        return cell;
    }

protected:
    // The order matters: the base loads first, then the table gets its frame, and only then is a
    // header read, because a header takes its size from the table at the first read.
    void viewDidLoad() override
    {
        Base::viewDidLoad();
        // Below the navigation bar: the page's content otherwise extends under it.
        platform::gfx::Rect bounds = this->view()->bounds();
        platform::gfx::Rect place { 0, 64, bounds.size.width, bounds.size.height - 64 };
        if constexpr (kOwnTable) {
            auto table = platform::ui::TableView::create(place);
            // One object serves as both delegate and data source. sharedPage() gives the owning
            // pointer, which is cast to this class first so that both interfaces can be reached
            // from it.
            auto self = std::static_pointer_cast<PagedList>(this->sharedPage());
            table->setDelegate(std::static_pointer_cast<platform::ui::TableViewDelegate>(self));
            table->setDataSource(std::static_pointer_cast<platform::ui::TableViewDataSource>(self));
            // Must come before the first call of list(), which returns this very table on the
            // custom base.
            this->setMyTableView(table);
        } else {
            this->tableView()->setFrame(place);
        }
        this->view()->addSubview(list());
        if constexpr (kOwnTable) {
            // The tall container already holds the refresh header. Returning here keeps that
            // header in place; adding it to the table directly would take it out of its container.
            if (tall_) {
                list()->addSubview(this->headerView());
                return;
            }
        }
        // Reading the header any earlier would make it with a height of 0, as happens on a page
        // whose table was never given a size.
        list()->addSubview(this->refreshHeaderView());
    }

private:
    // Looked at on the custom base only; a BillList behaves the same for either value.
    bool tall_ = false;
};

using BillList = PagedList<CommonRefreshTableViewController>;
using TransferHistory = PagedList<KVCustomRefreshTableViewController>;

// One list of each kind on screen, with its first page answered.
template <class List> class PagedListTest : public KVSharedTest {
protected:
    // The alert reset is a static call, so it clears state that tests share. It runs before and
    // after a test, so that an alert still open in one cannot show up in the next.
    void SetUp() override
    {
        KVSharedTest::SetUp();
        BBAlertView::reset();
    }
    // The page is released from the outside in, and before the base fixture takes down the
    // environment it was shown in.
    void TearDown() override
    {
        BBAlertView::reset();
        window_.reset();
        navigation_.reset();
        list_.reset();
        KVSharedTest::TearDown();
    }
    // Shows the list and leaves it with 20 rows, more to load and page 2 next. Tests that need no
    // page on screen skip this call, and TearDown copes with the empty pointers.
    void open(bool tall)
    {
        window_ = platform::ui::ApplicationWindow::create(platform::ui::Screen::mainScreen().bounds());
        list_ = List::create(tall);
        navigation_
            = platform::ui::NavigationController::create(list_, [] { return CustomNavigationBar::create(); });
        window_->setRootViewController(navigation_);
        window_->makeKeyAndVisible();
        // The page has to be loaded before it is answered: reply() reloads the table, and on the
        // custom base that table is made in viewDidLoad.
        runMainUntilIdle();
        // This answer does not come from a counted request, so both counters are still 0 when a
        // test begins. As rows starts at 0, the list holds 20 rows whether the reply counts as a
        // refresh or as a further page.
        list_->reply(20, false);
        runMainUntilIdle();
    }
    // One whole gesture from touch to release. Positive points pull the list down towards the
    // header, negative ones scroll it to the bottom.
    void pull(double points)
    {
        auto& table = list_->list();
        table->beginDrag();
        table->dragBy(0, points);
        table->endDrag();
        runMainUntilIdle();
    }

    std::shared_ptr<platform::ui::ApplicationWindow> window_;
    std::shared_ptr<List> list_;
    std::shared_ptr<platform::ui::NavigationController> navigation_;
};

// The pull rules both bases share, one row for each way of making the header: the release distance
// and the table's top inset while loading and at rest.
template <class List, bool Tall, int Distance, int Open, int Rest> struct PullCase {
    using ListType = List;
    static constexpr bool tall = Tall;
    // The distances come in as whole numbers, because floating-point template arguments are not
    // available before C++20, and become doubles here so that a test can go 0.1 short of them.
    static constexpr double pullDistance = Distance;
    static constexpr double openInset = Open;
    static constexpr double restInset = Rest;
};
using PullCases = ::testing::Types<PullCase<BillList, false, 65, 60, 0>,
    PullCase<TransferHistory, false, 65, 60, 0>, PullCase<TransferHistory, true, 80, 75, 15>>;
// Names the typed cases in test output. The array is indexed by position, so its order and length
// must follow PullCases.
struct PullCaseName {
    template <class Case> static std::string GetName(int index)
    {
        static const char* const names[] = { "CommonPlain", "CustomPlain", "CustomTall" };
        return names[index];
    }
};

// Opens the page in the setup of the case, so the typed tests start from a loaded list. They reach
// the fixture through `this->` because the base class depends on the template parameter.
template <class Case> class PullRulesTest : public PagedListTest<typename Case::ListType> {
protected:
    void SetUp() override
    {
        PagedListTest<typename Case::ListType>::SetUp();
        this->open(Case::tall);
    }
};
TYPED_TEST_SUITE(PullRulesTest, PullCases, PullCaseName);

// The distance itself counts: for the plain headers a release at 64.9 does nothing and one at 65
// refreshes; for the tall one the pair is 79.9 and 80.
TYPED_TEST(PullRulesTest, ReleaseAtTheDistanceRefreshesAndJustShortDoesNot)
{
    auto& list = this->list_;
    this->pull(TypeParam::pullDistance - 0.1);
    EXPECT_EQ(list->refreshRequests, 0);
    // Lets the table spring back first, so the second pull is measured from rest and not from what
    // is left of the first.
    this->advance(2);
    this->pull(TypeParam::pullDistance);
    EXPECT_EQ(list->refreshRequests, 1);
    EXPECT_TRUE(list->reloading());
    EXPECT_TRUE(list->isLoading());
    EXPECT_EQ(list->refreshHeaderView()->state(), KVRefreshTableHeaderView::Loading);
    // The request state changes with the release, but the inset is given half a second to open
    // before it is read.
    this->advance(0.5);
    EXPECT_EQ(list->list()->contentInset().top, TypeParam::openInset);
    if constexpr (TypeParam::tall) {
        EXPECT_TRUE(this->driver().saveScreenshot(this->outputPath("kvshared_custom_list_refreshing.png")));
    }

    // A pull while the request runs is ignored.
    this->pull(100);
    // 100 points is beyond both 65 and 80, so only the running request can have held this pull
    // back.
    EXPECT_EQ(list->refreshRequests, 1);

    // The flags and the header change within the reply itself and are checked at once; the inset
    // is read only after the closing movement has had time to end.
    list->reply(20, false);
    EXPECT_FALSE(list->reloading());
    EXPECT_EQ(list->refreshHeaderView()->state(), KVRefreshTableHeaderView::Normal);
    EXPECT_TRUE(list->refreshHeaderView()->lastUpdate());
    this->advance(1.5);
    EXPECT_EQ(list->list()->contentInset().top, TypeParam::restInset);
    // At rest the offset is the negative of the top inset: -15 for the tall header, 0 for the
    // plain ones.
    EXPECT_EQ(list->list()->contentOffset().y, -TypeParam::restInset);
}

// Turning the header needs more than the distance, while a release refreshes at exactly the
// distance. For a plain header the drag goes 65 Normal, 66 Pulling, 64.5 Normal, 66 Pulling, 46
// Normal, so the state follows the finger both ways.
TYPED_TEST(PullRulesTest, HeaderTurnsToPullingOnlyBeyondTheDistance)
{
    auto& list = this->list_;
    // The header read now is the one made at load, inside the container where there is one.
    auto header = list->refreshHeaderView();
    auto& table = list->list();
    table->beginDrag();
    table->dragBy(0, TypeParam::pullDistance);
    EXPECT_EQ(header->state(), KVRefreshTableHeaderView::Normal);
    table->dragBy(0, 1);
    EXPECT_EQ(header->state(), KVRefreshTableHeaderView::Pulling);
    table->dragBy(0, -1.5);
    EXPECT_EQ(header->state(), KVRefreshTableHeaderView::Normal);
    table->dragBy(0, 1.5);
    EXPECT_EQ(header->state(), KVRefreshTableHeaderView::Pulling);
    table->dragBy(0, -20);
    EXPECT_EQ(header->state(), KVRefreshTableHeaderView::Normal);
    table->endDrag(); // released short of the distance
    this->runMainUntilIdle();
    EXPECT_EQ(list->refreshRequests, 0);
}

// Follows a list from its first page to its last: 20 rows with a more cell, then 40 rows without
// one, where reaching the bottom must no longer start a request.
TYPED_TEST(PullRulesTest, LoadMoreRunsAtTheBottomOnlyWhileThereIsMore)
{
    auto& list = this->list_;
    auto& table = list->list();
    double toBottom = table->contentSize().height - table->bounds().size.height;
    // The rows must be taller than the table, or the drag below would not be a scroll to the
    // bottom at all.
    ASSERT_GT(toBottom, 0);
    this->pull(-(toBottom + 10));
    EXPECT_EQ(list->moreRequests, 1);
    EXPECT_FALSE(list->isFromHead());
    auto more = std::dynamic_pointer_cast<UITableViewMoreCell>(
        table->cellForRowAtIndexPath(platform::ui::IndexPath::indexPathForRow(20, 0)));
    // Row 20 is the more cell, since the data fills rows 0 to 19. The pointer is kept over the
    // reply, so the stopped animation is checked on the same cell that was seen moving.
    ASSERT_TRUE(more);
    EXPECT_TRUE(more->animating());
    this->advance(2);
    list->reply(20, true);
    EXPECT_FALSE(more->animating());
    EXPECT_FALSE(list->hasMore());
    this->advance(2);
    // The list is no longer at the top, so the current offset is taken off: with 1760 points of
    // content, a 416 point table and an offset of 500, 844 remain.
    double again = table->contentSize().height - table->bounds().size.height - table->contentOffset().y;
    this->pull(-(again + 10));
    EXPECT_EQ(list->moreRequests, 1);
}

using CommonRefreshTableViewControllerTest = PagedListTest<BillList>;

TEST_F(CommonRefreshTableViewControllerTest, FreshBaseHasNoMoreAndHeaderTakesTheTableSizeOfFirstRead)
{
    open(false);
    // This page never gave its table a size, which is why its header comes out with height 0,
    // unlike the header of the opened list.
    auto fresh = CommonRefreshTableViewController::controller();
    EXPECT_FALSE(fresh->hasMore());
    EXPECT_EQ(fresh->currentPage(), 0);
    EXPECT_TRUE(fresh->isLastPage());
    EXPECT_EQ(fresh->refreshHeaderView()->frame().size.height, 0);
    // The header is as tall as the table and ends at y = 0, just above the first row, so it stays
    // out of sight until the list is pulled down.
    EXPECT_EQ(list_->refreshHeaderView()->frame(),
        platform::gfx::Rect(
            0, -list_->tableView()->bounds().size.height, 320, list_->tableView()->bounds().size.height));
    EXPECT_EQ(list_->refreshHeaderView()->backgroundColor(),
        platform::gfx::Color(226 / 255.0, 231 / 255.0, 237 / 255.0, 1));
}

TEST_F(CommonRefreshTableViewControllerTest, MoreCellAnimatingAndStartMoreAnimationOnOrdinaryRow)
{
    open(false);
    auto cell
        = UITableViewMoreCell::initWithStyle(platform::ui::TableViewCellStyle::Default, "MoreIdentifier");
    // Turning the animation off does not create an indicator; it is made when the animation is
    // first wanted.
    cell->setAnimating(false);
    EXPECT_FALSE(cell->hasActivityIndicatorView());
    cell->setAnimating(true);
    EXPECT_TRUE(cell->activityIndicatorView()->isAnimating());
    // The height is the same fixed number without a table or an object to measure.
    EXPECT_EQ(UITableViewMoreCell::tableViewRowHeightForObject(nullptr, nullptr), 48);
    // Moves the row that startMoreAnimation() looks at from 20, where the more cell is, to 3,
    // which holds data.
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
    // Ends the owner's life as far as the test holds it. The second press must then pass quietly,
    // which also requires that the view does not keep its owner alive.
    owner.reset();
    view->sendPressEvent(*view);
    EXPECT_FALSE(view->groupTableView()->delegate());
}

// Pictures of the page foundation for looking at (not compared).
TEST_F(CommonRefreshTableViewControllerTest, RenderPagesWithAlertTipAndRefreshHeader)
{
    open(false);
    auto& table = list_->tableView();
    table->beginDrag();
    // 90 points is beyond the distance of 65, and the finger stays down, so the Pulling header can
    // be pictured before the release starts the refresh.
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
    // Time for the header to close, so that it does not show in the next pictures; the later waits
    // do the same for the tip and the alerts.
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

using KVCustomRefreshTableViewControllerTest = PagedListTest<TransferHistory>;

// The starting values are the reverse of the common base: there is more, the page is 1 and it is
// not the last, against no more, page 0 and last page there.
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
    // The table has no rows, so without this it could not be dragged past its edge and the test
    // would prove nothing.
    table->setAlwaysBounceVertical(true);
    table->beginDrag();
    // Further than either release distance, 65 or 80, so the missing header is what stops the
    // refresh.
    table->dragBy(0, 120);
    table->endDrag();
    EXPECT_FALSE(fresh->reloading());
    EXPECT_FALSE(fresh->isLoading());
}

// Making the plain header also sets the numbers the pull is judged by, so they are checked after
// open() has put that header into the table.
TEST_F(KVCustomRefreshTableViewControllerTest, PlainHeaderTakesMinus65AndOpens60)
{
    open(false);
    EXPECT_EQ(list_->offset_y(), -65);
    EXPECT_EQ(list_->top_engeInsert(), 60);
    EXPECT_EQ(list_->top_NoInsert(), 0);
    double h = list_->myTableView()->bounds().size.height;
    EXPECT_EQ(list_->refreshHeaderView()->frame(), platform::gfx::Rect(0, -h, 320, h));
    EXPECT_EQ(list_->refreshHeaderView()->backgroundColor(),
        platform::gfx::Color(237 / 255.0, 237 / 255.0, 237 / 255.0, 1));
    EXPECT_TRUE(list_->myTableView()->showsVerticalScrollIndicator());
}

// The tall numbers are the plain ones plus 15: 65 becomes 80, 60 becomes 75 and 0 becomes 15.
TEST_F(KVCustomRefreshTableViewControllerTest, TallContainerTakesMinus80AndRestsAt15)
{
    open(true);
    EXPECT_EQ(list_->offset_y(), -80);
    EXPECT_EQ(list_->top_engeInsert(), 75);
    EXPECT_EQ(list_->top_NoInsert(), 15);
    double h = list_->myTableView()->bounds().size.height;
    EXPECT_EQ(list_->headerView()->frame(), platform::gfx::Rect(0, -h, 320, h));
    EXPECT_EQ(list_->refreshHeaderView()->superview(), list_->headerView());
    // Inside the container the header starts 90 above the bottom edge and is 75 high, so it ends
    // 15 above that edge. Those last 15 points are the strip that the rest inset keeps in view.
    EXPECT_EQ(list_->refreshHeaderView()->frame(), platform::gfx::Rect(0, h - 90, 320, 75));
    // Reading the plain header now returns the one in the container and keeps the numbers.
    auto header = list_->refreshHeaderView();
    EXPECT_EQ(header->superview(), list_->headerView());
    EXPECT_EQ(list_->offset_y(), -80);
    EXPECT_TRUE(list_->myTableView()->showsVerticalScrollIndicator());
}

// On the custom base tableView() and myTableView() are two tables with the same delegate, so
// scroll events must be told apart by the table they come from.
TEST_F(KVCustomRefreshTableViewControllerTest, OnlyItsOwnTableDrivesTheList)
{
    open(false);
    // The base page's own table (the page is its delegate too) drives no refresh of the list.
    auto& other = list_->tableView();
    other->setFrame({ 0, 0, 320, 400 });
    other->setAlwaysBounceVertical(true);
    other->beginDrag();
    // 120 points would be enough for a refresh on the list's own table.
    other->dragBy(0, 120);
    other->endDrag();
    runMainUntilIdle();
    EXPECT_EQ(list_->refreshRequests, 0);
    EXPECT_EQ(list_->moreRequests, 0);
}

} // namespace
