/*
 * Holds the application's five tabs and steers what follows a sign-in. Loading the view registers
 * the feature pages and hooks, builds the tabs, lays the custom bar over the system one and starts
 * watching the network. From then on a tab change has to move both the controller's selection and
 * the custom bar. Automatic logins, at launch or when the network returns, feed loginSuccessed,
 * which chooses between the freeze, phone-binding and finished paths. While the lock window shows,
 * two flags keep the remaining work for HideGestureTounfreezecapital, which is to be called once
 * that window goes.
 */
#include "Src/UIWebView/KVFeatureWebPages.h"
#include "Src/Application/KVTabBarViewController.h"
#include "Src/Assets/Controller/AssetsViewController.h"
#include "Src/CampusCard/CampusCardBillKind.h"
#include "Src/CreditCardRepayment/Controller/KVCCRBillKind.h"
#include "Src/Global/PageClass/KVFunctionNotice.h"
#include "Src/HomePage/Category/UIViewController+FunctionNotice.h"
#include "Src/Balance/Controller/BalancePages.h"
#include "Src/OnlineCustomerService/Controller/OnlineCustomerServicePages.h"
#include "Src/More/ServiceCenter/ServiceCenterPages.h"
#include "Src/CardManagement/Controller/CardManagementPages.h"
#include "Src/Fund/Controller/FundPages.h"
#include "Src/FundLoan/Controller/FundLoanPages.h"
#include "Src/Transfer/Controller/KVTransferByCodeViewController.h"
#include "Src/Transfer/Controller/KVTransferOverViewController.h"

#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "KVCommonLibs/KVShared/Reachability/KVNetworkStatusManager.h"
#include "KVCommonLibs/KVShared/Tip/UIView+KVOverlay.h"
#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/Logger.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Net/Reachability.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TabBar.h"
#include "PlumoraCommonLibs/Config/Config.h"
#include "Src/Application/AppDelegate.h"
#include "Src/Application/KVAppLoginLink.h"
#include "Src/Application/KVAppSettings.h"
#include "Src/HomePage/Controller/KVHomeViewController.h"
#include "Src/HomePage/Controller/KVLifeHomeViewController.h"
#include "Src/Global/GlobalDataCenter.h"
#include "Src/Global/Model/AppsSwitch.h"
#include "Src/Global/Model/QavSwitchDTO.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/NavigationController/KVAuthNavigationController.h"
#include "Src/NavigationController/KVProtocolNavigationController.h"
#include "Src/QuickConfirm/BankInformation/Controller/InputBankCardNumViewController.h"
#include "Src/QuickConfirm/IdentifySuccess/Controller/ConfirmQuickPayBankInfoViewController.h"
#include "Src/UnfreezeAccount/Controller/UnfreezeViewController.h"
#include "Src/WaterEletGas/Controller/LifePayPages.h"
#include "Src/LoginAndUserInfo/Controller/BindingBazaroAccountViewController.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/Service/KVPassportLoginService.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/HomePage/Model/KVHomeIconImageService.h"
#include "Src/More/BoundPhone/Controller/ForcedBoundPhoneViewController.h"
#include "Src/Neighbours/KVNeighbourPages.h"
#include "Src/RealName/Controller/KVProtocolNavigationRootVC.h"
#include "Src/RealName/Controller/RealNamePages.h"
#include "Src/Transfer/Controller/TransferPages.h"
#include "Src/Transfer/Records/TransferRecordPages.h"
#include "Src/Coupon/Controller/CodeSignalViewController.h"
#include "Src/Order/Controller/KVBillPages.h"
#include "Src/Order/Controller/KVCreditCardRecordViewController.h"
#include "Src/MessageCenter/Controller/MessageCenterVC.h"
#include "Src/MessageCenter/Service/MessageService.h"
#include "Src/Order/Model/KVBillKindHooks.h"
#include "Src/Order/Model/OrderBaseService.h"
#include "Src/RealName/Model/SeniorRealNameService.h"
#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVAD.h"

#include <cmath>
#include <string>

namespace {

// Null values that were turned into text count as blank too. The match is exact: "null" is blank,
// "NULL" or a single space is not.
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

// One-shot timer on the main run loop. It is not tied to a page and cannot be cancelled from here,
// so callers capture weak pointers and test them when the task runs.
void kvTabAfter(double seconds, std::function<void()> task)
{
    platform::RunLoop::main().addTimer(seconds, false, std::move(task));
}

} // namespace

