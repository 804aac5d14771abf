/*
 * Runs the account page: a grouped table of entries with a login or logout button in its footer.
 * The rows on show depend on the login state, on whether the account is active and on a membership
 * reply, so table methods go through currentLayout() to turn an index path into a row number from
 * 0 to 7. Those numbers, not table positions, choose the cell's content and the action of a tap.
 * Appearing on screen refreshes the button title and may start the membership request, whose reply
 * reloads the table.
 */
#include "Src/KVAccount/Controller/AccountViewController.h"

#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "KVCommonLibs/KVShared/Tip/UIView+KVOverlay.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TableView.h"
#include "Src/Global/GlobalDataCenter.h"
#include "Src/Global/Model/AppsSwitch.h"
#include "Src/Global/Model/QavSwitchDTO.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/KVAccount/Controller/KVPaymentManageViewController.h"
#include "Src/KVAccount/Controller/PersonalinformationViewController.h"
#include "Src/KVAccount/Controller/SmallPaySetViewController.h"
#include "Src/KVAccount/Controller/SortBankCardViewController.h"
#include "Src/KVAccount/View/AccountTableViewCell.h"
#include "Src/LoginAndUserInfo/Category/UIViewController+Login.h"
#include "Src/LoginAndUserInfo/KVLoginSettings.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/Service/KVPassportLoginService.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/MessageCenter/Service/MessageService.h"
#include "Src/Coupon/Model/CodeSignalService.h"
#include "Src/NavigationController/KVRealNameEntries.h"
#include "Src/Neighbours/KVNeighbourPages.h"
#include "Src/SecuritySettings/KVLoginManageViewController.h"
#include "Src/UIWebView/KVWebViewController.h"
#include "VQX_IOS/VQXIOSKVDataCollection.h"

#include <mutex>

using namespace platform;

namespace {

// Called before the row's or button's own work, so a tap is reported even where it only leads to a
// login or real-name prompt.
void accountClick(const char* code)
{
    VQXIOSKVDataCollection::CustomEventCollection(
        "click", Value::array({ Value("clickno") }), Value::array({ Value(code) }));
}

// The pages of other features this page opens, by their class names (the shell registers them at
// launch).
constexpr const char* kPasswordManagePageClass = "NewPasswordManageViewController";

// Missing switch data counts as closed. It is read afresh on each call, so a change takes effect
// without rebuilding the page.
bool recommendationOpen()
{
    auto switches = GlobalDataCenter::defaultCenter().qavSwitchDTO();
    return switches && switches->recommendDto() && switches->recommendDto()->moduleStatus() == "open";
}

} // namespace

// Runs on every AccountViewController::create(), but does its work once. Nothing executed inside
// the once block may itself create an AccountViewController: that would come back to the same flag
// while it is held and deadlock.
void registerAccountPages()
{
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<AccountViewController>(
            AccountViewController::kClassName, "", [] { return AccountViewController::create(); });
        KVPageClassRegistry::registerType<PersonalinformationViewController>(
            PersonalinformationViewController::kClassName, "",
            [] { return PersonalinformationViewController::create(); });
        // The payment pages register themselves when first made: made once here, the tour and the
        // routes find them by their class names from the start.
        (void)KVPaymentManageViewController::create();
        (void)SmallPaySetViewController::create();
        (void)SortBankCardViewController::create();
    });
}

std::shared_ptr<AccountViewController> AccountViewController::create()
{
    registerAccountPages();
    return std::shared_ptr<AccountViewController>(new AccountViewController());
}

AccountViewController::AccountViewController()
{
    setTitle("账户");
}

// The unchecked cast holds because the shared pointer is asked of this very object.
std::shared_ptr<AccountViewController> AccountViewController::self()
{
    return std::static_pointer_cast<AccountViewController>(sharedController());
}

// Inactive and without promotion the result is {0}, {2, 3, 4}, {6, 7}; with both it is {0}, {1},
// {2, 3, 4}, {5}, {6, 7}. Section 1 thus starts with row 2 in one case and row 1 in the other,
// which is why a section index alone says nothing about the entry. A new number also needs a case
// in didSelectRowAtIndexPath().
std::vector<std::vector<long>> AccountViewController::layout(bool active, bool promotion)
{
    std::vector<std::vector<long>> sections { { 0 } };
    if (active)
        sections.push_back({ 1 });
    sections.push_back({ 2, 3, 4 });
    if (promotion)
        sections.push_back({ 5 });
    sections.push_back({ 6, 7 });
    return sections;
}

