#pragma once

#include "KVCommonLibs/KVBase/View/KVFormPage.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {
class Value;
}
namespace platform::ui {
class Button;
class ViewController;
} // namespace platform::ui
class CommonViewController;
class KVPatternTextField;
class KVProtocolNavigationController;

// Pieces the pay-password pages share.
namespace PayPasswordPages {

// The tap report and the confirm footer, which other features' form pages share.
using KVFormPage::footerWithButton;
using KVFormPage::reportClick;
using KVFormPage::setButtonEnabled;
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
// Pushes the card reader of `type` (1 bank card, 2 ID card) on the page's stack. `cameraCanClick` lets
// one reader open until the page sets it again as it reappears; `onRead` hears what the reader read.
void openCardReader(const platform::ui::ViewController& page, bool& cameraCanClick, int type,
    std::function<void(const platform::Value& result)> onRead);
// The scan button's look: the camera artwork, or the title "扫描" where the bundle lacks it, in blue.
void showScanButton(platform::ui::Button& button);
// Puts the reader's text in the field, laid out in the field's pattern; a text the pattern cannot
// take leaves the field as it was.
void fillFromReader(KVPatternTextField& field, const std::string& text);
// "重置六位支付密码" for kind 1, else "重置支付密码".
std::string resetTitle(long long findPwdType);

} // namespace PayPasswordPages
