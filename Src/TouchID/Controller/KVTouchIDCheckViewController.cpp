#include "Src/TouchID/Controller/KVTouchIDCheckViewController.h"

#include "Platform/Foundation/Logger.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Graphics/Color.h"
#include "Platform/UI/Button.h"
#include "KVCommonLibs/KVShared/ImageView/EGOImageViewEx.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/LoginAndUserInfo/Category/UIViewController+Login.h"
#include "Src/LoginAndUserInfo/KVLoginLockStep.h"
#include "Src/LoginAndUserInfo/KVLoginShell.h"
#include "Src/LoginAndUserInfo/Service/KVPassportLoginService.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/TouchID/Model/KVTouchIDManager.h"
#include "Src/TouchID/Service/KVTouchIDOffer.h"
#include "Src/TouchID/Service/KVTouchIDService.h"
#include "Src/TouchID/View/KVTouchIDView.h"

namespace ui = platform::ui;

void registerTouchIDPages()
{
    // The login's lock step offers the fingerprint where it is still off and the device can read one.
    KVLoginLockStep::setTouchID([] { return KVTouchIDManager::sharedInstance().isOpenedTouchID() != 1; },
        [](std::function<void()> enabled) {
            if (KVTouchIDService::isSupportTouchID())
                KVTouchIDOffer::show(std::move(enabled), true);
        });
    if (!KVPageClassRegistry::isRegistered("KVTouchIDCheckViewController"))
        KVPageClassRegistry::registerType<KVTouchIDCheckViewController>("KVTouchIDCheckViewController",
            "CommonViewController", [] { return KVTouchIDCheckViewController::create(); });
}

std::shared_ptr<KVTouchIDCheckViewController> KVTouchIDCheckViewController::create()
{
    return std::shared_ptr<KVTouchIDCheckViewController>(new KVTouchIDCheckViewController());
}

KVTouchIDCheckViewController::KVTouchIDCheckViewController()
{
    setPageTitle("账户-登录管理-指纹解锁页");
}

std::shared_ptr<KVTouchIDCheckViewController> KVTouchIDCheckViewController::self()
{
    return std::static_pointer_cast<KVTouchIDCheckViewController>(sharedController());
}

const std::shared_ptr<KVTouchIDView>& KVTouchIDCheckViewController::touchView()
{
    if (!touchView_)
        touchView_ = KVTouchIDView::initWithOwnerWithEvent({});
    return touchView_;
}

void KVTouchIDCheckViewController::viewDidLoad()
{
    setIsHidenBackBtn(true);
    CommonViewController::viewDidLoad();
    view()->setBackgroundColor(platform::gfx::Color::whiteColor());
    auto content = touchView();
    const platform::Value head = platform::UserDefaults::standard().objectForKey("sysHeadId");
    if (head.isString() && !head.string().empty())
        content->imageHead()->setImageURL(head.string());
    std::weak_ptr<KVTouchIDCheckViewController> weak = self();
    content->btnMidFinger()->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->startTouchID();
        },
        ui::ControlEventTouchUpInside);
    content->btnFoot()->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->otherNumLogin();
        },
        ui::ControlEventTouchUpInside);
    view()->addSubview(content);
}

void KVTouchIDCheckViewController::startTouchID()
{
    ++promptsStarted_;
    std::weak_ptr<KVTouchIDCheckViewController> weak = self();
    KVTouchIDService::startTouchIDWithTitle(
        kFallbackTitle,
        [weak](bool success, long code) {
            auto page = weak.lock();
            if (!page)
                return;
            if (success) {
                ui::View::animateWithDuration(1.0, [page] { page->view()->setAlpha(0); });
                platform::RunLoop::main().addTimer(1.0, false, [weak] {
                    if (auto page = weak.lock())
                        page->validateSuccess();
                });
                return;
            }
            if (code == -3) {
                PLATFORM_LOG_INFO("touch id: the user chose the login password");
                page->loginByOtherId();
            }
        },
        [weak](long) {
            auto page = weak.lock();
            if (!page)
                return;
            page->changedAlert_ = ui::AlertView::create("", kChangedMessage,
                std::static_pointer_cast<ui::AlertViewDelegate>(page), std::string(kFallbackTitle),
                { "取消" });
            page->changedAlert_->show();
        });
}

void KVTouchIDCheckViewController::clickedButtonAtIndex(ui::AlertView&, long buttonIndex)
{
    changedAlert_ = nullptr;
    if (buttonIndex == 0)
        loginByOtherId();
}

void KVTouchIDCheckViewController::otherNumLogin()
{
    loginByOtherId();
}

void KVTouchIDCheckViewController::validateSuccess()
{
    KVLoginShell::current()->hideGesturePasswordWindow();
}

void KVTouchIDCheckViewController::loginByOtherId()
{
    auto keep = self();
    UserCenter::defaultCenter().setUserInfoDTO(nullptr);
    KVPassportLoginService::beginLogoutWithSuccess(nullptr, nullptr);
    auto shell = KVLoginShell::current();
    shell->hideGesturePasswordWindow();
    auto host = shell->tabBarViewController();
    if (!host)
        return;
    std::weak_ptr<KVLoginShell> weakShell = shell;
    presentLoginBacktoRoot(
        host, true, true, nullptr,
        [weakShell](bool signedIn) {
            auto shell = weakShell.lock();
            if (shell && signedIn)
                shell->popToRootViewControllerImmediatelyWithAnimated(true);
        },
        nullptr);
}
