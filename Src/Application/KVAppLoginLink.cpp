#include "Src/Application/KVAppLoginLink.h"

#include "KVCommonLibs/KVFoundation/Command/CommandManage.h"
#include "Platform/Injection/Injector.h"
#include "Platform/UI/ViewController.h"
#include "Src/Application/AppDelegate.h"
#include "Src/Application/KVTabBarViewController.h"
#include "Src/LoginAndUserInfo/Category/UIViewController+Login.h"
#include "Src/LoginAndUserInfo/Control/AutoLoginCommand.h"
#include "Src/LoginAndUserInfo/KVLoginShell.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/MessageCenter/Service/MessageService.h"
#include "Src/RegisterAndRealName/Controller/RegisteViewController.h"
#include "Src/UnfreezeAccount/Controller/UnfreezeViewController.h"
#include "Src/UnfreezeAccount/Model/UnfreezeDataManager.h"

namespace {

// The login subsystem's view of the shell: the current app delegate's stamp and tab bar.
class KVAppDelegateLoginShell final : public KVLoginShell {
public:
    void setLastLoginTime(double seconds) override
    {
        if (auto delegate = AppDelegate::currentAppDelegate())
            delegate->setLastLoginTime(seconds);
    }
    void loginStateChanged() override
    {
        if (auto delegate = AppDelegate::currentAppDelegate())
            delegate->loginStateChanged();
    }
    void unbindPushAccount() override { MessageService::unbindAccountWithSuccess(nullptr, nullptr); }
    std::shared_ptr<platform::ui::ViewController> tabBarViewController() override
    {
        auto delegate = AppDelegate::currentAppDelegate();
        return delegate ? delegate->tabBarVC() : nullptr;
    }
    void popToRootViewControllerImmediatelyWithAnimated(bool animated) override
    {
        if (auto delegate = AppDelegate::currentAppDelegate(); delegate && delegate->tabBarVC())
            delegate->tabBarVC()->popToRootViewControllerImmediatelyWithAnimated(animated);
    }
    void hideGesturePasswordWindow() override
    {
        if (auto delegate = AppDelegate::currentAppDelegate())
            delegate->hideGesturePasswordWindow();
    }
    void presentUnFreezeFound() override
    {
        if (auto delegate = AppDelegate::currentAppDelegate(); delegate && delegate->tabBarVC())
            delegate->tabBarVC()->presentUnFreezeFound();
    }
    std::shared_ptr<platform::ui::ViewController> registrationPage() override
    {
        return RegisteViewController::create();
    }
    std::shared_ptr<platform::ui::ViewController> unfreezeAppealPage(
        const platform::Value& appealInfo) override
    {
        return UnfreezeViewController::initWithUnfreezeInfo(appealInfo);
    }
    void analysisUnfreezeInfo(const platform::Value& info, UnfreezeFinish finish) override
    {
        UnfreezeDataManager::analysisUnfreezeInfo(info, std::move(finish));
    }
};

const UserInfoDTO* kvSignedInRecord()
{
    auto& center = UserCenter::defaultCenter();
    return center.isLogined() && center.userInfoDTO() ? center.userInfoDTO().get() : nullptr;
}

} // namespace

bool KVAppLoginLink::isLogined()
{
    return UserCenter::defaultCenter().isLogined();
}

void KVAppLoginLink::runAutoLogin(long type, AutoLoginFinish finish)
{
    auto command = Command::command<AutoLoginCommand>();
    command->setType(type);
    CommandManage::excuteCommand(command, [finish = std::move(finish)](const std::shared_ptr<Command>& done) {
        // A command refused while another ran is answered with the running one.
        auto login = std::dynamic_pointer_cast<AutoLoginCommand>(done);
        if (!finish)
            return;
        if (!login) {
            finish(false, platform::Value());
            return;
        }
        finish(login->autoLoginSuccess(), login->moreInfo().value_or(platform::Value()));
    });
}

void KVAppLoginLink::presentLoginBacktoRoot(const std::shared_ptr<platform::ui::ViewController>& tabBar)
{
    if (tabBar)
        presentLoginForEndedSession(tabBar);
}

void KVAppLoginLink::loginFromViewController(
    const std::shared_ptr<platform::ui::ViewController>& page, std::function<void(bool)> finish)
{
    if (page)
        loginWithFinishBlock(page, std::move(finish), nullptr);
}

bool KVAppLoginLink::isAccountFreeze()
{
    auto record = kvSignedInRecord();
    return record && record->isAccountFreeze();
}

bool KVAppLoginLink::isFoundFreeze()
{
    auto record = kvSignedInRecord();
    return record && record->isFoundFreeze();
}

std::string KVAppLoginLink::isBindMobile()
{
    auto record = kvSignedInRecord();
    return record ? record->isBindMobile() : std::string();
}

std::string KVAppLoginLink::logonId()
{
    auto record = kvSignedInRecord();
    return record ? record->logonId() : std::string();
}

std::string KVAppLoginLink::userName()
{
    auto record = kvSignedInRecord();
    if (!record)
        return {};
    return record->logonId().empty() ? record->userName() : record->logonId();
}

std::string KVAppLoginLink::balance()
{
    auto record = kvSignedInRecord();
    return record ? record->plumoraBalance() : std::string();
}

void KVAppLoginLink::presentLoginWhenAccountFreeze(
    const std::shared_ptr<platform::ui::ViewController>& tabBar)
{
    ::presentLoginWhenAccountFreeze(tabBar);
}

void KVAppLoginLink::presentLoginForUnFreeze(
    const std::shared_ptr<platform::ui::ViewController>& tabBar, const platform::Value& moreInfo)
{
    ::presentLoginForUnFreeze(tabBar, moreInfo);
}

void KVAppLoginLink::setWherefrom(long wherefrom)
{
    UserCenter::defaultCenter().setWherefrom(static_cast<std::int32_t>(wherefrom));
}

void KVAppLoginLink::bindShell()
{
    auto& injector = platform::Injector::defaultInjector();
    if (!std::dynamic_pointer_cast<KVAppDelegateLoginShell>(injector.getObject<KVLoginShell>()))
        injector.bind<KVLoginShell>(std::make_shared<KVAppDelegateLoginShell>());
}
