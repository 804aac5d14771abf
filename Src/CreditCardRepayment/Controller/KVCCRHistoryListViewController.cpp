/*
 * Shows a card's repayment orders page by page and leads on to a bill's detail or to a new
 * repayment. First appearance, pull and drag all end in getCCRQueryOrder, which asks for the page
 * that currentPage() names; the reply handler then fills list_, moves the page number on and picks
 * the footer. The table callbacks read list_ directly, section by month group and row by order. So
 * the page number must be right before a query starts, and the table is reloaded after each reply.
 */
#include "Src/CreditCardRepayment/Controller/KVCCRHistoryListViewController.h"

#include "KVCommonLibs/KVBase/View/KVRefreshTableHeaderView.h"
#include "KVCommonLibs/KVShared/EGOImageLoading/EGOImageView.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TableView.h"
#include "Src/CreditCardRepayment/Controller/KVCCRViewController.h"
#include "Src/CreditCardRepayment/Model/KVMyCreditCardQueryDTO.h"
#include "Src/CreditCardRepayment/View/KVCCRHistoryOrderCell.h"
#include "Src/Global/PageClass/KVBillDetailPage.h"

using platform::gfx::Color;

namespace {

// The product's web address in the footer line.
constexpr const char* kKVCCRHistorySite = "www.plumora.com";
// The bill detail's mode of a card repayment, and the bills' type code whose icon it shows.
constexpr long kRepaymentBillMode = 2;
constexpr const char* kRepaymentBillType = "5";

} // namespace

// The constructor is protected, so std::make_shared can't reach it and the object is created with
// new here.
std::shared_ptr<KVCCRHistoryListViewController> KVCCRHistoryListViewController::create()
{
    return std::shared_ptr<KVCCRHistoryListViewController>(new KVCCRHistoryListViewController());
}

KVCCRHistoryListViewController::KVCCRHistoryListViewController() = default;

void KVCCRHistoryListViewController::viewDidLoad()
{
    using namespace platform;
    KVCustomRefreshTableViewController::viewDidLoad();
    setTitle("还款记录");
    // Without a card an empty one stands in, so the head, the query and the repayment button can
    // dereference historyListDTO_ without a test.
    if (!historyListDTO_)
        historyListDTO_ = std::make_shared<KVMyCreditCardQueryDTO>();
    auto self = std::static_pointer_cast<KVCCRHistoryListViewController>(sharedController());
    listService_ = std::make_unique<KVCCROrderListService>();
    listService_->delegate = self;

    const auto screen = ui::Screen::mainScreen().bounds().size;
    // The card head under the navigation bar.
    auto head = ui::View::create({ 0, 64, screen.width, 63 });
    head->setBackgroundColor(Color::whiteColor());
    auto icon = EGOImageView::initWithPlaceholderImage(gfx::Image::imageNamed("BANK_default.png"));
    icon->setFrame({ 15, 16, 30, 30 });
    icon->setImageURL(Text::hasPrefix(historyListDTO_->iconUrl, "https://")
            ? std::optional<std::string>(historyListDTO_->iconUrl)
            : std::nullopt);
    head->addSubview(icon);
    auto holder = ui::Label::create({ 55, 8, screen.width - 70, 22 });
    holder->setText(historyListDTO_->cardHolderName);
    holder->setFont(gfx::Font::systemFontOfSize(15));
    head->addSubview(holder);
    auto bank = ui::Label::create({ 55, 32, screen.width - 70, 20 });
    bank->setText(historyListDTO_->bankName + "  尾号" + historyListDTO_->cardTail());
    bank->setFont(gfx::Font::systemFontOfSize(13));
    bank->setTextColor(Color::fromHex(0x666666));
    head->addSubview(bank);
    view()->addSubview(head);

    // The top edge is the 64 points above the head plus the head's own 63, so 127; the same sum is
    // taken off the height to end the table at the screen's bottom. A change of the head's height
    // has to be made in both places.
    auto table
        = ui::TableView::create({ 0, 127, screen.width, screen.height - 127 }, ui::TableViewStyle::Plain);
    table->setDataSource(self);
    table->setDelegate(self);
    table->setBackgroundColor(Color::clearColor());
    setMyTableView(table);
    // As a subview of the table the refresh header scrolls together with the rows.
    table->addSubview(refreshHeaderView());
    view()->addSubview(table);
    // Leaves the first query to viewWillAppear, which runs after this method.
    isNeedRefresh_ = true;
}

