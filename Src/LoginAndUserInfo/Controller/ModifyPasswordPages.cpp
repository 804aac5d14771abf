/*
 * Changes the login password of a signed-in user by one of two roads, picked on a table of two
 * rows. The first row pushes a form for the old and the new password, which checks the new one,
 * sends both, asks for the other sessions to end and returns to the password hub in the navigation
 * stack. The second row looks up the bound phone and hands phone, name and active flag to the SMS
 * step of the reset. The requests run under an overlay and hold their page weakly, so an answer
 * that arrives after the page is gone changes nothing.
 */
#include "Src/LoginAndUserInfo/Controller/ModifyPasswordPages.h"

#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "KVCommonLibs/KVShared/TableCell/KVPasswordRow.h"
#include "KVCommonLibs/KVShared/TextInput/UITextField+SecureEye.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Foundation/ValueText.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TableView.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/LoginAndUserInfo/Controller/ResetLoginPasswordPages.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/Service/ModifyPasswordService.h"
#include "Src/LoginAndUserInfo/Service/ResetPasswordService.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/LoginAndUserInfo/Util/PasswordChangeInput.h"
#include "Src/LoginAndUserInfo/Util/PasswordVerifyUtil.h"
#include "Src/LoginAndUserInfo/View/PasswordFormFooter.h"

#include <mutex>

using namespace platform;

// ---- Choice ----

std::shared_ptr<ModifyPasswordHomeViewController> ModifyPasswordHomeViewController::create()
{
    // The first call registers the class with a factory that is create() itself. The factory must
    // not run while call_once is still executing, because the nested call would wait on the same
    // flag.
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<ModifyPasswordHomeViewController>(
            kClassName, "", [] { return ModifyPasswordHomeViewController::create(); });
    });
    // Plain new, because the constructor is protected and std::make_shared could not reach it.
    return std::shared_ptr<ModifyPasswordHomeViewController>(new ModifyPasswordHomeViewController());
}

ModifyPasswordHomeViewController::ModifyPasswordHomeViewController()
{
    setTitle("修改登录密码");
}

void ModifyPasswordHomeViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    const auto screen = ui::Screen::mainScreen().bounds();
    auto table = groupTableView();
    // The table starts 64 points down and is shortened by the same 64, so its lower edge meets the
    // bottom of the screen: on a screen 568 high it is 504 high.
    table->setFrame({ { 0, 64 }, { screen.size.width, screen.size.height - 64 } });
    table->setBackgroundColor(gfx::Color::clearColor());
    table->setSeparatorColor(gfx::Color::fromHex(0xE8E8E8));
    view()->addSubview(table);
    table->reloadData();
}

void ModifyPasswordHomeViewController::viewDidAppear(bool animated)
{
    // The title is set before the base class runs, so that whatever the base does on appearing
    // already finds this page's name.
    setPageTitle("账户-密码管理-修改登录密码（选择页）");
    CommonViewController::viewDidAppear(animated);
}

std::shared_ptr<ui::TableViewCell> ModifyPasswordHomeViewController::cellForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& indexPath)
{
    auto cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, "ModifyBoundPhoneCellId");
    cell->setBackgroundColor(gfx::Color::whiteColor());
    cell->textLabel()->setFont(gfx::Font::systemFontOfSize(15));
    // Row 0 is the remembered password and row 1 the forgotten one; didSelectRowAtIndexPath tests
    // the row in the same way, so the two must change together.
    cell->textLabel()->setText(indexPath.row == 0 ? kRemember : kForgot);
    cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    return cell;
}

// Row 0 pushes the change form at once. Row 1 needs the bound phone first, so it waits for the
// service and pushes the SMS step from the answer. Without a navigation controller neither road
// starts and no click is recorded.
void ModifyPasswordHomeViewController::didSelectRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
    auto navigation = navigationController();
    if (!navigation)
        return;
    if (indexPath.row == 0) {
        ResetLoginPasswordStepPage::recordClick("108001");
        navigation->pushViewController(ModifyPasswordViewController::create(), true);
        return;
    }
    ResetLoginPasswordStepPage::recordClick("108002");
    auto record = UserCenter::defaultCenter().userInfoDTO();
    // Name and flag are copied at the tap and captured by value, so the answer is used with the
    // account that asked for it. A missing user record gives an empty name and false.
    const std::string name = record ? record->logonId() : std::string();
    const bool active = record && record->isActive();
    auto self = std::static_pointer_cast<ModifyPasswordHomeViewController>(sharedController());
    // The callbacks keep a weak pointer, so a pending request does not keep a closed page alive.
    std::weak_ptr<ModifyPasswordHomeViewController> weak = self;
    displayImageGifOverFlowView(self);
    ResetPasswordService::beginGetBindMobileRequestWith(
        name,
        [weak, name, active](const Value& reply) {
            auto page = weak.lock();
            if (!page)
                return;
            removeImageGifOverFlowView(page);
            auto sms = ResetLoginPasswordSendMessageViewController::create();
            // All three values must be in place before the push: the SMS step picks its button
            // title from the flag and sends its first code to the number as soon as its view
            // loads.
            sms->setIsactive(active);
            sms->setMobileNo(platform::stringOnly(reply, "bindMobile"));
            sms->setUserName(name);
            if (auto navigation = page->navigationController())
                navigation->pushViewController(sms, true);
        },
        [weak](const Value&, const std::string& message) {
            if (auto page = weak.lock()) {
                removeImageGifOverFlowView(page);
                presentSheet(page, message);
            }
        });
}

