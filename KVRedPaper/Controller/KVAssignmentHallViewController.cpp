/*
 * Runs the task hall: three tabs whose tables, lists, page numbers and request counters sit in
 * arrays indexed by the tab number in halltype_. Tab 0 holds the tasks not yet joined and is
 * loaded by requestNotpart; tabs 1 and 2 hold the launched and the joined ones and share
 * requestMine. Taps, pulls and retries first change the paging and filter state, then send a
 * request that reads it. The reply fills the list, reloads the table and settles the footer, the
 * empty view and the error view. On tabs 1 and 2 a one-second timer rewrites the countdown texts,
 * which the cells look up by row number.
 */
#include "KVRedPaper/Controller/KVAssignmentHallViewController.h"

#include "KVCommonLibs/KVBase/Category/UIImage+KVAdditions.h"
#include "KVCommonLibs/KVShared/Tip/UIView+KVOverlay.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "KVRedPaper/Controller/KVMyRedPaperViewController.h"
#include "KVRedPaper/Controller/KVRedPaperDetailViewController.h"
#include "KVRedPaper/Controller/KVRedPaperLaunchViewController.h"
#include "KVRedPaper/Controller/KVRedpaperMyLaunchViewController.h"
#include "KVRedPaper/Model/KVRedPaperAssignmentMyDTO.h"
#include "KVRedPaper/Model/KVRedPaperAssignmentNotPartDTO.h"
#include "KVRedPaper/Module/KVRedPaperResources.h"
#include "KVRedPaper/Service/KVRedPaperService.h"
#include "KVRedPaper/View/KVDIYRefreshAutoNormalFooter.h"
#include "KVRedPaper/View/KVDIYRefreshGifHeader.h"
#include "KVRedPaper/View/KVMyRedPaperCustomBarItemView.h"
#include "KVRedPaper/View/KVRedPaperAssignmentHallTableViewCell.h"
#include "KVRedPaper/View/KVRedPaperNetworkErrorView.h"
#include "KVRedPaper/View/ZDProgressView.h"
#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Foundation/ValueText.h"
#include "Platform/Graphics/AttributedString.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TableView.h"
#include "VQX_IOS/VQXIOSKVDataCollection.h"

#include <cmath>
#include <cstdio>

using platform::Value;
using platform::gfx::Color;
using platform::gfx::Font;
using platform::gfx::Rect;

namespace {

// The order is that of the tabs: 0 not joined, 1 launched by the user, 2 joined by the user.
// kHallTabCodes below follows the same order, and both are indexed directly with the tab number.
const char* const kHallPageNames[]
    = { "拼手气首页-任务大厅-未参与的", "拼手气首页-任务大厅-我发起的", "拼手气首页-任务大厅-我参与的" };
const char* const kHallTabCodes[] = { "050401", "050402", "050403" };

// Tells whether a field carries a real value. Null does not, and neither does a string that
// isNullWord recognises as standing for null; a number or another non-string value does.
bool hallUsable(const Value& value)
{
    if (value.isNull())
        return false;
    if (!value.isString())
        return true;
    const std::string& text = value.string();
    return !platform::isNullWord(text);
}

// The numeric value of a number or a digit text.
double hallNumber(const Value& row, const char* key)
{
    // Fields may come as numbers or as text, so both 1250 and "1250" give 1250. Null gives 0,
    // which lets the callers calculate without a check of their own.
    const Value& value = row[key];
    if (value.isString())
        return platform::Text::doubleValue(value.string());
    return value.isNull() ? 0 : value.doubleValue();
}

// Kind "2" is a task that ends at a given time. A row with another kind, or with none, is handled
// as a people-count task.
bool hallIsTimeTask(const Value& row)
{
    return hallUsable(row["hbType"]) && platform::textOrDescription(row, "hbType") == "2";
}

// A label's text in its own font and colour with some characters in grey: `count` characters from the
// start or, for a negative count, from the end.
void hallColouredText(platform::ui::Label& label, const std::string& text, long count)
{
    platform::gfx::AttributedString attributed(
        text, platform::gfx::TextAttributes { .font = label.font(), .foregroundColor = label.textColor() });
    // With the text "12.50元参与" and a count of -3, the length is 8 and the grey range starts at 5,
    // which covers "元参与". A count of 4 starts at 0 instead. If the text is shorter than the count
    // it keeps its one colour, as the range would run past the end.
    const long length = attributed.length();
    const long n = std::labs(count);
    if (n <= length)
        attributed.addAttributes(platform::gfx::TextAttributes { .foregroundColor = redPaperColor("666666") },
            { count >= 0 ? 0 : length - n, n });
    label.setAttributedText(attributed);
}

std::string hallYuan(const char* format, double yuan)
{
    // The format must take exactly one double. A result longer than 63 bytes would be cut off.
    char text[64];
    std::snprintf(text, sizeof text, format, yuan);
    return text;
}

} // namespace

std::shared_ptr<KVAssignmentHallViewController> KVAssignmentHallViewController::create()
{
    return std::shared_ptr<KVAssignmentHallViewController>(new KVAssignmentHallViewController());
}

KVAssignmentHallViewController::~KVAssignmentHallViewController()
{
    // The timers repeat and hold the page weakly, so they neither keep it alive nor end by
    // themselves when it goes.
    for (auto& timer : timers_)
        if (timer)
            timer->invalidate();
}

