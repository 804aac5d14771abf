#include "Src/Application/KVTabBarViewController.h"

#include "KVCommonLibs/KVShared/Tip/UIView+KVOverlay.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TabBar.h"
#include "Platform/UI/TabBarItem.h"
#include "PlumoraCommonLibs/Config/Config.h"
#include "Src/Application/KVAppLoginLink.h"
#include "Src/Application/KVHomeViewController.h"
#include "Src/Global/GlobalDataCenter.h"
#include "Src/NavigationController/KVAuthNavigationController.h"
#include "Src/Global/Model/AppsSwitch.h"
#include "Src/Global/Model/QavSwitchDTO.h"

#include <string>

namespace {

// A titled page standing for a tab whose feature is not built yet.
class KVTabStandInPage final : public platform::ui::ViewController {
public:
    explicit KVTabStandInPage(std::string title) { setTitle(std::move(title)); }

protected:
    void viewDidLoad() override
    {
        using namespace platform;
        auto root = view();
        root->setBackgroundColor(gfx::Color::fromHex(0xF2F2F2));
        const auto bounds = root->bounds();
        auto label
            = ui::Label::create({ { 20, bounds.size.height / 2 - 15 }, { bounds.size.width - 40, 30 } });
        label->setText(title());
        label->setFont(gfx::Font::systemFontOfSize(17));
        label->setTextColor(gfx::Color::darkGrayColor());
        label->setTextAlignment(gfx::TextAlignment::Center);
        root->addSubview(label);
    }
};

bool kvTabIsBlankText(const std::string& text)
{
    return text.empty() || text == "null" || text == "(null)" || text == "<null>";
}

bool kvTabViewHasTag(const std::shared_ptr<platform::ui::View>& view, long tag)
{
    if (!view)
        return false;
    if (view->tag() == tag)
        return true;
    for (const auto& child : view->subviews()) {
        if (kvTabViewHasTag(child, tag))
            return true;
    }
    return false;
}

} // namespace

std::shared_ptr<KVTabBarViewController> KVTabBarViewController::create()
{
    return std::shared_ptr<KVTabBarViewController>(new KVTabBarViewController());
}

std::shared_ptr<platform::ui::NavigationController> KVTabBarViewController::makeTabNavigationController(
    const std::shared_ptr<platform::ui::ViewController>& root)
{
    // Every tab's navigation controller is made here, so the tabs share one navigation class: the one
    // that signs the user in before a protected page.
    return KVAuthNavigationController::initWithRootViewController(root);
}

void KVTabBarViewController::viewDidLoad()
{
    TabBarController::viewDidLoad();
    homeVC_ = KVHomeViewController::create();
    homeVC_->setTitle("首页");
    homeNavigationVC_ = makeTabNavigationController(homeVC_);
    std::vector<std::shared_ptr<platform::ui::ViewController>> tabs { homeNavigationVC_ };
    for (const char* title : { "理财", "生活", "资讯", "我的" })
        tabs.push_back(makeTabNavigationController(std::make_shared<KVTabStandInPage>(title)));
    const char* titles[] = { "首页", "理财", "生活", "资讯", "我的" };
    for (std::size_t i = 0; i < tabs.size(); ++i)
        tabs[i]->setTitle(titles[i]);
    setViewControllers(std::move(tabs));
    setSelectedIndex(0);
}

void KVTabBarViewController::applyBarAppearance()
{
    using namespace platform;
    const auto& screen = ui::Screen::mainScreen();
    const double scale = screen.scale();
    auto& bar = tabBar();
    bar->setShadowImage(gfx::Image::imageWithColor(
        gfx::Color::clearColor(), { screen.bounds().size.width, 1.0 / scale }, scale));
    auto white = gfx::Image::imageWithColor(gfx::Color::whiteColor(), { 3, bar->frame().size.height }, scale);
    bar->setBackgroundImage(white->resizableImageWithCapInsets({ 0, 1, 0, 1 }, gfx::ResizingMode::Stretch));
}

void KVTabBarViewController::viewDidAppear(bool animated)
{
    TabBarController::viewDidAppear(animated);
    if (isLaunch_ && !KVAppLoginLink::isLogined()) {
        isLaunch_ = false;
        startAutoLogin();
    }
}

void KVTabBarViewController::startAutoLogin()
{
    auto& config = Config::currentConfig();
    if (!config.hasAutoLoginToken() || kvTabIsBlankText(config.username()))
        return;
    std::weak_ptr<KVTabBarViewController> weak
        = std::static_pointer_cast<KVTabBarViewController>(shared_from_this());
    KVAppLoginLink::runAutoLogin(1, [weak](bool autoLoginSuccess, const platform::Value& moreInfo) {
        auto self = weak.lock();
        if (!self)
            return;
        if (kvTabViewHasTag(self->view(), kLoadingOverlayIndicatorTag))
            removeImageGifOverFlowView(self->view());
        if (autoLoginSuccess)
            self->loginSuccessed(2, moreInfo);
    });
}

void KVTabBarViewController::loginSuccessed(long type, const platform::Value& moreInfo)
{
    auto self = std::static_pointer_cast<KVTabBarViewController>(shared_from_this());
    if (KVAppLoginLink::isAccountFreeze()) {
        auto switches = GlobalDataCenter::defaultCenter().qavSwitchDTO();
        auto unfreeze = switches ? switches->unfreezeDto() : nullptr;
        if (unfreeze && unfreeze->moduleStatus() == "close")
            KVAppLoginLink::presentLoginWhenAccountFreeze(self);
        else
            KVAppLoginLink::presentLoginForUnFreeze(self, moreInfo);
        return;
    }
    // The phone binding and unfreeze notices (steps between) come with their features.
    platform::NotificationCenter::defaultCenter().post("LOGIN_OK_MESSAGE", nullptr,
        platform::Value(platform::Value::Dictionary { { "LoginSuccessType", platform::Value(type) } }));
    Config::currentConfig().setPassword(std::nullopt);
}

void KVTabBarViewController::HideGestureTounfreezecapital()
{
    // Nothing is deferred while no lock window can be up.
}

void KVTabBarViewController::popAction(bool animated)
{
    auto navigation = std::dynamic_pointer_cast<platform::ui::NavigationController>(selectedViewController());
    if (navigation && navigation->viewControllers().size() > 1)
        navigation->popToRootViewControllerAnimated(animated);
    if (selectedIndex() != 0)
        setSelectedIndex(0);
}

void KVTabBarViewController::popToRootViewControllerImmediatelyWithAnimated(bool animated)
{
    popAction(animated);
}

std::shared_ptr<KVHomeViewController> KVTabBarViewController::homeVC()
{
    if (!homeVC_ && homeNavigationVC_ && !homeNavigationVC_->viewControllers().empty())
        homeVC_
            = std::dynamic_pointer_cast<KVHomeViewController>(homeNavigationVC_->viewControllers().front());
    return homeVC_;
}

void KVTabBarViewController::showHomeVCRedPoint(bool show)
{
    if (auto home = homeVC())
        home->headerRedImageView()->setHidden(!show);
}
