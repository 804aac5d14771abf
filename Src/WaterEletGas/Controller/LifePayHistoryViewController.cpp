/*
 * Shows the history of bill accounts, or a grid of bill types when there is none, and leads from
 * either to the payment page. viewWillAppear requests the history, and the first reply picks one
 * of the two layouts for the life of the page. A row or a type button first passes the switch
 * check, then pushes PayServiceNewViewController. In the list layout the type buttons sit on a
 * sheet that displayAllItemView slides in and out over a dimmed background on the key window, with
 * isShowAllItem_ holding which way the next move goes.
 */
#include "Src/WaterEletGas/Controller/LifePayHistoryViewController.h"

#include "KVCommonLibs/KVBase/Controller/KVUIBarButtonItem.h"
#include "KVCommonLibs/KVCommon/KVNetwork/KVNetworkSettings.h"
#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "KVCommonLibs/KVShared/Navigation/KVTopNavigationView.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TableView.h"
#include "Src/Global/GlobalDataCenter.h"
#include "Src/Global/Model/AppsSwitch.h"
#include "Src/Global/Model/QavSwitchDTO.h"
#include "Src/Global/PageClass/KVFunctionNotice.h"
#include "Src/Order/Model/BillListEntries.h"
#include "Src/UIWebView/KVWebViewController.h"
#include "Src/WaterEletGas/Controller/LifePayPages.h"
#include "Src/WaterEletGas/Controller/PayServiceNewViewController.h"
#include "Src/WaterEletGas/View/LifePayDownBackView.h"
#include "Src/WaterEletGas/View/LifePayDownView.h"
#include "Src/WaterEletGas/View/LifePayHistoryCell.h"
#include "Src/WaterEletGas/View/LifePayItemView.h"
#include "VQX_IOS/VQXIOSKVDataCollection.h"

#include <cmath>

using platform::Value;
using platform::gfx::Color;
namespace ui = platform::ui;

namespace {

// The table's top: below the navigation bar, which lies over the page's view.
constexpr double kTop = 64;
constexpr double kSideInset = 5;
constexpr double kListTopInset = 15;
constexpr long kLifePayBillListIndex = 2;

LifePayHistoryViewController::EventRecorder& lifePayRecorder()
{
    static LifePayHistoryViewController::EventRecorder recorder;
    return recorder;
}

// One bill type: the code matched against an entry's chargeType, the click code reported for its
// button, and the getter of its switch record. The getters capture nothing, which lets them
// convert to plain function pointers.
struct LifePayType {
    const char* typeCode;
    const char* clickCode;
    std::shared_ptr<AppsSwitch> (*record)(const QavSwitchDTO&);
};

// The position is the bill type itself: button tag less kFirstTag, payType and the index in
// typeTitle() all use it. Position 2 is "03", gasDto() and the third title. A new type has to be
// placed alike in each, and LifePayItemView::kItemCount bounds the lookups here.
const LifePayType kLifePayTypes[] = {
    { "01", "150002", [](const QavSwitchDTO& s) { return s.waterDto(); } },
    { "02", "150003", [](const QavSwitchDTO& s) { return s.elcDto(); } },
    { "03", "150004", [](const QavSwitchDTO& s) { return s.gasDto(); } },
    { "04", "150005", [](const QavSwitchDTO& s) { return s.telDto(); } },
    { "05", "150006", [](const QavSwitchDTO& s) { return s.wideBandDto(); } },
    { "06", "150007", [](const QavSwitchDTO& s) { return s.commuDto(); } },
};

platform::gfx::Rect lifePayScreen()
{
    return ui::Screen::mainScreen().bounds();
}

} // namespace

std::shared_ptr<LifePayHistoryViewController> LifePayHistoryViewController::create()
{
    LifePayPages::registerAll();
    return std::shared_ptr<LifePayHistoryViewController>(new LifePayHistoryViewController());
}

LifePayHistoryViewController::LifePayHistoryViewController()
{
    setTitle(kTitle);
}

// Tests the members directly, because the accessors would build missing views and call self()
// while the page is being destroyed.
LifePayHistoryViewController::~LifePayHistoryViewController()
{
    // The sheet and its dimmed background live on the key window; they go with the page.
    if (bgViewBtn_)
        bgViewBtn_->removeFromSuperview();
    if (lifePayItemView_)
        lifePayItemView_->removeFromSuperview();
    if (lifePayDownBackView_)
        lifePayDownBackView_->removeFromSuperview();
}