std::shared_ptr<KVAssignmentHallViewController> KVAssignmentHallViewController::self()
{
    return std::static_pointer_cast<KVAssignmentHallViewController>(sharedController());
}

// Finds the tab of a table by comparing addresses. The result is -1 for a table that is not one of
// the three, and callers must test for that before they use it as an array index.
int KVAssignmentHallViewController::indexOf(const platform::ui::TableView& tableView) const
{
    for (int i = 0; i < 3; ++i)
        if (tables_[static_cast<std::size_t>(i)].get() == &tableView)
            return i;
    return -1;
}

void KVAssignmentHallViewController::viewDidLoad()
{
    setTitle(kTitle);
    CommonViewController::viewDidLoad();
    // The page lays out under the opaque bar, as its positions count from the top of the screen.
    setExtendedLayoutIncludesOpaqueBars(true);
    const auto screen = platform::ui::Screen::mainScreen().bounds().size;
    const double W = screen.width;
    const double H = screen.height;
    // The closures below are stored in views that the page owns. A strong pointer in them would
    // form a cycle and the page would never be freed.
    std::weak_ptr<KVAssignmentHallViewController> weak = self();
    const unsigned tap = platform::ui::ControlEventTouchUpInside;

    barItemView_ = KVMyRedPaperCustomBarItemView::initWithFrame(Rect(0, 0, 60, 44));
    barItemView_->rightBarBtn()->addAction(
        [weak](platform::ui::Control&) {
            if (auto page = weak.lock()) {
                redPaperClick("050404");
                if (auto navigation = page->navigationController())
                    navigation->pushViewController(KVMyRedPaperViewController::create(), true);
            }
        },
        tap);
    navigationItem()->setRightBarButtonItem(platform::ui::BarButtonItem::createWithCustomView(barItemView_));

    hallView_ = KVHallView::initWithFrame(Rect(0, 0, 0, 0));
    hallView_->setDelegate(std::static_pointer_cast<KVHallViewViewDelegate>(self()));
    view()->addSubview(hallView_);
    for (int i = 0; i < 2; ++i) {
        // The badges sit just right of the centres of the second and last thirds of the width: for
        // W = 390 at x = 205 and x = 335. Badge 0 therefore belongs to tab 1 and badge 1 to tab 2.
        auto badge = platform::ui::Button::create(Rect(i == 0 ? W / 2 + 10 : W * 5 / 6 + 10, H - 47, 15, 15));
        badge->layer().setCornerRadius(7.5);
        badge->setBackgroundColor(redPaperColor("f15641"));
        badge->setTitle("0");
        badge->setTitleColor(Color::whiteColor());
        badge->titleLabel()->setFont(Font::systemFontOfSize(9));
        // Without this a tap on the badge would not reach the tab bar view that lies under it.
        badge->setUserInteractionEnabled(false);
        badge->setHidden(true);
        view()->addSubview(badge);
        badges_[static_cast<std::size_t>(i)] = badge;
    }

    for (int i = 0; i < 3; ++i) {
        // The table starts 40 points below the top of the segment bar at y = 64 and ends 56 points
        // above the bottom of the screen. For H = 844 it covers 104 to 788.
        auto table = platform::ui::TableView::create(
            Rect(0, 104, W, H - 160), platform::ui::TableViewStyle::Grouped);
        table->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
        table->setDataSource(self());
        table->setDelegate(self());
        table->setAccessibilityIdentifier("redpaper.hall.table" + std::to_string(i));
        table->setHidden(i != 0);
        view()->addSubview(table);
        tables_[static_cast<std::size_t>(i)] = table;

        // The empty view: a picture, the title and the hint; the not-joined one offers the launch form.
        auto empty = platform::ui::View::create(Rect(0, 0, W, H - 160));
        auto picture = platform::ui::ImageView::create(Rect((W - 125) / 2, H / 2 - 225, 125, 125));
        picture->setContentMode(platform::ui::ContentMode::ScaleAspectFit);
        picture->setImage(redPaperImage("repaper_hallNoMoreData"));
        empty->addSubview(picture);
        auto title = platform::ui::Label::create(Rect(0, H / 2 - 100, W, 30));
        title->setFont(Font::systemFontOfSize(17));
        title->setTextColor(redPaperColor("333333"));
        title->setTextAlignment(platform::gfx::TextAlignment::Center);
        title->setText(i == 0 ? "暂无可参与任务，去发起任务吧" : "近三个月无该项任务记录");
        empty->addSubview(title);
        auto hint = platform::ui::Label::create(Rect(0, H / 2 - 60, W, 30));
        hint->setFont(Font::systemFontOfSize(14));
        hint->setTextColor(redPaperColor("999999"));
        hint->setTextAlignment(platform::gfx::TextAlignment::Center);
        hint->setText("查看全部任务记录请到我的红包");
        empty->addSubview(hint);
        if (i == 0) {
            auto launch = platform::ui::Button::create(Rect(25, H / 2 - 20, W - 50, 42));
            launch->setTitle("我要发起");
            launch->setTitleColor(Color::whiteColor());
            launch->titleLabel()->setFont(Font::systemFontOfSize(20));
            launch->setBackgroundColor(redPaperColor("f15641"));
            launch->layer().setCornerRadius(5);
            launch->addAction(
                [weak](platform::ui::Control&) {
                    if (auto page = weak.lock())
                        if (auto navigation = page->navigationController())
                            navigation->pushViewController(KVRedpaperMyLaunchViewController::create(), true);
                },
                tap);
            empty->addSubview(launch);
        }
        // Stays hidden until a first-page reply has come in with no rows; requestAssignmentResult
        // decides that.
        empty->setHidden(true);
        table->addSubview(empty);
        emptyViews_[static_cast<std::size_t>(i)] = empty;

        auto header = KVRefreshHeader::headerWithRefreshingBlock<KVDIYRefreshGifHeader>([weak, i] {
            if (auto page = weak.lock())
                page->pullToRefresh(i);
        });
        header->attachToScrollView(table);
        headers_[static_cast<std::size_t>(i)] = header;
        auto footer
            = KVRefreshAutoStateFooter::footerWithRefreshingBlock<KVDIYRefreshAutoNormalFooter>([weak, i] {
                  if (auto page = weak.lock())
                      page->loadMore(i);
              });
        footer->attachToScrollView(table);
        footers_[static_cast<std::size_t>(i)] = footer;
    }

    // The note under a my-tasks list that has come to its end.
    endNote_ = platform::ui::View::create(Rect(0, 0, W, 42));
    // One instance serves both my-tasks tables; placeMineFooter puts it under the table that needs
    // it.
    endNote_->setBackgroundColor(Color::clearColor());
    for (int line = 0; line < 2; ++line) {
        auto note = platform::ui::Label::create(Rect(15, line == 0 ? 9 : 26, W - 30, 12));
        note->setFont(Font::systemFontOfSize(10));
        note->setTextColor(redPaperColor("999999"));
        note->setTextAlignment(platform::gfx::TextAlignment::Center);
        note->setText(line == 0 ? "仅显示近三个月任务" : "所有记录请到 我的红包 里查看");
        endNote_->addSubview(note);
    }

    // Must come after the loop above, because the callbacks use the tables, headers and footers of
    // tab 0. They do not touch the segment bars, which are made below.
    requestNotpart();

    // segmentedControlSelectAtIndex translates positions in these two lists into request codes, so
    // a change of order here needs the same change there.
    const std::vector<std::string> sorts { "时间", "人数", "金额" };
    const std::vector<std::string> states { "全部", "进行中", "已完成", "退款中", "已退款" };
    for (int i = 0; i < 3; ++i) {
        auto segment = KVRedPaperSegmentView::initWithOriginY(
            64, i == 0 ? sorts : states, std::static_pointer_cast<KVRedPaperSegmentViewDelegate>(self()));
        segment->setHidden(i != 0);
        view()->addSubview(segment);
        segments_[static_cast<std::size_t>(i)] = segment;
    }
}