// Nothing is cached, so the answer can differ from what the table showed at its last reload, for
// example after a logout. An account counts as active only with a login and a user record present.
std::vector<std::vector<long>> AccountViewController::currentLayout() const
{
    auto record = UserCenter::defaultCenter().userInfoDTO();
    const bool active = UserCenter::defaultCenter().isLogined() && record && record->isActive();
    return layout(active, hasInvitedSection_);
}

// Built on first use and then reused, so viewDidLoad(), viewWillAppear() and the logout reply all
// reach the same button.
const std::shared_ptr<ui::Button>& AccountViewController::loginOrOutBtn()
{
    if (!loginOrOutBtn_) {
        const double width = ui::Screen::mainScreen().bounds().size.width;
        // Top 8 plus height 44 leaves 8 points below it in the 60-high footer.
        loginOrOutBtn_ = ui::Button::create({ { 0, 8 }, { width, 44 } });
        loginOrOutBtn_->setBackgroundColor(gfx::Color::whiteColor());
        loginOrOutBtn_->setTitle(std::string("安全退出"));
        loginOrOutBtn_->layer().setBorderWidth(0.5);
        loginOrOutBtn_->layer().setBorderColor(gfx::Color::fromHex(0xE8E8E8));
        loginOrOutBtn_->titleLabel()->setFont(gfx::Font::systemFontOfSize(16));
        loginOrOutBtn_->setTitleColor(gfx::Color::fromHex(0x1F86ED));
        loginOrOutBtn_->setAccessibilityIdentifier("account.loginOrOut");
        // The page owns the button and the button owns this action, so a strong capture would keep
        // the page alive for good.
        std::weak_ptr<AccountViewController> weak = self();
        loginOrOutBtn_->addAction(
            [weak](ui::Control&) {
                if (auto page = weak.lock())
                    page->loginOutAction();
            },
            ui::ControlEventTouchUpInside);
    }
    return loginOrOutBtn_;
}

void AccountViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    const auto screen = ui::Screen::mainScreen().bounds();
    auto table = groupTableView();
    // Starts below the top 64 points and loses the same height, so it ends at the screen's bottom
    // edge: 667 gives 603.
    table->setFrame({ { 0, 64 }, { screen.size.width, screen.size.height - 64 } });
    table->setBackgroundColor(gfx::Color::clearColor());
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    footerView_ = ui::View::create({ { 0, 0 }, { screen.size.width, 60 } });
    footerView_->setBackgroundColor(gfx::Color::fromHex(0xF2F2F2));
    footerView_->addSubview(loginOrOutBtn());
    table->setTableFooterView(footerView_);
    view()->addSubview(table);
    table->reloadData();
}

void AccountViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    // Set on each appearance because the user may have logged in or out while another page was in
    // front.
    loginOrOutBtn()->setTitle(std::string(UserCenter::defaultCenter().isLogined() ? "安全退出" : "登录"));
}

void AccountViewController::viewDidAppear(bool animated)
{
    setPageTitle("普路摩-首页-账户");
    CommonViewController::viewDidAppear(animated);
    requestIsMember();
}

// Asks whether the promotion row (5) belongs in the table. While the switch is closed no request
// goes out and hasInvitedSection_ keeps its value.
void AccountViewController::requestIsMember()
{
    if (!recommendationOpen())
        return;
    // Weak, so that a pending request does not hold a page the user has left; a late reply then
    // does nothing.
    std::weak_ptr<AccountViewController> weak = self();
    CodeSignalService::beginRequestIsMember(
        [weak](const Value& reply) {
            auto page = weak.lock();
            if (!page)
                return;
            // Only the string "1" turns the section on; a numeric 1 does not pass the type test.
            if (reply["memberType"].isString() && reply["memberType"].string() == "1")
                page->hasInvitedSection_ = true;
            page->groupTableView()->reloadData();
        },
        [weak](long, const std::string&) {
            auto page = weak.lock();
            if (!page)
                return;
            // A failed request takes the section away, even if an earlier reply had added it.
            page->hasInvitedSection_ = false;
            page->groupTableView()->reloadData();
        });
}

