#pragma once

#include "Platform/Testing/UI/UIDriver.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/TextField.h"
#include "Sandbox/PaymentServer/PaymentCashier.h"
#include "Src/More/BoundPhone/Controller/ForcedBoundPhoneViewController.h"
#include "Src/More/BoundPhone/Model/SendSmsService.h"

#include <functional>
#include <optional>
#include <string>

namespace boundphonetest {

// Binds `number` on the forced binding page as a finger does: the number, "获取验证码", the code the
// sandbox sent, "立即绑定". `waitUntil` runs the main loop until its condition holds (false on time-out).
inline bool bindOnForcedPage(platform::testing::UIDriver& driver, ForcedBoundPhoneViewController& page,
    sandbox::SandboxStore& store, const std::string& number,
    const std::function<bool(const std::function<bool()>&)>& waitUntil)
{
    if (!driver.tap(page.usernameTextField()) || !driver.typeText(number))
        return false;
    if (!driver.tap(page.getVerifyCodeBtn()))
        return false;
    std::optional<std::string> code;
    if (!waitUntil([&] {
            code = sandbox::PaymentCashier::latestSmsCode(store, number, SendSmsService::kBindScene);
            return code.has_value() && page.getVerifyCodeBtn()->isEnabled() == false;
        }))
        return false;
    if (!driver.tap(page.verifyTextField()) || !driver.typeText(*code))
        return false;
    if (!page.gotoNextActionBtn()->isEnabled())
        return false;
    return driver.tap(page.gotoNextActionBtn());
}

} // namespace boundphonetest
