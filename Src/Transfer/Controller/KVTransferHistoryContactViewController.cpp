/*
 * Lists the accounts of earlier transfers and puts a chosen one into the shared account form.
 * viewDidLoad builds the page's own table and sends the first query; a pull sends it again through
 * refreshData, and both answers arrive in transferBalanceInfoWithResult, which updates
 * historyAccountArr_ and redraws through showContacts. A tap reaches pickContact, which fills the
 * form before it runs the opener's block and pops. The address-book button takes a second path:
 * goToContactView asks for consent if needed, then pushes the picker with the opener's other
 * block.
 */
#include "Src/Transfer/Controller/KVTransferHistoryContactViewController.h"

#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"
#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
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
#include "Platform/UI/TableView.h"
#include "PlumoraCommonLibs/Config/Config.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/MobileRecharge/Model/PLMMobilQueryNumPriceInfoDTO.h"
#include "Src/Transfer/Controller/KVTransferContactListViewController.h"
#include "Src/Transfer/Controller/KVTransferToAccountWriteInfoViewController.h"
#include "Src/Transfer/Model/KVTransferAccountInfoService.h"
#include "Src/Transfer/Model/KVTransferAccountWriteInfoDTO.h"
#include "KVCommonLibs/KVShared/TableCell/KVTransferBankInfoCell.h"

#include <mutex>

using namespace platform;

std::shared_ptr<KVTransferHistoryContactViewController> KVTransferHistoryContactViewController::create()
{
    registerClass();
    return std::shared_ptr<KVTransferHistoryContactViewController>(
        new KVTransferHistoryContactViewController());
}

void KVTransferHistoryContactViewController::registerClass()
{
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<KVTransferHistoryContactViewController>(
            kClassName, "", [] { return KVTransferHistoryContactViewController::create(); });
        // The picker is registered along with this page, so its class name is known before the
        // first picker is created.
        KVTransferContactListViewController::registerClass();
    });
}

KVTransferHistoryContactViewController::KVTransferHistoryContactViewController()
{
    setTitle("历史联系人");
}

std::shared_ptr<KVTransferHistoryContactViewController> KVTransferHistoryContactViewController::self()
{
    // The cast is unchecked and holds because sharedController() stands for this very object.
    return std::static_pointer_cast<KVTransferHistoryContactViewController>(sharedController());
}

void KVTransferHistoryContactViewController::viewDidLoad()
{
    KVCustomRefreshTableViewController::viewDidLoad();
    historyAccountArr_.clear();
    const auto screen = ui::Screen::mainScreen().bounds().size;
    auto page = self();
    // The page makes its own table and stores it with setMyTableView, so that showContacts reloads
    // this one. Delegate and data source are both the page.
    auto table = ui::TableView::create({ { 5, 64 }, { screen.width - 10, screen.height - 64 } });
    table->setContentInset({ 15, 0, 0, 0 });
    table->setDelegate(page);
    table->setDataSource(page);
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    table->setBackgroundColor(gfx::Color::clearColor());
    setMyTableView(table);
    auto card = ui::ImageView::create(gfx::Image::imageNamed("whiteCardBg.png"));
    const auto frame = table->frame();
    // The card reaches one point beyond the table on each side: on a 320 by 568 screen the table
    // is 310 by 504 at (5, 64) and the card 312 by 506 at (4, 63). It is added first and so lies
    // beneath the table, whose clear background lets it show.
    card->setFrame({ frame.origin.x - 1, frame.origin.y - 1, frame.size.width + 2, frame.size.height + 2 });
    card->setBackgroundColor(gfx::Color::whiteColor());
    view()->addSubview(card);
    view()->addSubview(table);
    table->addSubview(headerView());
    auto note = ui::Label::create({ { 0, 64 + 40 }, { screen.width, 20 } });
    note->setText("暂无历史联系人");
    note->setTextColor(gfx::Color::fromHex(0x909090));
    note->setTextAlignment(gfx::TextAlignment::Center);
    // Hidden until an answer is in, so the page does not claim an empty history while the first
    // query is running.
    note->setHidden(true);
    emptyNote_ = note;
    view()->addSubview(note);

    // The button hangs on this page's navigation item, so a strong pointer in its action would
    // close a cycle and keep the page alive.
    std::weak_ptr<KVTransferHistoryContactViewController> weak = page;
    auto book = ui::Button::create({ { 0, 0 }, { 60, 30 } });
    book->setTitle(std::string("通讯录"));
    book->setTitleColor(gfx::Color::whiteColor());
    book->titleLabel()->setFont(gfx::Font::systemFontOfSize(16));
    book->setAccessibilityIdentifier("transfer.contacts.addressBook");
    book->addAction(
        [weak](ui::Control&) {
            if (auto self = weak.lock())
                self->goToContactView();
        },
        ui::ControlEventTouchUpInside);
    navigationItem()->setRightBarButtonItem(ui::BarButtonItem::createWithCustomView(book));

    balanceInfoService_.delegate = page;
    // Sent last, when the table and the note exist for showContacts to update.
    getHistoryContanct();
}

void KVTransferHistoryContactViewController::getHistoryContanct()
{
    // The overlay goes up before the request and comes down in transferBalanceInfoWithResult, on
    // success and on failure alike.
    displayImageGifOverFlowView(sharedController());
    balanceInfoService_.delegate = self();
    balanceInfoService_.transferBalanceInfoRequest();
}

void KVTransferHistoryContactViewController::refreshData()
{
    // A pull during a running refresh sends no second query.
    if (isLoading())
        return;
    KVCustomRefreshTableViewController::refreshData();
    getHistoryContanct();
}

