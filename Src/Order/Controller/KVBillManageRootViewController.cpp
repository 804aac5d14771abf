/*
 * Shows the user's bills as a table with one section per date, filtered by bill kind through a
 * drop-down menu and loaded page by page. Loading starts with the list of kinds; once it answers
 * or fails, a kind is chosen and its first page requested. The rows live in the shared
 * OrderBaseManagerDTO store, which the table methods read directly, so code that clears the store
 * reloads the table straight after. currentIndex_ holds the chosen kind, and currentPage() decides
 * how an answer, a failure or a loading sign is shown. A tapped row is turned into a bill mode and
 * opens KVBillDetailViewController.
 */
#include "Src/Order/Controller/KVBillManageRootViewController.h"

#include "KVCommonLibs/KVBase/View/KVRefreshTableHeaderView.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TapGestureRecognizer.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/Order/Controller/KVBillDetailViewController.h"
#include "Src/Order/Model/KVBillDetailInfoDTO.h"
#include "Src/Order/Model/OrderBaseDTO.h"
#include "Src/Order/Model/OrderBaseManagerDTO.h"
#include "Src/Order/Model/OrderBaseService.h"
#include "Src/Order/Model/OrderItemDataSource.h"
#include "Src/Order/View/KVBillListTableViewCell.h"
#include "Src/UIWebView/WebViewErrorView.h"
#include "VQX_IOS/VQXIOSKVDataCollection.h"

using platform::Value;
using platform::gfx::Color;

namespace {

// Returns a reference to one recorder shared by all instances, so setEventRecorder() can assign
// through it and report() sees the new value at once. It is built on first use and stays empty
// until set.
KVBillManageRootViewController::EventRecorder& billListRecorder()
{
    static KVBillManageRootViewController::EventRecorder recorder;
    return recorder;
}

} // namespace

std::shared_ptr<KVBillManageRootViewController> KVBillManageRootViewController::create()
{
    return std::shared_ptr<KVBillManageRootViewController>(new KVBillManageRootViewController());
}

KVBillManageRootViewController::KVBillManageRootViewController() = default;

void KVBillManageRootViewController::registerClass()
{
    KVPageClassRegistry::registerType<KVBillManageRootViewController>(
        kClassName, "", [] { return KVBillManageRootViewController::create(); });
}

void KVBillManageRootViewController::setEventRecorder(EventRecorder recorder)
{
    billListRecorder() = std::move(recorder);
}

// Sends one click event as two parallel arrays, the key "clickno" and its code. The recorder, when
// set, gets the same arrays in addition to the data collection call, not in place of it.
void KVBillManageRootViewController::report(const std::string& code)
{
    const Value keys = Value::array({ Value("clickno") });
    const Value values = Value::array({ Value(code) });
    if (billListRecorder())
        billListRecorder()("click", keys, values);
    VQXIOSKVDataCollection::CustomEventCollection("click", keys, values);
}

// The order matters: initSubView() creates the table that later steps reload, and
// initNaviBarButtons() creates the filter button whose title and arrow they change. No bill page
// is requested here; that waits for the outcome of getOrderItemRequest().
void KVBillManageRootViewController::viewDidLoad()
{
    CommonRefreshTableViewController::viewDidLoad();
    setPageTitle(kPageTitle);
    OrderBaseManagerDTO::shareInstance().resetData();
    initSubView();
    initNaviBarButtons();
    // The page owns the menu and the menu keeps this callback, so a strong capture would hold both
    // alive for ever. The other callbacks in the class capture a weak pointer too and do nothing
    // once the page is gone.
    std::weak_ptr<KVBillManageRootViewController> weak
        = std::static_pointer_cast<KVBillManageRootViewController>(sharedController());
    itemsView()->itermAction([weak](const std::string& title) {
        if (auto self = weak.lock()) {
            self->setFilterTitle(title);
            self->setFilterArrow("orer_rigntbtn_down_icon");
        }
    });
    getOrderItemRequest();
}

