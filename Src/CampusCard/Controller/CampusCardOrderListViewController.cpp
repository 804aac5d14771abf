/*
 * Shows a paged list of recharge orders, fetched through a service that reports back to this
 * controller as its delegate. The first load, a pull to refresh and a tap on the loading row all
 * end in request(), and campusCardOrderListWithResult() decodes the answer into one list object
 * and moves the paging on. Until the last page is reached, the current page number kept by the
 * base class is the next page to ask for. Row counts and taps are worked out from that list object
 * and the last-page flag, so the table is reloaded once they have changed.
 */
#include "Src/CampusCard/Controller/CampusCardOrderListViewController.h"

#include "KVCommonLibs/KVBase/View/KVRefreshTableHeaderView.h"
#include "KVCommonLibs/KVBase/View/UITableViewMoreCell.h"
#include "KVCommonLibs/KVShared/Tip/UIView+KVOverlay.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Src/CampusCard/Controller/CampusCardOrderListCell.h"
#include "Src/Global/PageClass/KVBillDetailPage.h"

#include <cstdlib>

using namespace platform;

namespace {

constexpr const char* kMoreIdentifier = "MoreIdentifier";

} // namespace

std::shared_ptr<CampusCardOrderListViewController> CampusCardOrderListViewController::create()
{
    return std::shared_ptr<CampusCardOrderListViewController>(new CampusCardOrderListViewController());
}

CampusCardOrderListViewController::CampusCardOrderListViewController()
    : oderListDto_(std::make_shared<CampusCardOrderListDTO>())
{
    setTitle("充值记录");
}

// Built on first use. The pointer is cast down to this class first because the delegate interface
// is a separate base, which a plain controller pointer can't be cast to statically.
CampusCardOrderListService& CampusCardOrderListViewController::campusCardOrderListService()
{
    if (!campusCardOrderListService_) {
        campusCardOrderListService_ = std::make_shared<CampusCardOrderListService>();
        campusCardOrderListService_->setDelegate(std::static_pointer_cast<CampusCardOrderListServiceDelegate>(
            std::static_pointer_cast<CampusCardOrderListViewController>(sharedController())));
    }
    return *campusCardOrderListService_;
}

const std::shared_ptr<ui::ImageView>& CampusCardOrderListViewController::noOrderImage()
{
    if (!noOrderImage_) {
        noOrderImage_ = ui::ImageView::create(gfx::Image::imageNamed("empty_order"));
        const auto screen = ui::Screen::mainScreen().bounds().size;
        // The 5 taken off x below is the table's own left edge: on a 320 point wide screen a 100
        // point image gets x = 105, which is 110 on the screen and leaves 110 on either side.
        auto size = noOrderImage_->frame().size;
        // Centred across the screen and in the height under the bar, in the table's coordinates.
        noOrderImage_->setFrame(
            { { (screen.width - size.width) / 2 - 5, (screen.height - 64 - size.height) / 2 }, size });
    }
    return noOrderImage_;
}

// The last-page flag has to be cleared along with the numbers, or hasMoreRow() would stay false
// after a refresh.
void CampusCardOrderListViewController::resetPaging()
{
    setTotalCount(0);
    setTotalPage(0);
    setIsLastPage(false);
    setCurrentPage(1);
}

void CampusCardOrderListViewController::viewDidLoad()
{
    CommonRefreshTableViewController::viewDidLoad();
    const auto screen = ui::Screen::mainScreen().bounds().size;
    // On a 320 point wide screen the width is 310, so 5 points stay free on the right as on the
    // left.
    const gfx::Rect frame { { 5, 64 }, { screen.width * 0.96875, screen.height - 64 } };
    auto card = ui::ImageView::create(gfx::Image::imageNamed("whiteCardBg.png"));
    card->setFrame(frame);
    view()->addSubview(card);
    auto& table = tableView();
    table->setFrame(frame);
    table->setBackgroundColor(gfx::Color::clearColor());
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    table->registerCellFactory(
        CampusCardOrderListCell::kIdentifier, [] { return CampusCardOrderListCell::create(); });
    view()->addSubview(table);
    refreshHeaderView()->setBackgroundColor(gfx::Color::colorWithWhite(0.91));
    table->addSubview(refreshHeaderView());

    oderListDto_ = std::make_shared<CampusCardOrderListDTO>();
    resetPaging();
    pageInfoDto_.setPageSize(kPageSize);
    request(1);
}

void CampusCardOrderListViewController::request(long page)
{
    pageInfoDto_.setPageSize(kPageSize);
    pageInfoDto_.setCurrentPage(page);
    campusCardOrderListService().beginSendRequestWithCurrentpage(
        pageInfoDto_.pageSize(), pageInfoDto_.currentPage());
}

