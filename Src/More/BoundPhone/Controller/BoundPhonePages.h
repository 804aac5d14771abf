#pragma once

#include "Platform/Graphics/Geometry.h"
#include "Platform/UI/Control.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::ui {
class Button;
class TextField;
class TableView;
class ViewController;
} // namespace platform::ui
class CommonViewController;
class ModifyBoundPhoneCell;
class SmsCountDown;

// What the bind-phone and bound-phone change pages share.
namespace BoundPhonePages {

inline constexpr const char* kWrongCodeText = "验证码不正确，请重新输入";
inline constexpr const char* kServerWrongCodeText = "短信或者邮件验证码校验失败";
inline constexpr const char* kCurrentPhoneTitle = "当前绑定手机校验";
inline constexpr const char* kBankCardTitle = "银行卡验证";
inline constexpr const char* kAddQuickPayCardClass = "OpenFastInputCardNumberViewController";

// Registers the pages of the bound phone by their class names (over the shell's stand-ins); idempotent.
void registerPages();
// Reports a tap as the custom event "click" with "clickno" = code.
void reportClick(const std::string& code);
// The text without blanks is "1" and ten more digits.
bool isPhoneNumber(const std::string& text);
// A code the server could have sent: 4 to 10 letters, digits or commas. Anything else never leaves
// the phone.
bool isSmsCode(const std::string& text);
// The validation's message as the pages show it.
std::string validationMessage(const std::optional<std::string>& message);
// The text without blanks.
std::string digits(const std::string& text);
// The signed-in user's bound phone and login name (empty when none).
std::string boundMobile();
std::string logonId();
bool isEmailLogin();
// Pops the page's stack to the nearest page of the class below the page; answers whether it did.
bool popToClass(const platform::ui::ViewController& page, const std::string& className, bool animated);
// The wide confirm button's look.
void styleWideButton(platform::ui::Button& button, const std::string& title);

// The bank-card feature's page that adds a quick-pay card, made by its class name (the card pages
// register it at launch) with the quick-pay card kind set and the page name "银行卡-添加快捷卡"; none
// where it is not registered.
std::shared_ptr<platform::ui::ViewController> addQuickPayCardPage();

// The "获取校验码" button (tag 100) of the code pages.
std::shared_ptr<platform::ui::Button> codeButton(const platform::gfx::Rect& frame);
// A code page hears whether its code went out: the overlay goes, then a sent code starts the wait
// before the next one and a refusal shows its message.
void onSmsSent(const std::shared_ptr<platform::ui::ViewController>& page, SmsCountDown& wait, bool result,
    const std::optional<std::string>& message);
// The code pages' table: inset under the bar, no separators, clear.
void styleCodeTable(platform::ui::TableView& table);
// Calls the page's method on the control's events while the page lives.
template <class Page>
void onEvents(platform::ui::Control& control, const std::shared_ptr<Page>& page, void (Page::*method)(),
    unsigned events = platform::ui::ControlEventTouchUpInside)
{
    std::weak_ptr<Page> weak = page;
    control.addAction(
        [weak, method](platform::ui::Control&) {
            if (auto alive = weak.lock())
                ((*alive).*method)();
        },
        events);
}

// The plain table of the entry and choice pages, framed and styled.
std::shared_ptr<platform::ui::TableView> choiceTable(CommonViewController& page);
// A row: the title, then the phone (shown, arrow hidden) or the arrow (no phone).
std::shared_ptr<ModifyBoundPhoneCell> choiceCell(
    platform::ui::TableView& tableView, const std::string& title, const std::optional<std::string>& phone);

} // namespace BoundPhonePages