void KVBillManageRootViewController::initSubView()
{
    using namespace platform;
    setCurrentPage(1);
    view()->setBackgroundColor(Color::fromHex(0xEEEEEE));
    const auto screen = ui::Screen::mainScreen().bounds().size;
    // The table starts 64 points down and gives up the same 64 in height, so its lower edge meets
    // the bottom of the screen: on a 568-point screen it is 504 high.
    auto table
        = ui::TableView::create({ 0, 64, screen.width, screen.height - 64 }, ui::TableViewStyle::Plain);
    auto self = std::static_pointer_cast<KVBillManageRootViewController>(sharedController());
    table->setDelegate(self);
    table->setDataSource(self);
    table->setShowsVerticalScrollIndicator(false);
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    table->setBackgroundView(nullptr);
    table->setBackgroundColor(Color::clearColor());
    setTableView(table);
    table->addSubview(refreshHeaderView());
    view()->addSubview(table);
}

void KVBillManageRootViewController::initNaviBarButtons()
{
    using namespace platform;
    // 24 high rather than 20, so the 20-point glyphs are not clipped.
    auto title = ui::Label::create({ 0, 0, 40, 24 });
    title->setText("账单");
    title->setFont(gfx::Font::systemFontOfSize(20));
    title->setTextColor(Color::whiteColor());
    title->setBackgroundColor(Color::clearColor());
    navigationItem()->setTitleView(title);

    auto button = ui::Button::create({ 0, 0, 110, 44 });
    // 18 high rather than 14 (centred on the same line), so the 14-point glyphs are not clipped.
    auto label = ui::Label::create({ 0, 13, 90, 18 });
    label->setTextColor(Color::whiteColor());
    label->setFont(gfx::Font::systemFontOfSize(14));
    label->setTextAlignment(gfx::TextAlignment::Right);
    label->setTag(kFilterLabelTag);
    // Calling itemsView() here builds the menu early, before it is in any view, because the button
    // takes its first title from it.
    label->setText(itemsView()->titleNameFromTypeCode(std::to_string(currentIndex_)));
    button->addSubview(label);
    auto arrow = ui::ImageView::create();
    arrow->setImage(gfx::Image::imageNamed("orer_rigntbtn_down_icon"));
    // If the image can't be found, a 10 by 6 size stands in so the frame stays valid. The arrow is
    // centred in the 44-point button: a height of 6 gives y = (44 - 6) / 2 = 19.
    const auto size = arrow->image() ? arrow->image()->size() : gfx::Size { 10, 6 };
    arrow->setFrame({ 95, (44 - size.height) / 2, size.width, size.height });
    arrow->setTag(kFilterArrowTag);
    button->addSubview(arrow);
    button->setAccessibilityIdentifier("bill.filter");
    std::weak_ptr<KVBillManageRootViewController> weak
        = std::static_pointer_cast<KVBillManageRootViewController>(sharedController());
    button->addAction(
        [weak](ui::Control&) {
            if (auto self = weak.lock())
                self->popupSelectItemView();
        },
        ui::ControlEventTouchUpInside);
    // filterButton_ is only a weak reference; the bar item set below keeps the button alive.
    // setFilterTitle() and setFilterArrow() therefore lock it first, and find the label and arrow
    // by their tags.
    filterButton_ = button;
    auto space = ui::BarButtonItem::createWithSystemItem(ui::BarButtonSystemItem::FixedSpace);
    // The negative width pulls the button 10 points nearer to the screen edge.
    space->setWidth(-10);
    navigationItem()->setRightBarButtonItems({ space, ui::BarButtonItem::createWithCustomView(button) });
}

void KVBillManageRootViewController::setFilterTitle(const std::string& title)
{
    if (auto button = filterButton_.lock())
        if (auto label = std::dynamic_pointer_cast<platform::ui::Label>(button->viewWithTag(kFilterLabelTag)))
            label->setText(title);
}