long AccountViewController::numberOfSectionsInTableView(ui::TableView&)
{
    return static_cast<long>(currentLayout().size());
}

long AccountViewController::numberOfRowsInSection(ui::TableView&, long section)
{
    const auto sections = currentLayout();
    // An unknown section has no rows, which also keeps the index within the vector.
    return section >= 0 && section < static_cast<long>(sections.size())
        ? static_cast<long>(sections[section].size())
        : 0;
}

// A clear 8-point strip that serves as the gap above a section.
std::shared_ptr<ui::View> AccountViewController::viewForHeaderInSection(ui::TableView&, long)
{
    auto header = ui::View::create({ { 0, 0 }, { ui::Screen::mainScreen().bounds().size.width, 8 } });
    header->setBackgroundColor(gfx::Color::clearColor());
    return header;
}

std::shared_ptr<ui::TableViewCell> AccountViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    // The cast yields null both for an empty reuse queue and for a cell of another class; a new
    // cell is made in either case.
    auto cell = std::dynamic_pointer_cast<AccountTableViewCell>(
        tableView.dequeueReusableCellWithIdentifier(AccountTableViewCell::kReuseIdentifier));
    if (!cell)
        cell = AccountTableViewCell::create();
    const auto sections = currentLayout();
    const auto& rows = sections[indexPath.section];
    auto record = UserCenter::defaultCenter().userInfoDTO();
    // Takes the row number from the layout, not the table position. Without a user record the flag
    // falls back to 1.
    cell->setCellIndex(rows[indexPath.row], record ? record->Export_User_IdentifyFlag() : 1);
    // Here the position within the section counts, together with the section's size: row 4 of {2,
    // 3, 4} is passed as 2 of 3.
    cell->exhibition(indexPath.row, static_cast<long>(rows.size()));
    return cell;
}

// Does nothing for a null page or outside a navigation controller, so callers can pass the result
// of a page lookup straight in.
void AccountViewController::push(const std::shared_ptr<ui::ViewController>& page, bool hideTabBar)
{
    auto navigation = navigationController();
    if (!page || !navigation)
        return;
    // Set before the push, so the flag is in place when the page joins the stack. A false argument
    // leaves the page's own setting alone.
    if (hideTabBar)
        page->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(page, true);
}

// The registry comes first; KVNeighbourPages is asked only for names it does not hold.
void AccountViewController::pushByName(const std::string& className, bool hideTabBar)
{
    if (KVPageClassRegistry::isRegistered(className))
        push(KVPageClassRegistry::makePage(className), hideTabBar);
    else
        push(KVNeighbourPages::page(className), hideTabBar);
}

// Checks in order: login, then active account, then the information page. Each tap goes one step
// at most; the login is given null callbacks, so nothing here carries on to the next step once it
// is done.
void AccountViewController::completeData()
{
    auto& center = UserCenter::defaultCenter();
    if (!center.isLogined()) {
        loginWithFinishBlock(self(), nullptr, nullptr);
        return;
    }
    auto record = center.userInfoDTO();
    if (!record || !record->isActive()) {
        KVRealNameEntries::doWhenAccountNotActive(self(), std::nullopt, self());
        return;
    }
    push(PersonalinformationViewController::create(), true);
}

void AccountViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
    const auto sections = currentLayout();
    // The layout may have shrunk since the table last loaded, for instance when the account is no
    // longer active; a tap on a vanished row is dropped here instead of indexing past the end.
    if (indexPath.section >= static_cast<long>(sections.size())
        || indexPath.row >= static_cast<long>(sections[indexPath.section].size()))
        return;
    auto record = UserCenter::defaultCenter().userInfoDTO();
    const bool active = UserCenter::defaultCenter().isLogined() && record && record->isActive();
    switch (sections[indexPath.section][indexPath.row]) {
    case 0:
        accountClick("100002");
        completeData();
        break;
    case 1:
        accountClick("100013");
        KVRealNameEntries::openRealNameHome(self());
        break;
    case 2:
        accountClick("100011");
        push(KVPageClassRegistry::makePage(kPasswordManagePageClass), true);
        break;
    case 3:
        accountClick("100004");
        // Payment management needs an active account; others are sent to the real-name entry, as
        // in completeData().
        if (active)
            push(KVPaymentManageViewController::create(), true);
        else
            KVRealNameEntries::doWhenAccountNotActive(self(), std::nullopt, self());
        break;
    case 4:
        accountClick("100012");
        push(KVLoginManageViewController::create(), true);
        break;
    case 5:
        accountClick("100005");
        // Asked again at the tap, because the switch may have closed after the row appeared.
        if (recommendationOpen())
            push(KVWebViewController::initWithUrl(KVLoginSettings::backEndURL("recommend/index.html")), true);
        break;
    case 6:
        accountClick("100006");
        pushByName("MessageCenterSetViewController", true);
        break;
    case 7:
        accountClick("100014");
        pushByName("ServiceCenterViewController", true);
        break;
    default:
        break;
    }
}

// The footer button serves both states: logged out it opens the login, logged in it asks for
// confirmation and only the confirm block calls logout().
void AccountViewController::loginOutAction()
{
    accountClick("100001");
    auto page = self();
    if (!UserCenter::defaultCenter().isLogined()) {
        presentLoginBacktoRoot(page, true, true, nullptr, nullptr, nullptr);
        return;
    }
    auto& bundle = Bundle::main();
    auto alert = BBAlertView::initWithStyle(2, std::nullopt,
        bundle.localizedString("Logout Confirm", "Logout Confirm"), nullptr, {},
        bundle.localizedString("Cancel", "Cancel"), bundle.localizedString("Ok", "Ok"));
    // The confirm holds the page until the logout has run.
    alert->setConfirmBlock([page] { page->logout(); });
    alert->show();
}

// Puts up the waiting overlay, unbinds the account from messages, then starts the logout. Either
// reply removes the overlay, shows a message, pops the page and sends "1"; only success also
// clears the user record and changes the button title.
void AccountViewController::logout()
{
    auto page = self();
    displayImageGifOverFlowView(page, "正在安全退出...");
    // Both callbacks are empty: the logout neither waits for the unbinding nor depends on its
    // result.
    MessageService::unbindAccountWithSuccess(
        [](bool, const std::string&) {}, [](long, const std::string&) {});
    // Worked out once for both replies: a 667-high screen gives 647 / 2 = 323.5.
    const double sheetY = (ui::Screen::mainScreen().bounds().size.height - 20) / 2;
    // Both callbacks hold the page strongly, so it outlives its own pop and sendObject() still
    // runs on a live object.
    KVPassportLoginService::beginLogoutWithSuccess(
        [page, sheetY](const Value&) {
            removeImageGifOverFlowView(page);
            UserCenter::defaultCenter().setUserInfoDTO(nullptr);
            page->loginOrOutBtn()->setTitle(std::string("登录"));
            presentWindowSheet(Bundle::main().localizedString("LgoutSucess", "LgoutSucess"), sheetY);
            if (auto navigation = page->navigationController())
                navigation->popViewControllerAnimated(true);
            page->sendObject(Value("1"));
        },
        [page, sheetY](long, const std::string& message) {
            // The user record and the button title stay as they are here, so the app still counts
            // the user as logged in.
            removeImageGifOverFlowView(page);
            presentWindowSheet(message, sheetY);
            if (auto navigation = page->navigationController())
                navigation->popViewControllerAnimated(true);
            page->sendObject(Value("1"));
        });
    auto& defaults = UserDefaults::standard();
    // Done whichever callback fires. The key is kept with an empty string, not removed.
    defaults.setObject(Value(""), "birthday");
    (void)defaults.synchronize();
}

// Takes the callback without acting on it; the page keeps no copy of the account state that would
// need updating, since currentLayout() reads it from UserCenter.
void AccountViewController::completeInfoFinishedByNavigationController(
    KVProtocolNavigationController&, bool, const Value&)
{
}