std::shared_ptr<KVTabBarViewController> KVTabBarViewController::create()
{
    return std::shared_ptr<KVTabBarViewController>(new KVTabBarViewController());
}

KVTabBarViewController::~KVTabBarViewController()
{
    auto& center = platform::NotificationCenter::defaultCenter();
    for (const auto& token : observers_)
        center.removeObserver(token);
}

std::shared_ptr<platform::ui::NavigationController> KVTabBarViewController::makeTabNavigationController(
    const std::shared_ptr<platform::ui::ViewController>& root)
{
    // Every tab's navigation controller is made here, so the tabs share one navigation class: the one
    // that signs the user in before a protected page.
    return KVAuthNavigationController::initWithRootViewController(root);
}

// Wraps a page for a presented flow. userInfo is handed on only when it is a dictionary;
// foceBoundPhone passes an empty value, and the flow then keeps the userInfo it was made with.
std::shared_ptr<KVProtocolNavigationController> KVTabBarViewController::makeFlowNavigationController(
    const std::shared_ptr<platform::ui::ViewController>& root, const platform::Value& userInfo)
{
    auto flow = KVProtocolNavigationController::initWithRootViewController(root);
    if (userInfo.isDictionary())
        flow->userInfo() = userInfo;
    return flow;
}

void KVTabBarViewController::realNameFinishedByNavigationController(
    KVProtocolNavigationController&, bool, const platform::Value&)
{
}

void KVTabBarViewController::seniorRealNameFinishedByNavigationController(
    KVProtocolNavigationController&, bool, const platform::Value&)
{
}

