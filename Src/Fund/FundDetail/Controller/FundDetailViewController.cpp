/*
 * Shows one paged list of fund entries and keeps its rows, page numbers and extra views in step
 * with the service's replies. First load, refresh and load-more all go through requestPage and end
 * in getFundDetailInfoCompletionWithRequest. The page number is moved before a request goes out,
 * so the reply handler has to move it back when a further page brings nothing. isLoadMore_ tells
 * that handler whether to append or replace.
 */
#include "Src/Fund/FundDetail/Controller/FundDetailViewController.h"

#include "KVCommonLibs/KVBase/View/KVRefreshTableHeaderView.h"
#include "KVCommonLibs/KVBase/View/UITableViewMoreCell.h"
#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Src/Fund/FundDetail/Model/FundDetailDTO.h"
#include "Src/Fund/FundDetail/View/FreezePopInfoView.h"
#include "Src/Fund/FundDetail/View/FundDetailCell.h"
#include "Src/Fund/FundDetail/View/FundFreezeDetailCell.h"
#include "Src/Fund/Model/FundRequest.h"

using namespace platform;

std::shared_ptr<FundDetailViewController> FundDetailViewController::initWithType(
    const std::string& type, const std::string& productId)
{
    return std::shared_ptr<FundDetailViewController>(new FundDetailViewController(type, productId));
}

FundDetailViewController::FundDetailViewController(std::string type, std::string productId)
    : type_(std::move(type))
    , productId_(std::move(productId))
{
    setTitle("明细");
}

FundDetailViewController::~FundDetailViewController()
{
    // Detaches from the service, so that it is not left with a delegate that is being destroyed.
    if (fundDetailService_)
        fundDetailService_->setDelegate({});
}

const std::shared_ptr<FundDetailService>& FundDetailViewController::fundDetailService()
{
    // The delegate is set as soon as the service is made, so no request can start without someone
    // to receive the reply.
    if (!fundDetailService_) {
        fundDetailService_ = FundDetailService::create();
        fundDetailService_->setDelegate(
            std::static_pointer_cast<FundDetailViewController>(sharedController()));
    }
    return fundDetailService_;
}

const std::shared_ptr<ui::ImageView>& FundDetailViewController::noIncomeImageView()
{
    if (!noIncomeImageView_) {
        const double width = ui::Screen::mainScreen().bounds().size.width;
        // Centred across the screen: at a width of 320 the left edge is (320 - 125) / 2 = 97.5.
        noIncomeImageView_ = ui::ImageView::create({ { (width - 125) / 2, 115 }, { 125, 125 } });
        noIncomeImageView_->setImage(gfx::Image::imageNamed("empty_order"));
        noIncomeImageView_->setAccessibilityIdentifier("fundDetail.empty");
    }
    return noIncomeImageView_;
}

bool FundDetailViewController::showsEmpty() const
{
    // Tests the member directly, because the accessor would create the picture just to answer the
    // question. A picture made earlier but taken off since counts as not shown.
    return noIncomeImageView_ && noIncomeImageView_->superview();
}

void FundDetailViewController::viewDidLoad()
{
    CommonRefreshTableViewController::viewDidLoad();
    auto& table = tableView();
    table->setFrame(view()->bounds());
    table->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    table->setTableFooterView(ui::View::create({ { 0, 0 }, { 0, 0 } }));
    view()->addSubview(table);
    table->addSubview(refreshHeaderView());
}

void FundDetailViewController::viewWillAppear(bool animated)
{
    CommonRefreshTableViewController::viewWillAppear(animated);
    listWillAppear();
}

// Both viewWillAppear and the page with the tabs call this, so it may run several times for one
// appearance. requested_ blocks a second request while the first is under way, and isFirstIn_,
// which turns true with the first reply, blocks it afterwards. A failed first load is not repeated
// here either; a refresh does that.
void FundDetailViewController::listWillAppear()
{
    if (isFirstIn_ || requested_)
        return;
    requested_ = true;
    displayImageGifOverFlowView(sharedController());
    setCurrentPage(1);
    requestPage(1);
}