void KVBillManageRootViewController::setFilterArrow(const char* image)
{
    if (auto button = filterButton_.lock())
        if (auto arrow
            = std::dynamic_pointer_cast<platform::ui::ImageView>(button->viewWithTag(kFilterArrowTag)))
            arrow->setImage(platform::gfx::Image::imageNamed(image));
}

// Builds the menu on first use and returns the same one afterwards. Its frame is moved up by its
// own height, so a menu 300 high starts at y = -300, just above the top of its parent. It isn't
// added to the page here; viewWillAppear() does that.
const std::shared_ptr<OrderItemSelectView>& KVBillManageRootViewController::itemsView()
{
    if (!itemsView_) {
        itemsView_ = OrderItemSelectView::initWithFrame({}, static_cast<long>(currentIndex_));
        auto frame = itemsView_->frame();
        frame.origin.y = -frame.size.height;
        itemsView_->setFrame(frame);
        itemsView_->setDelegate(std::static_pointer_cast<KVBillManageRootViewController>(sharedController()));
    }
    return itemsView_;
}

// Fills the menu with the kinds from the service and then selects the current one. The data and
// layout must be in place before titleNameFromTypeCode() is asked, since its answer decides
// between selecting through the menu and calling chooseType() directly.
void KVBillManageRootViewController::getOrderItemRequest()
{
    std::weak_ptr<KVBillManageRootViewController> weak
        = std::static_pointer_cast<KVBillManageRootViewController>(sharedController());
    OrderSelectItemService::getOrderItemRequset(
        [weak](OrderItemDataSource& source) {
            auto self = weak.lock();
            if (!self)
                return;
            auto& menu = self->itemsView();
            menu->setOrderItemDataArr(source.itemDataArray());
            menu->initItemLayout(static_cast<long>(self->currentIndex_));
            const std::string code = std::to_string(self->currentIndex_);
            if (!menu->titleNameFromTypeCode(code).empty()) {
                menu->refreshItemWithTypeCode(code);
                return;
            }
            // A server list without the kind asked for still shows that kind, titled as built in.
            self->chooseType(self->currentIndex_, OrderItemDataSource::defaultTitleFromTypeCode(code), -1);
        },
        [weak](const std::string&, const std::string&) {
            // Without a list of kinds the page falls back to the menu's first entry. The empty
            // title makes chooseType() supply "全部" when that entry's code is 0.
            if (auto self = weak.lock())
                self->changeThemeTitle("", 0);
        });
}

void KVBillManageRootViewController::changeThemeTitle(const std::string& title, long index)
{
    // atoll gives 0 for an empty or non-numeric code, so an index the menu has no number for ends
    // up as kind 0.
    chooseType(std::atoll(itemsView()->typecodeNameFromIndex(index).c_str()), title, index);
}

// Switches the list to another kind and starts it again from page 1. menuIndex is the position in
// the menu, or -1 when the kind wasn't taken from a menu position.
void KVBillManageRootViewController::chooseType(std::int64_t type, std::string title, long menuIndex)
{
    currentIndex_ = type;
    UserCenter::defaultCenter().setOrderMode(currentIndex_);
    if (title.empty() && type == 0)
        title = "全部";
    setFilterTitle(title);
    // Positions 0 to 8 are reported as "130001" to "130009"; position 2, for instance, gives
    // "130003". With -1 nothing is reported.
    if (menuIndex >= 0 && menuIndex <= 8)
        report("13000" + std::to_string(menuIndex + 1));
    // The store is emptied and the table reloaded together, because cellForRowAtIndexPath()
    // indexes the store without a range check and relies on row counts taken from the same
    // contents.
    OrderBaseManagerDTO::shareInstance().resetData();
    auto table = tableView();
    table->reloadData();
    table->setContentOffset({ 0, 0 });
    if (noOrderView_)
        noOrderView_->removeFromSuperview();
    table->setTableFooterView(nullptr);
    // displayAllItemView() is also the call that opens the menu, so it may run only when the user
    // has opened it. The first load comes through here with the menu closed and must leave it that
    // way.
    if (isTapPopView_) {
        itemsView()->displayAllItemView();
        setFilterArrow("orer_rigntbtn_down_icon");
        isTapPopView_ = false;
    }
    setCurrentPage(1);
    getOrderListRequest();
}