void KVTabBarViewController::viewDidLoad()
{
    using namespace platform;
    TabBarController::viewDidLoad();
    // Feature pages show their notice bars through the home feature's bar.
    KVFunctionNotice::setHandler(
        [](const std::shared_ptr<ui::ViewController>& page, const std::string& function,
            std::function<void(bool)> success, std::function<void()> close) {
            showNotice(page, function, std::move(success), std::move(close));
        });
    // The bills ask the repayment's and the campus card's orders through those features.
    KVCCRBillKind::install();
    CampusCardBillKind::install();
    // A card transfer's bill (modes 3 and 4) opens the transfer's own progress page.
    for (long billMode : { 3L, 4L })
        KVBillKindHooks::setProgressPage(billMode,
            [](const std::shared_ptr<KVTransferOverInfoDTO>& overInfo,
                const std::string& payTypeSignCode) -> std::shared_ptr<ui::ViewController> {
                auto progress = KVTransferOverViewController::create();
                progress->setOverInfoDTO(overInfo);
                progress->setPayTypeSignCode(payTypeSignCode);
                return progress;
            });
    auto self = std::static_pointer_cast<KVTabBarViewController>(shared_from_this());
    // The fund's pages before the named neighbour pages, which keep a name only when nobody has it.
    FundPages::registerAll();
    FundLoanPages::registerAll();
    BindingBazaroAccountViewController::registerClass();
    KVNeighbourPages::registerAll();
    KVBillPages::registerAll();
    RealNamePages::registerAll();
    // The appeal of a frozen account, after the real-name pages as the neighbours' stand-in before it.
    UnfreezeViewController::registerClass();
    // The bank-card road the identity page goes on to, opened by class name.
    InputBankCardNumViewController::registerClass();
    ConfirmQuickPayBankInfoViewController::registerClass();
    // The login opens the forced phone binding by class name.
    ForcedBoundPhoneViewController::registerClass();
    // The transfer pages, which the balance page among others opens by class name.
    TransferPages::registerAll();
    BalancePages::registerAll();
    OnlineCustomerServicePages::registerAll();
    ServiceCenterPages::registerAll();
    CardManagementPages::registerAll();
    TransferRecordPages::registerAll();
    KVCreditCardRecordViewController::registerClass();
    MessageCenterVC::registerClass();
    CodeSignalViewController::registerClasses();
    KVPageClassRegistry::registerType<KVHomeViewController>(
        "KVHomeViewController", "", [] { return KVHomeViewController::create(); });
    KVPageClassRegistry::registerType<KVLifeHomeViewController>(
        "KVLifeHomeViewController", "", [] { return KVLifeHomeViewController::create(); });
    // A paid utility bill comes back to the home tab through the tab bar.
    std::weak_ptr<KVTabBarViewController> weakTabBar = self;
    // The handler is kept by the utility feature and not by this controller, so it holds the tab
    // bar weakly and does nothing after its release.
    LifePayPages::setBackToHome([weakTabBar](bool animated, int toWhere, const platform::Value& object) {
        if (auto tabBar = weakTabBar.lock())
            tabBar->popViewControllerAnimate(animated, toWhere, object);
    });
    // So does a paid transfer by scanned code.
    KVTransferByCodeViewController::setBackToHome(
        [weakTabBar](bool animated, int toWhere, const platform::Value& object) {
            if (auto tabBar = weakTabBar.lock())
                tabBar->popViewControllerAnimate(animated, toWhere, object);
        });

    // 1. The custom bar over the system bar at its full size.
    const auto barSize = tabBar()->frame().size;
    tabBarView_ = KVCustomTabBar::initWithFrame({ { 0, 0 }, barSize });
    tabBarView_->setDelegate(std::weak_ptr<KVCustomTabBarDelegate>(self));
    tabBar()->addSubview(tabBarView_);

    // 2. The five tabs in their order.
    homeVC_ = KVHomeViewController::create();
    homeVC_->setTitle("首页");
    // This controller owns the home page, so a shared pointer in the handler would form a cycle.
    homeVC_->setNavigateIconsHandler([weakTabBar](const platform::Value& icons) {
        auto tabBar = weakTabBar.lock();
        if (tabBar && tabBar->tabBarView_)
            tabBar->tabBarView_->updateSuviewsWithIconsInfoArray(icons);
    });
    homeNavigationVC_ = makeTabNavigationController(homeVC_);
    KVFeatureWebPages::registerAll();
    AssetsViewController::registerClass();
    // The address is read from the settings at this moment, so a replaced wealth host has to be
    // set before the view loads.
    licaiRootVC_ = LicaiRootViewController::create(KVAppSettings::wealthPortalURL());
    // Positions matter: popAction and popViewControllerAnimate use index 0 for home,
    // popToLicaiFromStock index 1 for wealth. A reordering has to change those numbers as well.
    std::vector<std::shared_ptr<ui::ViewController>> tabs { homeNavigationVC_,
        makeTabNavigationController(licaiRootVC_),
        makeTabNavigationController(KVLifeHomeViewController::create()),
        makeTabNavigationController(KVInformationViewController::create(KVAppSettings::newsPageURL())),
        makeTabNavigationController(AssetsViewController::create()) };
    // One title for each tab, in the same order. The loop below runs over the tabs, so a sixth tab
    // without a sixth title would read past this array.
    const char* titles[] = { "首页", "理财", "生活", "资讯", "我的" };
    for (std::size_t i = 0; i < tabs.size(); ++i)
        tabs[i]->setTitle(titles[i]);
    setViewControllers(std::move(tabs));
    setSelectedIndex(0);

    // 3-4. Its own delegate; the network's comings and goings.
    setDelegate(std::weak_ptr<ui::TabBarControllerDelegate>(self));
    std::weak_ptr<KVTabBarViewController> weak = self;
    observers_.push_back(NotificationCenter::defaultCenter().addObserver(
        net::Reachability::kReachabilityChangedNotification, nullptr, [weak](const Notification&) {
            if (auto strong = weak.lock())
                strong->notiNetworkingReachabilityDidChange();
        }));
    // 5-7.
    isLaunch_ = true;
    // The reminder is left out on the application's first launch; without a delegate the launch is
    // treated as a later one.
    auto delegate = AppDelegate::currentAppDelegate();
    if (!delegate || !delegate->isFristlaundApp()) {
        // On the main queue: the reminder's Config reads and writes are main-thread only.
        RunLoop::main().post([weak] {
            if (auto strong = weak.lock())
                strong->messagesRemind();
        });
    }
    hasCapitalAlertShow_ = false;
    hadForceBoundIfShow_ = false;

    // 8. The all-apps items that app links are looked up in; the bill types of the bill filter.
    KVHomeIconImageService::sendGetHomeIconImageRequsetWithIconType(
        "apppage", [](const KVHomeIconImageService::Result&) { PLATFORM_LOG_INFO("item data"); }, nullptr);
    OrderSelectItemService::getOrderItemRequset(nullptr, nullptr);
}

