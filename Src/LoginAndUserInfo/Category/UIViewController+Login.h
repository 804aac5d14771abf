#pragma once

#include "Platform/Foundation/Value.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform::ui {
class ViewController;
}
class KVLoginPage;

// The one way in which any page demands a login: a silent remember-me login when a token is kept,
// else (or when that fails) the login page presented from the page; the security variant that signs
// out and shows the login page from the tab bar's root; and the frozen-account logins. The finish
// block runs with true once the user is signed in, the cancel block when the user closes the page; a
// silent login into a frozen account leads to the freeze pages and runs neither. Main thread.
using LoginFinishBlock = std::function<void(bool signedIn)>;
using LoginCancelBlock = std::function<void()>;
using LoginPageCompletion = std::function<void(const std::shared_ptr<KVLoginPage>& loginPage)>;

// "自动登录中..." over the tab bar and an automatic login of reason 5 when `Config` `hasAutoLoginToken`
// is set; the login page from `page` when there is no token or the automatic login failed. A second
// call while one automatic login runs shares its result (each removes its own overlay).
void loginWithFinishBlock(const std::shared_ptr<platform::ui::ViewController>& page, LoginFinishBlock finish,
    LoginCancelBlock cancel);
// A new login page presented from `page`; `completion` gets it once it is on screen.
void presentLoginAnimated(const std::shared_ptr<platform::ui::ViewController>& page, bool animated,
    LoginPageCompletion completion, LoginFinishBlock finish, LoginCancelBlock cancel);
void presentLoginBacktoRoot(const std::shared_ptr<platform::ui::ViewController>& page, bool backToRoot,
    bool animated, LoginPageCompletion completion, LoginFinishBlock finish, LoginCancelBlock cancel);
// Signs out at the passport, reuses a login page the tab bar presents (giving it the new blocks) or
// closes what it presents, pops to the root and presents a new login page 0.2 s later.
void presentLoginSecurityAnimated(const std::shared_ptr<platform::ui::ViewController>& page, bool animated,
    LoginPageCompletion completion, LoginFinishBlock finish, LoginCancelBlock cancel);
// The session ended under the person (its silent renewal failed): the security login from the tab bar
// `root`; a sign-in then brings back the tab and the pages that were open, for the page that asked
// for the session is what the person was doing. A cancelled login leaves them closed.
void presentLoginForEndedSession(const std::shared_ptr<platform::ui::ViewController>& root);
// The security login, then the alert "您的账户已冻结，建议您登录电脑端<web site>上传资料申诉解冻".
void presentLoginWhenAccountFreeze(const std::shared_ptr<platform::ui::ViewController>& page);
// The security login, then the unfreeze analysis of `info`; on success the page's unfreezeAccount()
// 0.2 s later.
void presentLoginForUnFreeze(
    const std::shared_ptr<platform::ui::ViewController>& page, const platform::Value& info);

// The login page a controller presents: itself, or the visible page of a presented navigation
// controller; none otherwise.
std::shared_ptr<KVLoginPage> presentedLoginPageOf(const std::shared_ptr<platform::ui::ViewController>& host);
// The finish block of a login page, for the pages it presents (which must not include it); none
// where the controller is no login page.
std::optional<LoginFinishBlock> loginPageFinishBlock(
    const std::shared_ptr<platform::ui::ViewController>& page);
// The login page that presented the registration pages takes `accountNumber` into its account field,
// closes what it presents and then reloads for the new account (its finish block does not run); false,
// doing nothing, where `page` is no login page.
bool returnToLoginPageWithAccount(
    const std::shared_ptr<platform::ui::ViewController>& page, const std::string& accountNumber);
// "您的账户已冻结，建议您登录电脑端" + the web-site setting + "上传资料申诉解冻".
std::string accountFrozenMessage();

inline constexpr const char* kAutoLoginOverlayText = "自动登录中...";
inline constexpr double kLoginPresentDelay = 0.2;