void KVAssignmentHallViewController::viewWillAppear(bool animated)
{
    // viewWillDisappear dropped the timers, so the countdown of the current tab has to be started
    // again. On tab 0 this does nothing.
    startNStimer();
    CommonViewController::viewWillAppear(animated);
    VQXIOSKVDataCollection::PagesInCollection(kHallPageNames[0]);
    if (auto navigation = navigationController()) {
        auto& bar = navigation->navigationBar();
        bar->setBackgroundImage(imageWithColor(redPaperColor("f15641"), { 4, 4 }));
        bar->setTranslucent(false);
    }
    // The counts are fetched at every appearance, as they may have changed while another page was
    // on top.
    requestIsOpenNumWithType("3");
    // The flag asks for one reload and is cleared before the request goes out. Only the current
    // tab starts again from page 1, with its cursors emptied so that the server does not continue
    // from an old position.
    if (isHallNeedRefresh_) {
        isHallNeedRefresh_ = false;
        const auto tab = static_cast<std::size_t>(halltype_);
        pages_[tab] = 1;
        if (tab == 0) {
            queryTime_.clear();
            requestNotpart();
        } else {
            lastDataTimeStamp_[tab].clear();
            queryPriority_[tab].clear();
            requestMine(static_cast<int>(tab));
        }
    }
}

void KVAssignmentHallViewController::viewWillDisappear(bool animated)
{
    CommonViewController::viewWillDisappear(animated);
    pageName(false, halltype_);
    // Stops the reloads once a second while the page is out of sight.
    stopNStimer();
}

void KVAssignmentHallViewController::backNavItemTapped()
{
    auto navigation = navigationController();
    if (!navigation)
        return;
    // Back to the red-packet home page, skipping the pages between; without one the tap does nothing.
    for (const auto& page : navigation->viewControllers())
        if (std::dynamic_pointer_cast<KVRedPaperLaunchViewController>(page)) {
            navigation->popToViewController(page, true);
            return;
        }
}

void KVAssignmentHallViewController::pageName(bool in, unsigned long tab)
{
    // The name table has three entries, so a larger tab number must not get through.
    if (tab > 2)
        return;
    if (in)
        VQXIOSKVDataCollection::PagesInCollection(kHallPageNames[tab]);
    else
        VQXIOSKVDataCollection::PagesOutCollection(kHallPageNames[tab]);
}

// The tip goes on the window's root page and not on this view, half way down the screen. Failure
// callbacks pass an empty text when the server sent no message, and then nothing appears.
void KVAssignmentHallViewController::showTip(const std::string& text)
{
    if (!text.empty())
        presentWindowSheet(text, platform::ui::Screen::mainScreen().bounds().size.height / 2);
}

