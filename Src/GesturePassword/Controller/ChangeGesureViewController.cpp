#include "Src/GesturePassword/Controller/ChangeGesureViewController.h"

#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Graphics/Color.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Src/GesturePassword/Controller/LockSettingViewController.h"
#include "Src/GesturePassword/Model/GesturePasswordDataSourceManager.h"
#include "Src/GesturePassword/View/GestureCheckViews.h"

#include <string>

std::shared_ptr<ChangeGesureViewController> ChangeGesureViewController::create()
{
    return std::shared_ptr<ChangeGesureViewController>(new ChangeGesureViewController());
}

ChangeGesureViewController::ChangeGesureViewController()
{
    setTitle("修改手势密码");
}

void ChangeGesureViewController::viewDidLoad()
{
    setIsHidenBackBtn(false);
    CommonViewController::viewDidLoad();
    view()->setBackgroundColor(platform::gfx::Color::whiteColor());
    const auto screen = platform::ui::Screen::mainScreen().bounds();
    contentView_ = ChangeGustureView::initWithFrame({ 0, 0, screen.size.width, screen.size.height - 20 },
        std::static_pointer_cast<LockScreenDelegate>(
            std::static_pointer_cast<ChangeGesureViewController>(sharedController())));
    view()->addSubview(contentView_);
}

void ChangeGesureViewController::viewDidAppear(bool animated)
{
    setPageTitle("账户-安全设置-原手势密码（仅ios）");
    CommonViewController::viewDidAppear(animated);
}

void ChangeGesureViewController::lockScreen(SPLockScreen&, long long pattern)
{
    auto& keeper = GesturePasswordDataSourceManager::sharedInstance();
    const std::string stored = keeper.getGesturePassword().value_or("");
    if (GesturePasswordDataSourceManager::patternMatches(stored, std::to_string(pattern))) {
        if (GesturePasswordDataSourceManager::isRawPattern(stored))
            keeper.updateGesturePassword(stored);
        auto page = LockSettingViewController::create();
        page->setInfoLabelStatus(0);
        page->setIsFromChangeView(true);
        page->setHidesBottomBarWhenPushed(true);
        if (auto navigation = navigationController())
            navigation->pushViewController(page, false);
        return;
    }
    presentSheet(
        sharedController(), kWrongTip, platform::ui::Screen::mainScreen().bounds().size.height - 100);
}