void KVTabBarViewController::applyBarAppearance()
{
    using namespace platform;
    const auto& screen = ui::Screen::mainScreen();
    // Used for a shadow one physical pixel high: at scale 2 that is 0.5 points.
    const double scale = screen.scale();
    auto& bar = tabBar();
    bar->setShadowImage(gfx::Image::imageWithColor(
        gfx::Color::clearColor(), { screen.bounds().size.width, 1.0 / scale }, scale));
    // Of the 3 points of width, 1 on each side is a fixed cap and the middle one stretches across
    // the bar. The height is the bar's at this call, so the bar needs its frame first.
    auto white = gfx::Image::imageWithColor(gfx::Color::whiteColor(), { 3, bar->frame().size.height }, scale);
    bar->setBackgroundImage(white->resizableImageWithCapInsets({ 0, 1, 0, 1 }, gfx::ResizingMode::Stretch));
}

void KVTabBarViewController::viewDidAppear(bool animated)
{
    TabBarController::viewDidAppear(animated);
    // viewDidAppear can run many times, so the flag limits the launch login to one start. It is
    // cleared before the start, and only while nobody is signed in.
    if (isLaunch_ && !KVAppLoginLink::isLogined()) {
        isLaunch_ = false;
        startAutoLogin();
    }
}

// Tab selection

void KVTabBarViewController::didSelectViewController(
    platform::ui::TabBarController&, platform::ui::ViewController&)
{
    // The securities kit's navigation bars are not present in this build, so only the bar follows.
    if (tabBarView_)
        tabBarView_->setSelectedItemIndex(selectedIndex());
}

void KVTabBarViewController::tabBarDidPressItem(KVCustomTabBar&, KVCustomTabbarItem&, long index)
{
    // Through the controller's own selection, so the delegate call reports the click once.
    selectTabByUser(index);
    // The index reaches into the item list, so both ends are checked: with five items, 0 to 4
    // pass, -1 and 5 do not.
    if (tabBarView_ && index >= 0 && index < static_cast<long>(tabBarView_->tabbarItems().size()))
        tabBarView_->setSelectedItem(tabBarView_->tabbarItems()[static_cast<std::size_t>(index)]);
}

// For tab changes made by code. setSelectedIndex moves the controller's selection, and the custom
// bar on top is told separately so that its highlight does not stay on the old tab.
void KVTabBarViewController::tabBarSetSelectedIndex(long index)
{
    setSelectedIndex(index);
    if (tabBarView_)
        tabBarView_->setSelectedItemIndex(index);
}

// Navigation

void KVTabBarViewController::popAction(bool animated)
{
    // Works on the selected tab: closes payment pop-ups, pops it to its root, then goes to the
    // home tab. When another tab was selected, the home tab keeps the pages on its own stack.
    auto navigation = std::dynamic_pointer_cast<platform::ui::NavigationController>(selectedViewController());
    if (navigation && !navigation->viewControllers().empty()) {
        // Payment pop-ups hang on the last page's parents.
        auto last = navigation->viewControllers().back();
        for (auto parent = last->parentViewController(); parent; parent = parent->parentViewController())
            VAZUdoVAD::dismissPopupOfViewController(*parent);
        if (navigation->viewControllers().size() > 1)
            navigation->popToRootViewControllerAnimated(animated);
    }
    if (selectedIndex() != 0) {
        setSelectedIndex(0);
        if (tabBarView_)
            tabBarView_->setSelectedItemIndex(0);
    }
}

void KVTabBarViewController::popToRootViewControllerImmediatelyWithAnimated(bool animated)
{
    popAction(animated);
}

void KVTabBarViewController::popToRootViewController(bool animated)
{
    std::weak_ptr<KVTabBarViewController> weak
        = std::static_pointer_cast<KVTabBarViewController>(shared_from_this());
    // The pop happens 0.6 seconds later on whichever tab is selected then, which need not be the
    // one selected at the call.
    kvTabAfter(0.6, [weak, animated] {
        if (auto self = weak.lock())
            self->popAction(animated);
    });
}

void KVTabBarViewController::popToLicaiFromStock()
{
    // popAction ends on the home tab, so the wealth tab is chosen after it; the other way round
    // the user would finish on home.
    popAction(false);
    tabBarSetSelectedIndex(1);
}