void KVAssignmentHallViewController::requestNotpart()
{
    // The overlay comes off in the callbacks of the newest request, or through its own time-out if
    // neither of them runs.
    displayImageGifOverFlowView(sharedController());
    // Each sort key remembers its own direction. Type "1" uses the one for people, "3" the one for
    // money, and the rest the one for time.
    const std::string& order = queryTaskType_ == "1" ? personSortType_
        : queryTaskType_ == "3"                      ? moneySortType_
                                                     : timeSortType_;
    const Value fields
        = Value::dictionary({ { "pageNum", "10" }, { "currentPage", std::to_string(pages_[0]) },
            { "queryTaskType", queryTaskType_ }, { "hbType", "1" }, { "sortType", order },
            { "version", KVRedPaperService::versionOrEmpty() }, { "queryTime", queryTime_ } });
    // Numbers the requests of this tab so that late replies can be told apart. If request 3 is
    // still under way when a change of sorting sends request 4, the reply to 3 finds the counter
    // at 4 and returns without touching the list, the overlay or the footer.
    const long generation = ++generations_[0];
    // The callbacks hold the page strongly, so it lives at least until the service lets go of
    // them.
    auto page = self();
    KVRedPaperService::requsetRedpaperAssignmentHallNotPartWithDic(
        fields,
        [page, generation](const std::shared_ptr<KVRedPaperAssignmentNotPartDTO>& record) {
            if (generation != page->generations_[0])
                return;
            page->removeNetworkError();
            removeImageGifOverFlowView(page);
            auto& rows = page->lists_[0];
            // Old rows are dropped when page 1 arrives and not when it is requested, so a pull to
            // refresh leaves the list readable meanwhile. Replies for later pages are appended.
            if (page->pages_[0] == 1)
                rows.clear();
            // The server's time is kept as text and sent back with the next request. A reply
            // without a usable value leaves the former one in place.
            if (record->nowTime && hallUsable(*record->nowTime))
                page->queryTime_ = record->nowTime->isString() ? record->nowTime->string()
                                                               : record->nowTime->description();
            const auto received = record->rows();
            rows.insert(rows.end(), received.begin(), received.end());
            page->tables_[0]->reloadData();
            page->footers_[0]->setNeedsLayout();
            // Row 0 must exist before the table can scroll to it, hence the check for an empty
            // list.
            if (page->pages_[0] == 1 && !rows.empty())
                page->tables_[0]->scrollToRowAtIndexPath(
                    platform::ui::IndexPath(0, 0), platform::ui::TableViewScrollPosition::Top, true);
            // The total may be a number or text, so it is wrapped in a small dictionary to let
            // hallNumber read it. A missing total becomes 0.
            const long total = record->totalNum
                ? static_cast<long>(hallNumber(Value::dictionary({ { "n", *record->totalNum } }), "n"))
                : 0;
            // A total of 0 counts as unknown and leaves the footer ready to load more. With a
            // total of 23 and pages of 10, the third page brings the list to 23 rows and ends the
            // loading.
            if (total != 0 && static_cast<long>(rows.size()) >= total)
                page->footers_[0]->endRefreshingWithNoMoreData();
            else {
                page->footers_[0]->endRefreshing();
                page->footers_[0]->resetNoMoreData();
            }
            // An empty list shows its empty view alone.
            page->footers_[0]->setHidden(rows.empty());
            page->requestAssignmentResult(0, true);
            page->headers_[0]->endRefreshing();
        },
        [page, generation](const std::optional<std::string>&, const std::optional<std::string>& message) {
            if (generation != page->generations_[0])
                return;
            // The error view is for a table with nothing in it. When rows are present they stay
            // and the user gets just the tip.
            if (page->lists_[0].empty())
                page->showNetworkError(0);
            removeImageGifOverFlowView(page);
            page->headers_[0]->endRefreshing();
            page->footers_[0]->endRefreshing();
            page->showTip(message.value_or(""));
        });
}

void KVAssignmentHallViewController::requestMyLaunch()
{
    requestMine(1);
}

void KVAssignmentHallViewController::requestMyPart()
{
    requestMine(2);
}

