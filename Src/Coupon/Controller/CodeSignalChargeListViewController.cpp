/*
 * Shows a paged list in a table with one section per group and, while more pages remain, a last
 * section with a single "more" row. The first load, a pull to refresh and loading more all end in
 * queryTradeOrderListRequest, which asks for currentPage(). A good reply is decoded into
 * qtChargeListInfo_, the source for the table methods, and moves currentPage() on to the next page
 * to ask for. A request counter makes replies to older requests drop out.
 */
#include "Src/Coupon/Controller/CodeSignalChargeListViewController.h"

#include "KVCommonLibs/KVBase/View/KVRefreshTableHeaderView.h"
#include "KVCommonLibs/KVBase/View/UITableViewMoreCell.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Src/Coupon/Model/ChargeListDTO.h"
#include "Src/Coupon/Model/ChargeListInfo.h"
#include "Src/Coupon/Model/CodeSignalService.h"
#include "Src/Coupon/View/CodeSignalChargeListCell.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"

#include <cstdlib>
#include <mutex>

using namespace platform;

namespace {

bool csclNullLike(const std::string& text)
{
    // Besides an empty text, a null that was written out as text counts as missing, so the user
    // never sees it as an error message.
    return text.empty() || text == "null" || text == "(null)";
}

// The whole-number value of a counter text; 0 when it is missing or not a number.
long long csclWhole(const std::string& text)
{
    // Digits at the start are enough: "12" gives 12 and "3abc" gives 3. When nothing could be
    // read, end still points at the start of the text.
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    return end == text.c_str() ? 0 : value;
}

} // namespace

std::shared_ptr<CodeSignalChargeListViewController> CodeSignalChargeListViewController::create()
{
    static std::once_flag once;
    // create runs for each page and is also what the registered factory calls; the flag limits the
    // registration to the first run, even with several threads.
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<CodeSignalChargeListViewController>(kClassName,
            "CommonRefreshTableViewController", [] { return CodeSignalChargeListViewController::create(); });
    });
    return std::shared_ptr<CodeSignalChargeListViewController>(new CodeSignalChargeListViewController());
}

CodeSignalChargeListViewController::CodeSignalChargeListViewController()
{
    setTitle("佣金明细");
}

void CodeSignalChargeListViewController::viewDidLoad()
{
    CommonRefreshTableViewController::viewDidLoad();
    const double top = 64;
    qtChargeListInfo_ = std::make_shared<ChargeListInfo>();
    const auto grey = gfx::Color::fromHex(0xE8E8E8);
    view()->setBackgroundColor(grey);
    const auto bounds = view()->bounds();
    auto& table = tableView();
    // The table begins 64 points down and loses the same amount in height, so it ends at the
    // bottom of the view: 667 leaves 603.
    table->setFrame({ { 0, top }, { bounds.size.width, bounds.size.height - top } });
    table->setBackgroundColor(grey);
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    table->setAccessibilityIdentifier("chargeList.table");
    view()->addSubview(table);
    setTotalCount(0);
    setTotalPage(0);
    setIsLastPage(false);
    setCurrentPage(1);
    // The first load counts as loading too, so that a pull before it answers is ignored.
    CommonRefreshTableViewController::refreshData();
    queryTradeOrderListRequest();
}

void CodeSignalChargeListViewController::viewDidAppear(bool animated)
{
    CommonRefreshTableViewController::viewDidAppear(animated);
    // viewDidAppear runs each time the page comes back, but the refresh header must be added only
    // once.
    if (!headerAdded_) {
        headerAdded_ = true;
        refreshHeaderView()->setBackgroundColor(gfx::Color::fromHex(0xF2F2F2));
        tableView()->addSubview(refreshHeaderView());
    }
    tableView()->setShowsVerticalScrollIndicator(false);
}