// The first argument is unused and the pops are not animated. Unlike popAction, this brings both
// the selected tab and the home tab to their roots. pushToWhere comes last, because the pops would
// take off a page pushed before them.
void KVTabBarViewController::popViewControllerAnimate(bool, int toWhere, const platform::Value& object)
{
    if (auto navigation
        = std::dynamic_pointer_cast<platform::ui::NavigationController>(selectedViewController()))
        navigation->popToRootViewControllerAnimated(false);
    tabBarSetSelectedIndex(0);
    if (homeNavigationVC_)
        homeNavigationVC_->popToRootViewControllerAnimated(false);
    if (auto home = homeVC())
        home->pushToWhere(toWhere, object);
}

// Returns the page kept by viewDidLoad. If none is set, the first page of the home stack is taken
// and kept, provided it has the right class. Before the view has loaded the result is null, so
// callers test it.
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

void KVTabBarViewController::showRedPoint(bool show, long itemIndex)
{
    // An index out of range or a bar not yet built is ignored; a mark asked for before the load is
    // not remembered.
    if (!tabBarView_ || itemIndex < 0 || itemIndex >= static_cast<long>(tabBarView_->tabbarItems().size()))
        return;
    tabBarView_->tabbarItems()[static_cast<std::size_t>(itemIndex)]->redImageView()->setHidden(!show);
}

// Login follow-up

void KVTabBarViewController::startAutoLogin()
{
    auto& config = Config::currentConfig();
    // Both a stored token and a usable name are needed; otherwise no command starts. A name stored
    // as the text "null" counts as missing.
    if (!config.hasAutoLoginToken() || kvTabIsBlankText(config.username()))
        return;
    std::weak_ptr<KVTabBarViewController> weak
        = std::static_pointer_cast<KVTabBarViewController>(shared_from_this());
    // Reason 1 is the launch, yet success is passed on as type 2: the command's reasons and the
    // LoginSuccessType values are separate numberings.
    KVAppLoginLink::runAutoLogin(1, [weak](bool autoLoginSuccess, const platform::Value& moreInfo) {
        auto self = weak.lock();
        if (!self)
            return;
        // The loading overlay goes on success and failure alike, if its indicator is found in the
        // view tree. After a failure this block does nothing more.
        if (kvTabViewHasTag(self->view(), kLoadingOverlayIndicatorTag))
            removeImageGifOverFlowView(self->view());
        if (autoLoginSuccess)
            self->loginSuccessed(2, moreInfo);
    });
}

void KVTabBarViewController::notiNetworkingReachabilityDidChange()
{
    auto& manager = KVNetworkStatusManager::sharedInstance();
    const long now = static_cast<long>(platform::net::Reachability::shared().currentStatus());
    // Only a step from 0 to another status counts: 0 to 1 starts a login, 1 to 2 does not. It
    // serves a user who is signed in, while startAutoLogin is called when nobody is.
    if (manager.previousReachabilityStatus() == 0 && now != 0 && KVAppLoginLink::isLogined()
        && !kvTabIsBlankText(Config::currentConfig().username()))
        loginWhenNetworkReachable();
    // Stored last, since the test above needs the status from before this notification, and stored
    // even when no login was started.
    manager.setPreviousReachabilityStatus(now);
}

void KVTabBarViewController::loginWhenNetworkReachable()
{
    std::weak_ptr<KVTabBarViewController> weak
        = std::static_pointer_cast<KVTabBarViewController>(shared_from_this());
    KVAppLoginLink::runAutoLogin(4, [weak](bool autoLoginSuccess, const platform::Value& moreInfo) {
        auto self = weak.lock();
        if (self && autoLoginSuccess)
            self->loginSuccessed(3, moreInfo);
    });
}

bool KVTabBarViewController::needsPhoneBinding()
{
    // isBindMobile gives text, and blank text means no bound phone. Only login names with "@"
    // qualify: "a@b" without a phone needs binding, a plain number as login name does not.
    return kvTabIsBlankText(KVAppLoginLink::isBindMobile())
        && KVAppLoginLink::logonId().find('@') != std::string::npos;
}

