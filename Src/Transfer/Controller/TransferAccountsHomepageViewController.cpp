/*
 * Runs the start page of a transfer and the page shown after one succeeds. On the start page,
 * section 1 of the table lists recent payees from recentList_ and the other rows start a new
 * transfer. Each appearance or pull asks the history service for the list, and the answer comes
 * back through the delegate call, which replaces recentList_ and reloads the table. Opening a
 * transfer resets a shared form object, fills it and then pushes the next page, so the form
 * carries the data between pages. The success page's finish button goes back down the navigation
 * stack to the start page, or to the root when there is none.
 */
#include "Src/Transfer/Controller/TransferAccountsHomepageViewController.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TableViewCell.h"
#include "Platform/Graphics/Image.h"
#include "KVCommonLibs/KVBase/Controller/KVUIBarButtonItem.h"
#include "KVCommonLibs/KVBase/View/KVCommonfreshHeader.h"
#include "KVCommonLibs/KVCommon/KVNetwork/KVNetworkSettings.h"
#include "KVCommonLibs/KVShared/Navigation/KVTopNavigationView.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Src/Global/PageClass/KVBillListPage.h"
#include "Src/Global/PageClass/KVNamedPage.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/Transfer/Model/KVTransferRequestSupport.h"
#include "Src/Transfer/Model/TransferAccountsService.h"
#include "Src/Transfer/View/TransferAccountsUITableViewSectionHeadTableViewCell.h"
#include "Src/Transfer/View/TransferAccountsUITableViewSectionListTableViewCell.h"
#include "Src/UIWebView/KVWebViewController.h"
#include "Src/Transfer/View/TransferSuccessTableViewCell.h"
#include "Src/Transfer/Controller/KVTransferToAccountWriteInfoViewController.h"
#include "Src/Transfer/Controller/TransferPages.h"
#include "Src/Global/PageClass/KVFunctionNotice.h"
#include "Src/Transfer/Model/KVTransferAccountWriteInfoDTO.h"

#include <algorithm>
#include <mutex>

using namespace platform;

namespace {

// Indexed by table row, so the order has to match didSelectRowAtIndexPath: row 0 opens the account
// transfer, row 1 the card transfer.
constexpr const char* kTransferHomeRowIds[] = { "transfer.home.account", "transfer.home.card" };

} // namespace

std::shared_ptr<TransferAccountsHomepageViewController> TransferAccountsHomepageViewController::create()
{
    registerClass();
    return std::shared_ptr<TransferAccountsHomepageViewController>(
        new TransferAccountsHomepageViewController());
}

void TransferAccountsHomepageViewController::registerClass()
{
    static std::once_flag once;
    // Every create() passes through here, and call_once lets the registration run a single time.
    // The registered factory itself calls create() and so comes back to this flag; it must not be
    // run from inside the registration, because call_once would then wait on itself.
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<TransferAccountsHomepageViewController>(
            kClassName, "", [] { return TransferAccountsHomepageViewController::create(); });
    });
}

TransferAccountsHomepageViewController::TransferAccountsHomepageViewController()
{
    setTitle("转账");
}

// Builds the table, the menu button and the refresh header, but loads no payees: the first fetch
// comes from viewWillAppear.
void TransferAccountsHomepageViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    view()->setBackgroundColor(gfx::Color::colorWithRed(237 / 255.0, 237 / 255.0, 237 / 255.0));
    auto table = groupTableView();
    const auto bounds = view()->bounds();
    // The top 64 points are left free and taken off the height again, so the table ends at the
    // bottom edge: a view 667 high gives a table from 64 with height 603.
    table->setFrame({ { 0, 64 }, { bounds.size.width, bounds.size.height - 64 } });
    table->setBackgroundColor(gfx::Color::clearColor());
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    view()->addSubview(table);
    // The closures below are stored by objects this page holds. A strong pointer in them would
    // form a cycle and keep the page alive after it is popped, so each one locks the weak pointer
    // when it runs and does nothing once the page is gone.
    std::weak_ptr<TransferAccountsHomepageViewController> weak
        = std::static_pointer_cast<TransferAccountsHomepageViewController>(sharedController());
    navigationItem()->setRightBarButtonItem(
        KVUIBarButtonItem::initWebRightItem([weak](const std::vector<std::shared_ptr<ui::Button>>& buttons) {
            for (const auto& button : buttons) {
                button->setAccessibilityIdentifier("transfer.home.more");
                button->setAccessibilityLabel("更多");
                button->addAction(
                    [weak](ui::Control&) {
                        if (auto self = weak.lock())
                            self->moreBtnClick();
                    },
                    ui::ControlEventTouchUpInside);
            }
        }));
    // Pulling the table down takes the same path as an appearance, so both end in
    // fetchTransferHistoryWithResult, which also stops this header.
    header_ = KVRefreshHeader::headerWithRefreshingBlock<KVCommonfreshHeader>([weak] {
        if (auto self = weak.lock())
            self->fetchTransferHistory();
    });
    header_->attachToScrollView(table);
    table->reloadData();
}

void TransferAccountsHomepageViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    // Whatever the flag says, a page shown again shows the payees as they are now.
    isNeedRefresh_ = false;
    fetchTransferHistory();
}

void TransferAccountsHomepageViewController::viewDidAppear(bool animated)
{
    setPageTitle(kPageName);
    CommonViewController::viewDidAppear(animated);
    // The function's notice bar, when the back end has one for transfers.
    KVFunctionNotice::showFunctionNotice(sharedController(), "transfer");
}

// Starts one round trip: the waiting view goes up here and comes down in
// fetchTransferHistoryWithResult, so that method has to be reached for the page to become usable
// again.
void TransferAccountsHomepageViewController::fetchTransferHistory()
{
    displayImageGifOverFlowView(sharedController());
    // Set before the request, since the answer is delivered through the delegate.
    historyService_.delegate
        = std::static_pointer_cast<TransferAccountsHomepageViewController>(sharedController());
    historyService_.fetchTransferHistoryRequest();
}

void TransferAccountsHomepageViewController::fetchTransferHistoryWithResult(
    bool result, const std::optional<KVTransferRecentList>& list, const std::optional<std::string>& message)
{
    // The waiting view and the header are cleared before the result is looked at, so a failed
    // fetch doesn't leave either of them running.
    removeImageGifOverFlowView(sharedController());
    if (header_)
        header_->endRefreshing();
    // On failure recentList_ is left as it was, so the payees already on screen stay there and can
    // still be opened. A missing message gives a sheet with empty text.
    if (!result) {
        presentSheet(sharedController(), message.value_or(""));
        return;
    }
    // Success without a list counts as an empty list and clears the rows. The reload must follow
    // directly, because the cells are built by indexing recentList_.
    recentList_ = list.value_or(KVTransferRecentList());
    groupTableView()->reloadData();
}

// Only section 0 gets a footer, a clear strip one point high that separates it from the recent
// payees.
std::shared_ptr<ui::View> TransferAccountsHomepageViewController::viewForFooterInSection(
    ui::TableView&, long section)
{
    if (section != 0)
        return nullptr;
    auto footer = ui::View::create({ { 0, 0 }, { view()->bounds().size.width, 1 } });
    footer->setBackgroundColor(gfx::Color::clearColor());
    return footer;
}

void TransferAccountsHomepageViewController::moreBtnClick()
{
    std::weak_ptr<TransferAccountsHomepageViewController> weak
        = std::static_pointer_cast<TransferAccountsHomepageViewController>(sharedController());
    // The position of an entry in this list is the index handed to rightButtonTable, so a new or
    // moved entry needs the same change there.
    moreView_ = KVTopNavigationView::showMenu(
        { { "转账记录", "home_order_navi_icon" }, { "帮助中心", "question_mark_icon" } }, [weak](long index) {
            if (auto self = weak.lock())
                self->rightButtonTable(index);
        });
}

void TransferAccountsHomepageViewController::rightButtonTable(long index)
{
    auto navigation = navigationController();
    if (!navigation)
        return;
    if (index == 0) {
        // When no records page can be made, nothing is pushed and the tap has no effect.
        if (auto bills = KVBillListPage::make(kCardTransferBillKind))
            navigation->pushViewController(bills, true);
    } else if (index == 1) {
        helpClickBtn();
    }
}