// Loads a page of tab 1 or 2, told apart by queryType. The index also selects the list, cursors,
// filter and request counter, so it must be 1 or 2.
void KVAssignmentHallViewController::requestMine(int index)
{
    const auto i = static_cast<std::size_t>(index);
    displayImageGifOverFlowView(sharedController());
    // A first page has no predecessor, so the cursors left by an earlier load must not be sent.
    // Callers that set the page number to 1 can rely on this.
    if (pages_[i] == 1) {
        lastDataTimeStamp_[i].clear();
        queryPriority_[i].clear();
    }
    // Here pageNum is the number of rows per page and currentPage is the page asked for;
    // placeMineFooter relies on the size being 10.
    const Value fields
        = Value::dictionary({ { "pageNum", "10" }, { "currentPage", std::to_string(pages_[i]) },
            { "queryType", index == 1 ? "1" : "2" }, { "queryTaskStatus", queryTaskStatus_[i] },
            { "hbType", "1" }, { "version", KVRedPaperService::versionOrEmpty() },
            { "lastDataTimeStamp", lastDataTimeStamp_[i] }, { "queryPriority", queryPriority_[i] } });
    const long generation = ++generations_[i];
    auto page = self();
    KVRedPaperService::requsetRedpaperAssignmentHallMyLaunchPartWithDic(
        fields,
        [page, generation, i, index](const std::shared_ptr<KVRedPaperAssignmentMyDTO>& record) {
            if (generation != page->generations_[i])
                return;
            page->removeNetworkError();
            removeImageGifOverFlowView(page);
            auto& rows = page->lists_[i];
            if (page->pages_[i] == 1)
                rows.clear();
            auto cursor = [](const KVRedPaperAssignmentNotPartDTO::Field& field) {
                if (!field || !hallUsable(*field))
                    return std::string();
                return field->isString() ? field->string() : field->description();
            };
            // Both cursors are replaced by every accepted reply and go out with the next page. A
            // missing one becomes an empty text, where the not-joined list would keep its old
            // queryTime_.
            page->lastDataTimeStamp_[i] = cursor(record->lastDataTimeStamp);
            page->queryPriority_[i] = cursor(record->queryPriority);
            const auto received = record->rows();
            rows.insert(rows.end(), received.begin(), received.end());
            // Kept because tick places the footer again each second and needs the size of the last
            // page, which the length of the joined list does not tell.
            page->lastPages_[i] = received;
            // The server's clock against the device's, in whole seconds.
            const double serverMs = platform::Text::doubleValue(record->currentTime());
            if (serverMs > 0) {
                // Despite its name, currentTime_ holds an offset. If the server says 10500 ms,
                // that is cut to 10 s; with the device at 7.8 s the difference is 2.2, stored as
                // 2. A missing or zero server time leaves the former offset in force.
                const long long serverSeconds = static_cast<long long>(serverMs / 1000.0);
                page->currentTime_ = static_cast<long long>(
                    static_cast<double>(serverSeconds) - platform::Clock::current().now());
            }
            page->startNStimer();
            // Has to follow the new offset and come before the reload, since the texts are
            // computed from the one and read by the cells during the other.
            page->rebuildCountdowns(index);
            page->tables_[i]->reloadData();
            page->footers_[i]->setNeedsLayout();
            if (page->pages_[i] == 1 && !rows.empty())
                page->tables_[i]->scrollToRowAtIndexPath(
                    platform::ui::IndexPath(0, 0), platform::ui::TableViewScrollPosition::Top, true);
            page->placeMineFooter(index, received.size());
            page->requestAssignmentResult(index, true);
            page->headers_[i]->endRefreshing();
        },
        [page, generation, i, index](
            const std::optional<std::string>&, const std::optional<std::string>& message) {
            if (generation != page->generations_[i])
                return;
            // An empty table gets the error view from this call; the tip below is shown in either
            // case.
            page->requestAssignmentResult(index, false);
            page->headers_[i]->endRefreshing();
            page->footers_[i]->endRefreshing();
            removeImageGifOverFlowView(page);
            page->showTip(message.value_or(""));
        });
}

void KVAssignmentHallViewController::placeMineFooter(int index, std::size_t lastPageRows)
{
    const auto i = static_cast<std::size_t>(index);
    auto& footer = footers_[i];
    // Ten rows make a full page. With exactly 20 tasks the second page is still full, so a third
    // request is made; it returns 0 rows and the end note appears then.
    if (lastPageRows > 9) {
        // A full page: more may follow.
        footer->setHidden(lists_[i].empty());
        footer->endRefreshing();
        footer->resetNoMoreData();
        tables_[i]->setTableFooterView(nullptr);
        return;
    }
    // A short page ends the list: the note takes the place of the refresh footer, which is hidden
    // below. An empty list gets neither, because the empty view already fills the table.
    if (!lists_[i].empty()) {
        footer->endRefreshingWithNoMoreData();
        tables_[i]->setTableFooterView(endNote_);
    } else {
        tables_[i]->setTableFooterView(nullptr);
    }
    footer->setHidden(true);
}

void KVAssignmentHallViewController::requestAssignmentResult(int index, bool success)
{
    const auto i = static_cast<std::size_t>(index);
    if (success) {
        // Set on every successful reply, so the view also disappears again once rows arrive. An
        // empty later page does not bring it up.
        emptyViews_[i]->setHidden(!(lists_[i].empty() && pages_[i] == 1));
        return;
    }
    if (lists_[i].empty() && pages_[i] == 1)
        showNetworkError(index);
}

void KVAssignmentHallViewController::showNetworkError(int index)
{
    // Made on first use and shared by the three tables, which have the same size, so the frame of
    // table 0 fits them all.
    if (!networkErrorView_) {
        std::weak_ptr<KVAssignmentHallViewController> weak = self();
        networkErrorView_ = KVRedPaperNetworkErrorView::initWithFrame(
            Rect(0, 0, tables_[0]->frame().size.width, tables_[0]->frame().size.height), [weak] {
                auto page = weak.lock();
                if (!page)
                    return;
                page->removeNetworkError();
                // The view outlives a change of tab, so the retry goes by the tab shown at the
                // time of the tap and not by the index the view was made for.
                const auto tab = static_cast<std::size_t>(page->halltype_);
                page->pages_[tab] = 1;
                page->lists_[tab].clear();
                if (tab == 0) {
                    // requestMine empties its cursors itself on page 1; requestNotpart does not,
                    // so queryTime_ is cleared here.
                    page->queryTime_.clear();
                    page->requestNotpart();
                } else {
                    page->requestMine(static_cast<int>(tab));
                }
            });
    }
    // A view that is already on show stays where it is. footSelectAtIndex removes it on a change
    // of tab, which frees it for another table.
    if (networkErrorView_->superview())
        return;
    tables_[static_cast<std::size_t>(index)]->addSubview(networkErrorView_);
    tables_[static_cast<std::size_t>(index)]->bringSubviewToFront(networkErrorView_);
}