void KVBillManageRootViewController::orderItemSelectViewbgButtonTapAction()
{
    setFilterArrow("orer_rigntbtn_down_icon");
}

void KVBillManageRootViewController::popupSelectItemView()
{
    auto& menu = itemsView();
    // Read before displayAllItemView(), which is called for opening and closing alike; the
    // branches below need the state from before the tap.
    const bool wasOpen = menu->isShowAllItem();
    menu->displayAllItemView();
    if (wasOpen) {
        setFilterArrow("orer_rigntbtn_down_icon");
        menu->setHidden(true);
    } else {
        isTapPopView_ = true;
        setFilterArrow("orer_rigntbtn_up_icon");
        menu->setHidden(false);
    }
}

// Requests currentPage() of the current kind, so callers set both first. Page 1 covers the page
// with a loading overlay, which onPage() or onPageFailure() takes away; later pages show progress
// in the "more" row, if that row has been built.
void KVBillManageRootViewController::getOrderListRequest()
{
    if (currentPage() == 1) {
        displayImageGifOverFlowView(sharedController());
    } else if (moreTableViewCell_) {
        moreTableViewCell_->setTitle(kLoadingText);
        moreTableViewCell_->setAnimating(true);
    }
    std::weak_ptr<KVBillManageRootViewController> weak
        = std::static_pointer_cast<KVBillManageRootViewController>(sharedController());
    OrderBaseService::requestBillListWithOrderMode(
        currentIndex_, currentPage(),
        [weak](const KVPageInfo& info) {
            if (auto self = weak.lock())
                self->onPage(info);
        },
        [weak](const std::string&, const std::string& message) {
            if (auto self = weak.lock())
                self->onPageFailure(message);
        });
}

// Uses only the page count from info; the rows themselves are read from the store by the reload.
// The total and the last-page flag are set before that reload, which asks hasMore() whether to add
// the "more" row.
void KVBillManageRootViewController::onPage(const KVPageInfo& info)
{
    if (webErrorView_)
        webErrorView_->removeFromSuperview();
    if (currentPage() == 1)
        removeImageGifOverFlowView(sharedController());
    setTotalPage(info.pages);
    auto table = tableView();
    if (totalPage() <= 0) {
        setIsLastPage(true);
        table->setTableFooterView(nullptr);
        table->addSubview(noOrderView());
    } else {
        // With 3 pages in total, page 2 leaves the footer off and page 3 sets the flag and shows
        // it.
        setIsLastPage(currentPage() >= totalPage());
        if (noOrderView_)
            noOrderView_->removeFromSuperview();
        table->setTableFooterView(isLastPage() && currentPage() >= 1 ? footerView() : nullptr);
    }
    table->reloadData();
    if (isFromHead())
        refreshDataComplete();
    if (currentPage() > 1) {
        loadMoreDataComplete();
        isLoadMore_ = false;
    }
}

void KVBillManageRootViewController::onPageFailure(const std::string& message)
{
    if (noOrderView_)
        noOrderView_->removeFromSuperview();
    auto table = tableView();
    if (currentPage() == 1) {
        removeImageGifOverFlowView(sharedController());
        table->addSubview(webErrorView());
    }
    // A failed pull to refresh is handled before the page test: it empties the list and leaves the
    // page number alone. Only a failed later page keeps its rows and steps the number back.
    if (isFromHead()) {
        refreshDataComplete();
        OrderBaseManagerDTO::shareInstance().resetData();
        table->reloadData();
    } else if (currentPage() > 1) {
        if (moreTableViewCell_) {
            moreTableViewCell_->setTitle(kMoreFailedText);
            moreTableViewCell_->setAnimating(false);
        }
        loadMoreDataComplete();
        isLoadMore_ = false;
        // The next load asks the same page again.
        setCurrentPage(currentPage() - 1);
    }
    presentSheet(sharedController(), message);
}

