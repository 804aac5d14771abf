#pragma once

#include "KVCommonLibs/KVBase/View/KVFormPage.h"

#include <functional>
#include <memory>
#include <string>

namespace platform::ui {
class ViewController;
}
class CommonViewController;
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
// "重置六位支付密码" for kind 1, else "重置支付密码".
std::string resetTitle(long long findPwdType);

} // namespace PayPasswordPages
