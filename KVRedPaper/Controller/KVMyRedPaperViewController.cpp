/*
 * Lists the user's red packets for a chosen year and status, under a header with that year's
 * statistics. The first load, a pull, a picker choice and the retry on the error view all go back
 * to page one and ask for both statistics and history, while load-more asks for the next history
 * page only. Both filters live in myRedPaperDTO_, which the requests read as they start.
 * historyGeneration_ numbers the history requests, so that only the newest one may change the
 * rows, the overlay or the refresh controls.
 */
#include "KVRedPaper/Controller/KVMyRedPaperViewController.h"

#include "KVCommonLibs/KVBase/Category/UIImage+KVAdditions.h"
#include "KVCommonLibs/KVShared/Tip/UIView+KVOverlay.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "KVRedPaper/Controller/KVRedPaperDetailViewController.h"
#include "KVRedPaper/Model/KVMyRedPaperListInfoDTO.h"
#include "KVRedPaper/Model/KVMyRedPaperTopInfoDTO.h"
#include "KVRedPaper/Module/KVRedPaperResources.h"
#include "KVRedPaper/Service/KVRedPaperService.h"
#include "KVRedPaper/View/KVDIYRefreshAutoNormalFooter.h"
#include "KVRedPaper/View/KVDIYRefreshGifHeader.h"
#include "KVRedPaper/View/KVMyRedPaperHeadView.h"
#include "KVRedPaper/View/KVMyRedPaperTableViewCell.h"
#include "KVRedPaper/View/KVRedPaperNetworkErrorView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TableView.h"
#include "VQX_IOS/VQXIOSKVDataCollection.h"

#include <algorithm>

using platform::gfx::Color;
using platform::gfx::Rect;

namespace {

// One controller is data source and delegate for both pickers; the tag is how the shared callbacks
// tell which one is asking.
constexpr long kYearPickerTag = 1000;
constexpr long kStatusPickerTag = 2000;

} // namespace

std::shared_ptr<KVMyRedPaperViewController> KVMyRedPaperViewController::create()
{
    return std::shared_ptr<KVMyRedPaperViewController>(new KVMyRedPaperViewController());
}

std::shared_ptr<KVMyRedPaperViewController> KVMyRedPaperViewController::self()
{
    return std::static_pointer_cast<KVMyRedPaperViewController>(sharedController());
}

void KVMyRedPaperViewController::viewDidLoad()
{
    setTitle(kTitle);
    CommonViewController::viewDidLoad();
    myRedPaperDTO_ = KVMyRedPaperDTO();
    listInfoArr_.clear();
    // Finds the row the year picker opens on. If the current year is second in yearArray the index
    // is 1; if it isn't listed at all, the first row is used.
    const auto& years = myRedPaperDTO_.yearArray;
    const auto found = std::find(years.begin(), years.end(), myRedPaperDTO_.currentYearStr);
    dateSelectIndex_ = found == years.end() ? 0 : static_cast<long>(found - years.begin());
    typeSelectIndex_ = 0;

    const auto screen = platform::ui::Screen::mainScreen().bounds().size;
    myTableView_ = platform::ui::TableView::create(
        Rect(0, 0, screen.width, screen.height - kRedPaperContentTop), platform::ui::TableViewStyle::Grouped);
    myTableView_->setDataSource(self());
    myTableView_->setDelegate(self());
    myTableView_->setBackgroundColor(Color::clearColor());
    myTableView_->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
    myTableView_->setShowsVerticalScrollIndicator(false);
    myTableView_->setAccessibilityIdentifier("redpaper.my.table");
    view()->addSubview(myTableView_);
    // The page owns the header, footer and buttons that keep these blocks. A strong capture would
    // form a cycle and the page would never be freed.
    std::weak_ptr<KVMyRedPaperViewController> weak = self();
    refreshHeader_ = KVRefreshHeader::headerWithRefreshingBlock<KVDIYRefreshGifHeader>([weak] {
        if (auto page = weak.lock()) {
            page->currentPage_ = 1;
            page->requestHistory();
            page->requestStatistics();
        }
    });
    refreshHeader_->attachToScrollView(myTableView_);
    footer_ = KVRefreshAutoStateFooter::footerWithRefreshingBlock<KVDIYRefreshAutoNormalFooter>([weak] {
        if (auto page = weak.lock()) {
            // The page number moves on before the request because requestHistory reads it. From
            // page 1 this asks for page 2, and if that fails the error handler steps back to 1, so
            // the next load-more asks for page 2 again.
            ++page->currentPage_;
            page->requestHistory();
        }
    });
    footer_->attachToScrollView(myTableView_);

    // heightForHeaderInSection and the statistics reply use headerView_ without a null check, so
    // it has to exist before the requests below go out.
    headerView_ = KVMyRedPaperHeadView::init();
    const unsigned tap = platform::ui::ControlEventTouchUpInside;
    headerView_->btnyear()->addAction(
        [weak](platform::ui::Control&) {
            if (auto page = weak.lock())
                page->showPicker(true);
        },
        tap);
    headerView_->btnType()->addAction(
        [weak](platform::ui::Control&) {
            if (auto page = weak.lock())
                page->showPicker(false);
        },
        tap);
    headerView_->setBtnYearTitle(myRedPaperDTO_.currentYearStr + "年");
    headerView_->setBtnTypeTitle("全部");

    // Taken down by the history reply, whether it succeeds or fails; the statistics reply leaves
    // it alone.
    displayImageGifOverFlowView(sharedController());
    currentPage_ = 1;
    requestStatistics();
    requestHistory();
    // The first load has just been asked for, so a flag set before the view loaded must not make
    // viewDidAppear fetch the same data again.
    isNeadRefresh_ = false;
}

void KVMyRedPaperViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    if (auto navigation = navigationController()) {
        auto& bar = navigation->navigationBar();
        bar->setBackgroundImage(imageWithColor(redPaperColor("F15641"),
            { platform::ui::Screen::mainScreen().bounds().size.width, kRedPaperContentTop }));
        bar->setTranslucent(false);
    }
}

void KVMyRedPaperViewController::viewDidAppear(bool animated)
{
    CommonViewController::viewDidAppear(animated);
    VQXIOSKVDataCollection::PagesInCollection(kPageName);
    // The flag is cleared before the refresh starts, so setting it once gives one refresh, on the
    // next appearance. The refresh goes through the pull header, whose block resets the page and
    // sends both requests.
    if (isNeadRefresh_) {
        isNeadRefresh_ = false;
        refreshHeader_->beginRefreshing();
    }
}

void KVMyRedPaperViewController::viewDidDisappear(bool animated)
{
    CommonViewController::viewDidDisappear(animated);
    VQXIOSKVDataCollection::PagesOutCollection(kPageName);
}

void KVMyRedPaperViewController::showTip(const std::string& text)
{
    // The error handlers pass an empty text when the failure carries no message, and then no tip
    // is shown.
    if (!text.empty())
        presentWindowSheet(text, platform::ui::Screen::mainScreen().bounds().size.height / 2);
}

void KVMyRedPaperViewController::requestStatistics()
{
    // Held weakly, so a pending statistics request doesn't keep a closed page alive. A reply
    // without a record leaves the header's figures as they were.
    std::weak_ptr<KVMyRedPaperViewController> weak = self();
    KVRedPaperService::requsetMyRedpaperStatisticsDetailsWithQueryTime(
        myRedPaperDTO_.currentYearStr,
        [weak](const std::shared_ptr<KVMyRedPaperTopInfoDTO>& record) {
            if (auto page = weak.lock(); page && record)
                page->headerView_->setTopInfoDTO(*record);
        },
        [weak](const std::optional<std::string>&, const std::optional<std::string>& message) {
            if (auto page = weak.lock())
                page->showTip(message.value_or(""));
        });
}