void KVBillManageRootViewController::refreshData()
{
    if (isLoading())
        return;
    CommonRefreshTableViewController::refreshData();
    setCurrentPage(1);
    getOrderListRequest();
}

// The page number moves on before the request is sent, and onPageFailure() takes it back. From
// page 2 the request asks for 3; if that fails the number returns to 2, and the next attempt asks
// for 3 again.
void KVBillManageRootViewController::loadMoreData()
{
    if (isLoading())
        return;
    CommonRefreshTableViewController::loadMoreData();
    if (!hasMore()) {
        // The base class has already been told that loading began, so it must be told it ended
        // even though no request goes out.
        loadMoreDataComplete();
        return;
    }
    setCurrentPage(currentPage() + 1);
    isLoadMore_ = true;
    getOrderListRequest();
}

std::shared_ptr<platform::ui::View> KVBillManageRootViewController::footerView()
{
    using namespace platform;
    const double width = ui::Screen::mainScreen().bounds().size.width;
    auto footer = ui::View::create({ 0, 0, width, 69 });
    footer->setBackgroundColor(Color::clearColor());
    // Centred in the 69-point footer: (69 - 20) / 2 = 24.5.
    auto label = ui::Label::create({ 15, 24.5, width - 30, 20 });
    label->setText(std::string("更多账单请使用电脑访问") + kSite + "查询");
    label->setFont(gfx::Font::systemFontOfSize(12));
    label->setTextColor(Color::fromHex(0xCCCCCC));
    label->setTextAlignment(gfx::TextAlignment::Center);
    footer->addSubview(label);
    return footer;
}

// Built once, on first use, from the table's bounds at that moment, so the table must exist by
// then. Code that only wants to remove the view tests noOrderView_ itself, which avoids building
// it just to take it away.
const std::shared_ptr<platform::ui::View>& KVBillManageRootViewController::noOrderView()
{
    if (!noOrderView_) {
        using namespace platform;
        const auto bounds = tableView()->bounds();
        noOrderView_ = ui::View::create({ 0, 0, bounds.size.width, bounds.size.height });
        noOrderView_->setBackgroundColor(Color::whiteColor());
        auto image = ui::ImageView::create();
        image->setImage(gfx::Image::imageNamed("empty_order"));
        // With the 100 by 100 fallback on a table 320 wide, the image sits at x = (320 - 100) / 2
        // = 110 and the text at y = 100 + 100 + 15 = 215.
        const auto size = image->image() ? image->image()->size() : gfx::Size { 100, 100 };
        image->setFrame({ (bounds.size.width - size.width) / 2, 100, size.width, size.height });
        noOrderView_->addSubview(image);
        auto label = ui::Label::create({ 0, 100 + size.height + 15, bounds.size.width, 20 });
        label->setText(kEmptyText);
        label->setFont(gfx::Font::systemFontOfSize(15));
        label->setTextColor(Color::fromHex(0x666666));
        label->setTextAlignment(gfx::TextAlignment::Center);
        noOrderView_->addSubview(label);
    }
    return noOrderView_;
}

// A tap asks for the current page again. The view stays up during that request and is removed by
// onPage() when a page arrives.
const std::shared_ptr<WebViewErrorView>& KVBillManageRootViewController::webErrorView()
{
    if (!webErrorView_) {
        using namespace platform;
        webErrorView_ = WebViewErrorView::create(tableView()->bounds());
        std::weak_ptr<KVBillManageRootViewController> weak
            = std::static_pointer_cast<KVBillManageRootViewController>(sharedController());
        webErrorView_->addGestureRecognizer(ui::TapGestureRecognizer::create([weak](ui::GestureRecognizer&) {
            if (auto self = weak.lock())
                self->getOrderListRequest();
        }));
    }
    return webErrorView_;
}

