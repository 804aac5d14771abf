#include "Src/NavigationController/KVAuthNavigationController.h"

#include "KVCommonLibs/KVBase/Category/UIImage+KVAdditions.h"
#include "KVCommonLibs/KVFoundation/Command/CommandManage.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/Logger.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/View.h"
#include "PlumoraCommonLibs/Config/Config.h"
#include "Src/Global/GlobalDataCenter.h"
#include "Src/Global/Model/AppsSwitch.h"
#include "Src/Global/Model/QavSwitchDTO.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/LoginAndUserInfo/Category/UIViewController+Login.h"
#include "Src/LoginAndUserInfo/Control/AutoLoginCommand.h"
#include "Src/LoginAndUserInfo/KVLoginShell.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

using platform::ui::ViewController;

namespace {

bool kvAuthUnfreezeSwitchClosed()
{
    auto switches = GlobalDataCenter::defaultCenter().qavSwitchDTO();
    return switches && switches->unfreezeDto() && switches->unfreezeDto()->moduleStatus() == "close";
}

// The page's class name: the registered one, else its own C++ class name (pages of the app's folders
// that no one registered still have their exact class).
std::string kvAuthClassNameOf(const ViewController& page)
{
    std::string name = KVPageClassRegistry::classNameOf(page);
    if (!name.empty())
        return name;
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(page).name(), nullptr, nullptr, &status);
    if (status == 0 && demangled)
        name = demangled;
    std::free(demangled);
    return name;
}

} // namespace

KVAuthNavigationController::KVAuthNavigationController()
    : NavigationController({})
{
}

std::shared_ptr<KVAuthNavigationController> KVAuthNavigationController::initWithRootViewController(
    std::shared_ptr<ViewController> root)
{
    auto navigation = std::shared_ptr<KVAuthNavigationController>(new KVAuthNavigationController);
    if (root)
        navigation->setViewControllers({ std::move(root) }, false);
    return navigation;
}

const std::vector<std::string>& KVAuthNavigationController::protectedPageClassNames()
{
    static const std::vector<std::string> names { "ScanQRCodeController", "KVBillManageRootViewController",
        "KVFundLoanRootViewController", "TransferAccountsHomepageViewController",
        "PLMMobileRechargeViewController", "KVCreditCardRootViewController", "LifePayHistoryViewController",
        "KVArtificialServiceViewController", "ContainerCommonController", "KVRedPaperLaunchViewController",
        "KVBanlanceViewController", "KVNewBankManageRootViewController", "CouponViewController",
        "MessageCenterVC", "KVTouchIDCheckViewController" };
    return names;
}

const std::vector<std::string>& KVAuthNavigationController::navigationBarHiddenClassNames()
{
    // The securities kit's base tab page class is matched only where the kit is present; it is not.
    static const std::vector<std::string> names { "ScanQRCodeController", "KVHomeViewController",
        "AssetsViewController", "KVRedPaperLaunchViewController", "KVQCRViewController",
        "KVInformationViewController", "RegisteViewController", "KVTouchIDCheckViewController" };
    return names;
}

platform::gfx::Color KVAuthNavigationController::navigationBarColor()
{
    return platform::gfx::Color::colorWithRed(31 / 255.0, 134 / 255.0, 237 / 255.0, 1);
}

bool KVAuthNavigationController::needLogonAuth(const ViewController& page)
{
    const auto& names = protectedPageClassNames();
    return std::any_of(names.begin(), names.end(),
        [&page](const std::string& name) { return KVPageClassRegistry::isKindOfClass(page, name); });
}

