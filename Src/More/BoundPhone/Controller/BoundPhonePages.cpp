/*
 * Gathers what the bind-phone and change-phone pages have in common: registering them by class
 * name, checking numbers and codes, reading the signed-in user's record, and giving buttons,
 * tables and cells one look. The functions keep no state of their own apart from the once flag in
 * registerPages; what they read or change belongs to UserCenter, Config, the page registry or the
 * objects passed in. Pages can therefore call them in whatever order they need, but registration
 * has to come before a page is looked up by name.
 */
#include "Src/More/BoundPhone/Controller/BoundPhonePages.h"

#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"
#include "KVCommonLibs/KVFoundation/Validate/ValueStringUnit.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/Regex.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TableView.h"
#include "PlumoraCommonLibs/Config/Config.h"
#include "KVCommonLibs/KVShared/TableCell/ModifyPasswordCell.h"
#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/More/BoundPhone/Controller/BoundPhoneGetCodeViewController.h"
#include "Src/More/BoundPhone/Controller/CurrentBoundPhoneViewController.h"
#include "Src/More/BoundPhone/Controller/ForcedBoundPhoneViewController.h"
#include "Src/More/BoundPhone/Controller/IdentityVerificationViewController.h"
#include "Src/More/BoundPhone/Controller/ModifyBoundPhoneViewController.h"
#include "Src/More/BoundPhone/Controller/NewBoundPhoneViewController.h"
#include "Src/More/BoundPhone/Controller/QuickConfirmBankListViewController.h"
#include "Src/More/BoundPhone/Controller/QuickConfirmModifyBoundPhoneViewController.h"
#include "Src/More/BoundPhone/Controller/SetBoundPhoneViewController.h"
#include "Src/More/BoundPhone/Controller/SmsCountDown.h"
#include "VQX_IOS/VQXIOSKVDataCollection.h"

#include <mutex>

using namespace platform;

namespace BoundPhonePages {

void registerPages()
{
    static std::once_flag once;
    // call_once makes simultaneous callers wait for the first to finish, so the pages are
    // registered by the time any call returns.
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<SetBoundPhoneViewController>(
            SetBoundPhoneViewController::kClassName, "",
            [] { return SetBoundPhoneViewController::create(); });
        KVPageClassRegistry::registerType<BoundPhoneGetCodeViewController>(
            BoundPhoneGetCodeViewController::kClassName, "",
            [] { return BoundPhoneGetCodeViewController::create(); });
        // This class does its own registration, so its details are kept there and not repeated
        // here.
        ForcedBoundPhoneViewController::registerClass();
        KVPageClassRegistry::registerType<ModifyBoundPhoneViewController>(
            ModifyBoundPhoneViewController::kClassName, "",
            [] { return ModifyBoundPhoneViewController::create(); });
        KVPageClassRegistry::registerType<QuickConfirmModifyBoundPhoneViewController>(
            QuickConfirmModifyBoundPhoneViewController::kClassName, "",
            [] { return QuickConfirmModifyBoundPhoneViewController::create(); });
        KVPageClassRegistry::registerType<CurrentBoundPhoneViewController>(
            CurrentBoundPhoneViewController::kClassName, "", [] {
                // The title is set in the factory so that a page made by name carries it; a direct
                // call to create() does not pass through here.
                auto page = CurrentBoundPhoneViewController::create();
                page->setTitle(kCurrentPhoneTitle);
                return page;
            });
        KVPageClassRegistry::registerType<IdentityVerificationViewController>(
            IdentityVerificationViewController::kClassName, "",
            [] { return IdentityVerificationViewController::create(); });
        KVPageClassRegistry::registerType<NewBoundPhoneViewController>(
            NewBoundPhoneViewController::kClassName, "",
            [] { return NewBoundPhoneViewController::create(); });
        // The card list also proves identity in the pay-password recovery, which opens it by name.
        QuickConfirmBankListViewController::registerClass();
    });
}

void reportClick(const std::string& code)
{
    // Names and values travel as two parallel arrays, so another field needs an entry at the same
    // position in both.
    VQXIOSKVDataCollection::CustomEventCollection(
        "click", Value::array({ Value("clickno") }), Value::array({ Value(code) }));
}

// Blanks are dropped first, so "138 0000 1234" passes. {10,10} means exactly ten digits after the
// 1, and the second digit is not restricted.
bool isPhoneNumber(const std::string& text)
{
    return Regex::matches(digits(text), "1[0-9]{10,10}");
}

// Unlike isPhoneNumber this does not strip blanks, so "12 34" is refused, while "1234" and "AB,9"
// pass.
bool isSmsCode(const std::string& text)
{
    return Regex::matches(text, "[A-Za-z0-9,]{4,10}");
}

std::string validationMessage(const std::optional<std::string>& message)
{
    // Only an exact match with the server's text is reworded. Other messages pass through
    // unchanged, and no message becomes an empty string.
    if (message && *message == kServerWrongCodeText)
        return kWrongCodeText;
    return message.value_or("");
}

// Removes blanks only, whatever the name suggests: "138 0000 1234" becomes "13800001234", but
// letters and signs stay in the text.
std::string digits(const std::string& text)
{
    return InsureValidate::deleteWhiteSpaceInStr(text);
}

// An empty result does not tell a user without a bound phone from nobody being signed in.
std::string boundMobile()
{
    auto record = UserCenter::defaultCenter().userInfoDTO();
    return record ? record->isBindMobile() : std::string();
}