void KVMyRedPaperViewController::requestHistory()
{
    // Each request takes a new number and its reply compares it with the latest. If request 3 is
    // still out when a new year starts request 4, reply 3 finds 4 and returns without touching
    // anything, leaving the overlay and refresh controls to reply 4.
    const long generation = ++historyGeneration_;
    // Kept per request, since currentPage_ may have changed by the time the reply comes.
    const long pageAsked = currentPage_;
    // Captured strongly, unlike in requestStatistics: the page lives as long as the handlers do,
    // which is why they use it without a check.
    auto page = self();
    KVRedPaperService::requsetMyRedpaperRecordDetailsWithCurrentPage(
        currentPage_, myRedPaperDTO_.currentYearStr, myRedPaperDTO_.currentStatusType,
        [page, generation, pageAsked](
            const std::vector<std::shared_ptr<KVMyRedPaperListInfoDTO>>& entries, long total) {
            if (generation != page->historyGeneration_)
                return;
            removeImageGifOverFlowView(page);
            if (page->networkErrorView_ && page->networkErrorView_->superview())
                page->networkErrorView_->removeFromSuperview();
            // Old rows are dropped only when a new first page has arrived, so they stay visible
            // during a refresh and survive a failed one. Later pages are appended.
            if (pageAsked == 1)
                page->listInfoArr_.clear();
            // The text belongs to the no-more-data state, so it is set before the footer may enter
            // that state below. Only an empty first page reads as having no records.
            page->footer_->setTitle(pageAsked == 1 && entries.empty() ? "暂无记录" : "没有更多了...",
                KVRefreshAutoStateFooter::NoMoreData);
            page->listInfoArr_.insert(page->listInfoArr_.end(), entries.begin(), entries.end());
            page->myTableView_->reloadData();
            // The footer follows the new end of the content.
            page->footer_->setNeedsLayout();
            page->refreshHeader_->endRefreshing();
            // The total counts all matching records, not this page's. With a total of 25, holding
            // 20 rows keeps load-more available and holding 25 ends it; an empty result ends it
            // too, as 0 >= 0.
            if (static_cast<long>(page->listInfoArr_.size()) >= total)
                page->footer_->endRefreshingWithNoMoreData();
            else
                page->footer_->endRefreshing();
        },
        [page, generation, pageAsked](
            const std::optional<std::string>&, const std::optional<std::string>& message) {
            if (generation != page->historyGeneration_)
                return;
            // Either control may have started this request, so both are ended.
            page->refreshHeader_->endRefreshing();
            page->footer_->endRefreshing();
            removeImageGifOverFlowView(page);
            // A failed later page is asked again by the next load-more.
            if (pageAsked > 1 && page->currentPage_ == pageAsked)
                --page->currentPage_;
            // The error view is for a page with nothing to show. When rows from an earlier load
            // remain, a failed refresh gives only the tip.
            if (pageAsked == 1 && page->listInfoArr_.empty()) {
                // Created on the first failure and then reused: a later success takes it off the
                // screen but keeps the object.
                if (!page->networkErrorView_) {
                    std::weak_ptr<KVMyRedPaperViewController> weak = page;
                    page->networkErrorView_
                        = KVRedPaperNetworkErrorView::initWithFrame(page->myTableView_->bounds(), [weak] {
                              if (auto again = weak.lock())
                                  again->reloadFromFirstPage();
                          });
                }
                // A retry that fails again finds the view still in place, and it must not be added
                // twice.
                if (!page->networkErrorView_->superview()) {
                    page->view()->addSubview(page->networkErrorView_);
                    page->view()->bringSubviewToFront(page->networkErrorView_);
                }
            }
            page->showTip(message.value_or(""));
        });
}

// Shared by the picker and the error view's retry. The error view isn't removed here; it stays
// under the overlay until a history reply succeeds.
void KVMyRedPaperViewController::reloadFromFirstPage()
{
    currentPage_ = 1;
    displayImageGifOverFlowView(sharedController());
    requestStatistics();
    requestHistory();
}

void KVMyRedPaperViewController::showPicker(bool years)
{
    redPaperClick(years ? "050803" : "050802");
    // A fresh picker view is made each time and replaces the one held before.
    customPickerView_ = KVCustomPickerView::initWithFrame(view()->bounds());
    auto& picker = customPickerView_->myPickerView();
    picker->setDataSource(self());
    picker->setDelegate(self());
    // The tag must be set before reloadAllComponents, because the row count and titles are chosen
    // by it.
    picker->setTag(years ? kYearPickerTag : kStatusPickerTag);
    customPickerView_->setDelegate(self());
    picker->reloadAllComponents();
    // Follows the reload so that the row exists when it is selected; the picker opens on the
    // filter now in force.
    picker->selectRow(years ? dateSelectIndex_ : typeSelectIndex_, 0, false);
    customPickerView_->showInView(*view());
}

long KVMyRedPaperViewController::numberOfComponentsInPickerView(platform::ui::PickerView&)
{
    return 1;
}

long KVMyRedPaperViewController::numberOfRowsInComponent(platform::ui::PickerView& pickerView, long)
{
    return static_cast<long>(pickerView.tag() == kYearPickerTag ? myRedPaperDTO_.yearArray.size()
                                                                : myRedPaperDTO_.statusTypeArray.size());
}