void FundDetailViewController::requestPage(long page)
{
    // The frozen request carries just the page number; the order type and product id are sent for
    // the other lists alone.
    if (isFreezeList())
        fundDetailService()->beginGetFundFreezeDetailRequestPage(page);
    else
        fundDetailService()->beginGetFundDetailRequest(type_, page, productId_);
}

void FundDetailViewController::refreshData()
{
    CommonRefreshTableViewController::refreshData();
    isLoadMore_ = false;
    setCurrentPage(1);
    // Holds until the reply's page counts decide it; an empty or failed refresh leaves it true.
    setIsLastPage(true);
    displayImageGifOverFlowView(sharedController());
    requestPage(1);
}

void FundDetailViewController::loadMoreData()
{
    CommonRefreshTableViewController::loadMoreData();
    if (!hasMore())
        return;
    startMoreAnimation(true);
    // Raised before the request: with page 2 loaded, page 3 is asked for, and an empty or failed
    // reply sets the number back to 2.
    setCurrentPage(currentPage() + 1);
    isLoadMore_ = true;
    displayImageGifOverFlowView(sharedController());
    requestPage(currentPage());
}

void FundDetailViewController::showIncomeEmpty()
{
    auto& picture = noIncomeImageView();
    // Adding it anew puts the picture in front of the table's other subviews, and repeated calls
    // still show one picture.
    picture->removeFromSuperview();
    tableView()->addSubview(picture);
}

void FundDetailViewController::getFundDetailInfoCompletionWithRequest(bool ok,
    const std::optional<std::string>& errorMsg, const std::optional<FundDetailList>& incomeList,
    KVPageInfo page)
{
    // Set on failure too: it means that a reply has arrived, not that the load succeeded.
    isFirstIn_ = true;
    removeImageGifOverFlowView(sharedController());
    // Both values are taken before anything below resets state, since they decide whether the
    // reply replaces the rows or is appended.
    const bool fromHead = isFromHead();
    const bool wasLoadMore = isLoadMore_;
    isLoadMore_ = false;
    if (fromHead)
        refreshDataComplete();
    else
        loadMoreDataComplete();
    // A successful reply without a list is treated like one with an empty list, which also makes
    // the dereferences of incomeList below valid.
    if (ok && (!incomeList || incomeList->empty())) {
        // A page without records: a first page shows the empty picture; a later one only ends paging.
        if (wasLoadMore) {
            setCurrentPage(currentPage() - 1);
            setIsLastPage(true);
        } else if (incomeArray_.empty() || fromHead) {
            incomeArray_.clear();
            setTotalCount(0);
            showIncomeEmpty();
        }
        tableView()->reloadData();
        return;
    }
    if (ok) {
        // A refresh wins over a pending load-more, so page 1 is never appended to the old rows.
        if (fromHead || !wasLoadMore)
            incomeArray_ = *incomeList;
        else
            incomeArray_.insert(incomeArray_.end(), incomeList->begin(), incomeList->end());
        if (noIncomeImageView_)
            noIncomeImageView_->removeFromSuperview();
        // The reply's own page numbers replace the local count. Page 2 of 3 leaves more to load;
        // page 3 of 3 makes this the last page.
        setCurrentPage(page.currentPage);
        setTotalPage(page.totalPage);
        setTotalCount(static_cast<std::int64_t>(incomeArray_.size()));
        setIsLastPage(currentPage() >= totalPage());
    } else if (wasLoadMore) {
        // A failed next page keeps what is shown; the same page is asked again next time.
        setCurrentPage(std::max<std::int64_t>(1, currentPage() - 1));
        presentSheet(sharedController(), FundRequest::messageOrBusy(errorMsg));
    } else {
        // The empty picture is not added here; it stands for a successful reply without records,
        // while a failure is told by the message.
        incomeArray_.clear();
        setTotalCount(0);
        setIsLastPage(true);
        presentSheet(sharedController(), FundRequest::messageOrBusy(errorMsg));
    }
    // A list that fits on one page gets no note. With three pages it is added when the third
    // arrives.
    if (isLastPage() && currentPage() > 1) {
        const double width = ui::Screen::mainScreen().bounds().size.width;
        auto footer = ui::View::create({ { 0, 0 }, { width, 30 } });
        auto note = ui::Label::create({ { 50, 5 }, { 220, 20 } });
        note->setText(std::string(kWebOnlyNote));
        note->setTextAlignment(gfx::TextAlignment::Center);
        note->setFont(gfx::Font::systemFontOfSize(14));
        note->setTextColor(gfx::Color::fromHex(0x999999));
        footer->addSubview(note);
        tableView()->setTableFooterView(footer);
    }
    tableView()->reloadData();
}