void KVTransferHistoryContactViewController::transferBalanceInfoWithResult(bool result,
    const std::optional<std::vector<std::shared_ptr<KVTansferAccountDTO>>>& contactArr,
    const std::optional<std::string>& errorCode)
{
    removeImageGifOverFlowView(sharedController());
    // The first query does not pass through refreshData, so the pull is closed just when one is in
    // progress.
    if (isLoading())
        refreshDataComplete();
    if (!result) {
        // A failure keeps the contacts already loaded: after a failed pull the old rows remain,
        // while a failed first load leaves the list empty and brings up the note. A missing error
        // code is passed on as empty text.
        presentSheet(sharedController(), errorCode.value_or(""));
        showContacts();
        return;
    }
    // Success without a list counts as an empty history and clears older rows.
    historyAccountArr_ = contactArr.value_or(std::vector<std::shared_ptr<KVTansferAccountDTO>>());
    showContacts();
}

void KVTransferHistoryContactViewController::showContacts()
{
    // Both members are tested because they stay null until viewDidLoad has set them.
    if (emptyNote_)
        emptyNote_->setHidden(!historyAccountArr_.empty());
    if (myTableView())
        myTableView()->reloadData();
}

long KVTransferHistoryContactViewController::numberOfRowsInSection(ui::TableView&, long)
{
    return static_cast<long>(historyAccountArr_.size());
}

std::shared_ptr<ui::TableViewCell> KVTransferHistoryContactViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<KVTransferBankInfoCell>(
        tableView.dequeueReusableCellWithIdentifier("KVTransferBankInfoCellIdentifier"));
    // Nothing reusable, or a cell of another type, leads to a new cell under the same identifier,
    // so it can be dequeued later.
    if (!cell)
        cell = KVTransferBankInfoCell::create("KVTransferBankInfoCellIdentifier");
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::Gray);
    // The row is not range-checked: it comes from numberOfRowsInSection over the same vector, so a
    // change to the vector needs a reload. Entries must not be null.
    const auto& contact = *historyAccountArr_[static_cast<std::size_t>(indexPath.row)];
    cell->titleLabel()->setText(KVTransferToAccountWriteInfoViewController::maskedName(contact.contactName));
    cell->titleLabel()->setFont(gfx::Font::systemFontOfSize(16));
    // An account name is either an email address or, failing that test, treated as a phone number.
    // Formatting touches the labels alone; the record keeps its full values for pickContact.
    cell->detailTitleLabel()->setText(InsureValidate::isValidateEmail(contact.contactUserName)
            ? InsureValidate::email(contact.contactUserName)
            : InsureValidate::phonenum(contact.contactUserName));
    cell->detailTitleLabel()->setFont(gfx::Font::systemFontOfSize(13));
    cell->bankLogoImageView()->setImage(gfx::Image::imageNamed("transferAccounts_historyFace.png"));
    cell->setAccessibilityIdentifier("transfer.contact." + std::to_string(indexPath.row));
    return cell;
}

void KVTransferHistoryContactViewController::didSelectRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
    pickContact(indexPath.row);
}

void KVTransferHistoryContactViewController::pickContact(long index)
{
    // Public, so an index outside the list is ignored: with three contacts, 0 to 2 are accepted.
    if (index < 0 || index >= static_cast<long>(historyAccountArr_.size()))
        return;
    const auto contact = historyAccountArr_[static_cast<std::size_t>(index)];
    auto& form = KVTransferAccountWriteInfoDTO::shareInstance();
    // Mind the names: contactUserName is the account and contactName the person. The form is
    // written before the block runs, because the block gets no argument and can find the choice
    // just there.
    form.accountName = contact->contactUserName;
    form.userName = contact->contactName;
    form.contactNo = contact->contactUserNo;
    auto keep = sharedController();
    if (block_) {
        // The copy and the strong pointer above let the block replace block_ or release the page
        // while it is running.
        auto block = block_;
        block();
    }
    if (navigationController())
        navigationController()->popViewControllerAnimated(true);
}

void KVTransferHistoryContactViewController::goToContactView()
{
    // While consent is outstanding this shows the question and returns; the confirmed answer calls
    // the method again, which then goes on to the picker.
    if (Config::currentConfig().isFirstSelectAddressBook()) {
        auto alert = BBAlertView::initWithStyle(2, std::nullopt, std::string(kConsent), nullptr, self(),
            std::string("取消"), std::string("确定"));
        alert->setTag(kTagAddressBook);
        alert->show();
        return;
    }
    auto picker = KVTransferContactListViewController::create();
    // The form that opened this page takes the pick; the picker then returns to it.
    auto forward = addressBookBlock_;
    picker->receiveObject([forward](const PLMMobilQueryNumPriceInfoDTO& contact) {
        // Calling an empty std::function throws, so a pick without a receiver is dropped here.
        if (forward)
            forward(contact);
    });
    if (navigationController())
        navigationController()->pushViewController(picker, true);
}

void KVTransferHistoryContactViewController::alertViewDidDismissWithButtonIndex(
    BBAlertView& alertView, long buttonIndex)
{
    // Acts on the consent alert's button 1 alone. Any other button leaves the flag set, so the
    // question comes again next time.
    if (alertView.tag() != kTagAddressBook || buttonIndex != 1)
        return;
    // Cleared before the call below, which would otherwise ask the same question again.
    Config::currentConfig().setIsFirstSelectAddressBook(false);
    goToContactView();
}
