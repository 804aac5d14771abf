#include "Src/RealName/Controller/UIViewController+CompleteUserInfo.h"

#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/UI/ViewController.h"
#include "Src/LoginAndUserInfo/Category/UIViewController+Login.h"
#include "Src/LoginAndUserInfo/KVLoginSettings.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/NavigationController/CompleteInfoDelegate.h"
#include "Src/NavigationController/KVProtocolNavigationController.h"
#include "Src/RealName/Controller/KVProtocolNavigationRootVC.h"

void doWhenAccountNotActive(const std::shared_ptr<platform::ui::ViewController>& page,
    const std::optional<std::string>& key, std::weak_ptr<CompleteInfoDelegate> delegate)
{
    if (UserCenter::defaultCenter().isLogined()) {
        activeAccount(page, key, delegate);
        return;
    }
    std::weak_ptr<platform::ui::ViewController> weak = page;
    loginWithFinishBlock(page,
        [weak, key, delegate](bool signedIn) {
            auto self = weak.lock();
            if (self && signedIn)
                activeAccount(self, key, delegate);
        },
        {});
}

void activeAccount(const std::shared_ptr<platform::ui::ViewController>& page,
    const std::optional<std::string>& key, std::weak_ptr<CompleteInfoDelegate> delegate)
{
    auto user = UserCenter::defaultCenter().userInfoDTO();
    if (user && user->isCompleteInfo()) {
        const std::string site = KVLoginSettings::walletWebSiteAddress();
        presentSheet(page,
            user->isExsitRemainPIC()
                ? "您提交的身份证件正在审核中，请登录普路摩电脑端" + site + "查看审核进度。"
                : "您提交的身份信息暂无法核实，请登录普路摩电脑端" + site + "提交证件信息。");
        return;
    }
    completeUserInfo(page, key, delegate);
}

void completeUserInfo(const std::shared_ptr<platform::ui::ViewController>& page,
    const std::optional<std::string>& key, std::weak_ptr<CompleteInfoDelegate> delegate)
{
    auto alert = BBAlertView::initWithStyle(2, std::nullopt, std::string(kRealNameGateText), nullptr, {},
        std::string("稍后再说"), std::string("去实名认证"));
    std::weak_ptr<platform::ui::ViewController> weak = page;
    if (delegate.expired())
        delegate = std::dynamic_pointer_cast<CompleteInfoDelegate>(page);
    alert->setConfirmBlock([weak, key, delegate] {
        auto self = weak.lock();
        if (!self)
            return;
        auto root = KVProtocolNavigationRootVC::rootViewControllerWithType(1);
        if (!root)
            return;
        auto flow = KVProtocolNavigationController::initWithRootViewController(root);
        if (key && !key->empty() && *key != "null" && *key != "(null)")
            flow->userInfo().set(KVProtocolNavigationController::kProtocolNavigationKey, *key);
        flow->userInfo().set(KVProtocolNavigationController::kRealNameTypeKey,
            KVProtocolNavigationController::kCompleteAndPrimaryRealname);
        flow->setCompleteInfoDelegate(delegate);
        self->presentViewController(flow, true);
    });
    alert->show();
}