std::optional<std::string> KVMyRedPaperViewController::titleForRow(
    platform::ui::PickerView& pickerView, long row, long)
{
    const auto& rows
        = pickerView.tag() == kYearPickerTag ? myRedPaperDTO_.yearArray : myRedPaperDTO_.statusTypeArray;
    if (row < 0 || row >= static_cast<long>(rows.size()))
        return std::nullopt;
    return rows[static_cast<std::size_t>(row)];
}

// Stores the choice in three places that must agree: the index for reopening the picker, the
// filter in myRedPaperDTO_ and the button's title. A row outside the array, such as -1, returns
// early and changes nothing. Choosing the row already in force still reloads.
void KVMyRedPaperViewController::customPickerDoneAction(platform::ui::PickerView& pickerView)
{
    const long row = pickerView.selectedRowInComponent(0);
    if (pickerView.tag() == kYearPickerTag) {
        if (row < 0 || row >= static_cast<long>(myRedPaperDTO_.yearArray.size()))
            return;
        dateSelectIndex_ = row;
        myRedPaperDTO_.currentYearStr = myRedPaperDTO_.yearArray[static_cast<std::size_t>(row)];
        headerView_->setBtnYearTitle(myRedPaperDTO_.currentYearStr + "年");
    } else {
        if (row < 0 || row >= static_cast<long>(myRedPaperDTO_.statusTypeArray.size()))
            return;
        typeSelectIndex_ = row;
        myRedPaperDTO_.setStatusTypeByIndex(row);
        headerView_->setBtnTypeTitle(myRedPaperDTO_.statusTypeArray[static_cast<std::size_t>(row)]);
    }
    reloadFromFirstPage();
}

long KVMyRedPaperViewController::numberOfSectionsInTableView(platform::ui::TableView&)
{
    return 1;
}

long KVMyRedPaperViewController::numberOfRowsInSection(platform::ui::TableView&, long)
{
    return static_cast<long>(listInfoArr_.size());
}

std::optional<double> KVMyRedPaperViewController::heightForRowAtIndexPath(
    platform::ui::TableView&, const platform::ui::IndexPath&)
{
    return 70;
}

std::shared_ptr<platform::ui::View> KVMyRedPaperViewController::viewForHeaderInSection(
    platform::ui::TableView&, long)
{
    // The same view is handed out on each call, so its titles and figures outlast reloadData.
    return headerView_;
}

std::optional<double> KVMyRedPaperViewController::heightForHeaderInSection(platform::ui::TableView&, long)
{
    return headerView_->frame().size.height;
}

std::shared_ptr<platform::ui::View> KVMyRedPaperViewController::viewForFooterInSection(
    platform::ui::TableView&, long)
{
    auto empty = platform::ui::View::create(Rect(0, 0, 1, 0.1));
    empty->setBackgroundColor(Color::clearColor());
    return empty;
}

// Grouped tables leave a gap for a section footer by default; a clear view 0.1 high makes it
// practically vanish.
std::optional<double> KVMyRedPaperViewController::heightForFooterInSection(platform::ui::TableView&, long)
{
    return 0.1;
}

std::shared_ptr<platform::ui::TableViewCell> KVMyRedPaperViewController::cellForRowAtIndexPath(
    platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<KVMyRedPaperTableViewCell>(
        tableView.dequeueReusableCellWithIdentifier(KVMyRedPaperTableViewCell::kReuseIdentifier));
    // Reached when no cell is waiting for reuse, or when the one returned is of another type and
    // the cast gives null.
    if (!cell)
        cell = KVMyRedPaperTableViewCell::create();
    const auto r = static_cast<std::size_t>(indexPath.row);
    if (r < listInfoArr_.size())
        cell->setListInfoDTO(*listInfoArr_[r]);
    return cell;
}

void KVMyRedPaperViewController::didSelectRowAtIndexPath(
    platform::ui::TableView&, const platform::ui::IndexPath& indexPath)
{
    // A negative row turns into a huge unsigned value, so the single comparison below rejects it
    // as well as rows past the end.
    const auto r = static_cast<std::size_t>(indexPath.row);
    if (r >= listInfoArr_.size())
        return;
    auto detail = KVRedPaperDetailViewController::create();
    detail->setStrTaskOrderNo(listInfoArr_[r]->taskOrderNo);
    if (auto navigation = navigationController())
        navigation->pushViewController(detail, true);
}