// Decides what follows a successful login. type becomes the LoginSuccessType of the notification,
// and moreInfo goes only to the unfreeze flow. The frozen and phone-binding branches return early,
// so for them neither the message is posted nor the password cleared at the end of this method.
void KVTabBarViewController::loginSuccessed(long type, const platform::Value& moreInfo)
{
    auto self = std::static_pointer_cast<KVTabBarViewController>(shared_from_this());
    // 1. A frozen account goes to the freeze flows, and nothing else follows.
    if (KVAppLoginLink::isAccountFreeze()) {
        // Only a switch record with the status "close" leads to the freeze page; a missing record
        // or any other status opens the unfreeze flow.
        auto switches = GlobalDataCenter::defaultCenter().qavSwitchDTO();
        auto unfreeze = switches ? switches->unfreezeDto() : nullptr;
        if (unfreeze && unfreeze->moduleStatus() == "close")
            KVAppLoginLink::presentLoginWhenAccountFreeze(self);
        else
            KVAppLoginLink::presentLoginForUnFreeze(self, moreInfo);
        return;
    }
    if (isGestureShowing()) {
        // 2. The pages wait until the lock window goes.
        hasCapitalAlertShow_ = KVAppLoginLink::isFoundFreeze();
        // Set without testing the need, because HideGestureTounfreezecapital calls
        // needsPhoneBinding itself. The message below is still posted at once.
        hadForceBoundIfShow_ = true;
    } else {
        // 3-4.
        hasCapitalAlertShow_ = false;
        hadForceBoundIfShow_ = false;
        // Binding comes before the frozen-funds page. foceBoundPhone takes over the rest: after a
        // successful binding it makes the same freeze check, posts the same message and clears the
        // password.
        if (needsPhoneBinding()) {
            foceBoundPhone(type);
            return;
        }
        // This only starts an inquiry; its page comes at least 0.2 seconds later, so the message
        // below goes out first.
        if (KVAppLoginLink::isFoundFreeze())
            presentUnFreezeFound();
    }
    // 5.
    platform::NotificationCenter::defaultCenter().post("LOGIN_OK_MESSAGE", nullptr,
        platform::Value(platform::Value::Dictionary { { "LoginSuccessType", platform::Value(type) } }));
    Config::currentConfig().setPassword(std::nullopt);
}

void KVTabBarViewController::HideGestureTounfreezecapital()
{
    // Read afresh, since the user may have signed out while the lock window was showing. In that
    // case both flags are dropped and no page opens.
    const bool signedIn = UserCenter::defaultCenter().userInfoDTO() != nullptr;
    if (hadForceBoundIfShow_) {
        if (!signedIn) {
            hadForceBoundIfShow_ = false;
        } else if (needsPhoneBinding()) {
            // The return leaves the frozen funds to foceBoundPhone, which checks them once the
            // binding page has closed. Going on would start two presentations from the same
            // controller.
            foceBoundPhone(2);
            hadForceBoundIfShow_ = false;
            return;
        }
    }
    if (hasCapitalAlertShow_) {
        if (signedIn)
            presentUnFreezeFound();
        hasCapitalAlertShow_ = false;
    }
}

bool KVTabBarViewController::isGestureShowing() const
{
    // The lock window is known by its tag alone. Whether it is hidden is not tested, so a window
    // still in the list counts as showing.
    for (const auto& window : platform::ui::Application::shared().windows()) {
        if (window->tag() == kLockWindowTag)
            return true;
    }
    return false;
}

void KVTabBarViewController::presentUnFreezeFound()
{
    std::weak_ptr<KVTabBarViewController> weak
        = std::static_pointer_cast<KVTabBarViewController>(shared_from_this());
    // Two steps lie between the call and the page: the risk inquiry, which stops it with goOn
    // false, and a 0.2-second wait. The user record is read after both, so it is the one current
    // at that time.
    SeniorRealNameService::analysisRiskInfo([weak](bool goOn) {
        if (!goOn)
            return;
        kvTabAfter(0.2, [weak] {
            auto self = weak.lock();
            if (!self)
                return;
            auto record = UserCenter::defaultCenter().userInfoDTO();
            std::shared_ptr<KVProtocolNavigationController> flow;
            // Flag 1 chooses the primary real-name flow; any other flag, or a missing record, the
            // senior one. Each flow gets its own delegate, held weakly.
            if (record && record->Export_User_IdentifyFlag() == 1) {
                flow = makeFlowNavigationController(KVProtocolNavigationRootVC::rootViewControllerWithType(2),
                    platform::Value::dictionary({ { "RealNameType", "PrimaryRealname" } }));
                flow->setRealNameDelegate(std::weak_ptr<RealNameDelegate>(self));
            } else {
                flow = makeFlowNavigationController(KVNeighbourPages::page("SeniorRealNameViewController"),
                    platform::Value::dictionary({ { "RealNameType", "SeniorRealNameType" } }));
                flow->setSeniorRealNameDelegate(std::weak_ptr<SeniorRealNameDelegate>(self));
            }
            self->presentViewController(flow, true);
        });
    });
}