void ModifyPasswordHomeViewController::backNavItemTapped()
{
    ResetLoginPasswordStepPage::recordClick("170000");
    CommonViewController::backNavItemTapped();
}

// ---- Change ----

std::shared_ptr<ModifyPasswordViewController> ModifyPasswordViewController::create()
{
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<ModifyPasswordViewController>(
            kClassName, "", [] { return ModifyPasswordViewController::create(); });
    });
    return std::shared_ptr<ModifyPasswordViewController>(new ModifyPasswordViewController());
}

ModifyPasswordViewController::ModifyPasswordViewController()
{
    setTitle("修改登录密码");
}

// Builds one row of the form and wires it to this page: the show button calls
// passwordIsDisplayBtnPressed and editing leads to isButtonCanPressed. The field tag tells the two
// fields apart in the delegate methods and the button tag does so for the show buttons, so the
// numbers must match the tests there.
std::shared_ptr<ResetLoginPasswordCell> ModifyPasswordViewController::makeCell(
    const char* title, const char* placeholder, long fieldTag, long buttonTag, bool shown)
{
    auto cell = ResetLoginPasswordCell::create();
    setUpPasswordRow(*cell, std::static_pointer_cast<ModifyPasswordViewController>(sharedController()), title,
        placeholder, fieldTag, buttonTag, shown, &ModifyPasswordViewController::passwordIsDisplayBtnPressed,
        &ModifyPasswordViewController::isButtonCanPressed);
    return cell;
}

// Built on first use and then kept, so a table reload gets the same cell back with its typed text.
// The password starts hidden here, unlike in the new field.
const std::shared_ptr<ResetLoginPasswordCell>& ModifyPasswordViewController::inputOldPasswordCell()
{
    if (!oldCell_)
        oldCell_ = makeCell("原登录密码", "请输入原登录密码", 103, 101, false);
    return oldCell_;
}

const std::shared_ptr<ResetLoginPasswordCell>& ModifyPasswordViewController::inputNewPasswordCell()
{
    if (!newCell_)
        newCell_ = makeCell("新登录密码", "请输入新登录密码", 104, 102, true);
    return newCell_;
}

void ModifyPasswordViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    const auto screen = ui::Screen::mainScreen().bounds();
    auto table = groupTableView();
    table->setFrame({ { 0, 64 }, { screen.size.width, screen.size.height - 64 } });
    table->setBackgroundColor(gfx::Color::clearColor());
    table->setSeparatorColor(gfx::Color::fromHex(0xE8E8E8));
    // The footer call fills submitBtn_, so the action can be added only after it. The button
    // starts disabled, as both fields are still empty.
    auto footer = passwordFormFooter(screen.size.width, "完成", false, submitBtn_);
    std::weak_ptr<ModifyPasswordViewController> weak
        = std::static_pointer_cast<ModifyPasswordViewController>(sharedController());
    submitBtn_->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->submitBtnPressed();
        },
        ui::ControlEventTouchUpInside);
    table->setTableFooterView(footer);
    view()->addSubview(table);
    table->reloadData();
}

void ModifyPasswordViewController::viewDidAppear(bool animated)
{
    setPageTitle("账户-密码管理-修改登录密码（知道原密码）");
    CommonViewController::viewDidAppear(animated);
}

std::shared_ptr<ui::TableViewCell> ModifyPasswordViewController::cellForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& indexPath)
{
    return indexPath.section == 0 ? inputOldPasswordCell() : inputNewPasswordCell();
}

// Only the second section carries the password rule as a note. The first returns no view and keeps
// just the gap that heightForFooterInSection gives it.
std::shared_ptr<ui::View> ModifyPasswordViewController::viewForFooterInSection(ui::TableView&, long section)
{
    if (section == 0)
        return nullptr;
    const double width = ui::Screen::mainScreen().bounds().size.width;
    auto holder = ui::View::create({ { 0, 0 }, { width, 30 } });
    // A margin of 14 on both sides: a screen 320 wide leaves 292 for the text.
    auto label = ui::Label::create({ { 14, 8 }, { width - 28, 13 } });
    label->setText("密码为6-20位字母＋数字或符号");
    label->setFont(gfx::Font::systemFontOfSize(12));
    // The divisor is a floating-point number on purpose; 144 / 255 in integers would be 0 and the
    // grey would turn black.
    label->setTextColor(gfx::Color::colorWithRed(144 / 255.0, 144 / 255.0, 144 / 255.0));
    label->setBackgroundColor(gfx::Color::clearColor());
    holder->addSubview(label);
    return holder;
}