std::string logonId()
{
    auto record = UserCenter::defaultCenter().userInfoDTO();
    return record ? record->logonId() : std::string();
}

// Judges by the form of the login name alone. ValidateEmail answers with a status and not a bool,
// hence the comparison with kSuccess.
bool isEmailLogin()
{
    return ValueStringUnit::ValidateEmail(logonId()) == ValueStringUnit::kSuccess;
}

// The answer matters to callers that need a fallback: the code page goes to the root when no page
// of the class was found.
bool popToClass(const ui::ViewController& page, const std::string& className, bool animated)
{
    return KVPageClassRegistry::popToClass(page, className, animated);
}

// Both states get a picture and a white title, so disabling the button changes just its
// background.
void styleWideButton(ui::Button& button, const std::string& title)
{
    button.setTitle(title);
    button.titleLabel()->setFont(gfx::Font::systemFontOfSize(16));
    button.setBackgroundImage(gfx::Image::imageNamed("makesure_button_able.png"), ui::ControlStateNormal);
    button.setBackgroundImage(
        gfx::Image::imageNamed("makesure_button_disable.png"), ui::ControlStateDisabled);
    button.setTitleColor(gfx::Color::whiteColor(), ui::ControlStateNormal);
    button.setTitleColor(gfx::Color::whiteColor(), ui::ControlStateDisabled);
}

std::shared_ptr<ui::ViewController> addQuickPayCardPage()
{
    auto page = KVPageClassRegistry::makePage(kAddQuickPayCardClass);
    // Leaves before the configuration is touched, so a failed lookup does not change the card
    // kind.
    if (!page)
        return nullptr;
    // This is a shared setting and not a property of the page, so it remains in force after the
    // function returns.
    Config::currentConfig().setFastCardType(std::string("0"));
    // Only a CommonViewController takes a page name; a page of another type is returned without
    // one.
    if (auto common = std::dynamic_pointer_cast<CommonViewController>(page))
        common->setPageTitle("银行卡-添加快捷卡");
    return page;
}

std::shared_ptr<ui::Button> codeButton(const gfx::Rect& frame)
{
    auto button = ui::Button::create(frame);
    button->setTag(100);
    button->setTitle(std::string("获取校验码"));
    button->titleLabel()->setFont(gfx::Font::systemFontOfSize(14));
    button->setBackgroundColor(gfx::Color::whiteColor());
    button->setTitleColor(gfx::Color::fromHex(0x1F86ED), ui::ControlStateNormal);
    // Grey marks the disabled state, which the code page uses while its count-down runs.
    button->setTitleColor(gfx::Color::colorWithWhite(0.6), ui::ControlStateDisabled);
    return button;
}

void onSmsSent(const std::shared_ptr<ui::ViewController>& page, SmsCountDown& wait, bool result,
    const std::optional<std::string>& message)
{
    // Done for both outcomes, since a refused request would otherwise leave the page covered. A
    // refusal does not start the wait.
    removeImageGifOverFlowView(page);
    if (result)
        wait.start();
    else
        presentSheet(page, message.value_or(""), 100);
}

void styleCodeTable(ui::TableView& table)
{
    const auto screen = ui::Screen::mainScreen().bounds();
    // Leaves 5 points free on each side; content placed in the table should be 10 narrower than
    // the screen to fit.
    table.setFrame({ { 5, 0 }, { screen.size.width - 10, screen.size.height } });
    table.setContentInset({ 64, 0, 0, 0 });
    // Belongs with the inset above: the inset makes 64 points of room over the content, and the
    // negative offset starts the table scrolled to show it. Changing one without the other would
    // misplace the first rows.
    table.setContentOffset({ 0, -64 });
    table.setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    table.setBackgroundColor(gfx::Color::clearColor());
}

std::shared_ptr<ui::TableView> choiceTable(CommonViewController& page)
{
    const auto screen = ui::Screen::mainScreen().bounds();
    // Takes the page's own table and restyles it; no second table is created. The inset and offset
    // form the same pair as in styleCodeTable.
    auto table = page.tableView();
    table->setFrame({ { 0, 10 }, screen.size });
    table->setContentInset({ 64, 0, 0, 0 });
    table->setContentOffset({ 0, -64 });
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::SingleLine);
    table->setSeparatorColor(gfx::Color::fromHex(0xE8E8E8));
    table->setBackgroundColor(gfx::Color::clearColor());
    return table;
}

std::shared_ptr<ModifyBoundPhoneCell> choiceCell(
    ui::TableView& tableView, const std::string& title, const std::optional<std::string>& phone)
{
    // The cast gives null both when no cell is waiting for reuse and when the cell is of another
    // type, so one check covers both.
    auto cell = std::dynamic_pointer_cast<ModifyBoundPhoneCell>(
        tableView.dequeueReusableCellWithIdentifier(ModifyBoundPhoneCell::kReuseIdentifier));
    if (!cell)
        cell = ModifyBoundPhoneCell::create();
    cell->titleLabel()->setText(title);
    // A reused cell still carries its former row, so text and visibility are set on each call.
    // With a phone the label shows and the arrow hides; with nullopt it is the reverse. A phone
    // that is present but empty still counts as one, giving a blank label and no arrow.
    cell->phoneLabel()->setHidden(!phone);
    cell->phoneLabel()->setText(phone.value_or(""));
    cell->arrowImageView()->setHidden(phone.has_value());
    return cell;
}

} // namespace BoundPhonePages