bool KVAuthNavigationController::hidesNavigationBarFor(const ViewController& page)
{
    const std::string name = kvAuthClassNameOf(page);
    const auto& names = navigationBarHiddenClassNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::shared_ptr<KVAuthNavigationController> KVAuthNavigationController::self()
{
    return std::static_pointer_cast<KVAuthNavigationController>(shared_from_this());
}

const std::shared_ptr<platform::ui::ImageView>& KVAuthNavigationController::backgroundView()
{
    if (!backgroundView_) {
        backgroundView_ = platform::ui::ImageView::create(platform::ui::Screen::mainScreen().bounds());
        backgroundView_->setImage(kvCommonImage("home_system_background.png"));
        backgroundView_->setContentMode(platform::ui::ContentMode::ScaleAspectFill);
    }
    return backgroundView_;
}

void KVAuthNavigationController::setNavigationBackground(bool)
{
    setNavBarBackgoundWithColor();
}

void KVAuthNavigationController::setNavBarBackgoundWithColor()
{
    const auto& bar = navigationBar();
    bar->setAlpha(1);
    bar->setTranslucent(true);
    bar->setTitleTextAttributes(
        { platform::gfx::Font::boldSystemFontOfSize(20), platform::gfx::Color::whiteColor() });
    const double width = platform::ui::Screen::mainScreen().bounds().size.width;
    bar->setBackgroundImage(
        imageWithColor(navigationBarColor(), { width, 64 }), platform::ui::BarMetrics::Default);
    if (auto line = platform::gfx::Image::imageNamed("Images/navgation_bar_bottom_line.png"))
        bar->setShadowImage(resizeImage(*line));
}

void KVAuthNavigationController::loadView()
{
    NavigationController::loadView();
    setNavigationBackground(true);
    setDelegate(std::static_pointer_cast<platform::ui::NavigationControllerDelegate>(self()));
}

void KVAuthNavigationController::viewDidLoad()
{
    NavigationController::viewDidLoad();
    interactivePopGestureRecognizer()->setDelegate(
        std::static_pointer_cast<platform::ui::GestureRecognizerDelegate>(self()));
    view()->addSubview(backgroundView());
    view()->sendSubviewToBack(backgroundView());
    // The root page is not pushed, so its bar rule is applied here.
    if (auto top = topViewController())
        setNavigationBarHidden(hidesNavigationBarFor(*top), false);
}

void KVAuthNavigationController::viewDidAppear(bool animated)
{
    NavigationController::viewDidAppear(animated);
    for (const auto& subview : view()->subviews()) {
        subview->setMultipleTouchEnabled(false);
        subview->setExclusiveTouch(true);
    }
}

void KVAuthNavigationController::pushViewController(
    const std::shared_ptr<ViewController>& page, bool animated)
{
    if (!page)
        return;
    if (needLogonAuth(*page)) {
        if (!UserCenter::defaultCenter().isLogined()) {
            PLATFORM_LOG_VERBOSE("the page needs a signed-in user: signing in first");
            if (Config::currentConfig().hasAutoLoginToken())
                pushAfterAutoLogin(page, animated);
            else
                pushAfterLogin(page, animated);
            return;
        }
        const auto& stack = viewControllers();
        if (std::find(stack.begin(), stack.end(), page) != stack.end())
            return;
    }
    interactivePopGestureRecognizer()->setEnabled(false);
    if (!viewControllers().empty())
        page->setHidesBottomBarWhenPushed(true);
    NavigationController::pushViewController(page, animated);
}

void KVAuthNavigationController::pushAfterLogin(const std::shared_ptr<ViewController>& page, bool animated)
{
    std::weak_ptr<KVAuthNavigationController> weak = self();
    presentLoginBacktoRoot(
        self(), false, true, nullptr,
        [weak, page, animated](bool signedIn) {
            if (auto navigation = weak.lock(); navigation && signedIn)
                navigation->pushViewController(page, animated);
        },
        nullptr);
}

void KVAuthNavigationController::pushAfterAutoLogin(
    const std::shared_ptr<ViewController>& page, bool animated)
{
    std::shared_ptr<ViewController> overlayHost = KVLoginShell::current()->tabBarViewController();
    if (!overlayHost)
        overlayHost = self();
    displayImageGifOverFlowView(overlayHost, kAutoLoginText);
    auto command = Command::command<AutoLoginCommand>();
    command->setType(kAutoLoginTypePageNeedsLogin);
    std::weak_ptr<KVAuthNavigationController> weak = self();
    std::weak_ptr<ViewController> weakHost = overlayHost;
    // While another automatic login runs, the runner hands this block that login's command: the page
    // waits for its result instead of being dropped.
    CommandManage::excuteCommand(
        command, [weak, weakHost, page, animated](const std::shared_ptr<Command>& done) {
            if (auto host = weakHost.lock())
                removeImageGifOverFlowView(host);
            auto navigation = weak.lock();
            if (!navigation)
                return;
            auto login = std::dynamic_pointer_cast<AutoLoginCommand>(done);
            if (!login || !login->autoLoginSuccess()) {
                navigation->pushAfterLogin(page, animated);
                return;
            }
            const auto& record = UserCenter::defaultCenter().userInfoDTO();
            if (!record || !record->isAccountFreeze()) {
                navigation->pushViewController(page, animated);
                return;
            }
            if (kvAuthUnfreezeSwitchClosed())
                presentLoginWhenAccountFreeze(navigation);
            else
                presentLoginForUnFreeze(
                    navigation, login->moreInfo().value_or(platform::Value::dictionary()));
        });
}

void KVAuthNavigationController::presentModalViewController(
    const std::shared_ptr<ViewController>& controller, bool animated)
{
    presentViewController(controller, animated);
}

void KVAuthNavigationController::dismissModalViewControllerAnimated(bool animated)
{
    dismissViewControllerAnimated(animated);
    PLATFORM_LOG_VERBOSE("dismissModalViewControllerAnimated");
}

void KVAuthNavigationController::willShowViewController(
    platform::ui::NavigationController&, ViewController& controller, bool animated)
{
    setNavigationBarHidden(hidesNavigationBarFor(controller), animated);
}

void KVAuthNavigationController::didShowViewController(
    platform::ui::NavigationController&, ViewController&, bool)
{
    interactivePopGestureRecognizer()->setEnabled(true);
}

bool KVAuthNavigationController::gestureRecognizerShouldBegin(platform::ui::GestureRecognizer& recognizer)
{
    if (&recognizer != interactivePopGestureRecognizer().get())
        return true;
    if (viewControllers().size() <= 1)
        return false;
    auto visible = visibleViewController();
    if (visible
        && (KVPageClassRegistry::isKindOfClass(*visible, "ScanQRCodeController")
            || KVPageClassRegistry::isKindOfClass(*visible, "KVArtificialServiceViewController")))
        return false;
    return true;
}