void KVCCRHistoryListViewController::viewWillAppear(bool animated)
{
    KVCustomRefreshTableViewController::viewWillAppear(animated);
    // Coming back from a bill detail or the repayment form finds the flag cleared, so rows and
    // scroll position stay and nothing is asked again.
    if (!isNeedRefresh_)
        return;
    list_.resetInfoArr();
    setCurrentPage(1);
    isNeedRefresh_ = false;
    getCCRQueryOrder();
}

// Sends the query for the current page without a check for one already running; refreshData and
// loadMoreData make that check themselves. The overlay shown here is taken away in
// repaymentOrderListWithResult.
void KVCCRHistoryListViewController::getCCRQueryOrder()
{
    displayImageGifOverFlowView(sharedController());
    listService_->repaymentOrderListRequest(historyListDTO_->cardNo, static_cast<long>(currentPage()));
}

// Starts again at page 1 but leaves list_ alone: the old rows stay visible until the reply arrives
// and are still there if the query fails.
void KVCCRHistoryListViewController::refreshData()
{
    if (isLoading())
        return;
    setTotalCount(0);
    setTotalPage(0);
    setIsLastPage(false);
    setCurrentPage(1);
    KVCustomRefreshTableViewController::refreshData();
    getCCRQueryOrder();
}

// Doesn't raise the page number, because the previous successful reply has already moved it to the
// next page.
void KVCCRHistoryListViewController::loadMoreData()
{
    if (isLoading())
        return;
    KVCustomRefreshTableViewController::loadMoreData();
    getCCRQueryOrder();
}

const std::shared_ptr<platform::ui::View>& KVCCRHistoryListViewController::tableViewFooterView()
{
    // Built once and then reused; the reply handler attaches it only when the last page has been
    // reached.
    if (!tableViewFooterView_) {
        using namespace platform;
        const double width = ui::Screen::mainScreen().bounds().size.width;
        tableViewFooterView_ = ui::View::create({ 0, 0, width, 40 });
        auto line = ui::Label::create({ 0, 0, width, 40 });
        line->setText(std::string("更多账单请使用电脑访问") + kKVCCRHistorySite + "查询");
        line->setFont(gfx::Font::systemFontOfSize(12));
        line->setTextColor(Color::fromHex(0x999999));
        line->setTextAlignment(gfx::TextAlignment::Center);
        tableViewFooterView_->addSubview(line);
    }
    return tableViewFooterView_;
}

const std::shared_ptr<platform::ui::View>& KVCCRHistoryListViewController::makeNoRecordView()
{
    // Cached until a reply with orders drops it; the next empty reply then builds a new one.
    if (!noRecordView_) {
        using namespace platform;
        const double width = ui::Screen::mainScreen().bounds().size.width;
        noRecordView_ = ui::View::create({ 0, 0, width, 260 });
        auto image = ui::ImageView::create({ width / 2 - 50, 30, 100, 100 });
        image->setImage(gfx::Image::imageNamed("empty_order"));
        noRecordView_->addSubview(image);
        auto text = ui::Label::create({ 0, 140, width, 24 });
        text->setText(kEmptyText);
        text->setTextAlignment(gfx::TextAlignment::Center);
        text->setTextColor(Color::fromHex(0x999999));
        noRecordView_->addSubview(text);
        auto button = ui::Button::create({ 15, 184, width - 30, 44 });
        button->setTitle(std::string("立即还款"));
        button->setBackgroundColor(Color::fromHex(0xff5a00));
        button->setTitleColor(Color::whiteColor());
        button->layer().setCornerRadius(5);
        // The page holds this view and the view holds the button, so a strong pointer in the
        // action would form a cycle that keeps the page alive.
        std::weak_ptr<KVCCRHistoryListViewController> weak
            = std::static_pointer_cast<KVCCRHistoryListViewController>(sharedController());
        button->addAction(
            [weak](ui::Control&) {
                if (auto page = weak.lock())
                    page->repaymentBtnAction();
            },
            ui::ControlEventTouchUpInside);
        noRecordView_->addSubview(button);
    }
    return noRecordView_;
}