// Gives handlers and services a shared pointer of this class. It needs a page already owned by
// one, so the constructor does not use it.
std::shared_ptr<LifePayHistoryViewController> LifePayHistoryViewController::self()
{
    return std::static_pointer_cast<LifePayHistoryViewController>(sharedController());
}

const char* LifePayHistoryViewController::typeTitle(int payType)
{
    static const char* const kTitles[] = { "水费", "电费", "燃气费", "固话费", "宽带费", "通讯费" };
    return payType >= 0 && payType < 6 ? kTitles[payType] : "";
}

void LifePayHistoryViewController::setEventRecorder(EventRecorder recorder)
{
    lifePayRecorder() = std::move(recorder);
}

LifePayHistoryService& LifePayHistoryViewController::lifePayHistoryService()
{
    if (!lifePayHistoryService_) {
        lifePayHistoryService_ = LifePayHistoryService::create();
        lifePayHistoryService_->delegate = self();
    }
    return *lifePayHistoryService_;
}

WaterElectricityGasService& LifePayHistoryViewController::cityListService()
{
    if (!cityListService_) {
        cityListService_ = WaterElectricityGasService::create();
        cityListService_->delegate = self();
    }
    return *cityListService_;
}

void LifePayHistoryViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    requestAllCity();
    addHelpBtn();
}

void LifePayHistoryViewController::requestAllCity()
{
    cityListService().fetchAllCityInBackground();
}

void LifePayHistoryViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    // Set once a reply has been laid out, so coming back does not ask again. A page that returns
    // before its first reply sends a second request, and the later reply is dropped in
    // getLifePayHistoryRequest.
    if (isReloaded_) {
        // The sheet waits below the screen again while the list is in sight.
        auto key = platform::ui::Application::shared().keyWindow();
        if (!isEmptyHistory_ && key && !lifePayItemView()->superview())
            key->addSubview(lifePayItemView());
        return;
    }
    displayImageGifOverFlowView(sharedController());
    lifePayHistoryService().beginGetHistoryAccountRequest();
}

void LifePayHistoryViewController::viewDidAppear(bool animated)
{
    setPageTitle(kPageName);
    CommonViewController::viewDidAppear(animated);
    KVFunctionNotice::showFunctionNotice(sharedController(), kNoticeCode);
}

void LifePayHistoryViewController::viewDidDisappear(bool animated)
{
    CommonViewController::viewDidDisappear(animated);
    // Out of sight the page leaves nothing of its own on the window.
    auto key = platform::ui::Application::shared().keyWindow();
    // The parent is the window until the sheet first opens; after that it is the dimmed
    // background, which is taken off the window when the sheet closes.
    if (lifePayItemView_ && key && lifePayItemView_->superview() == key)
        lifePayItemView_->removeFromSuperview();
}

void LifePayHistoryViewController::addHelpBtn()
{
    // Buttons, menu and views below keep handlers that hold the page weakly: the page owns them,
    // and strong captures would form a cycle.
    std::weak_ptr<LifePayHistoryViewController> weak = self();
    auto item = KVUIBarButtonItem::initWebRightItem(
        [weak](const std::vector<std::shared_ptr<ui::Button>>& buttons) {
            for (const auto& button : buttons) {
                button->setAccessibilityIdentifier(kMoreId);
                button->addAction(
                    [weak](ui::Control&) {
                        if (auto page = weak.lock())
                            page->moreBtnClick();
                    },
                    ui::ControlEventTouchUpInside);
            }
        });
    navigationItem()->setRightBarButtonItem(item);
}

// Menu.

void LifePayHistoryViewController::moreBtnClick()
{
    std::weak_ptr<LifePayHistoryViewController> weak = self();
    moreView_ = KVTopNavigationView::showMenu(
        { { "缴费记录", "home_order_navi_icon" }, { "帮助中心", "question_mark_icon" } }, [weak](long index) {
            if (auto page = weak.lock())
                page->rightButtonTable(index);
        });
}

void LifePayHistoryViewController::rightButtonTable(long index)
{
    // The index follows the entry order in moreBtnClick: 0 is the bill list, 1 the help page;
    // other values do nothing.
    if (index == 0) {
        pushPage(BillListEntries::billListPage(kLifePayBillListIndex));
    } else if (index == 1) {
        helpClickBtn();
    }
}