void TransferAccountsHomepageViewController::helpClickBtn()
{
    // Base address and path are joined as they are, so the slash between them has to come from one
    // of the two.
    if (auto navigation = navigationController())
        navigation->pushViewController(
            KVWebViewController::initWithUrl(KVNetworkSettings::staticBaseURL() + kHelpPath), true);
}

// Deletes nothing yet: it remembers the chosen record and asks. The answer arrives in
// clickedButtonAtIndex.
void TransferAccountsHomepageViewController::commitEditingStyle(
    ui::TableView&, ui::TableViewCellEditingStyle style, const ui::IndexPath& indexPath)
{
    // Only recent payees can be deleted. The row is checked against the current size: with 3
    // records, row 2 passes and row 3 is ignored.
    if (style != ui::TableViewCellEditingStyle::Delete || indexPath.section != 1
        || indexPath.row >= static_cast<long>(recentList_.size()))
        return;
    // The record itself is kept, not its row number, because a fetch that ends while the question
    // is open can replace the list and shift the rows.
    pendingDelete_ = recentList_[static_cast<std::size_t>(indexPath.row)];
    auto alert = ui::AlertView::create("", kDeleteQuestion,
        std::static_pointer_cast<TransferAccountsHomepageViewController>(sharedController()),
        std::string("否"), { "是" });
    // The tag is how clickedButtonAtIndex recognises this question among alerts that use the page
    // as their delegate.
    alert->setTag(kTagDelete);
    alert->show();
}

void TransferAccountsHomepageViewController::clickedButtonAtIndex(ui::AlertView& alertView, long buttonIndex)
{
    if (alertView.tag() != kTagDelete)
        return;
    // Taken out of the member before the answer is examined, so a "no" also clears it and a later
    // alert can't act on an old choice.
    auto record = std::move(pendingDelete_);
    pendingDelete_.reset();
    if (buttonIndex == alertView.cancelButtonIndex() || !record)
        return;
    // Looks for the same object by pointer. With A, B, C in the list and B chosen, the distance is
    // 1 and row 1 is deleted; if a fetch has replaced B's object meanwhile, nothing is found and
    // nothing is deleted.
    auto found = std::find(recentList_.begin(), recentList_.end(), record);
    if (found != recentList_.end())
        deleteRecent(static_cast<long>(found - recentList_.begin()));
}

// The row must be valid, as it is used without a check; the caller gets it from a search of the
// same list. A card record is deleted by its card number, an account record by the payer's account
// and the contact's number.
void TransferAccountsHomepageViewController::deleteRecent(long row)
{
    const auto record = recentList_[static_cast<std::size_t>(row)];
    // The answer changes nothing here: the row goes at once.
    if (record->isToCard && record->cardHistoryDTO)
        TransferAccountsService::requestTransferBankCardDeleteCardNo(
            record->cardHistoryDTO->cardNumberStr, [] {}, [](const std::string&, const std::string&) {});
    else if (record->accountHistoryDTO)
        TransferAccountsService::requestTransferAccountsDeletePayerMemberID(
            KVTransferRequestSupport::payerAccountNo(), record->accountHistoryDTO->contactUserNo, [] {},
            [](const std::string&, const std::string&) {});
    // Both answer handlers are empty, so the local list changes whatever the back end replies. A
    // payee that was not deleted there can show up again with the next fetch.
    recentList_.erase(recentList_.begin() + row);
    groupTableView()->reloadData();
}

