/*
 * Shows the user's bank cards in a grouped table, fetching them again whenever the page is about
 * to appear and signing the user in first when needed. Each fetch ends in
 * getBankCardServiceCompleteResult, which sets IsNetWorkOK_ and cardAmountZeroFlag_. The table
 * callbacks read those two flags to pick a layout: no sections after a failure, one add-card
 * section when there are no cards, otherwise a card section followed by the add-card section. The
 * flags and allCardArray_ must therefore be up to date before the table reloads. The closures
 * given to buttons, login and the notice bar hold the page weakly and do nothing once it is gone.
 */
#include "Src/CardManagement/Controller/KVNewBankManageRootViewController.h"

#include "KVCommonLibs/KVBase/View/KVFormPage.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/Logger.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/TextLayout.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TableView.h"
#include "Src/Global/Model/WithdrawCashDTO.h"
#include "Src/CardManagement/Controller/CardDetailViewController.h"
#include "Src/CardManagement/Controller/CardManagementPages.h"
#include "Src/CardManagement/Controller/OpenFastBankListViewController.h"
#include "Src/CardManagement/Controller/OpenFastInputCardNumberFromDrawCardViewController.h"
#include "Src/CardManagement/Module/BankCardRecord.h"
#include "Src/CardManagement/Module/CardListDTO.h"
#include "Src/CardManagement/View/AddCardTableViewCell.h"
#include "Src/Global/PageClass/KVFunctionNotice.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/LoginAndUserInfo/Category/UIViewController+Login.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/NavigationController/KVRealNameEntries.h"
#include "Src/UIWebView/KVWebSettings.h"
#include "Src/UIWebView/KVWebViewController.h"

#include <mutex>

using namespace platform;

namespace {

gfx::Color bankPageGrey()
{
    // Dividing by 255.0 keeps the fraction, about 0.93 per channel; dividing by the integer 255
    // would give 0, which is black.
    return gfx::Color::colorWithRed(237 / 255.0, 237 / 255.0, 237 / 255.0);
}

} // namespace

std::shared_ptr<KVNewBankManageRootViewController> KVNewBankManageRootViewController::create()
{
    // Making a page by hand also makes its class name known to the registry, even if nobody called
    // registerClass before.
    registerClass();
    auto page = std::shared_ptr<KVNewBankManageRootViewController>(new KVNewBankManageRootViewController());
    page->setTitle("我的银行卡");
    return page;
}

void KVNewBankManageRootViewController::registerClass()
{
    static std::once_flag once;
    // Later calls pass straight through. The factory goes back through create() and so through
    // this same flag, so it must not run while the registration itself is still in progress:
    // call_once would then wait on itself.
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<KVNewBankManageRootViewController>(
            kClassName, "", [] { return KVNewBankManageRootViewController::create(); });
    });
}

std::shared_ptr<KVNewBankManageRootViewController> KVNewBankManageRootViewController::self()
{
    // The cast has no runtime check; it holds because sharedController() is asked on this very
    // object. The result is what the closures below turn into weak pointers.
    return std::static_pointer_cast<KVNewBankManageRootViewController>(sharedController());
}

namespace {

// The function notice bar's height, and how long the list takes to make room for it.
constexpr double kNoticeBarHeight = 30;
constexpr double kNoticeSlideDuration = 0.8;

} // namespace

void KVNewBankManageRootViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    const auto screen = ui::Screen::mainScreen().bounds().size;
    auto table = groupTableView();
    // Under the navigation bar with the rows inset below it; the bottom 44 points keep the insurance
    // link clear of the cards.
    table->setFrame({ { 0, 0 }, { screen.width, screen.height - 44 } });
    table->setContentInset({ 64, 0, 0, 0 });
    table->setShowsVerticalScrollIndicator(false);
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    table->setSeparatorColor(gfx::Color::clearColor());
    table->setAccessibilityIdentifier("bankcards.table");
    view()->addSubview(table);
}

// Runs on the first showing and again on each return from a pushed page, so a card added or
// changed there shows up without any message between the pages.
void KVNewBankManageRootViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    groupTableView()->setBackgroundColor(bankPageGrey());
    view()->setBackgroundColor(bankPageGrey());
    if (UserCenter::defaultCenter().isLogined()) {
        PLATFORM_LOG_TEXT(LogFlag::Debug, "刷新银行卡列表信息");
        fetchCardList();
        return;
    }
    std::weak_ptr<KVNewBankManageRootViewController> weak = self();
    // The fetch has to wait for the finish block, since the user is not signed in yet. If the
    // sign-in is given up, signedIn is false and no fetch starts from here.
    loginWithFinishBlock(
        sharedController(),
        [weak](bool signedIn) {
            if (auto page = weak.lock(); page && signedIn)
                page->fetchCardList();
        },
        nullptr);
}

