#include "Src/GesturePassword/Controller/LockSettingViewController.h"

#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "PlumoraCommonLibs/Config/Config.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/GesturePassword/Controller/ChangeGesureViewController.h"
#include "Src/GesturePassword/Controller/GesturePasswordCheckViewController.h"
#include "Src/GesturePassword/Model/GesturePasswordDataSourceManager.h"
#include "Src/GesturePassword/View/GestureCheckViews.h"
#include "Src/LoginAndUserInfo/KVLoginLockStep.h"
#include "Src/LoginAndUserInfo/Model/UserNameDAO.h"
#include "Src/TouchID/Model/KVTouchIDManager.h"
#include "Src/TouchID/Service/KVTouchIDOffer.h"
#include "Src/TouchID/Service/KVTouchIDService.h"

#include <string>

namespace ui = platform::ui;
namespace gfx = platform::gfx;

namespace {
gfx::Color lockSettingWarningGrey()
{
    return gfx::Color::colorWithRed(121 / 255.0, 122 / 255.0, 124 / 255.0);
}
} // namespace

bool gesturePasswordNeeded()
{
    auto& keeper = GesturePasswordDataSourceManager::sharedInstance();
    if (!keeper.isExistCurrentGestureData())
        return true;
    if (keeper.getStartLock()) {
        const auto stored = keeper.getGesturePassword();
        return !stored || stored->empty() || *stored == "null" || *stored == "(null)";
    }
    return !UserNameDAO().queryisExistUserNameFromDB(Config::currentConfig().username());
}

void registerGesturePasswordPages()
{
    // The login's lock step opens the set page by its class name and asks this feature first.
    KVLoginLockStep::setGestureNeeded(gesturePasswordNeeded);
    if (!KVPageClassRegistry::isRegistered("LockSettingViewController"))
        KVPageClassRegistry::registerType<LockSettingViewController>("LockSettingViewController",
            "CommonViewController", [] { return LockSettingViewController::create(); });
    if (!KVPageClassRegistry::isRegistered("GesturePasswordCheckViewController"))
        KVPageClassRegistry::registerType<GesturePasswordCheckViewController>(
            "GesturePasswordCheckViewController", "CommonViewController",
            [] { return GesturePasswordCheckViewController::create(); });
    if (!KVPageClassRegistry::isRegistered("ChangeGesureViewController"))
        KVPageClassRegistry::registerType<ChangeGesureViewController>("ChangeGesureViewController",
            "CommonViewController", [] { return ChangeGesureViewController::create(); });
}

std::shared_ptr<LockSettingViewController> LockSettingViewController::create()
{
    return std::shared_ptr<LockSettingViewController>(new LockSettingViewController());
}

LockSettingViewController::LockSettingViewController()
{
    setTitle("设置手势密码");
    setIsHidenBackBtn(true);
}

std::shared_ptr<LockSettingViewController> LockSettingViewController::self()
{
    return std::static_pointer_cast<LockSettingViewController>(sharedController());
}

void LockSettingViewController::viewDidLoad()
{
    setIsHidenBackBtn(!isFromChangeView_);
    CommonViewController::viewDidLoad();
    view()->setBackgroundColor(gfx::Color::whiteColor());
    buildOnce();
}

void LockSettingViewController::viewDidAppear(bool animated)
{
    setTitle(isFromChangeView_ ? "修改手势密码" : "设置手势密码");
    setPageTitle(isFromChangeView_ ? "账户-安全设置-修改手势密码" : "登录管理-登录成功-设置手势密码");
    CommonViewController::viewDidAppear(animated);
    view()->setBackgroundColor(gfx::Color::whiteColor());
    buildOnce();
    updateOutlook();
    if (isFromRegisteView_ && KVTouchIDManager::sharedInstance().isOpenedTouchID() == 0
        && KVTouchIDService::isSupportTouchID()) {
        std::weak_ptr<LockSettingViewController> weak = self();
        KVTouchIDOffer::show(
            [weak] {
                auto page = weak.lock();
                if (page && page->completedBlock_)
                    page->completedBlock_(true);
            },
            false);
    }
}