long FundDetailViewController::numberOfSectionsInTableView(ui::TableView&)
{
    return 1;
}

long FundDetailViewController::numberOfRowsInSection(ui::TableView&, long)
{
    // Ten records with more pages give 11 rows, the last being the load-more row. Without records
    // there are 0 rows, so that row never stands alone.
    return static_cast<long>(incomeArray_.size()) + (hasMore() && !incomeArray_.empty() ? 1 : 0);
}

std::shared_ptr<ui::TableViewCell> FundDetailViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    const auto row = static_cast<std::size_t>(indexPath.row);
    // Row indexes run from 0, so with ten records index 10 is the load-more row. The height and
    // tap methods use the same test and must change together with this one.
    if (row >= incomeArray_.size()) {
        auto cell = std::dynamic_pointer_cast<UITableViewMoreCell>(
            tableView.dequeueReusableCellWithIdentifier(kMoreIdentifier));
        if (!cell)
            cell = UITableViewMoreCell::initWithStyle(ui::TableViewCellStyle::Default, kMoreIdentifier);
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        cell->setTitle(kMoreTitle);
        cell->textLabel()->setText(std::string(kMoreTitle));
        cell->setAnimating(false);
        return cell;
    }
    if (isFreezeList()) {
        auto cell = std::dynamic_pointer_cast<FundFreezeDetailCell>(
            tableView.dequeueReusableCellWithIdentifier(FundFreezeDetailCell::kReuseIdentifier));
        if (!cell)
            cell = FundFreezeDetailCell::create();
        cell->setItem(incomeArray_[row]);
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<FundDetailCell>(
        tableView.dequeueReusableCellWithIdentifier(FundDetailCell::kReuseIdentifier));
    if (!cell)
        cell = FundDetailCell::create();
    cell->setItem(incomeArray_[row]);
    return cell;
}

std::optional<double> FundDetailViewController::heightForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& indexPath)
{
    if (static_cast<std::size_t>(indexPath.row) >= incomeArray_.size())
        return 48;
    return isFreezeList() ? 50 : 45;
}

void FundDetailViewController::didSelectRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row >= incomeArray_.size()) {
        // A tap during a load is ignored; otherwise the page number would be raised twice and a
        // page skipped.
        if (!isLoading()) {
            isLoadMore_ = true;
            loadMoreData();
        }
        return;
    }
    if (isFreezeList())
        showFreezePopup(incomeArray_[row]);
}

void FundDetailViewController::showFreezePopup(const std::shared_ptr<FundDetailDTO>& item)
{
    // The alert is kept in a member, and the next tap on a frozen row replaces it.
    auto body = FreezePopInfoView::create({ { 0, 0 }, { 200, 100 } });
    body->setPostDTO(item);
    freezeAlert_ = BBAlertView::initWithStyle(2, std::nullopt, std::nullopt, body, {}, "完成", std::nullopt);
    freezeAlert_->setContentAlignment(0);
    freezeAlert_->show();
}
