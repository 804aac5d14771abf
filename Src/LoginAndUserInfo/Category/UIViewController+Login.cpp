#include "Src/LoginAndUserInfo/Category/UIViewController+Login.h"

#include "KVCommonLibs/KVFoundation/Command/CommandManage.h"
#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TabBarController.h"
#include "Platform/UI/ViewController.h"
#include "PlumoraCommonLibs/Config/Config.h"
#include "Src/Global/GlobalDataCenter.h"
#include "Src/Global/Model/AppsSwitch.h"
#include "Src/Global/Model/QavSwitchDTO.h"
#include "Src/LoginAndUserInfo/Control/AutoLoginCommand.h"
#include "Src/LoginAndUserInfo/KVLoginPage.h"
#include "Src/LoginAndUserInfo/KVLoginSettings.h"
#include "Src/LoginAndUserInfo/KVLoginShell.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/Service/KVPassportLoginService.h"
#include "Src/LoginAndUserInfo/UserCenter.h"

using platform::ui::ViewController;

namespace {

bool unfreezeSwitchIsClosed()
{
    auto switches = GlobalDataCenter::defaultCenter().qavSwitchDTO();
    if (!switches || !switches->unfreezeDto())
        return false;
    return switches->unfreezeDto()->moduleStatus() == "close";
}

void afterLoginDelay(std::function<void()> task)
{
    platform::RunLoop::main().addTimer(kLoginPresentDelay, false, std::move(task));
}

} // namespace

std::string accountFrozenMessage()
{
    return "您的账户已冻结，建议您登录电脑端" + KVLoginSettings::walletWebSiteAddress() + "上传资料申诉解冻";
}

std::shared_ptr<KVLoginPage> presentedLoginPageOf(const std::shared_ptr<ViewController>& host)
{
    if (!host)
        return nullptr;
    auto presented = host->presentedViewController();
    if (auto login = std::dynamic_pointer_cast<KVLoginPage>(presented))
        return login;
    if (auto navigation = std::dynamic_pointer_cast<platform::ui::NavigationController>(presented))
        return std::dynamic_pointer_cast<KVLoginPage>(navigation->visibleViewController());
    return nullptr;
}

std::optional<LoginFinishBlock> loginPageFinishBlock(const std::shared_ptr<ViewController>& page)
{
    auto login = std::dynamic_pointer_cast<KVLoginPage>(page);
    if (!login)
        return std::nullopt;
    return login->loginFinshedBlock();
}

bool returnToLoginPageWithAccount(
    const std::shared_ptr<ViewController>& page, const std::string& accountNumber)
{
    auto login = std::dynamic_pointer_cast<KVLoginPage>(page);
    if (!login)
        return false;
    login->setUserNameStr(accountNumber);
    std::weak_ptr<KVLoginPage> weakLogin = login;
    login->dismissViewControllerAnimated(true, [weakLogin] {
        if (auto loginPage = weakLogin.lock())
            loginPage->reloadForNewAccount();
    });
    return true;
}

void presentLoginAnimated(const std::shared_ptr<ViewController>& page, bool animated,
    LoginPageCompletion completion, LoginFinishBlock finish, LoginCancelBlock cancel)
{
    if (!page)
        return;
    auto login = KVLoginPage::create();
    if (!login)
        return;
    login->setLoginFinshedBlock(std::move(finish));
    login->setLoginCancelBlock(std::move(cancel));
    page->presentViewController(login, animated, [login, completion] {
        if (completion)
            completion(login);
    });
}

void loginWithFinishBlock(
    const std::shared_ptr<ViewController>& page, LoginFinishBlock finish, LoginCancelBlock cancel)
{
    if (!Config::currentConfig().hasAutoLoginToken()) {
        presentLoginAnimated(page, true, nullptr, std::move(finish), std::move(cancel));
        return;
    }
    auto overlayHost = KVLoginShell::current()->tabBarViewController();
    if (!overlayHost)
        overlayHost = page;
    if (overlayHost)
        displayImageGifOverFlowView(overlayHost, kAutoLoginOverlayText);
    auto command = Command::command<AutoLoginCommand>();
    command->setType(KVPassportLoginService::kAutoLoginTypeOnDemand);
    std::weak_ptr<ViewController> weakPage = page;
    std::weak_ptr<ViewController> weakHost = overlayHost;
    // The block may get the command that was already running (this one was then refused): its result
    // is the one to act on.
    CommandManage::excuteCommand(
        command, [weakPage, weakHost, finish, cancel](const std::shared_ptr<Command>& done) {
            if (auto host = weakHost.lock())
                removeImageGifOverFlowView(host);
            auto page = weakPage.lock();
            auto result = std::dynamic_pointer_cast<AutoLoginCommand>(done);
            if (!result || !result->autoLoginSuccess()) {
                presentLoginAnimated(page, true, nullptr, finish, cancel);
                return;
            }
            const auto& record = UserCenter::defaultCenter().userInfoDTO();
            if (record && record->isAccountFreeze()) {
                if (unfreezeSwitchIsClosed())
                    presentLoginWhenAccountFreeze(page);
                else
                    presentLoginForUnFreeze(page, result->moreInfo().value_or(platform::Value::dictionary()));
                return;
            }
            if (finish)
                finish(true);
        });
}