void LockSettingViewController::buildOnce()
{
    if (built_)
        return;
    built_ = true;
    const double W = view()->bounds().size.width > 0 ? view()->bounds().size.width
                                                     : ui::Screen::mainScreen().bounds().size.width;
    const double H = ui::Screen::mainScreen().bounds().size.height;
    const double top = 64 + 16;
    smallLockScreenView_ = SPSmallLockScreen::initWithFrame({ (W - 58) / 2, top, 58, 58 });
    view()->addSubview(smallLockScreenView_);

    infoLabel_ = ui::Label::create({ 20, smallLockScreenView_->frame().maxY() + 8, W - 40, 25 });
    infoLabel_->setFont(gfx::Font::systemFontOfSize(16));
    infoLabel_->setTextAlignment(gfx::TextAlignment::Center);
    infoLabel_->layer().setCornerRadius(8);
    infoLabel_->setClipsToBounds(true);
    view()->addSubview(infoLabel_);

    lockScreenView_ = SPLockScreen::initWithShowGesture(true, { 0, 0, W, W - 60 });
    auto frame = lockScreenView_->frame();
    frame.origin.y = infoLabel_->frame().maxY() + 8;
    lockScreenView_->setFrame(frame);
    lockScreenView_->setDelegate(std::static_pointer_cast<LockScreenDelegate>(self()));
    view()->addSubview(lockScreenView_);

    reSetBtn_ = ui::Button::create({ (W - 100) / 2, H - 60, 100, 25 });
    reSetBtn_->setTitle(kResetTitle);
    reSetBtn_->setTitleColor(gestureTraceBlue());
    reSetBtn_->titleLabel()->setFont(gfx::Font::systemFontOfSize(14));
    reSetBtn_->setHidden(true);
    std::weak_ptr<LockSettingViewController> weak = self();
    reSetBtn_->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->resetButtonPressed();
        },
        ui::ControlEventTouchUpInside);
    view()->addSubview(reSetBtn_);

    if (isFromChangeView_) {
        backBtn_ = ui::Button::create({ 10, 27, 30, 30 });
        backBtn_->setImage(gfx::Image::imageNamed("common_back_icon.png"));
        backBtn_->addAction(
            [weak](ui::Control&) {
                if (auto page = weak.lock())
                    page->backNavItemTapped();
            },
            ui::ControlEventTouchUpInside);
        view()->addSubview(backBtn_);
    }
}

void LockSettingViewController::updateOutlook()
{
    if (!infoLabel_)
        return;
    switch (infoLabelStatus_) {
    case 0:
    case 1:
        infoLabel_->setText(infoLabelStatus_ == 0 ? kFirstPrompt : kConfirmPrompt);
        infoLabel_->setTextColor(gestureSlate());
        infoLabel_->setBackgroundColor(gfx::Color::clearColor());
        break;
    default:
        infoLabelStatus_ = 1;
        reSetBtn_->setHidden(false);
        showWarning(kMismatchPrompt);
        break;
    }
}

void LockSettingViewController::showWarning(const std::string& text)
{
    infoLabel_->setText(text);
    infoLabel_->setTextColor(gfx::Color::whiteColor());
    infoLabel_->setBackgroundColor(lockSettingWarningGrey());
    gestureShakeView(infoLabel_);
}

void LockSettingViewController::lockScreen(SPLockScreen& pad, long long pattern)
{
    if (infoLabelStatus_ == 0) {
        if (!pad.checkPattern()) {
            showWarning(kTooSimple);
            return;
        }
        currentNumber_ = pattern;
        infoLabelStatus_ = 1;
        for (char digit : std::to_string(pattern))
            smallLockScreenView_->setDotSelected(digit - '0', true);
        updateOutlook();
        return;
    }
    if (currentNumber_ && pattern == *currentNumber_) {
        finishSetting(pattern);
        return;
    }
    infoLabelStatus_ = 2;
    updateOutlook();
}

void LockSettingViewController::finishSetting(long long pattern)
{
    auto keep = self();
    const std::string text = std::to_string(pattern);
    dto_.password = text;
    dto_.userId = Config::currentConfig().username();
    dto_.isStartLock = "1";
    dto_.isShowGesture = "1";
    auto& keeper = GesturePasswordDataSourceManager::sharedInstance();
    const auto stored = keeper.getGesturePassword();
    if (keeper.getStartLock() && stored && !stored->empty())
        keeper.updateGesturePassword(text);
    else
        keeper.storeGesturePasswordDocuments(dto_);
    if (completedBlock_) {
        auto block = completedBlock_;
        block(true);
    }
    if (auto navigation = navigationController()) {
        for (const auto& page : navigation->viewControllers()) {
            if (!KVPageClassRegistry::isKindOfClass(*page, "KVLoginManageViewController"))
                continue;
            presentSheet(page, isFromChangeView_ ? "手势密码修改成功" : "手势密码设置成功");
            if (auto settings = std::dynamic_pointer_cast<KVSecuritySettingsPage>(page))
                settings->reloadSecurityTable();
            navigation->popToViewController(page, true);
            break;
        }
    }
    if (resultBlock_)
        resultBlock_(nullptr);
}

void LockSettingViewController::resetButtonPressed()
{
    infoLabelStatus_ = 0;
    currentNumber_.reset();
    smallLockScreenView_->clearDots();
    updateOutlook();
    reSetBtn_->setHidden(true);
}

void LockSettingViewController::backNavItemTapped()
{
    auto navigation = navigationController();
    if (!navigation)
        return;
    for (const auto& page : navigation->viewControllers())
        if (KVPageClassRegistry::isKindOfClass(*page, "KVLoginManageViewController")) {
            navigation->popToViewController(page, true);
            return;
        }
    CommonViewController::backNavItemTapped();
}