void LifePayHistoryViewController::helpClickBtn()
{
    // The static host's configured base, HTTPS unless a setting says otherwise.
    pushPage(KVWebViewController::initWithUrl(KVNetworkSettings::staticBaseURL() + kHelpPath));
}

void LifePayHistoryViewController::pushPage(const std::shared_ptr<ui::ViewController>& page)
{
    if (page && navigationController())
        navigationController()->pushViewController(page, true);
}

// Views.

const std::shared_ptr<LifePayItemView>& LifePayHistoryViewController::lifePayItemEmptyView()
{
    // The same kind of view as lifePayItemView() with the same handler, but a separate instance:
    // this one becomes the table header, the other moves between window and background, and a view
    // has one parent at a time.
    if (!lifePayItemEmptyView_) {
        std::weak_ptr<LifePayHistoryViewController> weak = self();
        lifePayItemEmptyView_ = LifePayItemView::initWithOwnerWithEvent([weak](ui::Button& button) {
            if (auto page = weak.lock())
                page->buttonPressed(button);
        });
    }
    return lifePayItemEmptyView_;
}

const std::shared_ptr<LifePayItemView>& LifePayHistoryViewController::lifePayItemView()
{
    if (!lifePayItemView_) {
        std::weak_ptr<LifePayHistoryViewController> weak = self();
        lifePayItemView_ = LifePayItemView::initWithOwnerWithEvent([weak](ui::Button& button) {
            if (auto page = weak.lock())
                page->buttonPressed(button);
        });
        auto frame = lifePayItemView_->frame();
        // Starts right below the visible screen, from where displayLifePayItem raises it.
        frame.origin = { kSideInset, lifePayScreen().size.height };
        lifePayItemView_->setFrame(frame);
    }
    return lifePayItemView_;
}

const std::shared_ptr<LifePayDownView>& LifePayHistoryViewController::lifePayDownView()
{
    if (!lifePayDownView_) {
        const auto screen = lifePayScreen();
        lifePayDownView_ = LifePayDownView::create({ 0, screen.size.height - LifePayDownView::kHeight,
            screen.size.width, LifePayDownView::kHeight });
        std::weak_ptr<LifePayHistoryViewController> weak = self();
        lifePayDownView_->payBtn()->addAction(
            [weak](ui::Control&) {
                if (auto page = weak.lock())
                    page->displayAllItemView();
            },
            ui::ControlEventTouchUpInside);
    }
    return lifePayDownView_;
}

const std::shared_ptr<LifePayDownBackView>& LifePayHistoryViewController::lifePayDownBackView()
{
    if (!lifePayDownBackView_) {
        const auto screen = lifePayScreen();
        // The same frame as lifePayDownView(). While the sheet is open this copy on the dimmed
        // background takes the taps, and its button closes the sheet through the same toggle.
        lifePayDownBackView_ = LifePayDownBackView::create({ 0, screen.size.height - LifePayDownView::kHeight,
            screen.size.width, LifePayDownView::kHeight });
        std::weak_ptr<LifePayHistoryViewController> weak = self();
        lifePayDownBackView_->payBtn()->addAction(
            [weak](ui::Control&) {
                if (auto page = weak.lock())
                    page->displayAllItemView();
            },
            ui::ControlEventTouchUpInside);
    }
    return lifePayDownBackView_;
}

const std::shared_ptr<ui::Button>& LifePayHistoryViewController::bgViewBtn()
{
    if (!bgViewBtn_) {
        platform::gfx::Rect window = lifePayScreen();
        if (auto key = ui::Application::shared().keyWindow())
            window = key->bounds();
        bgViewBtn_ = ui::Button::create({ 0, 0, window.size.width, window.size.height });
        // Colour and view alpha multiply: the view alpha runs between 0.1 and 1, so the dimming
        // reaches 0.7 when open and falls to 0.07 before removal. The view starts at 0 for the
        // first fade-in.
        bgViewBtn_->setBackgroundColor(Color::blackColor().colorWithAlphaComponent(0.7));
        bgViewBtn_->setAlpha(0);
        std::weak_ptr<LifePayHistoryViewController> weak = self();
        bgViewBtn_->addAction(
            [weak](ui::Control&) {
                if (auto page = weak.lock())
                    page->touchbakcGroudEvent();
            },
            ui::ControlEventTouchUpInside);
    }
    return bgViewBtn_;
}