// Presents the phone binding after 0.2 seconds and completes the login that loginSuccessed broke
// off. type travels through the nested blocks so that the final message can carry it.
void KVTabBarViewController::foceBoundPhone(long type)
{
    std::weak_ptr<KVTabBarViewController> weak
        = std::static_pointer_cast<KVTabBarViewController>(shared_from_this());
    kvTabAfter(0.2, [weak, type] {
        auto self = weak.lock();
        if (!self)
            return;
        auto page = ForcedBoundPhoneViewController::create();
        page->receiveObject([weak, type](const std::string& result) {
            auto self = weak.lock();
            if (!self)
                return;
            // Only the text "1" means bound; any other result signs the user out.
            if (result != "1") {
                self->comeLogin();
                return;
            }
            // The rest waits until the dismissal has finished, because presentUnFreezeFound
            // presents from this same controller and the binding page must be gone by then.
            self->dismissViewControllerAnimated(true, [weak, type] {
                auto self = weak.lock();
                if (!self)
                    return;
                if (KVAppLoginLink::isFoundFreeze())
                    self->presentUnFreezeFound();
                platform::NotificationCenter::defaultCenter().post("LOGIN_OK_MESSAGE", nullptr,
                    platform::Value(
                        platform::Value::Dictionary { { "LoginSuccessType", platform::Value(type) } }));
                Config::currentConfig().setPassword(std::nullopt);
            });
        });
        self->presentViewController(makeFlowNavigationController(page, platform::Value()), true);
    });
}

void KVTabBarViewController::comeLogin()
{
    // Both callbacks are null, so the logout neither waits for the unbinding nor depends on its
    // result.
    MessageService::unbindAccountWithSuccess(nullptr, nullptr);
    logoutFromPassport();
}

void KVTabBarViewController::logoutFromPassport()
{
    // The user record is removed only in the success callback. The other callback is null, so
    // after a failed logout the record stays and the user still counts as signed in.
    KVPassportLoginService::beginLogoutWithSuccess(
        [](const platform::Value&) {
            auto& center = UserCenter::defaultCenter();
            center.setUserInfoDTO(nullptr);
            if (auto record = center.userInfoDTO())
                record->setIsRequstOpenaccount(true);
        },
        nullptr);
}

// Push reminder

bool KVTabBarViewController::getInformationSwitch() const
{
    auto& application = platform::ui::Application::shared();
    // The user notification types are preferred; when they are 0 the remote ones are taken. Then
    // only the alert bit counts, so sound or badge without alert gives false.
    const unsigned types = application.currentUserNotificationTypes() != 0
        ? application.currentUserNotificationTypes()
        : application.enabledRemoteNotificationTypes();
    return (types & platform::ui::NotificationTypeAlert) != 0;
}

void KVTabBarViewController::messagesRemind()
{
    auto& config = Config::currentConfig();
    const double now = std::floor(platform::Clock::current().now());
    // Three cases stay silent: the reminder was turned off, alerts are already allowed, or less
    // than kOneDay has passed since the last reminder. At exactly kOneDay it shows again.
    if (!config.isMessagesRemindOnce() || getInformationSwitch()
        || now - config.messageswitchCloseTime() < kOneDay)
        return;
    // Stamped before the alert is shown, so closing the app with the alert open still starts the
    // waiting period.
    config.setMessageswitchCloseTime(now);
    auto alert = BBAlertView::initWithTitle(
        std::nullopt, std::string(kPushReminderText), {}, std::string("不再提醒"), std::string("确定"));
    // "不再提醒" (do not remind again) clears the flag tested above and so ends the reminder. "确定"
    // (OK) only closes the alerts, and the reminder can return after kOneDay.
    alert->setCancelBlock([] { Config::currentConfig().setIsMessagesRemindOnce(false); });
    alert->setConfirmBlock([] { BBAlertView::dismissAllAlerts(); });
    alert->show();
}