void KVBillManageRootViewController::viewWillAppear(bool animated)
{
    CommonRefreshTableViewController::viewWillAppear(animated);
    auto& menu = itemsView();
    // viewDidDisappear() takes the menu out of the page, so it has to be added again on each
    // return; it is then raised above the table and kept hidden until the filter button is tapped.
    if (menu->superview() != view())
        view()->addSubview(menu);
    view()->bringSubviewToFront(menu);
    menu->setHidden(true);
    if (isNeedRefresh_) {
        // From the first page with a fresh store, so no row shows twice.
        OrderBaseManagerDTO::shareInstance().resetData();
        tableView()->reloadData();
        setCurrentPage(1);
        getOrderListRequest();
    }
}

void KVBillManageRootViewController::viewDidDisappear(bool animated)
{
    CommonRefreshTableViewController::viewDidDisappear(animated);
    isTapPopView_ = false;
    removeImageGifOverFlowView(sharedController());
    dismisSheet(sharedController());
    // Tests the member rather than calling itemsView(), so leaving the page never builds a menu.
    // The background button is removed separately from the menu.
    if (itemsView_) {
        if (itemsView_->bgViewBtn())
            itemsView_->bgViewBtn()->removeFromSuperview();
        itemsView_->removeFromSuperview();
    }
}

// The "more" row comes right after the last bill of the last section: with 5 bills there it is row
// 5. The condition must match the extra row counted in numberOfRowsInSection(), or a bill index
// would run past the end.
bool KVBillManageRootViewController::isMoreRow(long section, long row)
{
    const auto& store = OrderBaseManagerDTO::shareInstance();
    const auto& rows = store.rowsOfSection(static_cast<std::size_t>(section));
    return hasMore() && section == static_cast<long>(store.orderDateArr.size()) - 1 && !rows.empty()
        && row == static_cast<long>(rows.size());
}

long KVBillManageRootViewController::numberOfSectionsInTableView(platform::ui::TableView&)
{
    return static_cast<long>(OrderBaseManagerDTO::shareInstance().orderDateArr.size());
}

long KVBillManageRootViewController::numberOfRowsInSection(platform::ui::TableView&, long section)
{
    const auto& store = OrderBaseManagerDTO::shareInstance();
    const auto& rows = store.rowsOfSection(static_cast<std::size_t>(section));
    // The size is made signed before 1 is subtracted, so an empty store gives -1 and matches no
    // section instead of wrapping to a huge number.
    const bool last = section == static_cast<long>(store.orderDateArr.size()) - 1;
    return static_cast<long>(rows.size()) + (hasMore() && last && !rows.empty() ? 1 : 0);
}

std::shared_ptr<platform::ui::TableViewCell> KVBillManageRootViewController::cellForRowAtIndexPath(
    platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath)
{
    if (isMoreRow(indexPath.section, indexPath.row)) {
        // The cell is kept in a member so that getOrderListRequest() and onPageFailure() can
        // change its text and spinner while it is on screen.
        moreTableViewCell_ = KVMoreTableViewCell::create();
        moreTableViewCell_->setTitle(kMoreText);
        moreTableViewCell_->setAnimating(false);
        return moreTableViewCell_;
    }
    auto cell = std::dynamic_pointer_cast<KVBillListTableViewCell>(
        tableView.dequeueReusableCellWithIdentifier(KVBillListTableViewCell::kIdentifier));
    if (!cell)
        cell = KVBillListTableViewCell::create();
    const auto& rows
        = OrderBaseManagerDTO::shareInstance().rowsOfSection(static_cast<std::size_t>(indexPath.section));
    const auto& row = rows[static_cast<std::size_t>(indexPath.row)];
    // The icon address is written into the stored row, not only the cell;
    // goToDetailWithOrderMode() later reads it from there for the detail page.
    row->iconUrl = itemsView()->imageNameFromTypeCode(std::to_string(row->billListType));
    cell->setPostDTO(row, currentIndex_);
    return cell;
}

