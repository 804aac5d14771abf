#include "Src/LoginAndUserInfo/Control/KVLoginControl.h"

#include "KVCommonLibs/KVCommon/KVNetwork/KVSavedRequest.h"
#include "KVCommonLibs/KVFoundation/Command/CommandManage.h"
#include "Platform/Foundation/Logger.h"
#include "Platform/UI/ViewController.h"
#include "PlumoraCommonLibs/Network/PlumoraNetworkClient.h"
#include "Src/KVHttpClient/KVSessionTimeoutReplay.h"
#include "Src/LoginAndUserInfo/Category/UIViewController+Login.h"
#include "Src/LoginAndUserInfo/Control/AutoLoginCommand.h"
#include "Src/LoginAndUserInfo/KVLoginPage.h"
#include "Src/LoginAndUserInfo/KVLoginShell.h"
#include "Src/LoginAndUserInfo/Service/KVPassportLoginService.h"
#include "Src/LoginAndUserInfo/UserCenter.h"

#include <cstdio>
#include <mutex>

using platform::ui::ViewController;

namespace {

LoginPageCompletion loginPageCompletion(KVLoginProtocol::Completion completion)
{
    if (!completion)
        return nullptr;
    return [completion](const std::shared_ptr<KVLoginPage>& page) { completion(page); };
}

std::shared_ptr<ViewController> loginControlRoot()
{
    return KVLoginShell::current()->tabBarViewController();
}

} // namespace

void KVLoginControl::loginFromViewController(
    const std::shared_ptr<ViewController>& page, FinishBlock finish, CancelBlock cancel)
{
    loginWithFinishBlock(page, std::move(finish), std::move(cancel));
}

void KVLoginControl::presentLoginFromViewController(const std::shared_ptr<ViewController>& page,
    bool backtoRoot, bool animated, Completion completion, FinishBlock finish, CancelBlock cancel)
{
    if (backtoRoot)
        presentLoginSecurityAnimated(animated, std::move(completion), std::move(finish), std::move(cancel));
    else
        presentLoginFromViewController(
            page, animated, std::move(completion), std::move(finish), std::move(cancel));
}

void KVLoginControl::presentLoginFromViewController(const std::shared_ptr<ViewController>& page,
    bool animated, Completion completion, FinishBlock finish, CancelBlock cancel)
{
    if (UserCenter::defaultCenter().isLogined())
        return;
    presentLoginAnimated(
        page, animated, loginPageCompletion(std::move(completion)), std::move(finish), std::move(cancel));
}

void KVLoginControl::presentLoginSecurityAnimated(
    bool animated, Completion completion, FinishBlock finish, CancelBlock cancel)
{
    ::presentLoginSecurityAnimated(loginControlRoot(), animated, loginPageCompletion(std::move(completion)),
        std::move(finish), std::move(cancel));
}

void KVLoginControl::presentLoginWhenAccountFreezeFromVC(const std::shared_ptr<ViewController>& page)
{
    presentLoginWhenAccountFreeze(page);
}

void KVLoginControl::presentLoginForUnFreeze(
    const platform::Value& info, const std::shared_ptr<ViewController>& page)
{
    ::presentLoginForUnFreeze(page, info);
}

void KVLoginControl::beginSendRandomstrWithState(const std::string& state, RandomKeyCompletion completion)
{
    KVPassportLoginService::beginSendRandomstrWithState(
        state,
        [completion](const std::optional<platform::Value>& info) {
            if (completion)
                completion(true, std::nullopt, info);
        },
        [completion](long, const std::string& message) {
            if (completion)
                completion(false, message, std::nullopt);
        });
}

void KVLoginControl::reloginForSessionTimeout(std::function<void(bool succeeded)> completion)
{
    std::puts("KVLoginControl 准备做自动登录");
    auto command = Command::command<AutoLoginCommand>();
    command->setType(KVPassportLoginService::kAutoLoginTypeSessionTimeout);
    CommandManage::excuteCommand(command, [completion](const std::shared_ptr<Command>& done) {
        auto result = std::dynamic_pointer_cast<AutoLoginCommand>(done);
        const bool succeeded = result && result->autoLoginSuccess();
        if (succeeded)
            PLATFORM_LOG_TEXT(platform::LogFlag::Info, "AutoLoginCommand success.");
        if (completion)
            completion(succeeded);
    });
}

std::shared_ptr<KVSessionTimeoutReplay> KVLoginControl::sessionTimeoutReplay()
{
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    if (auto running = KVSessionTimeoutReplay::active())
        return running;
    static std::shared_ptr<KVSessionTimeoutReplay> made;
    made = KVSessionTimeoutReplay::create(
        &KVLoginControl::reloginForSessionTimeout, [] { presentLoginForEndedSession(loginControlRoot()); });
    made->start();
    return made;
}

void KVLoginControl::loginForSessionTimeout(const std::shared_ptr<KVSavedRequest>& savedRequest)
{
    if (!savedRequest)
        return;
    sessionTimeoutReplay()->addTimedOutRequest(savedRequest, [](const KVSavedRequest& again) {
        // The address without its query: the parameters and query values may hold session data.
        const auto query = again.url.find('?');
        std::printf(
            "KVLoginControl 自动登录成功 开始发送业务请求url:%s\n", again.url.substr(0, query).c_str());
        PlumoraNetworkClient::sendRequest(again);
    });
}

void KVLoginControl::beginLogoutOtherWithSuccess(std::function<void(const platform::Value& reply)> success,
    std::function<void(long code, const std::string& message)> failure)
{
    logoutOtherSessions(std::move(success), std::move(failure));
}

void KVLoginControl::logoutOtherSessions(std::function<void(const platform::Value& reply)> success,
    std::function<void(long code, const std::string& message)> failure)
{
    KVPassportLoginService::beginLogoutOtherWithSuccess(std::move(success), std::move(failure));
}