void KVAssignmentHallViewController::removeNetworkError()
{
    if (networkErrorView_ && networkErrorView_->superview())
        networkErrorView_->removeFromSuperview();
}

void KVAssignmentHallViewController::requestIsOpenNumWithType(const std::string& type)
{
    // Held weakly, unlike in the list requests: counts that arrive after the page is gone are
    // simply dropped.
    std::weak_ptr<KVAssignmentHallViewController> weak = self();
    KVRedPaperService::requsetMyRedpaperIsOpenNumWithQueryType(
        type,
        [weak](long isOpenNum, long myPartedOpenNum, long myCreateOpenNum) {
            auto page = weak.lock();
            if (!page)
                return;
            page->barItemView_->setOpenNumLabelWithNum(isOpenNum);
            // The callback gives the joined count before the created one, while badge 0 stands on
            // the launched tab, so the pairs are crossed on purpose. An empty badge text means
            // that there is nothing to show.
            for (const auto& [badge, count] : { std::pair { page->badges_[0], myCreateOpenNum },
                     std::pair { page->badges_[1], myPartedOpenNum } }) {
                const std::string text = redPaperBadgeText(count);
                badge->setHidden(text.empty());
                if (!text.empty())
                    badge->setTitle(text);
            }
        },
        [](const std::optional<std::string>&, const std::optional<std::string>&) {});
}

void KVAssignmentHallViewController::footSelectAtIndex(long index)
{
    if (index < 0 || index > 2)
        return;
    const auto i = static_cast<std::size_t>(index);
    removeNetworkError();
    // beginRefreshing runs the header's block, which leads to pullToRefresh and so to page 1.
    // While the header is busy a second tap falls through to the code below, which requests again
    // only if the list is empty.
    if (static_cast<unsigned long>(index) == halltype_ && headers_[i]->state() == KVRefreshHeader::Idle) {
        // A re-tap of the tab shown refreshes its list.
        displayImageGifOverFlowView(sharedController());
        headers_[i]->beginRefreshing();
        return;
    }
    for (std::size_t k = 0; k < 3; ++k)
        tables_[k]->setHidden(k != i);
    // The page left is reported with the old halltype_, so this must run before the assignment
    // below.
    if (static_cast<unsigned long>(index) != halltype_) {
        pageName(false, halltype_);
        pageName(true, i);
    }
    redPaperClick(kHallTabCodes[i]);
    halltype_ = i;
    for (std::size_t k = 0; k < 3; ++k)
        segments_[k]->setHidden(k != i);
    // A tab is loaded on its first visit, and its rows are reused after that. One that came back
    // empty is asked for again at the next tap.
    if (lists_[i].empty()) {
        if (i == 0)
            requestNotpart();
        else
            requestMine(static_cast<int>(i));
    }
    // startNStimer works out the tab from halltype_, which is why it comes after the change.
    if (i != 0)
        startNStimer();
}

void KVAssignmentHallViewController::segmentedControlSelectAtIndex(long n)
{
    removeNetworkError();
    displayImageGifOverFlowView(sharedController());
    auto flip = [](std::string& order) { order = order == "1" ? "2" : "1"; };
    if (halltype_ == 0) {
        pages_[0] = 1;
        // Choosing the segment that segindex() reports turns its direction round, from "1" to "2"
        // or from "2" to "1", and empties the list. For another segment the stored direction of
        // that key is used as it is.
        if (n == segments_[0]->segindex()) {
            if (n == 0) {
                redPaperClick("050405");
                queryTime_.clear();
                lists_[0].clear();
                flip(timeSortType_);
            } else if (n == 1) {
                redPaperClick("050407");
                lists_[0].clear();
                flip(personSortType_);
            } else if (n == 2) {
                redPaperClick("050406");
                lists_[0].clear();
                flip(moneySortType_);
            }
        }
        // The codes do not follow the segment order: time is "2", people "1" and money "3".
        // requestNotpart uses the same codes to pick the direction.
        queryTaskType_ = n == 0 ? "2" : n == 1 ? "1" : "3";
        requestNotpart();
        return;
    }
    // Indexed by segment: "已完成" at position 2 sends "4", "退款中" at 3 sends "2" and "已退款" at 4 sends
    // "3". The check below keeps the index within the five entries.
    static const char* const kStates[] = { "0", "1", "4", "2", "3" };
    if (n < 0 || n > 4)
        return;
    const auto i = static_cast<std::size_t>(halltype_);
    queryTaskStatus_[i] = kStates[n];
    lastDataTimeStamp_[i].clear();
    queryPriority_[i].clear();
    pages_[i] = 1;
    // The table is not reloaded here and may still count the old rows until the reply comes, so
    // the cell and selection methods check the row number themselves.
    lists_[i].clear();
    requestMine(static_cast<int>(i));
}

void KVAssignmentHallViewController::pullToRefresh(int index)
{
    const auto i = static_cast<std::size_t>(index);
    pages_[i] = 1;
    if (index == 0) {
        queryTime_.clear();
        requestNotpart();
    } else {
        requestMine(index);
    }
    requestIsOpenNumWithType("3");
}

void KVAssignmentHallViewController::loadMore(int index)
{
    // Goes first because the requests read the page number from here. Going from 1 to 2 also makes
    // the reply add its rows instead of replacing the list.
    ++pages_[static_cast<std::size_t>(index)];
    if (index == 0)
        requestNotpart();
    else
        requestMine(index);
}