void presentLoginBacktoRoot(const std::shared_ptr<ViewController>& page, bool backToRoot, bool animated,
    LoginPageCompletion completion, LoginFinishBlock finish, LoginCancelBlock cancel)
{
    if (backToRoot)
        presentLoginSecurityAnimated(
            page, animated, std::move(completion), std::move(finish), std::move(cancel));
    else
        presentLoginAnimated(page, animated, std::move(completion), std::move(finish), std::move(cancel));
}

void presentLoginSecurityAnimated(const std::shared_ptr<ViewController>& page, bool animated,
    LoginPageCompletion completion, LoginFinishBlock finish, LoginCancelBlock cancel)
{
    // The local session ends whatever the passport answers.
    KVPassportLoginService::beginLogoutWithSuccess(nullptr, nullptr);
    auto shell = KVLoginShell::current();
    auto root = shell->tabBarViewController();
    if (!root)
        root = page;
    if (!root)
        return;
    if (auto login = presentedLoginPageOf(root)) {
        // A login already up may be what another page waits on (a page that asked for it first): that
        // page keeps its blocks, and this caller's run after them.
        auto earlierFinish = login->loginFinshedBlock();
        login->setLoginFinshedBlock([earlierFinish, finish](bool signedIn) {
            if (earlierFinish)
                earlierFinish(signedIn);
            if (finish)
                finish(signedIn);
        });
        auto earlierCancel = login->loginCancelBlock();
        login->setLoginCancelBlock([earlierCancel, cancel] {
            if (earlierCancel)
                earlierCancel();
            if (cancel)
                cancel();
        });
        if (completion)
            completion(login);
        return;
    }
    auto showNew = [root, shell, animated, completion, finish, cancel] {
        shell->popToRootViewControllerImmediatelyWithAnimated(false);
        auto login = KVLoginPage::create();
        if (!login)
            return;
        login->setLoginFinshedBlock(finish);
        login->setLoginCancelBlock(cancel);
        afterLoginDelay([root, login, animated, completion] {
            root->presentViewController(login, animated, [login, completion] {
                if (completion)
                    completion(login);
            });
        });
    };
    if (root->presentedViewController()) {
        root->dismissViewControllerAnimated(false, showNew);
        return;
    }
    showNew();
}

void presentLoginForEndedSession(const std::shared_ptr<ViewController>& root)
{
    auto tabs = std::dynamic_pointer_cast<platform::ui::TabBarController>(root);
    // A login already up keeps the pages its first requester saw; this call adds nothing to bring back.
    if (!tabs || presentedLoginPageOf(root)) {
        presentLoginBacktoRoot(root, true, true, nullptr, nullptr, nullptr);
        return;
    }
    const long index = tabs->selectedIndex();
    // The root stays in its stack; only the pages above it need keeping until the sign-in.
    std::weak_ptr<ViewController> stackRoot;
    std::vector<std::shared_ptr<ViewController>> above;
    if (auto navigation
        = std::dynamic_pointer_cast<platform::ui::NavigationController>(tabs->selectedViewController())) {
        const auto& stack = navigation->viewControllers();
        if (!stack.empty()) {
            stackRoot = stack.front();
            above.assign(stack.begin() + 1, stack.end());
        }
    }
    std::weak_ptr<platform::ui::TabBarController> weakTabs = tabs;
    presentLoginBacktoRoot(
        root, true, true, nullptr,
        [weakTabs, index, stackRoot, above](bool signedIn) {
            auto tabs = weakTabs.lock();
            if (!tabs || !signedIn || !UserCenter::defaultCenter().isLogined() || index < 0
                || index >= static_cast<long>(tabs->viewControllers().size()))
                return;
            if (tabs->selectedIndex() != index)
                tabs->selectTabByUser(index);
            auto navigation = std::dynamic_pointer_cast<platform::ui::NavigationController>(
                tabs->viewControllers()[static_cast<std::size_t>(index)]);
            auto first = stackRoot.lock();
            if (!navigation || above.empty() || !first || navigation->viewControllers().size() != 1
                || navigation->viewControllers().front() != first)
                return;
            std::vector<std::shared_ptr<ViewController>> pages { first };
            pages.insert(pages.end(), above.begin(), above.end());
            navigation->setViewControllers(pages, false);
        },
        nullptr);
}

void presentLoginWhenAccountFreeze(const std::shared_ptr<ViewController>& page)
{
    presentLoginBacktoRoot(
        page, true, true,
        [](const std::shared_ptr<KVLoginPage>&) {
            auto alert = BBAlertView::initWithStyle(
                2, std::nullopt, accountFrozenMessage(), nullptr, {}, std::nullopt, std::string("确定"));
            alert->show();
        },
        nullptr, nullptr);
}

void presentLoginForUnFreeze(const std::shared_ptr<ViewController>& page, const platform::Value& info)
{
    presentLoginBacktoRoot(
        page, true, true,
        [info](const std::shared_ptr<KVLoginPage>& login) {
            std::weak_ptr<KVLoginPage> weakLogin = login;
            KVLoginShell::current()->analysisUnfreezeInfo(
                info, [weakLogin](bool succeeded, const platform::Value& data) {
                    if (!succeeded)
                        return;
                    afterLoginDelay([weakLogin, data] {
                        if (auto login = weakLogin.lock())
                            login->unfreezeAccount(data);
                    });
                });
        },
        nullptr, nullptr);
}