void KVNewBankManageRootViewController::viewDidAppear(bool animated)
{
    // Set before the base class runs, so that whatever the base does with the page title on
    // appearing finds this one. It is separate from the visible title set in create().
    setPageTitle("银行卡-我的银行卡-我的银行卡首页");
    CommonViewController::viewDidAppear(animated);
}

void KVNewBankManageRootViewController::fetchCardList()
{
    // The loading overlay put up here is taken down only in getBankCardServiceCompleteResult, so
    // each fetch relies on that callback arriving.
    displayImageGifOverFlowView(sharedController());
    // The service is kept in a member so that it outlives this call while the request runs, and
    // later fetches use it again with the delegate already set.
    if (!getCardService_) {
        getCardService_ = std::make_shared<GetBankCardService>();
        getCardService_->delegate = self();
    }
    getCardService_->beginGetBankCardService();
}

void KVNewBankManageRootViewController::getBankCardServiceCompleteResult(
    bool result, const std::shared_ptr<CardListDTO>& backDTO, const std::optional<std::string>&)
{
    // Comes before the result is looked at, so the overlay goes away on success and failure alike.
    removeImageGifOverFlowView(sharedController());
    auto table = groupTableView();
    // A result reported as good but without a DTO counts as a failure and brings up the error
    // cover. The service's message text is not used either way.
    if (result && backDTO) {
        removeErrorCover();
        IsNetWorkOK_ = true;
        if (IsFirstNotify_) {
            // The notice bar is asked for until it has been shown or closed: the list slides down to
            // make room for it and back up when it goes.
            std::weak_ptr<KVNewBankManageRootViewController> weak = self();
            // One closure serves both directions. On a screen 667 points high, slide(30) puts the
            // list at y 30 with height 593 and slide(0) at y 0 with height 623; the bottom edge
            // stays at 623 both times, clear of the insurance link.
            auto slide = [weak](double top) {
                auto page = weak.lock();
                if (!page)
                    return;
                auto list = page->groupTableView();
                const auto screen = ui::Screen::mainScreen().bounds().size;
                ui::View::animateWithDuration(
                    kNoticeSlideDuration,
                    [list, top, screen] {
                        list->setFrame({ { 0, top }, { screen.width, screen.height - 44 - top } });
                    },
                    [weak](bool) {
                        // Cleared only when a slide has finished. If the notice reports that it
                        // was not shown, no slide runs, the flag stays set and the next successful
                        // fetch asks for the notice again.
                        if (auto page = weak.lock())
                            page->IsFirstNotify_ = false;
                    });
            };
            KVFunctionNotice::showFunctionNotice(
                sharedController(), "bankCard",
                [slide](bool shown) {
                    if (shown)
                        slide(kNoticeBarHeight);
                },
                [slide] { slide(0); });
        }
        allCardArray_ = backDTO->cardList;
        // Computed afresh on each success, which also undoes the true that a failed fetch leaves
        // behind.
        cardAmountZeroFlag_ = allCardArray_.empty();
        if (cardAmountZeroFlag_) {
            const double W = ui::Screen::mainScreen().bounds().size.width;
            emptyHeader_ = ui::View::create({ { 0, 0 }, { W, 204.5 } });
            emptyHeader_->setBackgroundColor(gfx::Color::whiteColor());
            auto picture = ui::ImageView::create({ { (W - 148.5) / 2, 30 }, { 148.5, 143.5 } });
            picture->setImage(gfx::Image::imageNamed("cm_backGroundOfTableViewHeader"));
            emptyHeader_->addSubview(picture);
            auto note = ui::Label::create({ { 0, 174 }, { W, 20 } });
            note->setText(std::string("您还没有添加银行卡"));
            note->setTextAlignment(gfx::TextAlignment::Center);
            note->setFont(gfx::Font::systemFontOfSize(14));
            note->setTextColor(gfx::Color::fromHex(0x999999));
            emptyHeader_->addSubview(note);
            table->setTableHeaderView(emptyHeader_);
        } else if (table->tableHeaderView()) {
            // Cards have arrived while a table header is set, so a strip 0.1 points high takes the
            // place of the empty-list picture. A table that never had a header is left alone.
            auto strip
                = ui::View::create({ { 0, 0 }, { ui::Screen::mainScreen().bounds().size.width, 0.1 } });
            strip->setBackgroundColor(bankPageGrey());
            table->setTableHeaderView(strip);
            emptyHeader_.reset();
        }
        // Comes after the flags, the array and the header, because the table callbacks read them
        // during the reload. The insurance texts may follow, as no row uses them.
        table->reloadData();
        baoxianText_ = backDTO->baoxianText.value_or("");
        baoxianUrl_ = backDTO->baoxianUrl.value_or("");
    } else {
        // allCardArray_ keeps its old cards here, but with this flag false the table has no
        // sections, so they are neither shown nor selectable.
        IsNetWorkOK_ = false;
        showErrorCover();
        // Set although the number of cards is unknown: it sends the code below into the branch
        // that takes the insurance link off the page.
        cardAmountZeroFlag_ = true;
        table->reloadData();
    }
    if (cardAmountZeroFlag_) {
        removeInsuranceLink();
        return;
    }
    // The check on the button keeps repeated fetches from stacking a second link over the first.
    // Both the text and the address must be present, since a link lacking either would be
    // invisible or lead nowhere.
    if (!encryptionTextButton_ && IsNetWorkOK_ && !baoxianText_.empty() && !baoxianUrl_.empty())
        showInsuranceLink();
}