const std::shared_ptr<ui::ImageView>& CodeSignalChargeListViewController::noOrderImage()
{
    // Built at first use, so a list that has entries never loads the picture.
    if (!noOrderImage_) {
        noOrderImage_ = ui::ImageView::create(gfx::Image::imageNamed("empty_order"));
        const auto screen = ui::Screen::mainScreen().bounds().size;
        const auto size = noOrderImage_->frame().size;
        // Centred in the area below the top 64 points, in table coordinates: on a 375 by 667
        // screen, a picture of 100 by 100 lands at (137.5, 251.5).
        noOrderImage_->setFrame(
            { { (screen.width - size.width) / 2, (screen.height - 64 - size.height) / 2 }, size });
    }
    return noOrderImage_;
}

bool CodeSignalChargeListViewController::showsEmptyImage() const
{
    // Reads the field and not noOrderImage(), which would create the picture just to answer the
    // question.
    return noOrderImage_ && noOrderImage_->superview();
}

// Sends the request for the current page. Both callbacks hold the page weakly and compare
// generations before they act: if request 2 has gone out, a late answer to request 1 finds 1
// against 2 and returns. It also leaves the loading overlay alone, which is then up to the newer
// request to remove.
void CodeSignalChargeListViewController::queryTradeOrderListRequest()
{
    const long generation = ++requestGeneration_;
    const std::string page = std::to_string(currentPage());
    displayImageGifOverFlowView(sharedController());
    std::weak_ptr<CodeSignalChargeListViewController> weak
        = std::static_pointer_cast<CodeSignalChargeListViewController>(sharedController());
    CodeSignalService::beginCodeSignalChargeListRequestWith(
        page,
        [weak, generation](const Value& reply) {
            auto self = weak.lock();
            if (!self || generation != self->requestGeneration_)
                return;
            removeImageGifOverFlowView(self);
            self->queryTradeOrderListRequestSueccessDeal(reply);
        },
        [weak, generation](long, const std::string& message) {
            auto self = weak.lock();
            if (!self || generation != self->requestGeneration_)
                return;
            // A failed load leaves currentPage() unchanged, so the next attempt to load more asks
            // for the same page again.
            presentSheet(self, csclNullLike(message) ? std::string("未知错误") : message, 200);
            removeImageGifOverFlowView(self);
            self->refreshDataComplete();
            self->tableView()->reloadData();
        });
}

// Ends the loading state, takes in the reply and decides from the groups now held whether the list
// or the empty picture is shown. The reload comes last, when groups and page state are both up to
// date.
void CodeSignalChargeListViewController::queryTradeOrderListRequestSueccessDeal(const Value& reply)
{
    refreshDataComplete();
    qtChargeListInfo_->encodeFromDictionary(reply);
    if (groupCount() > 0) {
        if (noOrderImage_)
            noOrderImage_->removeFromSuperview();
        // With a total of "3", a reply for page 1 sets page 2 as the next request, and the reply
        // for page 3 marks the end. A missing or unreadable total counts as 0, so the page just
        // loaded is taken as the last.
        if (currentPage() < csclWhole(qtChargeListInfo_->totalPage)) {
            setIsLastPage(false);
            setCurrentPage(currentPage() + 1);
        } else {
            setIsLastPage(true);
        }
    } else {
        tableView()->addSubview(noOrderImage());
    }
    tableView()->reloadData();
}

void CodeSignalChargeListViewController::refreshData()
{
    // The check has to come before the resets: otherwise a pull during a load would set the page
    // back to 1 while another page is still on its way.
    if (isLoading())
        return;
    setTotalCount(0);
    setTotalPage(0);
    setIsLastPage(false);
    setCurrentPage(1);
    CommonRefreshTableViewController::refreshData();
    qtChargeListInfo_->removeAllGroups();
    queryTradeOrderListRequest();
}

void CodeSignalChargeListViewController::loadMoreData()
{
    // Only the loading state is checked and the page number is left alone, because the last good
    // reply has already advanced it.
    if (isLoading())
        return;
    CommonRefreshTableViewController::loadMoreData();
    queryTradeOrderListRequest();
}