double KVAssignmentHallViewController::serverNowMs() const
{
    // Device seconds plus the offset, in milliseconds to match taskEndTime. With the device at 7.8
    // s and an offset of 2 this gives 9800.
    return (platform::Clock::current().now() + static_cast<double>(currentTime_)) * 1000.0;
}

std::string KVAssignmentHallViewController::timeFormatted(long long s)
{
    // For 3725 seconds h is 1, the minutes are 62 - 60 = 2 and the seconds 5, giving "01时02分05秒".
    // Hours are not wrapped into days, so 90000 seconds show 25 hours. The argument must not be
    // negative, and rebuildCountdowns passes in only time that is left.
    const long long h = s / 3600;
    char text[64];
    std::snprintf(text, sizeof text, "%02lld时%02lld分%02lld秒", h, s / 60 - h * 60, s % 60);
    return text;
}

void KVAssignmentHallViewController::rebuildCountdowns(int index)
{
    auto& texts = countdowns_[static_cast<std::size_t>(index)];
    texts.clear();
    const double now = serverNowMs();
    for (const auto& row : lists_[static_cast<std::size_t>(index)]) {
        // People-count rows get an empty text, which keeps the position of each text equal to its
        // row number.
        if (!hallIsTimeTask(row)) {
            texts.emplace_back();
            continue;
        }
        // Milliseconds until the end by the server's clock. 3725900 left is cut to 3725 seconds;
        // at zero or below the text says that grabbing has begun.
        const double remaining = hallNumber(row, "taskEndTime") - now;
        texts.push_back(
            remaining <= 0 ? "开抢中" : timeFormatted(static_cast<long long>(remaining / 1000.0)));
    }
}

void KVAssignmentHallViewController::startNStimer()
{
    if (halltype_ == 0)
        return;
    const auto i = static_cast<std::size_t>(halltype_);
    // A running timer is left alone, so replies, tab changes and appearances may all call this
    // freely without doubling the ticks.
    if (timers_[i])
        return;
    std::weak_ptr<KVAssignmentHallViewController> weak = self();
    const int index = static_cast<int>(i);
    // The index is fixed when the timer starts, so it goes on serving its own tab after a switch
    // to another one, until stopNStimer ends it.
    timers_[i] = platform::Timer::scheduled(1.0, true, [weak, index](platform::Timer&) {
        if (auto page = weak.lock())
            page->tick(index);
    });
}

void KVAssignmentHallViewController::stopNStimer()
{
    for (auto& timer : timers_) {
        if (timer)
            timer->invalidate();
        // The slot must be emptied as well, because startNStimer takes a filled slot for a running
        // timer and would not start a new one.
        timer.reset();
    }
}

void KVAssignmentHallViewController::tick(int index)
{
    rebuildCountdowns(index);
    tables_[static_cast<std::size_t>(index)]->reloadData();
    footers_[static_cast<std::size_t>(index)]->setNeedsLayout();
    // Uses the size of the last page received, so the footer ends up as the latest reply left it.
    placeMineFooter(index, lastPages_[static_cast<std::size_t>(index)].size());
}

long KVAssignmentHallViewController::numberOfSectionsInTableView(platform::ui::TableView&)
{
    return 1;
}

long KVAssignmentHallViewController::numberOfRowsInSection(platform::ui::TableView& tableView, long)
{
    const int index = indexOf(tableView);
    // A table that is not one of the three reports no rows.
    return index < 0 ? 0 : static_cast<long>(lists_[static_cast<std::size_t>(index)].size());
}

std::optional<double> KVAssignmentHallViewController::heightForRowAtIndexPath(
    platform::ui::TableView&, const platform::ui::IndexPath&)
{
    return 90;
}

