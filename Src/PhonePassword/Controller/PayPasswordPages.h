#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform::ui {
class Button;
class View;
class ViewController;
} // namespace platform::ui
class CommonViewController;
class KVProtocolNavigationController;

// Pieces the pay-password pages share.
namespace PayPasswordPages {

// Reports a tap as the custom event "click" with "clickno" = code.
void reportClick(const std::string& code);
// The footer of the input pages: a 120-point view holding the wide confirm button (disabled at first).
std::shared_ptr<platform::ui::View> footerWithButton(
    double width, const std::string& title, std::shared_ptr<platform::ui::Button>& button);
// Enables or disables the footer button, its look following.
void setButtonEnabled(platform::ui::Button& button, bool enabled);
// The page's navigation controller when it is a flow controller.
std::shared_ptr<KVProtocolNavigationController> flowOf(const platform::ui::ViewController& page);
// Starts the recovery of a password kind (1 six-digit, 2 pay password) with the loading overlay: the
// first page in a new flow controller that `configure` gives its flow delegate, the record in its
// `userInfo`, presented modally; a refusal shows its message or "未知错误". The page is held weakly.
void startRecovery(const std::shared_ptr<CommonViewController>& page, long kind,
    std::function<void(KVProtocolNavigationController& flow)> configure);
// Pops to the password hub in the stack (none: nothing); answers the hub.
std::shared_ptr<platform::ui::ViewController> popToPasswordHub(
    const platform::ui::ViewController& page, bool animated);
// "重置六位支付密码" for kind 1, else "重置支付密码".
std::string resetTitle(long long findPwdType);

} // namespace PayPasswordPages