std::shared_ptr<platform::ui::View> KVBillManageRootViewController::viewForHeaderInSection(
    platform::ui::TableView& tableView, long section)
{
    using namespace platform;
    const auto& store = OrderBaseManagerDTO::shareInstance();
    const double width = tableView.bounds().size.width;
    auto header = ui::View::create({ 0, 0, width, 25 });
    header->setBackgroundColor(Color::fromHex(0xEEEEEE));
    auto label = ui::Label::create({ 15, 0, width - 30, 25 });
    label->setFont(gfx::Font::systemFontOfSize(15));
    label->setTextColor(Color::fromHex(0x666666));
    if (section >= 0 && static_cast<std::size_t>(section) < store.orderDateArr.size())
        label->setText(store.orderDateArr[static_cast<std::size_t>(section)]);
    header->addSubview(label);
    return header;
}

void KVBillManageRootViewController::didSelectRowAtIndexPath(
    platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
    // Tested before the store is indexed, because the "more" row's index equals the number of
    // bills and has no entry behind it.
    if (isMoreRow(indexPath.section, indexPath.row)) {
        if (!isLoading())
            loadMoreData();
        return;
    }
    const auto& rows
        = OrderBaseManagerDTO::shareInstance().rowsOfSection(static_cast<std::size_t>(indexPath.section));
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= rows.size())
        return;
    const auto& row = rows[static_cast<std::size_t>(indexPath.row)];
    goToDetailWithOrderMode(OrderBaseDTO::getOrderModeByBillListType(row->billListType), row);
}

// Translates the list's order mode into the detail page's bill mode and copies the identifiers
// that mode needs. The two numberings differ: 2 becomes 1 and 3 becomes 2, while 4 to 8 stay the
// same. The number placed in orderNo also varies by kind, between orderId, merOrderNo and orderNo.
void KVBillManageRootViewController::goToDetailWithOrderMode(
    long orderMode, const std::shared_ptr<OrderBaseDTO>& row)
{
    auto detail = KVBillDetailViewController::create();
    auto info = std::make_shared<KVBillDetailInfoDTO>();
    info->isFromOrderList = true;
    info->orderStatusColor = row->orderStatusColor;
    info->orderStatus = row->orderStatus;
    info->orderStatusCode = row->oiStatus;
    // Both conditions must hold. An order of mode 1 with acqType "01" and version "2.0" opens in
    // bill mode 0 by its orderId; with any other version it opens in bill mode 10, which receives
    // the whole row.
    const bool orderCentre = row->acqType == "01" && row->srcDataVersion == "2.0";
    switch (orderMode) {
    case 1:
    case 9:
        if (orderCentre) {
            detail->setBillMode(orderMode == 1 ? 0 : 9);
            info->orderNo = row->orderId;
            info->srcDataVersion = row->srcDataVersion;
            info->inExpFlag = row->inExpFlag;
        } else {
            detail->setBillMode(10);
            // Bill mode 10 serves both 1 and 9, so the original mode is noted on the row to keep
            // them apart. The row is shared with the store, so the note remains there too.
            row->orderMode = orderMode;
            info->orderBaseDTO = row;
        }
        break;
    case 2:
        detail->setBillMode(1);
        info->orderNo = row->merOrderNo;
        info->orderBaseDTO = row;
        break;
    case 3:
        detail->setBillMode(2);
        info->orderNo = row->orderNo;
        break;
    case 4:
        detail->setBillMode(4);
        info->orderNo = row->merOrderNo;
        break;
    case 5:
        detail->setBillMode(5);
        info->orderNo = row->merOrderNo;
        info->payerUserNo = row->ownerUserNo;
        break;
    case 6:
        detail->setBillMode(6);
        info->orderNo = row->merOrderNo;
        break;
    case 7:
        detail->setBillMode(7);
        info->orderNo = row->orderNo;
        break;
    case 8:
        detail->setBillMode(8);
        info->orderNo = row->merOrderNo;
        info->businessType = row->businessType;
        break;
    default:
        break;
    }
    detail->setBillDetailInfoDTO(info);
    detail->setIconImageUrl(row->iconUrl);
    if (navigationController())
        navigationController()->pushViewController(detail, true);
}