// The cover is built on the first failure and reused if the reload fails too; only a successful
// fetch removes it.
void KVNewBankManageRootViewController::showErrorCover()
{
    if (!tempErrorView_) {
        const auto screen = ui::Screen::mainScreen().bounds().size;
        tempErrorView_ = ui::View::create({ { 0, 0 }, screen });
        tempErrorView_->setBackgroundColor(gfx::Color::whiteColor());
        auto picture = ui::ImageView::create({ { (screen.width - 123) / 2, 196 }, { 123, 138 } });
        picture->setImage(gfx::Image::imageNamed("cm_getCardListError"));
        tempErrorView_->addSubview(picture);
        const auto font = gfx::Font::systemFontOfSize(16);
        const double width = gfx::TextLayout::sizeOfLine(kErrorText, font).width;
        auto label = ui::Label::create({ { (screen.width - width) / 2, 354 }, { width, 30 } });
        label->setText(std::string(kErrorText));
        label->setFont(font);
        label->setTextColor(gfx::Color::colorWithRed(102 / 255.0, 102 / 255.0, 102 / 255.0));
        label->setTextAlignment(gfx::TextAlignment::Center);
        tempErrorView_->addSubview(label);
        auto reload
            = ui::Button::create({ { (screen.width - 80) / 2, 400 }, { 80, 40 } }, ui::ButtonType::Custom);
        reload->setTitle(std::string("重新加载"));
        reload->setTitleColor(gfx::Color::colorWithRed(31 / 255.0, 134 / 255.0, 237 / 255.0));
        reload->titleLabel()->setFont(gfx::Font::systemFontOfSize(16));
        std::weak_ptr<KVNewBankManageRootViewController> weak = self();
        reload->addAction(
            [weak](ui::Control&) {
                // The cover stays up during the new fetch; it goes when the result is good.
                if (auto page = weak.lock())
                    page->fetchCardList();
            },
            ui::ControlEventTouchUpInside);
        tempErrorView_->addSubview(reload);
    }
    view()->addSubview(tempErrorView_);
    // The cover has to lie above the table and any insurance link already on the page, or they
    // would show through and take touches.
    view()->bringSubviewToFront(tempErrorView_);
}

// Dropping the view as well as detaching it means a later failure builds a new cover from the
// screen size of that moment. With no cover present the call does nothing.
void KVNewBankManageRootViewController::removeErrorCover()
{
    if (!tempErrorView_)
        return;
    tempErrorView_->removeFromSuperview();
    tempErrorView_.reset();
}