void KVCCRHistoryListViewController::repaymentOrderListWithResult(bool result,
    const std::optional<platform::Value>& data, long totalCount, const std::optional<std::string>& errorCode)
{
    removeImageGifOverFlowView(sharedController());
    // The query from viewWillAppear doesn't go through the base class's refresh or load, so there
    // may be no pull or drag to finish.
    if (isLoading())
        refreshDataComplete();
    auto table = myTableView();
    if (!result) {
        table->reloadData();
        presentSheet(sharedController(), errorCode.value_or(""));
        return;
    }
    if (data && data->isArray() && data->size() > 0) {
        noRecordView_.reset();
        // The first page replaces the old rows; later pages are handed to list_ without clearing
        // it.
        if (currentPage() == 1)
            list_.resetInfoArr();
        list_.analyteDataFrom(*data);
        // With ten orders a page and 25 in total, page 1 gives 10 < 25 and page 2 gives 20 < 25,
        // so both move on; page 3 gives 30 and ends the list. With exactly 20, page 2 already ends
        // it, so no empty page is asked for.
        if (currentPage() * 10 < totalCount) {
            setCurrentPage(currentPage() + 1);
            table->setTableFooterView(nullptr);
        } else {
            setIsLastPage(true);
            table->setTableFooterView(tableViewFooterView());
        }
        table->reloadData();
        return;
    }
    // Reached when the query succeeded but brought no array or an empty one. An empty first page
    // clears the rows; an empty later page keeps those loaded before.
    if (listService_->pageNumber() == 1)
        list_.resetInfoArr();
    table->setTableFooterView(makeNoRecordView());
    table->reloadData();
}

void KVCCRHistoryListViewController::repaymentBtnAction()
{
    // The card is set before the push, because the form reads it when its view loads and when it
    // builds its fields.
    auto form = KVCCRViewController::create();
    form->setRepaymentDTO(historyListDTO_);
    if (navigationController())
        navigationController()->pushViewController(form, true);
}

long KVCCRHistoryListViewController::numberOfSectionsInTableView(platform::ui::TableView&)
{
    // Each month group is a section, so an empty list has none and the row and header methods
    // below aren't asked for an index. They use their index unchecked and rely on this count.
    return static_cast<long>(list_.historyOrderInfoArr.size());
}

long KVCCRHistoryListViewController::numberOfRowsInSection(platform::ui::TableView&, long section)
{
    return static_cast<long>(list_.historyOrderInfoArr[static_cast<std::size_t>(section)].second.size());
}

std::optional<std::string> KVCCRHistoryListViewController::titleForHeaderInSection(
    platform::ui::TableView&, long section)
{
    // The group's key is stored raw; its display text is made only here.
    return KVCCRHistoryOrderListDTO::headerTitle(
        list_.historyOrderInfoArr[static_cast<std::size_t>(section)].first);
}

std::shared_ptr<platform::ui::TableViewCell> KVCCRHistoryListViewController::cellForRowAtIndexPath(
    platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath)
{
    // The cast gives null both when no cell can be reused and when the reused one has another
    // class; either way a new cell is made.
    auto cell = std::dynamic_pointer_cast<KVCCRHistoryOrderCell>(
        tableView.dequeueReusableCellWithIdentifier(KVCCRHistoryOrderCell::kIdentifier));
    if (!cell)
        cell = KVCCRHistoryOrderCell::create();
    const auto& group = list_.historyOrderInfoArr[static_cast<std::size_t>(indexPath.section)].second;
    cell->updateCellWith(*group[static_cast<std::size_t>(indexPath.row)]);
    return cell;
}

void KVCCRHistoryListViewController::didSelectRowAtIndexPath(
    platform::ui::TableView&, const platform::ui::IndexPath& indexPath)
{
    // The bill detail belongs to the bills feature: it asks the repayment by its order number, with the
    // repayment kind's icon.
    const auto& group = list_.historyOrderInfoArr[static_cast<std::size_t>(indexPath.section)].second;
    const auto& order = group[static_cast<std::size_t>(indexPath.row)];
    KVBillDetailPage::Order bill;
    bill.billMode = kRepaymentBillMode;
    bill.orderNo = order->orderNo.value_or("");
    bill.iconTypeCode = kRepaymentBillType;
    auto page = KVBillDetailPage::make(bill);
    // The bill page may be null, and nothing is opened then.
    if (page && navigationController())
        navigationController()->pushViewController(page, true);
}