void LifePayHistoryViewController::drawLineTop(
    bool top, bool bottom, bool left, bool right, ui::View& footView)
{
    LifePayItemView::drawLineTop(top, bottom, left, right, footView);
}

// Layouts.

void LifePayHistoryViewController::loadEmptyHistoryView()
{
    // No rows here: the header holds the type buttons and a white footer fills the rest of the
    // table.
    const auto bounds = view()->bounds();
    auto& table = tableView();
    table->setFrame({ kSideInset, kTop, bounds.size.width - 2 * kSideInset, bounds.size.height - kTop });
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    table->setShowsVerticalScrollIndicator(false);
    table->setBackgroundColor(Color::clearColor());
    table->setTableHeaderView(lifePayItemEmptyView());
    // With a view 568 high and a header of 200 the footer gets 568 - 64 - 200 = 304; a header
    // taller than the table gives 0 rather than a negative height.
    const double rest
        = std::max(0.0, bounds.size.height - kTop - lifePayItemEmptyView()->frame().size.height);
    auto footer = ui::View::create({ 0, 0, table->frame().size.width, rest });
    footer->setBackgroundColor(Color::whiteColor());
    drawLineTop(false, true, true, true, *footer);
    table->setTableFooterView(footer);
    table->reloadData();
    view()->addSubview(table);
}

void LifePayHistoryViewController::loadNoEmptyHistoryView()
{
    const auto bounds = view()->bounds();
    auto& table = tableView();
    table->setFrame({ kSideInset, kTop + kListTopInset, bounds.size.width - 2 * kSideInset,
        bounds.size.height - kTop - kListTopInset - LifePayDownView::kHeight });
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    table->setBackgroundColor(Color::clearColor());
    // rows is the estimated content height, the entries plus 50. In a view 568 high, 600 gives the
    // fixed footer of 70, 300 gives 568 - 300 - 64 = 204, and 520 gives 0, as the difference is
    // negative.
    const double rows = LifePayHistoryCell::kHeight * static_cast<double>(historyArray_.size()) + 50;
    const double footerHeight
        = rows > bounds.size.height ? 70 : std::floor(std::max(0.0, bounds.size.height - rows - kTop));
    auto footer = ui::View::create({ 0, 0, table->frame().size.width, footerHeight });
    footer->setBackgroundColor(Color::whiteColor());
    table->setTableFooterView(footer);
    table->reloadData();
    view()->addSubview(table);
    view()->addSubview(lifePayDownView());
    // The sheet waits on the window below the visible screen; without a key window it joins the
    // background at its first opening.
    if (auto key = ui::Application::shared().keyWindow())
        key->addSubview(lifePayItemView());
}

// Replies.

void LifePayHistoryViewController::getLifePayHistoryRequest(bool result,
    const std::optional<std::string>& errorMsg,
    const std::optional<std::vector<std::shared_ptr<LifePayHistoryDTO>>>& historyAccountList)
{
    // Comes before the check, because a late reply has to clear the overlay too.
    removeImageGifOverFlowView(sharedController());
    // One layout per page: a reply after the first changes nothing.
    if (isReloaded_)
        return;
    isReloaded_ = true;
    // A failed request, a missing list and an empty list share the other layout; the tip below is
    // shown for a failure alone.
    if (result && historyAccountList && !historyAccountList->empty()) {
        isEmptyHistory_ = false;
        historyArray_ = *historyAccountList;
        loadNoEmptyHistoryView();
        return;
    }
    isEmptyHistory_ = true;
    loadEmptyHistoryView();
    if (!result)
        presentSheet(sharedController(), errorMsg.value_or(""), kTipY);
}

void LifePayHistoryViewController::deleteLifePayHistoryRequest(
    bool, bool isDeleteSucess, const std::optional<std::string>& errorMsg)
{
    // Outcomes come with their entry (below); one without it cannot name a row.
    if (!isDeleteSucess)
        presentSheet(sharedController(), errorMsg.value_or(""), kTipY);
}