// Expects a non-empty text and no link on the page, which the caller checks. Called twice in a
// row, it would overwrite the members while the first icon and button stayed in the view, out of
// reach of removeInsuranceLink.
void KVNewBankManageRootViewController::showInsuranceLink()
{
    const auto screen = ui::Screen::mainScreen().bounds().size;
    const auto font = gfx::Font::systemFontOfSize(12);
    const double T = gfx::TextLayout::sizeOfLine(baoxianText_, font).width;
    // On a 375 by 667 screen with a text 100 points wide, the icon spans x 131.5 to 144.5 and the
    // text starts at 147.5, a gap of 3. Both sit at y 636, inside the strip left free below the
    // table's end at 623.
    encryptionICON_
        = ui::ImageView::create({ { (screen.width - T) / 2 - 6, screen.height - 31 }, { 13, 16 } });
    encryptionICON_->setImage(gfx::Image::imageNamed("cm_PiratesOfBrushIcon"));
    // A second picture stands in when the first cannot be loaded, so the space before the text is
    // not left blank.
    if (!encryptionICON_->image())
        encryptionICON_->setImage(gfx::Image::imageNamed("cm_safeIcon"));
    view()->addSubview(encryptionICON_);
    encryptionTextButton_ = ui::Button::create(
        { { (screen.width - T) / 2 + 10, screen.height - 31 }, { T, 16 } }, ui::ButtonType::Custom);
    encryptionTextButton_->setTitle(baoxianText_);
    encryptionTextButton_->titleLabel()->setFont(font);
    encryptionTextButton_->setTitleColor(gfx::Color::colorWithRed(51 / 255.0, 153 / 255.0, 1.0));
    std::weak_ptr<KVNewBankManageRootViewController> weak = self();
    encryptionTextButton_->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->insuranceClick();
        },
        ui::ControlEventTouchUpInside);
    view()->addSubview(encryptionTextButton_);
}

void KVNewBankManageRootViewController::removeInsuranceLink()
{
    if (encryptionTextButton_)
        encryptionTextButton_->removeFromSuperview();
    if (encryptionICON_)
        encryptionICON_->removeFromSuperview();
    // Resetting matters as much as detaching: the next successful fetch shows the link only if
    // encryptionTextButton_ is null.
    encryptionTextButton_.reset();
    encryptionICON_.reset();
}

void KVNewBankManageRootViewController::insuranceClick()
{
    // The address comes from the back end: only a web page of the container's allowed hosts opens.
    const bool web = baoxianUrl_.rfind("https://", 0) == 0 || baoxianUrl_.rfind("http://", 0) == 0;
    if (!web || !KVWebSettings::isTrustedPageAddress(baoxianUrl_)) {
        PLATFORM_LOG_TEXT(LogFlag::Warning, "insurance link outside the allowed hosts ignored");
        return;
    }
    if (auto navigation = navigationController())
        navigation->pushViewController(KVWebViewController::initWithUrl(baoxianUrl_), true);
}

std::shared_ptr<ui::View> KVNewBankManageRootViewController::supportedBanksFooter()
{
    const auto screen = ui::Screen::mainScreen().bounds().size;
    const double pixels = screen.width * ui::Screen::mainScreen().scale();
    // The size follows physical pixels, not points: 414 points at scale 3 give 1242 and size 14,
    // 375 at scale 2 give 750 and size 13, 320 at scale 2 give 640 and size 12.
    const double size = pixels >= 1242 ? 14 : pixels >= 750 ? 13 : 12;
    const auto font = gfx::Font::systemFontOfSize(size);
    auto footer = ui::View::create({ { 0, 0 }, { screen.width, 20 } });
    footer->setBackgroundColor(gfx::Color::clearColor());
    const double width = gfx::TextLayout::sizeOfLine(kSupportedBanksText, font).width;
    auto label = ui::Label::create({ { 14, 0 }, { width, 30 } });
    label->setText(std::string(kSupportedBanksText));
    label->setFont(font);
    label->setTextColor(gfx::Color::colorWithRed(144 / 255.0, 144 / 255.0, 144 / 255.0));
    label->setBackgroundColor(gfx::Color::clearColor());
    footer->addSubview(label);
    // The label starts at 14 and is exactly as wide as its measured text, so 14 plus that width
    // puts the button right behind the last character. Text and button must share one font for the
    // line to look whole.
    moreBanksButton_ = ui::Button::create({ { width + 14, 0 }, { 50, 30 } }, ui::ButtonType::Custom);
    moreBanksButton_->setTitle(std::string("更多"));
    moreBanksButton_->titleLabel()->setFont(font);
    moreBanksButton_->setTitleColor(gfx::Color::colorWithRed(51 / 255.0, 153 / 255.0, 1.0));
    moreBanksButton_->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Left);
    std::weak_ptr<KVNewBankManageRootViewController> weak = self();
    moreBanksButton_->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->moreBanksClick();
        },
        ui::ControlEventTouchUpInside);
    footer->addSubview(moreBanksButton_);
    return footer;
}