std::shared_ptr<ui::TableViewCell> TransferAccountsHomepageViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    if (indexPath.section == 1) {
        using ListCell = TransferAccountsUITableViewSectionListTableViewCell;
        auto cell = std::dynamic_pointer_cast<ListCell>(
            tableView.dequeueReusableCellWithIdentifier(ListCell::kReuseIdentifier));
        if (!cell)
            cell = ListCell::create();
        // Indexes without a check, so the row count given to the table has to agree with
        // recentList_. Every change to the list is therefore followed by a reload.
        const auto& record = *recentList_[static_cast<std::size_t>(indexPath.row)];
        const auto count = static_cast<long>(recentList_.size());
        // A record counts as a card payee only when both the flag and the card data are present;
        // otherwise its account data is used. deleteRecent and openRecent decide the same way, and
        // the three must stay in step so that a row shows, opens and deletes the same payee.
        if (record.isToCard && record.cardHistoryDTO)
            cell->setCell(indexPath, *record.cardHistoryDTO, count);
        else if (record.accountHistoryDTO)
            cell->setCell(indexPath, *record.accountHistoryDTO, count);
        // Set at each use, since a reused cell still carries the identifier of its former row.
        cell->setAccessibilityIdentifier("transfer.home.recent." + std::to_string(indexPath.row));
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<TransferAccountsUITableViewSectionHeadTableViewCell>(
        tableView.dequeueReusableCellWithIdentifier(
            TransferAccountsUITableViewSectionHeadTableViewCell::kReuseIdentifier));
    if (!cell)
        cell = TransferAccountsUITableViewSectionHeadTableViewCell::create();
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->setCell(indexPath);
    // Row 0 takes the first identifier and any other row the second, the same split as in
    // didSelectRowAtIndexPath, which also keeps the index inside the array.
    cell->setAccessibilityIdentifier(kTransferHomeRowIds[indexPath.row == 0 ? 0 : 1]);
    return cell;
}

void TransferAccountsHomepageViewController::didSelectRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
    if (indexPath.section == 1) {
        // A tap on a row the list no longer has is ignored instead of reading past its end.
        if (indexPath.row < static_cast<long>(recentList_.size()))
            openRecent(*recentList_[static_cast<std::size_t>(indexPath.row)]);
        return;
    }
    if (indexPath.row == 0)
        openTransferToAccount();
    else
        openTransferToCard();
}

void TransferAccountsHomepageViewController::openTransferToAccount()
{
    auto& form = KVTransferAccountWriteInfoDTO::shareInstance();
    // The form is one shared instance that may still hold an earlier transfer. It is reset first
    // and set up afterwards, since values written before the reset could be lost. editable is true
    // here because the user enters the payee; openRecent sets it to false for a known one.
    form.initData();
    form.editable = true;
    if (navigationController())
        navigationController()->pushViewController(
            KVTransferToAccountWriteInfoViewController::create(), true);
}

void TransferAccountsHomepageViewController::openTransferToCard()
{
    auto& form = KVTransferWriteInfoDTO::shareInstance();
    form.initData();
    form.editable = true;
    // The page can be missing, so it is tested together with the navigation controller before the
    // push. The form has been reset by then in either case.
    if (auto page = TransferPages::cardTransferPage(false); page && navigationController())
        navigationController()->pushViewController(page, true);
}

// Copies a known payee into the shared form of its kind and opens the matching page. Without a
// navigation controller it returns before touching a form.
void TransferAccountsHomepageViewController::openRecent(const KVTransferCardAndAccountDTO& record)
{
    auto navigation = navigationController();
    if (!navigation)
        return;
    if (record.isToCard && record.cardHistoryDTO) {
        const auto& card = *record.cardHistoryDTO;
        auto& form = KVTransferWriteInfoDTO::shareInstance();
        // Reset before the copy, so fields not set below, such as an amount from an earlier
        // transfer, don't carry over to this payee. The form is complete before the page is made,
        // so the page can read it at any point of its life.
        form.initData();
        form.editable = false;
        form.cardNumberStr = card.cardNumberStr;
        form.bankName = card.bankName;
        form.userName = card.cardHoldName;
        form.bankCode = card.bankCode;
        form.prdId = card.prdId;
        form.bankIconUrl = card.bankIconUrl;
        if (auto page = TransferPages::cardTransferPage(false))
            navigation->pushViewController(page, true);
        return;
    }
    // A record with neither usable card data nor account data opens nothing.
    if (!record.accountHistoryDTO)
        return;
    const auto& account = *record.accountHistoryDTO;
    auto& form = KVTransferAccountWriteInfoDTO::shareInstance();
    form.initData();
    form.editable = false;
    form.accountName = account.contactUserName;
    form.userName = account.contactName;
    form.contactNo = account.contactUserNo;
    // The fixed-payee page lives above the bills (its records open bill details): opened by its name.
    if (auto page = KVPageClassRegistry::makePage("TransferToAccountWriteUserInforViewController"))
        navigation->pushViewController(page, true);
}

