#include "Src/GesturePassword/Controller/GesturePasswordCheckViewController.h"

#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Graphics/Color.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "PlumoraCommonLibs/Config/Config.h"
#include "Src/GesturePassword/Model/GesturePasswordDataSourceManager.h"
#include "Src/GesturePassword/View/GestureCheckViews.h"
#include "Src/LoginAndUserInfo/Category/UIViewController+Login.h"
#include "Src/LoginAndUserInfo/KVLoginShell.h"
#include "Src/LoginAndUserInfo/Service/KVPassportLoginService.h"
#include "Src/LoginAndUserInfo/UserCenter.h"

#include <cstdio>
#include <string>

namespace ui = platform::ui;
namespace gfx = platform::gfx;

namespace {
long gestureCheckCount()
{
    const std::string text = Config::currentConfig().gestureCheckIndex();
    try {
        return text.empty() ? 0 : std::stol(text);
    } catch (...) {
        return 0;
    }
}
void setGestureCheckCount(long count)
{
    Config::currentConfig().setGestureCheckIndex(std::to_string(count));
}
} // namespace

std::shared_ptr<GesturePasswordCheckViewController> GesturePasswordCheckViewController::create()
{
    return std::shared_ptr<GesturePasswordCheckViewController>(new GesturePasswordCheckViewController());
}

GesturePasswordCheckViewController::GesturePasswordCheckViewController()
{
    setPageTitle("手势密码");
}

std::shared_ptr<GesturePasswordCheckViewController> GesturePasswordCheckViewController::self()
{
    return std::static_pointer_cast<GesturePasswordCheckViewController>(sharedController());
}

const std::shared_ptr<GestureCheckView>& GesturePasswordCheckViewController::checkView()
{
    if (!checkView_) {
        std::weak_ptr<GesturePasswordCheckViewController> weak = self();
        checkView_ = GestureCheckView::initWithOwnerWithEvent(
            std::static_pointer_cast<LockScreenDelegate>(self()), [weak](ui::Button& button) {
                if (auto page = weak.lock())
                    page->buttonPressed(button);
            });
    }
    return checkView_;
}

void GesturePasswordCheckViewController::viewDidLoad()
{
    setIsHidenBackBtn(true);
    CommonViewController::viewDidLoad();
    view()->setBackgroundColor(gfx::Color::whiteColor());
    view()->addSubview(checkView());
}

void GesturePasswordCheckViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    // Keyboards close; windows above the lock window give up key status to it.
    auto lockWindow = std::dynamic_pointer_cast<ui::ApplicationWindow>(view()->window());
    for (const auto& window : ui::Application::shared().windows()) {
        window->endEditing(true);
        if (lockWindow && window != lockWindow && window->windowLevel() > lockWindow->windowLevel())
            window->resignKeyWindow();
    }
    if (lockWindow)
        lockWindow->makeKeyAndVisible();
}

void GesturePasswordCheckViewController::viewDidAppear(bool animated)
{
    setPageTitle("账户-安全设置-手势解锁页");
    CommonViewController::viewDidAppear(animated);
}

void GesturePasswordCheckViewController::lockScreen(SPLockScreen& pad, long long pattern)
{
    auto keep = self();
    auto& keeper = GesturePasswordDataSourceManager::sharedInstance();
    const std::string stored = keeper.getGesturePassword().value_or("");
    const std::string text = std::to_string(pattern);
    if (GesturePasswordDataSourceManager::patternMatches(stored, text)) {
        setGestureCheckCount(0);
        KVLoginShell::current()->hideGesturePasswordWindow();
        if (GesturePasswordDataSourceManager::isRawPattern(stored))
            keeper.updateGesturePassword(stored);
        return;
    }
    const long n = gestureCheckCount();
    auto info = checkView()->infoLabel();
    checkView()->topView()->userIdLbl()->setHidden(true);
    info->setBackgroundColor(gfx::Color::colorWithRed(121 / 255.0, 122 / 255.0, 124 / 255.0));
    char message[128];
    std::snprintf(message, sizeof message, kWrongFormat, static_cast<int>(4 - n));
    info->setText(message);
    info->setTextColor(gfx::Color::colorWithRed(243 / 255.0, 243 / 255.0, 243 / 255.0));
    if (n > 3) {
        keeper.deleteGestureData();
        setGestureCheckCount(0);
        signOutSession();
        std::weak_ptr<GesturePasswordCheckViewController> weak = self();
        auto alert
            = BBAlertView::initWithStyle(2, std::nullopt, kLockedOut, nullptr, {}, "确定", std::nullopt);
        alert->setCancelBlock([weak] {
            if (auto page = weak.lock())
                page->switchLoginCtr();
        });
        alert->show();
        return;
    }
    setGestureCheckCount(n + 1);
    if (!keeper.getShowGesture()) {
        pad.setIsGestureWrong(true);
        pad.showWrongGesture();
    }
    gestureShakeView(info);
}

void GesturePasswordCheckViewController::buttonPressed(ui::Button& button)
{
    if (button.tag() == GestureCheckView::kOtherLoginTag)
        loginByOtherId();
    else if (button.tag() == GestureCheckView::kForgotTag)
        forgotPassword();
}

void GesturePasswordCheckViewController::signOutSession()
{
    // The session's user goes before the logout is sent; its answer is not awaited.
    UserCenter::defaultCenter().setUserInfoDTO(nullptr);
    KVPassportLoginService::beginLogoutWithSuccess(nullptr, nullptr);
}

void GesturePasswordCheckViewController::forgotPassword()
{
    std::weak_ptr<GesturePasswordCheckViewController> weak = self();
    auto alert = BBAlertView::initWithStyle(2, std::nullopt, kForgotMessage, nullptr, {}, "取消", "重新登录");
    alert->setConfirmBlock([weak] {
        auto page = weak.lock();
        if (!page)
            return;
        GesturePasswordDataSourceManager::sharedInstance().deleteGestureData();
        setGestureCheckCount(0);
        page->signOutSession();
        page->switchLoginCtr();
    });
    alert->show();
}

void GesturePasswordCheckViewController::loginByOtherId()
{
    auto& defaults = platform::UserDefaults::standard();
    defaults.setObject(platform::Value(""), "birthday");
    defaults.synchronize();
    setGestureCheckCount(0);
    signOutSession();
    switchLoginCtr();
}

void GesturePasswordCheckViewController::switchLoginCtr()
{
    auto keep = self();
    auto shell = KVLoginShell::current();
    shell->hideGesturePasswordWindow();
    // The lock window is gone: the login page comes up over the tab bar, back at its roots.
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