void KVNewBankManageRootViewController::moreBanksClick()
{
    // Reported before the navigation controller is looked up, so the tap is counted even when no
    // page can be pushed.
    KVFormPage::reportClick("300501");
    if (auto navigation = navigationController())
        navigation->pushViewController(OpenFastBankListViewController::create(), true);
}

long KVNewBankManageRootViewController::numberOfSectionsInTableView(ui::TableView&)
{
    if (!IsNetWorkOK_)
        return 0;
    return cardAmountZeroFlag_ ? 1 : 2;
}

// With three cards section 0 has 3 rows and section 1 has the single add-card row. With no cards
// there is only section 0, and it holds the add-card row.
long KVNewBankManageRootViewController::numberOfRowsInSection(ui::TableView&, long section)
{
    if (!IsNetWorkOK_)
        return 0;
    if (cardAmountZeroFlag_ || section == 1)
        return 1;
    return static_cast<long>(allCardArray_.size());
}

std::shared_ptr<ui::TableViewCell> KVNewBankManageRootViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    // The row is checked against the array as well, so an index past its end falls through to the
    // add-card cell instead of reading outside the array.
    if (!cardAmountZeroFlag_ && indexPath.section == 0
        && indexPath.row < static_cast<long>(allCardArray_.size())) {
        auto cell = std::dynamic_pointer_cast<CardManageTableViewCell>(
            tableView.dequeueReusableCellWithIdentifier(CardManageTableViewCell::kReuseIdentifier));
        if (!cell)
            cell = CardManageTableViewCell::initWithStyle(
                ui::TableViewCellStyle::Default, CardManageTableViewCell::kReuseIdentifier);
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        cell->CardManageDelegate = self();
        cell->setCardInfoDict(allCardArray_[static_cast<std::size_t>(indexPath.row)]);
        // The tag carries the row to ClickBtnToOpenFastPay, which has only the button to go by. It
        // must be set on each pass, since a reused cell still bears the tag of its former row.
        cell->fastPayBtn()->setTag(indexPath.row);
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<AddCardTableViewCell>(
        tableView.dequeueReusableCellWithIdentifier(AddCardTableViewCell::kReuseIdentifier));
    std::weak_ptr<KVNewBankManageRootViewController> weak = self();
    // Only a newly made cell receives this closure; a reused one keeps the handler it was created
    // with.
    auto owner = [weak](ui::Button& sender) {
        if (auto page = weak.lock())
            page->addButtonClick(sender);
    };
    if (!cell)
        cell = AddCardTableViewCell::initWithStyle(
            ui::TableViewCellStyle::Default, AddCardTableViewCell::kReuseIdentifier, owner);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    addButton_ = cell->addNowButton();
    return cell;
}

std::optional<double> KVNewBankManageRootViewController::heightForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& indexPath)
{
    if (!IsNetWorkOK_)
        return 0.0;
    // Uses the same section test as cellForRowAtIndexPath; if the two drift apart, a card is
    // squeezed into the 63 points of the add-card row.
    return (!cardAmountZeroFlag_ && indexPath.section == 0) ? 122.0 : 63.0;
}

std::optional<double> KVNewBankManageRootViewController::heightForHeaderInSection(
    ui::TableView&, long section)
{
    if (!IsNetWorkOK_)
        return 0.1;
    return section == 0 ? 14.0 : 0.1;
}

std::optional<double> KVNewBankManageRootViewController::heightForFooterInSection(ui::TableView&, long)
{
    // The condition must match the one in viewForFooterInSection: 30 points are reserved only
    // where the supported-banks line is shown.
    return (IsNetWorkOK_ && cardAmountZeroFlag_) ? 30.0 : 0.1;
}

std::shared_ptr<ui::View> KVNewBankManageRootViewController::viewForHeaderInSection(
    ui::TableView& tableView, long section)
{
    // The height comes from heightForHeaderInSection itself, so the view and the space reserved
    // for it cannot differ. That method returns a value on every path, so the 0.1 here is only a
    // formal fallback.
    auto header = ui::View::create({ { 0, 0 },
        { ui::Screen::mainScreen().bounds().size.width,
            heightForHeaderInSection(tableView, section).value_or(0.1) } });
    header->setBackgroundColor(gfx::Color::clearColor());
    return header;
}