void CampusCardOrderListViewController::refreshData()
{
    if (isLoading())
        return;
    resetPaging();
    CommonRefreshTableViewController::refreshData();
    // A new object drops the rows of the earlier pages. The reload follows at once because the row
    // methods read this object directly.
    oderListDto_ = std::make_shared<CampusCardOrderListDTO>();
    tableView()->reloadData();
    request(1);
}

void CampusCardOrderListViewController::loadMoreData()
{
    if (isLoading())
        return;
    CommonRefreshTableViewController::loadMoreData();
    displayImageGifOverFlowView(sharedController());
    // This is already the next page: a successful answer moved it on, while a failed one left it
    // alone, so another tap asks for the same page again.
    request(static_cast<long>(currentPage()));
}

void CampusCardOrderListViewController::campusCardOrderListWithResult(
    bool result, const Value& backDto, const std::optional<std::string>& message)
{
    removeImageGifOverFlowView(sharedController());
    refreshDataComplete();
    if (!result) {
        // The words "null" and "(null)" count as no message, and kBusy is shown in their place.
        const bool shown = message && !message->empty() && *message != "null" && *message != "(null)";
        showTipViewAtCenter(view(), shown ? *message : std::string(kBusy));
        return;
    }
    oderListDto_->encodeFromDictionary(backDto);
    const std::string& page = oderListDto_->currentPage;
    const std::string& pages = oderListDto_->totalPage;
    const bool bothAbsent = page.empty() && pages.empty();
    // Compared as numbers, so "03" equals "3". After page 1 of 3 the current page becomes 2; after
    // 3 of 3 the flag is set and the number stays. An answer with neither value also counts as the
    // last page.
    const bool equal = !page.empty() && !pages.empty()
        && std::strtoll(page.c_str(), nullptr, 10) == std::strtoll(pages.c_str(), nullptr, 10);
    setTotalPage(std::strtoll(pages.c_str(), nullptr, 10));
    setTotalCount(static_cast<std::int64_t>(oderListDto_->oderList.size()));
    if (bothAbsent || equal)
        setIsLastPage(true);
    else
        setCurrentPage(currentPage() + 1);
    // The picture depends on the page total being absent, not on the number of orders. The member
    // is tested directly because noOrderImage() would create a picture just to remove it.
    if (!pages.empty()) {
        if (noOrderImage_)
            noOrderImage_->removeFromSuperview();
    } else {
        tableView()->addSubview(noOrderImage());
    }
    tableView()->reloadData();
}

bool CampusCardOrderListViewController::showsEmptyImage() const
{
    return noOrderImage_ && noOrderImage_->superview();
}

bool CampusCardOrderListViewController::hasMoreRow() const
{
    return !isLastPage() && !oderListDto_->oderList.empty();
}

// With 25 orders loaded and more to come there are 26 rows, and index 25 is the loading row.
long CampusCardOrderListViewController::numberOfRowsInSection(ui::TableView&, long)
{
    return static_cast<long>(oderListDto_->oderList.size()) + (hasMoreRow() ? 1 : 0);
}

std::shared_ptr<ui::TableViewCell> CampusCardOrderListViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row >= oderListDto_->oderList.size()) {
        auto more = std::dynamic_pointer_cast<UITableViewMoreCell>(
            tableView.dequeueReusableCellWithIdentifier(kMoreIdentifier));
        if (!more)
            more = UITableViewMoreCell::initWithStyle(ui::TableViewCellStyle::Default, kMoreIdentifier);
        more->setTitle("加载更多...");
        more->setBackgroundColor(gfx::Color::whiteColor());
        more->setAnimating(false);
        return more;
    }
    auto cell = std::dynamic_pointer_cast<CampusCardOrderListCell>(
        tableView.dequeueReusableCellWithIdentifier(CampusCardOrderListCell::kIdentifier));
    if (!cell)
        cell = CampusCardOrderListCell::create();
    cell->setOrder(*oderListDto_->oderList[row]);
    return cell;
}

void CampusCardOrderListViewController::didSelectRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    const auto row = static_cast<std::size_t>(indexPath.row);
    // An index past the orders is the loading row, as in cellForRowAtIndexPath(). This has to be
    // settled before oderList[row] is read below.
    if (row >= oderListDto_->oderList.size()) {
        if (hasMoreRow())
            loadMoreData();
        return;
    }
    tableView.deselectRowAtIndexPath(indexPath, true);
    KVBillDetailPage::Order order;
    order.billMode = 6;
    order.orderNo = oderListDto_->oderList[row]->orderNo;
    order.showsIcon = false;
    auto detail = KVBillDetailPage::make(order);
    if (!detail)
        return;
    if (auto navigation = navigationController())
        navigation->pushViewController(detail, true);
}