std::shared_ptr<TransferSuccessViewController> TransferSuccessViewController::create()
{
    registerClass();
    return std::shared_ptr<TransferSuccessViewController>(new TransferSuccessViewController());
}

void TransferSuccessViewController::registerClass()
{
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<TransferSuccessViewController>(
            kClassName, "", [] { return TransferSuccessViewController::create(); });
    });
}

TransferSuccessViewController::TransferSuccessViewController()
{
    setTitle("转账成功");
    // The back button is hidden here and again on the navigation item in viewDidLoad, so the user
    // leaves through the finish button, which skips the filled-in transfer pages.
    setIsHidenBackBtn(true);
}

void TransferSuccessViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    navigationItem()->setHidesBackButton(true);
    view()->setBackgroundColor(gfx::Color::colorWithRed(237 / 255.0, 237 / 255.0, 237 / 255.0));
    const auto bounds = view()->bounds();
    auto table = groupTableView();
    table->setFrame({ { 0, 64 }, { bounds.size.width, bounds.size.height - 64 } });
    table->setBackgroundColor(gfx::Color::clearColor());
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    view()->addSubview(table);
    table->reloadData();
}

void TransferSuccessViewController::viewDidAppear(bool animated)
{
    setPageTitle("转账-转账到普路摩-转账成功");
    CommonViewController::viewDidAppear(animated);
}

std::shared_ptr<ui::View> TransferSuccessViewController::viewForFooterInSection(ui::TableView&, long)
{
    // The footer is built once and then handed out again. Each reload asks for it anew, and
    // rebuilding would replace the button and its action each time.
    if (footer_)
        return footer_;
    const double width = ui::Screen::mainScreen().bounds().size.width;
    footer_ = ui::View::create({ { 0, 0 }, { width, 91 } });
    footer_->setBackgroundColor(gfx::Color::clearColor());
    // Leaves 14 points on both sides: on a screen 375 wide the button is 347 wide and ends at 361.
    // With 40 above and a height of 41 it ends at 81 of the footer's 91 points.
    completeBtn_ = ui::Button::create({ { 14, 40 }, { width - 28, 41 } }, ui::ButtonType::Custom);
    completeBtn_->setTitle(std::string("完成"));
    completeBtn_->setTitleColor(gfx::Color::whiteColor());
    completeBtn_->setBackgroundImage(gfx::Image::imageNamed("button_pressed.png"));
    completeBtn_->setAccessibilityIdentifier("transfer.success.finish");
    std::weak_ptr<TransferSuccessViewController> weak
        = std::static_pointer_cast<TransferSuccessViewController>(sharedController());
    completeBtn_->addAction(
        [weak](ui::Control&) {
            if (auto self = weak.lock())
                self->finishAction();
        },
        ui::ControlEventTouchUpInside);
    footer_->addSubview(completeBtn_);
    return footer_;
}

// Searches the stack from the root upwards and returns to the first start page found, dropping
// everything above it.
void TransferSuccessViewController::finishAction()
{
    auto navigation = navigationController();
    if (!navigation)
        return;
    for (const auto& page : navigation->viewControllers()) {
        if (auto home = std::dynamic_pointer_cast<TransferAccountsHomepageViewController>(page)) {
            home->setIsNeedRefresh(true);
            // The method returns straight after the pop, so the loop doesn't go on over a stack
            // that has just changed.
            navigation->popToViewController(home, true);
            return;
        }
    }
    // Reached without the transfer home (a web unit, a scan): back to the root, never stuck here.
    navigation->popToRootViewControllerAnimated(true);
}

std::shared_ptr<ui::TableViewCell> TransferSuccessViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath&)
{
    auto cell = std::dynamic_pointer_cast<TransferSuccessTableViewCell>(
        tableView.dequeueReusableCellWithIdentifier(TransferSuccessTableViewCell::kReuseIdentifier));
    if (!cell)
        cell = TransferSuccessTableViewCell::create();
    // Called for new and reused cells alike, so the content is filled in again on each reload.
    cell->showForm();
    return cell;
}