std::shared_ptr<ui::View> KVNewBankManageRootViewController::viewForFooterInSection(ui::TableView&, long)
{
    if (IsNetWorkOK_ && cardAmountZeroFlag_)
        return supportedBanksFooter();
    auto footer = ui::View::create({ { 0, 0 }, { ui::Screen::mainScreen().bounds().size.width, 0.1 } });
    footer->setBackgroundColor(gfx::Color::clearColor());
    return footer;
}

void KVNewBankManageRootViewController::didSelectRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    if (!IsNetWorkOK_)
        return;
    tableView.deselectRowAtIndexPath(indexPath, true);
    // Only card rows open a page from here; the add-card row acts through its button and
    // addButtonClick.
    if (cardAmountZeroFlag_ || indexPath.section != 0
        || indexPath.row >= static_cast<long>(allCardArray_.size()))
        return;
    const auto& record = allCardArray_[static_cast<std::size_t>(indexPath.row)];
    auto detail = CardDetailViewController::create();
    auto cell
        = std::dynamic_pointer_cast<CardManageTableViewCell>(tableView.cellForRowAtIndexPath(indexPath));
    // The table may have no cell to hand out for this row, or one of another type. The kind is
    // then worked out from the record, so the detail page gets a type either way.
    detail->setCardType(cell ? cell->cardType() : BankCardRecord::cardKind(record));
    detail->setCardDict(record);
    if (auto navigation = navigationController())
        navigation->pushViewController(detail, true);
}

void KVNewBankManageRootViewController::addButtonClick(ui::Button& sender)
{
    const auto& user = UserCenter::defaultCenter().userInfoDTO();
    // A missing user record is treated like an inactive account and goes to the account check
    // below.
    if (user && user->isActive()) {
        if (sender.tag() != AddCardTableViewCell::kAddButtonTag)
            return;
        auto page = CardManagementPages::addCardPage(std::string("quickpay"), "0");
        // The title is set only if the page is a CommonViewController; a page of another type is
        // still pushed, just without this title.
        if (auto common = std::dynamic_pointer_cast<CommonViewController>(page))
            common->setPageTitle("银行卡-添加快捷卡");
        if (auto navigation = navigationController())
            navigation->pushViewController(page, true);
        return;
    }
    // The page signs in when it appears, so the gate goes straight to the account's check.
    KVRealNameEntries::doWhenAccountNotActive(
        sharedController(), std::nullopt, std::static_pointer_cast<CompleteInfoDelegate>(self()));
}

void KVNewBankManageRootViewController::ClickBtnToOpenFastPay(ui::Button& button)
{
    // The tag is a row number stored when the cell was filled, so it is checked against the
    // present array, which may have changed length since.
    if (button.tag() < 0 || button.tag() >= static_cast<long>(allCardArray_.size()))
        return;
    const auto& record = allCardArray_[static_cast<std::size_t>(button.tag())];
    // The values are copied into an object of their own, so the opened page does not depend on
    // allCardArray_, which the next successful fetch replaces.
    auto card = std::make_shared<WithdrawCashDTO>();
    card->iconUrl = BankCardRecord::text(record, "iconUrl");
    card->bankName = BankCardRecord::text(record, "bankName");
    card->cardHolderName = BankCardRecord::text(record, "cardHolderName");
    // The quick-pay page shows and checks the number it is given: the full one, not the list's mask.
    const std::string full = BankCardRecord::text(record, "cardFullNo");
    card->cardNo = full.empty() ? BankCardRecord::text(record, "cardNo") : full;
    auto page = std::dynamic_pointer_cast<OpenFastInputCardNumberFromDrawCardViewController>(
        CardManagementPages::quickPayOnWithdrawCardPage(card, "银行卡-添加快捷卡"));
    // Covers both no page at all and a page of another class; in either case the tap opens
    // nothing.
    if (!page)
        return;
    page->setCardNo(full);
    page->setCardName(BankCardRecord::text(record, "userName"));
    if (auto navigation = navigationController())
        navigation->pushViewController(page, true);
}

void KVNewBankManageRootViewController::completeInfoFinishedByNavigationController(
    KVProtocolNavigationController&, bool, const Value&)
{
    // The list is fetched again when the page reappears.
}