void LifePayHistoryViewController::deleteLifePayHistoryEntryRequest(
    const std::string& remindId, bool, bool isDeleteSucess, const std::optional<std::string>& errorMsg)
{
    if (!isDeleteSucess) {
        presentSheet(sharedController(), errorMsg.value_or(""), kTipY);
        return;
    }
    // The entry where it is now: an earlier deletion may have moved it up.
    for (std::size_t i = 0; i < historyArray_.size(); ++i) {
        if (historyArray_[i]->remindId != remindId)
            continue;
        // The array goes first: the table counts its rows through numberOfRowsInSection while
        // deleting and needs the reduced number. Matching by remindId means an entry no longer
        // listed is skipped without effect.
        historyArray_.erase(historyArray_.begin() + static_cast<long>(i));
        tableView()->deleteRowsAtIndexPaths(
            { ui::IndexPath(static_cast<long>(i), 0) }, ui::TableViewRowAnimation::Left);
        return;
    }
}

// Table.

long LifePayHistoryViewController::numberOfRowsInSection(ui::TableView&, long)
{
    return static_cast<long>(historyArray_.size());
}

std::shared_ptr<ui::TableViewCell> LifePayHistoryViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<LifePayHistoryCell>(
        tableView.dequeueReusableCellWithIdentifier(LifePayHistoryCell::kIdentifier));
    if (!cell)
        cell = LifePayHistoryCell::create();
    if (indexPath.row >= 0 && indexPath.row < static_cast<long>(historyArray_.size()))
        cell->setItem(historyArray_[static_cast<std::size_t>(indexPath.row)]);
    return cell;
}

std::optional<double> LifePayHistoryViewController::heightForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath&)
{
    return LifePayHistoryCell::kHeight;
}

void LifePayHistoryViewController::didSelectRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    // Before the checks, so the highlight goes even when a switch tip keeps the page here.
    tableView.deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row < 0 || indexPath.row >= static_cast<long>(historyArray_.size()))
        return;
    lifePayHistoryDto_ = historyArray_[static_cast<std::size_t>(indexPath.row)];
    // True means the type is closed and the tip is already up, so the payment page is not opened.
    if (getIsSwitchOpenWithTypeCode(lifePayHistoryDto_->chargeType))
        return;
    pushPage(PayServiceNewViewController::initWithHistoryDto(lifePayHistoryDto_));
}

std::optional<ui::TableViewCellEditingStyle> LifePayHistoryViewController::editingStyleForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath&)
{
    return ui::TableViewCellEditingStyle::Delete;
}

void LifePayHistoryViewController::commitEditingStyle(
    ui::TableView&, ui::TableViewCellEditingStyle style, const ui::IndexPath& indexPath)
{
    if (style != ui::TableViewCellEditingStyle::Delete)
        return;
    indexpath_ = indexPath;
    auto alert = BBAlertView::initWithStyle(2, std::nullopt, kDeleteConfirm, nullptr, {}, "取消", "确定");
    // The entry is taken when the alert is confirmed, so the request names the row the user saw.
    const long row = indexPath.row;
    std::weak_ptr<LifePayHistoryViewController> weak = self();
    alert->setConfirmBlock([weak, row] {
        BBAlertView::dismissAllAlerts();
        if (auto page = weak.lock())
            page->begindeleteAt(row);
    });
    alert->show();
}

void LifePayHistoryViewController::begindeleteAt(long row)
{
    // The list can have shrunk while the alert was open. The entry is not removed here: that waits
    // for deleteLifePayHistoryEntryRequest, which finds it again by remindId.
    if (row < 0 || row >= static_cast<long>(historyArray_.size()))
        return;
    lifePayHistoryService().begindeleteHistoryAccountRequest(
        historyArray_[static_cast<std::size_t>(row)]->remindId);
}

void LifePayHistoryViewController::setEditing(bool editing, bool)
{
    tableView()->setEditing(editing, true);
}

// Bill types and their switches.

bool LifePayHistoryViewController::getIsSwitchOpenWithItemTag(long index)
{
    // Despite the name, true means that the type is closed and the user has been told. A bad
    // index, absent switches, an absent record or any status but "close" returns false, and
    // callers go on.
    if (index < 0 || index >= LifePayItemView::kItemCount)
        return false;
    auto switches = GlobalDataCenter::defaultCenter().qavSwitchDTO();
    if (!switches)
        return false;
    auto record = kLifePayTypes[index].record(*switches);
    if (!record || record->moduleStatus() != "close")
        return false;
    presentSheet(sharedController(), record->moduleDesc(), view()->bounds().size.height / 2);
    return true;
}