std::shared_ptr<platform::ui::TableViewCell> KVAssignmentHallViewController::cellForRowAtIndexPath(
    platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath)
{
    // A cell may come back with the content of another row, so both the time and the people-count
    // branch below set hidden flags in both directions.
    auto cell = std::dynamic_pointer_cast<KVRedPaperAssignmentHallTableViewCell>(
        tableView.dequeueReusableCellWithIdentifier(KVRedPaperAssignmentHallTableViewCell::kReuseIdentifier));
    if (!cell)
        cell = KVRedPaperAssignmentHallTableViewCell::create();
    cell->imageType()->setImage(redPaperImage("redpaper_hall_person"));
    const int index = indexOf(tableView);
    if (index < 0)
        return cell;
    const auto& rows = lists_[static_cast<std::size_t>(index)];
    const auto r = static_cast<std::size_t>(indexPath.row);
    // The list can be shorter than the table believes after a filter change has emptied it. The
    // cell then goes back without row data instead of reading past the end.
    if (r >= rows.size())
        return cell;
    const Value& row = rows[r];
    const double W = platform::ui::Screen::mainScreen().bounds().size.width;
    const bool time = hallIsTimeTask(row);
    if (time)
        cell->imageType()->setImage(redPaperImage("redpaper_hall_time"));
    cell->labType()->setText(time ? "时间场" : "人数场");

    auto& title = cell->labTitle();
    title->setText(platform::textOrDescription(row, "orderName"));
    // The frames further down are derived from this label and the next, so both must be fitted to
    // their text first.
    title->sizeToFit();
    auto& average = cell->labAverage();
    // Amounts are in hundredths of a yuan: 1250 gives "12.50元参与", with the last three characters
    // in grey.
    hallColouredText(*average, hallYuan("%.2f元参与", hallNumber(row, "singleAmount") / 100.0), -3);
    average->sizeToFit();
    auto& most = cell->labMax();
    const auto avg = average->frame();
    // Starts 10 points after the fitted average text; the width of 100 is provisional and
    // sizeToFit corrects it.
    most->setFrame(Rect(avg.origin.x + avg.size.width + 10, avg.origin.y, 100, avg.size.height));
    const long long p = static_cast<long long>(hallNumber(row, "personNum"));
    const long long s = static_cast<long long>(hallNumber(row, "singleAmount"));
    // The largest share is the whole pot less 0.01 yuan for each of the other players. With 5
    // people at 200 the pot is 1000, less 4 makes 996, shown as 9.96.
    hallColouredText(*most, hallYuan("最高可分%.2f元", static_cast<double>(s * p - p + 1) / 100.0), 4);
    most->sizeToFit();
    const bool hidden = platform::textOrDescription(row, "showType") == "0";
    cell->imageying()->setHidden(!hidden);
    // The mark follows the end of the title, so its position depends on the fitted width.
    if (hidden)
        cell->imageying()->setFrame(Rect(title->frame().maxX() + 2, 17, 14, 14));
    cell->labNum()->setText(platform::textOrDescription(row, "promoterUserAlias"));
    // Leaves 14 points at the right edge: for W = 390 the label runs from 276 to 376.
    cell->labNum()->setFrame(Rect(W - 114, title->frame().origin.y, 100, title->frame().size.height));

    const std::string status = platform::textOrDescription(row, "queryUserSubTaskStatus");
    auto& stamp = cell->imageState();
    // Removes the stamp of the row that used this cell before, as some states have none.
    stamp->setImage(nullptr);
    const char* stampName = status == "12"                   ? "redpaper_tuikuanzhong"
        : status == "13" || status == "16" || status == "98" ? "redpaper_yiwancheng"
        : status == "14"                                     ? "redpaper_yituikuan"
                                                             : nullptr;
    stamp->setHidden(stampName == nullptr);
    if (stampName)
        stamp->setImage(redPaperImage(stampName));

    auto& progress = cell->zdProgressView();
    if (time) {
        const double now = serverNowMs();
        const double end = hallNumber(row, "taskEndTime");
        // The grab mark needs both state "11" and an end time that has passed by the server's
        // clock.
        const bool grab = status == "11" && end < now;
        cell->imagechai()->setHidden(!grab);
        if (grab) {
            cell->imagechai()->setImage(redPaperImage("redpaper_qiang"));
            cell->imagechai()->setFrame(Rect(W - 32, 57, 18, 18));
        }
        // A time task shows no maximum share; the people-count branch turns the label on again for
        // a reused cell.
        most->setHidden(true);
        progress->setTag(indexPath.row + 1000);
        // State "15" counts as ended too, although it has no stamp above.
        const bool ended = status == "12" || status == "13" || status == "14" || status == "15"
            || status == "16" || status == "98";
        const auto& texts = countdowns_[static_cast<std::size_t>(index)];
        // The row check covers a list that has no countdown text for this row; the text is then
        // empty until the next rebuild.
        progress->setText(ended ? "已结束" : r < texts.size() ? texts[r] : std::string());
        const double remaining = end - now;
        const double total = hallNumber(row, "taskTotalTime");
        // progressOf is given the time left, so its result is taken from 1 to make the bar grow as
        // time passes. Once the end is reached the bar is full, whatever the total says.
        progress->setProgress(remaining <= 0 ? 1 : 1 - ZDProgressView::progressOf(remaining, total));
        return cell;
    }
    // A people-count task; a row without a usable kind shows no open mark either.
    const bool open = hallUsable(row["hbType"]) && platform::textOrDescription(row, "isOpen") == "0";
    cell->imagechai()->setHidden(!open);
    if (open) {
        cell->imagechai()->setImage(redPaperImage("redpaper_chai"));
        cell->imagechai()->setFrame(Rect(W - 32, 57, 18, 18));
    }
    most->setHidden(false);
    const double joined = hallNumber(row, "participatedNum");
    const double people = hallNumber(row, "personNum");
    progress->setProgress(ZDProgressView::progressOf(joined, people));
    char text[48];
    // The counts are held as doubles and %d needs int, hence the casts. 3 joined of 10 gives
    // "3/10人".
    std::snprintf(text, sizeof text, "%d/%d人", static_cast<int>(joined), static_cast<int>(people));
    progress->setText(text);
    return cell;
}

void KVAssignmentHallViewController::didSelectRowAtIndexPath(
    platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, false);
    // Goes by the current tab and not by the table passed in; the two agree because the tables of
    // the other tabs are hidden.
    const auto& rows = lists_[static_cast<std::size_t>(halltype_)];
    const auto r = static_cast<std::size_t>(indexPath.row);
    // The tap may fall between the emptying of the list and the reply that refills it, and then no
    // page is opened.
    if (r >= rows.size())
        return;
    auto detail = KVRedPaperDetailViewController::create();
    // The detail page gets just the order number, as text even if the server sent a number.
    detail->setStrTaskOrderNo(platform::textOrDescription(rows[r], "taskOrderNo"));
    if (auto navigation = navigationController())
        navigation->pushViewController(detail, true);
}