// Maps the tag of the tapped show button to its row, 101 to the old password and 102 to the new
// one. Another tag is ignored. Field and button go to the toggle together, since both show the
// hidden state.
void ModifyPasswordViewController::passwordIsDisplayBtnPressed(long tag)
{
    std::shared_ptr<ResetLoginPasswordCell> cell;
    if (tag == 101)
        cell = inputOldPasswordCell();
    else if (tag == 102)
        cell = inputNewPasswordCell();
    else
        return;
    toggleSecureEye(*cell->detailTextField(), *cell->rightButton());
}

bool ModifyPasswordViewController::shouldChangeCharactersInRange(
    ui::TextField& field, Range range, const std::string& replacement)
{
    // The last argument is true for the old password field alone, which carries tag 103.
    return PasswordChangeInput::acceptsEdit(field.text(), range, replacement, field.tag() == 103);
}

void ModifyPasswordViewController::isButtonCanPressed()
{
    // The button exists only once viewDidLoad has built the footer, while a cell can be asked for
    // earlier through its public accessor.
    if (submitBtn_)
        submitBtn_->setEnabled(
            PasswordChangeInput::canSubmit(inputOldPasswordCell()->detailTextField()->text(),
                inputNewPasswordCell()->detailTextField()->text()));
}

void ModifyPasswordViewController::textFieldDidEndEditing(ui::TextField&)
{
    isButtonCanPressed();
}

bool ModifyPasswordViewController::textFieldShouldClear(ui::TextField& field)
{
    // The field is emptied by hand first, because this hook runs before the field clears itself;
    // otherwise the button would be judged by the old text.
    field.setText("");
    isButtonCanPressed();
    return true;
}

bool ModifyPasswordViewController::textFieldShouldReturn(ui::TextField& field)
{
    field.resignFirstResponder();
    return true;
}

// Sends the change after a local check of the new password; the old one is left to the server to
// judge. A new password that breaks the rule ends in a sheet, with no request made and no overlay
// shown.
void ModifyPasswordViewController::submitBtnPressed()
{
    ResetLoginPasswordStepPage::recordClick("108100");
    auto newField = inputNewPasswordCell()->detailTextField();
    auto oldField = inputOldPasswordCell()->detailTextField();
    if (newField->isEditing())
        newField->resignFirstResponder();
    if (oldField->isEditing())
        oldField->resignFirstResponder();
    auto self = std::static_pointer_cast<ModifyPasswordViewController>(sharedController());
    const std::string newPassword = newField->text();
    if (!PasswordVerifyUtil::verifyLoginPassword(newPassword)) {
        presentSheet(self, kRuleMessage, 0);
        return;
    }
    std::weak_ptr<ModifyPasswordViewController> weak = self;
    displayImageGifOverFlowView(self);
    ModifyPasswordService::beginModifyPassword(
        oldField->text(), newPassword,
        [weak](const Value&) {
            auto page = weak.lock();
            if (!page)
                return;
            // Ending the other sessions is a follow-up to a change that has already succeeded. Its
            // success and its failure are treated alike, both just taking the overlay away, and
            // the return to the hub does not wait for either.
            ModifyPasswordService::beginLogoutOtherWithSuccess(
                [weak](const Value&) {
                    if (auto owner = weak.lock())
                        removeImageGifOverFlowView(owner);
                },
                [weak](const std::string&, const std::string&) {
                    if (auto owner = weak.lock())
                        removeImageGifOverFlowView(owner);
                });
            auto navigation = page->navigationController();
            if (!navigation)
                return;
            // A copy: popping changes the stack.
            const auto pages = navigation->viewControllers();
            // The hub is found by its registered class name, so this code does not need its
            // header. The message is presented on the hub, since this page leaves the stack with
            // the pop, and the loop ends at the first match.
            for (const auto& hub : pages)
                if (KVPageClassRegistry::isKindOfClass(*hub, "NewPasswordManageViewController")) {
                    navigation->popToViewController(hub, true);
                    presentSheet(hub, kDoneMessage);
                    break;
                }
        },
        [weak](const std::string&, const std::string& message) {
            auto page = weak.lock();
            if (!page)
                return;
            // A refused change keeps the page and the typed passwords, and shows the service's own
            // message in an alert.
            removeImageGifOverFlowView(page);
            auto alert = BBAlertView::initWithStyle(2, std::nullopt, message, nullptr,
                std::weak_ptr<BBAlertViewDelegate>(page), std::string("好"), std::nullopt);
            alert->show();
        });
}