bool LifePayHistoryViewController::getIsSwitchOpenWithTypeCode(const std::string& typeCode)
{
    // A code that is not in the table counts as open: "03" is checked at index 2, "07" returns
    // false.
    for (long i = 0; i < LifePayItemView::kItemCount; ++i)
        if (typeCode == kLifePayTypes[i].typeCode)
            return getIsSwitchOpenWithItemTag(i);
    return false;
}

void LifePayHistoryViewController::VQXDataCollection(long index)
{
    if (index >= 0 && index < LifePayItemView::kItemCount)
        reportClick(kLifePayTypes[index].clickCode);
}

void LifePayHistoryViewController::reportClick(const std::string& code)
{
    VQXIOSKVDataCollection::CustomEventCollection(
        "click", Value::array({ "clickno" }), Value::array({ code }));
    if (lifePayRecorder())
        lifePayRecorder()(code);
}

void LifePayHistoryViewController::buttonPressed(ui::Button& sender)
{
    // In the list layout the pressed button is on the open sheet, so this toggle closes it; the
    // grid of the empty layout has no sheet.
    if (!isEmptyHistory_)
        displayAllItemView();
    const long index = sender.tag() - LifePayItemView::kFirstTag;
    // Checked before the range, which works because a bad index returns false and is stopped by
    // the next test. A closed type thus reports no click and opens no page.
    if (getIsSwitchOpenWithItemTag(index))
        return;
    if (index < 0 || index >= LifePayItemView::kItemCount)
        return;
    VQXDataCollection(index);
    pushPage(PayServiceNewViewController::initWithPayType(static_cast<int>(index)));
}

// The sheet.

void LifePayHistoryViewController::displayAllItemView()
{
    auto& background = bgViewBtn();
    // True when opening: a closing call finds the background already on the window, so the opening
    // click is reported once.
    if (!background->superview() && !isShowAllItem_) {
        reportClick("150001");
        if (auto key = ui::Application::shared().keyWindow())
            key->addSubview(background);
    }
    std::weak_ptr<LifePayHistoryViewController> weak = self();
    ui::View::animateWithDuration(
        kSheetSeconds,
        [weak] {
            if (auto page = weak.lock())
                page->displayLifePayItem();
        },
        [weak](bool) {
            auto page = weak.lock();
            if (!page)
                return;
            // Both steps of the animation read the flag as it was before the move, false for
            // opening and true for closing, and it is turned over last. Flipping it earlier would
            // remove a sheet that has just opened.
            if (page->isShowAllItem_)
                page->removeLifePayItem();
            page->isShowAllItem_ = !page->isShowAllItem_;
        });
}

void LifePayHistoryViewController::displayLifePayItem()
{
    const double height = lifePayScreen().size.height;
    auto& sheet = lifePayItemView();
    auto frame = sheet->frame();
    if (isShowAllItem_) {
        frame.origin.y = height;
        sheet->setFrame(frame);
        bgViewBtn()->setAlpha(0.1);
        return;
    }
    // Room for two button rows above the bar's button: with a screen of 568, rows of 80 and a
    // button of 44 the top is 568 - 160 - 44 = 364.
    frame.origin.y = height - 2 * sheet->btnHeignt() - LifePayDownView::kButtonHeight;
    sheet->setFrame(frame);
    // Adding the sheet here takes it from the window, as a view has one parent. The bar follows so
    // that it lies on top of the sheet.
    bgViewBtn()->addSubview(sheet);
    bgViewBtn()->addSubview(lifePayDownBackView());
    bgViewBtn()->setAlpha(1);
}

void LifePayHistoryViewController::removeLifePayItem()
{
    // The sheet is a child of the background and leaves the window with it.
    bgViewBtn()->removeFromSuperview();
    lifePayDownBackView()->removeFromSuperview();
    reportClick("150009");
}

void LifePayHistoryViewController::touchbakcGroudEvent()
{
    // Selects the closing direction even if the opening animation has not completed and set the
    // flag yet.
    isShowAllItem_ = true;
    displayAllItemView();
}

void LifePayHistoryViewController::backNavItemTapped()
{
    // Reported before the base class handles the tap and may take the page away.
    reportClick("150008");
    CommonViewController::backNavItemTapped();
}