long CodeSignalChargeListViewController::groupCount() const
{
    // The table may ask before viewDidLoad has created the model; the count is then 0.
    return qtChargeListInfo_ ? static_cast<long>(qtChargeListInfo_->infoArray.size()) : 0;
}

bool CodeSignalChargeListViewController::hasMoreSection() const
{
    // An empty list gets no "more" row, even if further pages are reported.
    return groupCount() > 0 && hasMore();
}

long CodeSignalChargeListViewController::numberOfSectionsInTableView(ui::TableView&)
{
    // The extra section comes after the groups: with 3 groups and more pages there are 4 sections,
    // and index 3 is the "more" section. The other table methods recognize it by an index not
    // below groupCount().
    return groupCount() + (hasMoreSection() ? 1 : 0);
}

long CodeSignalChargeListViewController::numberOfRowsInSection(ui::TableView&, long section)
{
    if (section < groupCount())
        return static_cast<long>(
            qtChargeListInfo_->infoArray[static_cast<std::size_t>(section)].records.size());
    // The "more" section holds exactly one row.
    return 1;
}

std::optional<double> CodeSignalChargeListViewController::heightForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& indexPath)
{
    return indexPath.section < groupCount() ? 65.0 : 20.0;
}

std::optional<double> CodeSignalChargeListViewController::heightForHeaderInSection(
    ui::TableView&, long section)
{
    return section < groupCount() ? 33.0 : 1.0;
}

std::shared_ptr<ui::View> CodeSignalChargeListViewController::viewForHeaderInSection(
    ui::TableView& tableView, long section)
{
    // The "more" section has no month to show and no entry in infoArray, so this return also
    // guards the index used below.
    if (section >= groupCount())
        return nullptr;
    // The height of 33 matches the one heightForHeaderInSection gives for groups.
    auto header = ui::View::create({ { 0, 0 }, { tableView.bounds().size.width, 33 } });
    header->setBackgroundColor(gfx::Color::fromHex(0xEDEDED));
    auto label = ui::Label::create({ { 15, 10 }, { 60, 13 } });
    label->setText(qtChargeListInfo_->infoArray[static_cast<std::size_t>(section)].month);
    label->setTextColor(gfx::Color::fromHex(0x666666));
    label->setFont(gfx::Font::systemFontOfSize(13));
    label->setBackgroundColor(gfx::Color::clearColor());
    header->addSubview(label);
    return header;
}

std::shared_ptr<ui::TableViewCell> CodeSignalChargeListViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    if (indexPath.section >= groupCount()) {
        // The cast yields null both when no cell is waiting for reuse and when it has another
        // type; either way a new one is built.
        auto more = std::dynamic_pointer_cast<UITableViewMoreCell>(
            tableView.dequeueReusableCellWithIdentifier(kMoreIdentifier));
        if (!more) {
            more = UITableViewMoreCell::initWithStyle(ui::TableViewCellStyle::Default, kMoreIdentifier);
            more->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
            more->setTitle(kMoreText);
            more->setBackgroundColor(gfx::Color::fromHex(0xE8E8E8));
        }
        // Set on each use, since a reused cell may still carry its earlier animation state.
        more->setAnimating(false);
        return more;
    }
    auto cell = std::dynamic_pointer_cast<CodeSignalChargeListCell>(
        tableView.dequeueReusableCellWithIdentifier(CodeSignalChargeListCell::kIdentifier));
    if (!cell)
        cell = CodeSignalChargeListCell::create();
    const auto& group = qtChargeListInfo_->infoArray[static_cast<std::size_t>(indexPath.section)];
    const auto row = static_cast<std::size_t>(indexPath.row);
    // A row beyond the records leaves the cell unfilled instead of reading past the end. The
    // second argument is true only for the first row of a group.
    if (row < group.records.size())
        cell->setRecord(*group.records[row], indexPath.row == 0);
    return cell;
}
