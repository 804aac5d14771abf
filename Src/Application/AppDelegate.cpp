#include "Src/Application/AppDelegate.h"

#include "KVCommonLibs/KVCommon/KVNetwork/KVNetworkNotifications.h"
#include "KVCommonLibs/KVCommon/Protocols/KVRedPaperProtocol.h"
#include "KVCommonLibs/KVFoundation/Log/KVLoggerFormatter.h"
#include "KVCommonLibs/KVShared/Reachability/KVNetworkStatusManager.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/DateFormatter.h"
#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/Logger.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/TimeZone.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Injection/Injector.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Net/URL.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TextView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/ViewController.h"
#include "PlumoraCommonLibs/Config/Config.h"
#include "PlumoraCommonLibs/Database/PlumoraDAO.h"
#include "PlumoraCommonLibs/Environment/KVRemoteAPIEnvObject.h"
#include "Kits/StockKit/StockKit.h"
#include "Platform/Net/Reachability.h"
#include "Src/CardRecognition/KVQCRViewController.h"
#include "Src/Application/HotPatch/KVHotPatch.h"
#include "Src/Application/KVAppLoginLink.h"
#include "Src/Application/KVAppRoutes.h"
#include "Src/MessageCenter/Push/APNSLogic.h"
#include "Src/Application/Routes/KVRoutes.h"
#include "Src/Application/Routes/ZtRoutes.h"
#include "Src/Application/KVAppSettings.h"
#include "Src/HomePage/Controller/KVHomeViewController.h"
#include "Src/Application/KVTabBarViewController.h"
#include "Src/Application/VersionAlertView.h"
#include "Src/Global/GlobalDataCenter.h"
#include "Src/NavigationController/KVAuthNavigationController.h"
#include "Src/NavigationController/KVPayPasswordEntries.h"
#include "Src/KVAccount/Controller/AccountViewController.h"
#include "Src/More/BoundPhone/ModifyBoundPhoneService.h"
#include "Src/More/Model/PaymentSettingsService.h"
#include "Src/PhonePassword/Controller/NewPasswordManageViewController.h"
#include "Src/PhonePassword/Controller/ResetPayPasswordSendMessageViewController.h"
#include "Src/More/BoundPhone/Controller/BoundPhonePages.h"
#include "Src/PhonePassword/Controller/ModifyPayPasswordHomeViewController.h"
#include "Src/PhonePassword/Controller/ModifyPayPasswordViewController.h"
#include "Src/PhonePassword/Controller/PayPasswordPages.h"
#include "Src/PhonePassword/Controller/PhonePasswordFirstOpeningViewController.h"
#include "Src/RegisterAndRealName/Controller/HeadIconSelectViewController.h"
#include "Src/RegisterAndRealName/Controller/KVCompleteInfoViewController.h"
#include "Src/SecuritySettings/Controller/SecuritySettingsViewController.h"
#include "Src/Global/Model/AppVersionDto.h"
#include "Src/Global/Model/QavSwitchDTO.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/GesturePassword/Controller/GesturePasswordCheckViewController.h"
#include "Src/GesturePassword/Controller/LockSettingViewController.h"
#include "Src/GesturePassword/Model/GesturePasswordDataSourceManager.h"
#include "Src/LoginAndUserInfo/Controller/LoginViewController.h"
#include "Src/LoginAndUserInfo/Controller/ModifyPasswordPages.h"
#include "Src/H5StaticCache/KVStaticDownloadManager.h"
#include "Src/NavigationController/KVAuthNavigationController.h"
#include "Src/SecuritySettings/KVLoginManageViewController.h"
#include "Src/TouchID/Controller/KVTouchIDCheckViewController.h"
#include "Src/TouchID/Model/KVTouchIDManager.h"
#include "Src/TouchID/Service/KVTouchIDService.h"
#include "Src/H5StaticCache/KVURLProtocol.h"
#include "Src/UIWebView/KVWebSettings.h"
#include "Src/KVHttpClient/KVSessionTimeoutReplay.h"
#include "Src/Assets/Model/AssetsService.h"
#include "Src/Coupon/Model/CodeSignalService.h"
#include "Src/HomePage/Controller/KVGuideImageViewController.h"
#include "Src/HomePage/Controller/LaunchAdViewController.h"
#include "Src/HomePage/Model/LaunchAdService.h"
#include "Src/Neighbours/NeighbourCallLog.h"
#include "KVCommonLibs/KVFoundation/ShareKit/ShareKit.h"
#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "Src/KVQRCodeScan/Controller/PaymentCodeViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVAD.h"
#include "VQX_IOS/VQXIOSKVDataCollection.h"

#include <algorithm>
#include <cmath>

namespace {

// The pages of other features the "我的" tab's pages open by their class names: the password pages
// and the security settings register themselves when first made (made once here, so the tour and the
// routes find them from the start), the others by their own registration; and the pay-password
// recovery the payment settings start.
void registerMineTabNeighbourPages()
{
    (void)NewPasswordManageViewController::create();
    (void)ModifyPasswordHomeViewController::create();
    (void)ModifyPayPasswordHomeViewController::create();
    (void)ModifyPayPasswordViewController::create();
    (void)PhonePasswordFirstOpeningViewController::create();
    (void)SecuritySettingsViewController::create();
    KVCompleteInfoViewController::registerClass();
    BoundPhonePages::registerPages();
    HeadIconSelectViewController::registerClass();
    KVPayPasswordEntries::install(&PayPasswordPages::startRecovery);
}

} // namespace

std::shared_ptr<AppDelegate> AppDelegate::create()
{
    // The login subsystem reaches the shell (last-login stamp, tab bar) through its seam.
    KVAppLoginLink::bindShell();
    return std::shared_ptr<AppDelegate>(new AppDelegate);
}

AppDelegate::~AppDelegate()
{
    if (sessionMonitorTimer_)
        sessionMonitorTimer_->invalidate();
    auto& center = platform::NotificationCenter::defaultCenter();
    for (const auto& token : observers_)
        center.removeObserver(token);
    if (sessionTimeoutReplay_)
        sessionTimeoutReplay_->stop();
}

std::shared_ptr<AppDelegate> AppDelegate::currentAppDelegate()
{
    return std::dynamic_pointer_cast<AppDelegate>(platform::ui::Application::shared().delegate());
}

QavSwitchListService& AppDelegate::qavSwitchListService()
{
    if (!qavSwitchListService_) {
        qavSwitchListService_ = QavSwitchListService::create();
        qavSwitchListService_->setDelegate(shared_from_this());
    }
    return *qavSwitchListService_;
}

std::future<void> AppDelegate::readAhead()
{
    return VQXIOSKVDataCollection::readStoredRecordsAhead();
}

void AppDelegate::step(const char* name)
{
    launchSteps_.emplace_back(name);
    PLATFORM_LOG_VERBOSE("launch: %s", name);
}

// The launch runs in this order on the main thread; no step can stop it, every request reports later.
bool AppDelegate::didFinishLaunchingWithOptions(
    platform::ui::Application& application, const platform::Value& options)
{
    registerGesturePasswordPages();
    registerTouchIDPages();
    registerSecuritySettingsPages();
    registerAccountPages();
    // The login's registration link asks the invitation programme first.
    LoginViewController::setInvitationCheck(CodeSignalService::beginCodeSignalActiveRequestWith);
    registerMineTabNeighbourPages();
    // The web-page package interception is in the URL loading before anything loads.
    KVURLProtocol::load();
    // The form pages open the card recognition page by its class name.
    KVQCRViewController::registerClass();
    // Web pages open the app's features through the app's own scheme.
    KVWebSettings::setAppURLScheme(KVAppSettings::appURLScheme());
    // The payment code asks for the user's pay methods through the payment settings' operation.
    PaymentCodeViewController::setPayTypesQuery(&PaymentSettingsService::queryUserPayTypes);
    // The pay-password recovery asks for the cards that prove identity through the bound phone's one.
    ResetPayPasswordSendMessageViewController::setQuickVerifyCardsQuery(
        &ModifyBoundPhoneService::queryQuickVerifyBankCard);
    step("startCityLocation");
    startCityLocation();
    step("registerThirdSDK");
    registerThirdSDK();
    step("configDatabase");
    configDatabase();
    step("configLogging");
    configLogging();
    step("startMonitoring");
    KVNetworkStatusManager::sharedInstance().startMonitoring();
    step("startSessionMonitor");
    startSessionMonitor();
    step("handleHotPatch");
    hotPatch_ = KVHotPatch::create();
    hotPatch_->startEngine();
    handleHotPatch();
    step("checkVersionUpdate");
    checkVersionUpdate();
    step("waitForLaunchScreen");
    waitForLaunchScreen();

    step("makeWindow");
    window_ = platform::ui::ApplicationWindow::create(platform::ui::Screen::mainScreen().bounds());
    step("isVersionUpdated");
    isFristlaundApp_ = isVersionUpdated();
    isTouchIDFromBackground_ = false;
    step("guideFlags");
    copyGuideFlags();
    step("makeTabBar");
    tabBarVC_ = KVTabBarViewController::create();
    // A paid payment code without a result page returns to the home tab's bills.
    PaymentCodeViewController::setHomeReturn([weak = std::weak_ptr<KVTabBarViewController>(tabBarVC_)](
                                                 int toWhere, const platform::Value& object) {
        if (auto tabBar = weak.lock())
            tabBar->popViewControllerAnimate(true, toWhere, object);
    });
    window_->setRootViewController(tabBarVC_);
    step("customTabbarAppearance");
    customTabbarAppearance();
    step("makeKeyAndVisible");
    window_->makeKeyAndVisible();
    if (updateAlertPending_) {
        updateAlertPending_ = false;
        showUpdateAlertView();
    }
    step("startTouchIDCheck");
    startTouchIDCheck();
    step("startGuideView");
    if (isFristlaundApp_)
        startGuideView();
    step("getAndShowLaunchAdImage");
    getAndShowLaunchAdImage();
    step("apnsLogic");
    apnsLogic_ = makeAPNSLogic();
    apnsLogic_->apnsOfApplication(application, options);
    step("addZtRoutes");
    addZtRoutes();
    step("beginCacheServiceWithVersion");
    KVStaticDownloadManager::beginCacheServiceWithVersion("test");
    step("returnYES");
    return true;
}

void AppDelegate::startCityLocation()
{
    auto& locator = LocateCity::shareInstrance();
    locator.setDelegate(shared_from_this());
    locator.startUpdatingLocation();
}

void AppDelegate::getLocateCityCompletedWithlocateStatus(long status, const LocateCityDTO& city)
{
    if (status != 0)
        return;
    LocateCity::shareInstrance().saveCityToConfig(city.cityName);
}

void AppDelegate::registerThirdSDK()
{
    constexpr long kProduction = 3;
    auto redPaper = platform::Injector::defaultInjector().getObject<KVRedPaperProtocol>();
    VAZUdoVAD::setSDKRemoteAPIEnv(kProduction);
    VQXIOSKVDataCollection::setLogOpenOrClose(false);
    VQXIOSKVDataCollection::setVQXServer(1);
    if (redPaper)
        redPaper->setRedPaperRemoteAPIEnv(kProduction);
    KVRemoteAPIEnvObject::shareInstance().setRemoteAPIEnv(kProduction);
    // openVQXWebviewWatch: both data channels.
    VQXIOSKVDataCollection::setPfWebViewWatchOpen(true);
    VQXIOSKVDataCollection::SetSwitchOfModule(1);
    const std::string appKey = KVAppSettings::monitoringAppKey();
    const std::string weiXin = KVAppSettings::weiXinAppID();
    const std::string weiBo = KVAppSettings::sinaWeiBoAppKey();
    // A share to a platform whose app is missing gets the common alert instead of a send.
    ShareKit::sharedInstance().setMissingAppAlert([](const std::string& message) {
        BBAlertView::initWithStyle(2, std::nullopt, message, nullptr, {},
            platform::Bundle::main().localizedString("OK", "OK"), std::nullopt)
            ->show();
    });
    platform::DispatchQueue::global().async([appKey, weiXin, weiBo] {
        VQXIOSKVDataCollection::SetAppKey(appKey);
        VQXIOSKVDataCollection::sharedInstance();
        ShareKit::sharedInstance().registerAppWithWeiXinAppID(weiXin, weiBo);
        NeighbourCallLog::shared().record("ShareKit registerAppWithWeiXinAppID");
    });
}

void AppDelegate::configDatabase()
{
    if (!PlumoraDAO::createTablesNeeded())
        PLATFORM_LOG_ERROR("the common tables could not be created");
}

void AppDelegate::configLogging()
{
    auto console = platform::Logger::ConsoleSink::shared();
    console->setFormatter(std::make_shared<KVLoggerFormatter>());
    platform::Logger::removeSink(console);
    platform::Logger::addSink(console, platform::LogLevel::Warning);
}

void AppDelegate::waitForLaunchScreen()
{
    // The launch screen stays for a second after the switch list was asked for. The wait is on the
    // clock, so a test's manual clock moves through it instead of the thread sleeping. A host without a
    // launch screen can leave it out.
    if (const double wait = KVAppSettings::launchScreenWait(); wait > 0)
        platform::RunLoop::main().runUntil([] { return false; }, wait);
}

void AppDelegate::handleHotPatch()
{
    if (!hotPatch_)
        hotPatch_ = KVHotPatch::create();
    hotPatch_->handleHotPatch();
}

bool AppDelegate::validateResponseMsg(const platform::Value& reply) const
{
    return hotPatch_ && hotPatch_->validateResponseMsg(reply);
}

void AppDelegate::sessionDownload(const std::string& url, const std::string& md5, const std::string& version)
{
    if (hotPatch_)
        hotPatch_->sessionDownload(url, md5, version);
}

bool AppDelegate::validateHotPatch(const std::string& path, const std::string& md5) const
{
    return KVHotPatch::validateHotPatch(path, md5);
}

void AppDelegate::evaluateHotPatch(const std::string& path, bool valid)
{
    if (hotPatch_)
        hotPatch_->evaluateHotPatch(path, valid);
}

void AppDelegate::checkVersionUpdate()
{
    qavSwitchListService().beginGetQavSwitchList();
}

void AppDelegate::getQavSwitchListCompletionWithResult(bool result)
{
    if (!result)
        return;
    // The reply can come during the launch's wait, before the window exists: the alert then follows
    // the window.
    if (!window_) {
        updateAlertPending_ = true;
        return;
    }
    showUpdateAlertView();
}

void AppDelegate::buildVersionAlert()
{
    auto& application = platform::ui::Application::shared();
    const auto bounds = platform::ui::Screen::mainScreen().bounds();
    if (versionAlertView_)
        versionAlertView_->removeFromSuperview();
    versionAlertView_ = VersionAlertView::initWithFrame({ { 0, 0 }, bounds.size });
    versionAlertView_->setBackgroundColor(platform::gfx::Color::clearColor());
    // The key window is the main one: a lock window is never made key, so the alert waits under it.
    if (auto key = application.keyWindow())
        key->addSubview(versionAlertView_);
}

void AppDelegate::showUpdateAlertView()
{
    auto switches = GlobalDataCenter::defaultCenter().qavSwitchDTO();
    versionDto_ = switches ? switches->appVersionDto() : nullptr;
    if (!versionDto_)
        return;
    const std::string flag = versionDto_->updateFlag();
    const std::string latest = versionDto_->latestVersion();
    const bool remindable = flag == "01" || flag == "03";
    if (remindable && Config::currentConfig().latestRemindedAppVersion() == latest)
        return;
    if (flag != "01" && flag != "02" && flag != "03" && flag != "04")
        return;
    buildVersionAlert();
    auto& alert = *versionAlertView_;
    // The texts are shown as plain text.
    alert.textContent()->setText(
        flag == "01" || flag == "02" ? versionDto_->updateDesc() : kSystemUpdateText);
    alert.labVersion()->setText("V " + latest);
    std::weak_ptr<AppDelegate> weak = weak_from_this();
    auto wire = [weak](const std::shared_ptr<platform::ui::Button>& button, void (AppDelegate::*action)()) {
        button->addAction(
            [weak, action](platform::ui::Control&) {
                if (auto self = weak.lock())
                    ((*self).*action)();
            },
            platform::ui::ControlEventTouchUpInside);
    };
    auto wireTick = [weak](const std::shared_ptr<platform::ui::Button>& button) {
        button->addAction(
            [weak](platform::ui::Control& sender) {
                if (auto self = weak.lock())
                    self->buttonPressed(static_cast<platform::ui::Button&>(sender));
            },
            platform::ui::ControlEventTouchUpInside);
    };
    if (flag == "01") {
        wire(alert.btnquxiao(), &AppDelegate::deleteBtn);
        wire(alert.btnUpdate(), &AppDelegate::updateBtn);
        wireTick(alert.selectedBtn());
    } else if (flag == "02") {
        alert.btnquxiao()->setHidden(true);
        alert.selectedBtn()->setHidden(true);
        alert.versionAlertLbl()->setHidden(true);
        wire(alert.btnUpdate(), &AppDelegate::updateBtn);
    } else if (flag == "03") {
        wire(alert.btnquxiao(), &AppDelegate::deleteBtn);
        wire(alert.btnUpdate(), &AppDelegate::sureBtn);
        wireTick(alert.selectedBtn());
        alert.btnUpdate()->setTitle(std::string("确定"), platform::ui::ControlStateNormal);
    } else {
        alert.btnquxiao()->setHidden(true);
        alert.selectedBtn()->setHidden(true);
        alert.versionAlertLbl()->setHidden(true);
        alert.btnUpdate()->setHidden(true);
    }
}

void AppDelegate::deleteBtn()
{
    if (versionAlertView_)
        versionAlertView_->setHidden(true);
}

void AppDelegate::sureBtn()
{
    deleteBtn();
}

void AppDelegate::updateBtn()
{
    // The store page is a setting; the alert stays up.
    platform::ui::Application::shared().openURL(KVAppSettings::appStorePageURL());
}

void AppDelegate::buttonPressed(platform::ui::Button& button)
{
    button.setSelected(!button.isSelected());
    if (button.isSelected() && versionDto_)
        Config::currentConfig().setLatestRemindedAppVersion(versionDto_->latestVersion());
}

bool AppDelegate::isVersionUpdated()
{
    const std::string bundleVersion
        = platform::Bundle::main().objectForInfoDictionaryKey("CFBundleShortVersionString").description();
    auto& config = Config::currentConfig();
    const std::string helperVersion = config.helperVersion();
    if (!helperVersion.empty() && helperVersion == bundleVersion)
        return false;
    config.setHelperVersion(bundleVersion);
    return true;
}

void AppDelegate::copyGuideFlags()
{
    auto& defaults = platform::UserDefaults::standard();
    auto& config = Config::currentConfig();
    config.setIsShowNewGuide(defaults.objectForKey(kIsShowNewGuideKey).boolValue());
    config.setIsShowMobileRechargeNewGuide(
        defaults.objectForKey(kIsShowMobileRechargeNewGuideKey).boolValue());
    config.setIsShowAssetsNewGuide(defaults.objectForKey(kIsShowAssetsNewGuideKey).boolValue());
    if (!isFristlaundApp_)
        return;
    config.setIsShowNewGuide(true);
    config.setIsShowMobileRechargeNewGuide(true);
    config.setIsShowAssetsNewGuide(true);
    defaults.setBool(true, kIsShowNewGuideKey);
    defaults.setBool(true, kIsShowMobileRechargeNewGuideKey);
    defaults.setBool(true, kIsShowAssetsNewGuideKey);
}

void AppDelegate::customTabbarAppearance()
{
    // A clear shadow line and a white background under the bar.
    if (tabBarVC_)
        tabBarVC_->applyBarAppearance();
}

void AppDelegate::startTouchIDCheck()
{
    platform::ui::Application::shared().sendResignFirstResponder();
    if (KVTouchIDService::isSupportTouchID() && KVTouchIDManager::sharedInstance().isOpenedTouchID() == 1) {
        // Without a remember-me token there is nobody to unlock: no lock of either kind.
        if (!Config::currentConfig().hasAutoLoginToken())
            return;
        touchIDViewController_ = KVTouchIDCheckViewController::create();
        raiseLockWindow(touchIDViewController_);
        if (isTouchIDFromBackground_)
            touchIDViewController_->startTouchID();
        return;
    }
    startGesturePasswordCheck();
}

void AppDelegate::startGesturePasswordCheck()
{
    auto& keeper = GesturePasswordDataSourceManager::sharedInstance();
    const auto stored = keeper.getGesturePassword();
    if (!keeper.getStartLock() || !stored || stored->empty() || *stored == "null" || *stored == "(null)"
        || !Config::currentConfig().hasAutoLoginToken())
        return;
    touchIDViewController_ = nullptr;
    raiseLockWindow(GesturePasswordCheckViewController::create());
}

void AppDelegate::raiseLockWindow(const std::shared_ptr<platform::ui::ViewController>& root)
{
    // A lock raised again replaces the earlier window.
    if (uiGesturePasswordWindow_)
        uiGesturePasswordWindow_->setHidden(true);
    auto window = platform::ui::ApplicationWindow::create(platform::ui::Screen::mainScreen().bounds());
    window->setTag(1);
    window->setWindowLevel(platform::ui::WindowLevelAlert);
    window->setRootViewController(root);
    uiGesturePasswordWindow_ = window;
    window->makeKeyAndVisible();
}

bool AppDelegate::needToSetGesturePassword()
{
    return gesturePasswordNeeded();
}

void AppDelegate::setGesturePassword()
{
    auto page = LockSettingViewController::create();
    auto navigation = KVAuthNavigationController::initWithRootViewController(page);
    std::weak_ptr<AppDelegate> weak = weak_from_this();
    page->setPasswordCompletedBlock([weak](bool success) {
        auto self = weak.lock();
        if (self && success && self->tabBarVC_)
            self->tabBarVC_->dismissViewControllerAnimated(false);
    });
    if (tabBarVC_)
        tabBarVC_->presentViewController(navigation, true);
}

void AppDelegate::hideGesturePasswordWindow()
{
    if (uiGesturePasswordWindow_) {
        auto window = std::move(uiGesturePasswordWindow_);
        uiGesturePasswordWindow_ = nullptr;
        window->resignKeyWindow();
        window->setHidden(true);
        // The page may be the caller: let it finish before the window and page go.
        platform::RunLoop::main().post([window] { (void)window; });
    }
    touchIDViewController_ = nullptr;
    if (!gestureWindowHiddenOnce_) {
        gestureWindowHiddenOnce_ = true;
        std::weak_ptr<AppDelegate> weak = weak_from_this();
        platform::RunLoop::main().addTimer(0.1, false, [weak] {
            auto self = weak.lock();
            if (self && self->tabBarVC_)
                if (auto home = self->tabBarVC_->homeVC())
                    home->gestureWindowDidHide();
        });
    }
    if (apnsLogic_)
        apnsLogic_->apnsOfHideGesturePasswordWindow();
    if (tabBarVC_)
        tabBarVC_->HideGestureTounfreezecapital();
}

void AppDelegate::startGuideView()
{
    guidViewController_ = KVGuideImageViewController::create();
    std::weak_ptr<AppDelegate> weak = weak_from_this();
    guidViewController_->setDismissBlock([weak] {
        if (auto self = weak.lock())
            self->guidViewController_ = nullptr;
    });
    showOnWindowByTargetController(guidViewController_);
}

void AppDelegate::showOnWindowByTargetController(
    const std::shared_ptr<platform::ui::ViewController>& controller)
{
    std::shared_ptr<platform::ui::Window> target = uiGesturePasswordWindow_;
    if (!target)
        target = platform::ui::Application::shared().keyWindow();
    if (auto guide = std::dynamic_pointer_cast<KVGuideImageViewController>(controller))
        guide->showOnWindow(target);
    else if (auto advert = std::dynamic_pointer_cast<LaunchAdViewController>(controller))
        advert->showOnWindow(target);
}

void AppDelegate::dailyStartPageProcess()
{
    auto& defaults = platform::UserDefaults::standard();
    const std::string today
        = platform::DateFormatter("yyyyMMdd", platform::Locale::posix(), platform::TimeZone::system())
              .string(platform::Date::fromTimeIntervalSince1970(platform::Clock::current().now()));
    const platform::Value stored = defaults.objectForKey(kDailyStartPageCountKey);
    const bool hasDay = stored.isString() && !stored.string().empty();
    if (hasDay && stored.string() == today)
        return;
    defaults.setObject(platform::Value(today), kDailyStartPageCountKey);
    if (hasDay)
        defaults.setInteger(0, kCurrentStartPageCountKey);
    defaults.synchronize();
}

void AppDelegate::getAndShowLaunchAdImage()
{
    dailyStartPageProcess();
    auto advert = LaunchAdViewController::create();
    launchAdViewController_ = advert;
    advert->setAppScheme(KVAppSettings::appURLScheme());
    if (tabBarVC_)
        advert->setHomePage(std::static_pointer_cast<platform::ui::ViewController>(tabBarVC_->homeVC()));
    std::weak_ptr<AppDelegate> weak = weak_from_this();
    // The cold start's fingerprint prompt waits for the advert to go.
    advert->setGoneBlock([weak] {
        auto self = weak.lock();
        if (self && self->uiGesturePasswordWindow_ && self->touchIDViewController_
            && self->uiGesturePasswordWindow_->rootViewController() == self->touchIDViewController_)
            self->touchIDViewController_->startTouchID();
    });
    showOnWindowByTargetController(advert);
    auto service = LaunchAdService::create();
    service->beginGetLaunchInfoRequest();
    service->setLaunchRequestInfoBlock(
        [advert](bool success, const std::string&, const std::string& imageUrl, const std::string& linkUrl) {
            if (success)
                advert->setLaunchAdImageUrl(imageUrl, linkUrl);
            else
                advert->dismissAd();
        });
}

void AppDelegate::addZtRoutes()
{
    KVAppRoutes::addZtRoutes();
}

// Session keep-alive

void AppDelegate::startSessionMonitor()
{
    auto& center = platform::NotificationCenter::defaultCenter();
    std::weak_ptr<AppDelegate> weak = weak_from_this();
    // A time-out with a saved request goes to the replay, which keeps every request that times out
    // while one re-login runs; one without (the payment component's) only renews the session.
    // One replay serves both HTTP clients: an earlier one (made by the login control) is kept.
    sessionTimeoutReplay_ = KVSessionTimeoutReplay::active();
    if (!sessionTimeoutReplay_)
        sessionTimeoutReplay_ = KVSessionTimeoutReplay::create(
            [weak](std::function<void(bool)> completion) {
                if (auto self = weak.lock())
                    self->loginForSessionTimeout(std::move(completion));
                else
                    completion(false);
            },
            [weak] {
                if (auto self = weak.lock())
                    self->presentLoginBackToRoot();
            });
    observers_.push_back(center.addObserver(
        LoginSessionTimeoutNotification, nullptr, [weak](const platform::Notification& notification) {
            auto self = weak.lock();
            if (!self || notification.object)
                return;
            PLATFORM_LOG_INFO("appdelegate 收到5015 ");
            self->loginForSessionTimeout([weak](bool succeeded) {
                auto self = weak.lock();
                if (!self)
                    return;
                if (succeeded)
                    platform::NotificationCenter::defaultCenter().post(
                        KVSessionTimeoutReplay::kLoginOKMessage, nullptr,
                        platform::Value(
                            platform::Value::Dictionary { { "LoginSuccessType", platform::Value(4) } }));
                else
                    self->presentLoginBackToRoot();
            });
        }));
    observers_.push_back(center.addObserver(
        KVSessionTimeoutReplay::kLoginOKMessage, nullptr, [weak](const platform::Notification& notification) {
            if (auto self = weak.lock())
                self->notiLoginSuccessed(notification.userInfo);
        }));
    observers_.push_back(center.addObserver("LOGOUT_OK", nullptr, [weak](const platform::Notification&) {
        if (auto self = weak.lock())
            self->notiLogOutSuccessed();
    }));
    sessionMonitorTimer_ = platform::Timer::scheduled(1.0, true, [weak](platform::Timer&) {
        if (auto self = weak.lock())
            self->sessionTick();
    });
    sessionTickOrigin_ = platform::Clock::current().now();
    armSessionTimer();
    openFixSessionTimeout(true);
    sessionTimeoutReplay_->start();
}

void AppDelegate::openFixSessionTimeout(bool open)
{
    platform::UserDefaults::standard().setBool(open, KVSessionTimeoutReplay::kFixFlagKey);
}

void AppDelegate::setLastLoginTime(double seconds)
{
    lastLoginTime_ = seconds;
    armSessionTimer();
}

void AppDelegate::loginStateChanged()
{
    armSessionTimer();
}

void AppDelegate::sessionTick()
{
    sessionTickOrigin_ = platform::Clock::current().now();
    sessionWillTimeout();
    armSessionTimer();
}

// The timer ticks every second, but a tick only acts when someone is signed in and the last login is
// more than kKeepAliveInterval old: it is moved straight to the first tick of its own second-beat that
// can act, and sleeps while nobody is signed in (a sign-in or a new login time moves it again). The
// re-login then comes at the very tick it always came at, without the wake-ups before it.
void AppDelegate::armSessionTimer()
{
    if (!sessionMonitorTimer_ || !sessionMonitorTimer_->isValid() || sessionTimerPaused_)
        return;
    // The beat: a date the timer was set to, or the last tick.
    const double setDate = sessionMonitorTimer_->fireDate();
    if (setDate > 0 && setDate < platform::Timer::kDistantFuture)
        sessionTickOrigin_ = setDate;
    if (!KVAppLoginLink::isLogined()) {
        sessionMonitorTimer_->setFireDate(platform::Timer::kDistantFuture);
        return;
    }
    const double now = platform::Clock::current().now();
    const double interval = sessionMonitorTimer_->timeInterval();
    // The first tick after now, and the first one more than the interval after the last login.
    const double nextBeat = std::floor((now - sessionTickOrigin_) / interval) + 1;
    const double dueBeat
        = std::floor((lastLoginTime_ + kKeepAliveInterval - sessionTickOrigin_) / interval) + 1;
    sessionMonitorTimer_->setFireDate(sessionTickOrigin_ + std::max(nextBeat, dueBeat) * interval);
}

void AppDelegate::sessionWillTimeout()
{
    if (KVAppLoginLink::isLogined() && platform::Clock::current().now() - lastLoginTime_ > kKeepAliveInterval)
        loginToKeepActive();
}

void AppDelegate::loginToKeepActive()
{
    KVAppLoginLink::runAutoLogin(2, [](bool autoLoginSuccess, const platform::Value&) {
        if (!autoLoginSuccess)
            return;
        platform::NotificationCenter::defaultCenter().post(KVSessionTimeoutReplay::kLoginOKMessage, nullptr,
            platform::Value(platform::Value::Dictionary { { "LoginSuccessType", platform::Value(1) } }));
        PLATFORM_LOG_VERBOSE("AutoLoginCommand success.");
    });
}

void AppDelegate::loginForSessionTimeout(std::function<void(bool succeeded)> completion)
{
    KVAppLoginLink::runAutoLogin(
        3, [completion = std::move(completion)](bool autoLoginSuccess, const platform::Value&) {
            if (completion)
                completion(autoLoginSuccess);
        });
}

void AppDelegate::presentLoginBackToRoot()
{
    KVAppLoginLink::presentLoginBacktoRoot(tabBarVC_);
}

void AppDelegate::notiLoginSuccessed(const platform::Value& userInfo)
{
    const long type = userInfo["LoginSuccessType"].integerValue();
    if (type == 1)
        return;
    if (type == 2 && needToSetGesturePassword() && KVTouchIDManager::sharedInstance().isOpenedTouchID() == 0)
        setGesturePassword();
    if (apnsLogic_)
        apnsLogic_->apnsOfLoginSuccessed(userInfo);
    if (type == 2 || type == 6)
        AssetsService::beginSwitchHeepRequest([](const platform::Value&) {},
            [](const std::optional<std::string>&, const std::optional<std::string>&) {});
}

void AppDelegate::notiLogOutSuccessed()
{
    if (auto current = currentAppDelegate(); current && current->tabBarVC_)
        current->tabBarVC_->showHomeVCRedPoint(false);
    else if (tabBarVC_)
        tabBarVC_->showHomeVCRedPoint(false);
}

// Lifecycle

void AppDelegate::willResignActive(platform::ui::Application&)
{
    resignTime_ = platform::Clock::current().now();
    sessionTimerPaused_ = true;
    if (sessionMonitorTimer_ && sessionMonitorTimer_->isValid())
        sessionMonitorTimer_->setFireDate(platform::Timer::kDistantFuture);
}

void AppDelegate::didEnterBackground(platform::ui::Application&)
{
    // The securities kit's local server does not outlive the foreground.
    auto& kit = StockKitEntry::sharedEntry();
    kit.stopLocalServer();
    kit.freeSockets();
}

void AppDelegate::willEnterForeground(platform::ui::Application& application)
{
    if (apnsLogic_)
        apnsLogic_->apnsOfApplicationWillEnterForeground(application);
    auto& kit = StockKitEntry::sharedEntry();
    kit.detectProxyMode();
    kit.startLocalServer();
    kit.makeSockets();
    if (auto object = kit.reachabilityObject())
        platform::NotificationCenter::defaultCenter().post(
            platform::net::Reachability::kReachabilityChangedNotification, object);
    if (platform::Clock::current().now() - resignTime_ > kKeepAliveInterval) {
        isTouchIDFromBackground_ = true;
        startTouchIDCheck();
    } else if (uiGesturePasswordWindow_ && touchIDViewController_
        && uiGesturePasswordWindow_->rootViewController() == touchIDViewController_) {
        touchIDViewController_->startTouchID();
    }
    sessionTimerPaused_ = false;
    if (sessionMonitorTimer_ && sessionMonitorTimer_->isValid())
        sessionMonitorTimer_->setFireDate(platform::Clock::current().now());
}

void AppDelegate::didBecomeActive(platform::ui::Application&)
{
    startVQXDataCollection();
}

void AppDelegate::willTerminate(platform::ui::Application&)
{
    if (hotPatch_)
        hotPatch_->stopEngine();
}

void AppDelegate::startVQXDataCollection()
{
    if (dataCollectionStarted_)
        return;
    dataCollectionStarted_ = true;
    VQXIOSKVDataCollection::startWithAppkey(KVAppSettings::appDisplayName(), "", "");
}

bool AppDelegate::openURL(
    platform::ui::Application&, const std::string& url, const std::string&, const platform::Value&)
{
    const auto schemeEnd = url.find(':');
    const std::string scheme = schemeEnd == std::string::npos ? std::string() : url.substr(0, schemeEnd);
    if (scheme == KVAppSettings::appURLScheme() && openAppLink(url))
        return true;
    if (scheme == "kvmpaypwd") {
        // The password management opens only for a user the login entry signed in.
        std::weak_ptr<AppDelegate> weak = weak_from_this();
        KVAppLoginLink::loginFromViewController(tabBarVC_, [weak](bool signedIn) {
            if (!signedIn || !weak.lock())
                return;
            KVAppLoginLink::setWherefrom(15);
            // Whatever the link carries, it only opens the password hub.
            auto self = weak.lock();
            auto root = self && self->window_ ? self->window_->rootViewController() : nullptr;
            if (!root)
                return;
            auto hub = NewPasswordManageViewController::create();
            root->presentViewController(KVAuthNavigationController::initWithRootViewController(hub), true);
        });
        return true;
    }
    NeighbourCallLog::shared().record("ShareKit handOpenURL");
    return ShareKit::sharedInstance().handOpenURL(url);
}

bool AppDelegate::openAppLink(const std::string& url)
{
    // "<scheme>://?key=..." has no host, which the URL parser refuses: the query is read off the text.
    const auto queryAt = url.find('?');
    if (queryAt == std::string::npos)
        return false;
    std::string query = url.substr(queryAt + 1);
    query = query.substr(0, query.find('#'));
    if (query.rfind("key=", 0) != 0)
        return false;
    const std::string key = query.substr(4);
    // A link from another app is outside input: only a plain item code goes on, and it reaches only
    // the registered routes; nothing else of the URL is used.
    const bool plainKey = !key.empty() && key.size() <= 32 && std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
    if (!plainKey)
        return true;
    const std::string routeText = KVAppSettings::appURLScheme() + "://" + key;
    if (tabBarVC_)
        tabBarVC_->popToRootViewControllerImmediatelyWithAnimated(false);
    std::weak_ptr<AppDelegate> weak = weak_from_this();
    platform::RunLoop::main().addTimer(kAppLinkDelay, false, [weak, key, routeText] {
        if (auto self = weak.lock())
            self->routeAppLink(key, routeText);
    });
    return true;
}

void AppDelegate::routeAppLink(const std::string& key, const std::string& routeText)
{
    if (!tabBarVC_ || tabBarVC_->viewControllers().empty())
        return;
    auto navigation
        = std::dynamic_pointer_cast<platform::ui::NavigationController>(tabBarVC_->viewControllers().front());
    if (!navigation || navigation->viewControllers().empty())
        return;
    if (key == "paycode") {
        // The one key that opens a page directly: the payment code side of the pay container.
        ZtRouteParameters parameters;
        parameters.setValue("payControllerType", platform::Value("PayControllerTypePaymentCodeView"));
        KVRoutes::pushViewControllerWithRoutesUrl(routeText, parameters, navigation, true);
        return;
    }
    ZtRouteParameters parameters;
    parameters.setController(KVAppRoutes::kSourceViewControllerKey, navigation->viewControllers().front());
    ZtRoutes::routeURL(platform::net::URL::parse(routeText), parameters);
}

std::shared_ptr<APNSLogic> AppDelegate::makeAPNSLogic()
{
    std::weak_ptr<AppDelegate> weak = weak_from_this();
    std::weak_ptr<KVTabBarViewController> bar = tabBarVC_;
    APNSLogic::Hooks hooks;
    hooks.showHomeVCRedPoint = [bar](bool show) {
        if (auto tabBar = bar.lock())
            tabBar->showHomeVCRedPoint(show);
    };
    hooks.popToRootViewControllerImmediately = [bar] {
        if (auto tabBar = bar.lock())
            tabBar->popToRootViewControllerImmediatelyWithAnimated(false);
    };
    hooks.tokenOfAPNS = [weak] {
        auto self = weak.lock();
        return self ? self->tokenOfAPNS_ : std::string();
    };
    hooks.setTokenOfAPNS = [weak](const std::string& token) {
        if (auto self = weak.lock())
            self->tokenOfAPNS_ = token;
    };
    hooks.appURLScheme = [] { return KVAppSettings::appURLScheme(); };
    hooks.routeURL = [](const std::string& link, const std::shared_ptr<platform::ui::ViewController>& home) {
        ZtRouteParameters parameters;
        parameters.setController(KVAppRoutes::kSourceViewControllerKey, home);
        return ZtRoutes::routeURL(platform::net::URL::parse(link), parameters);
    };
    return std::make_shared<APNSLogic>(tabBarVC_, std::move(hooks));
}

void AppDelegate::didRegisterForRemoteNotificationsWithDeviceToken(
    platform::ui::Application& application, const platform::Data& deviceToken)
{
    if (apnsLogic_)
        apnsLogic_->apnsOfApplicationDidRegister(application, deviceToken);
}

void AppDelegate::didFailToRegisterForRemoteNotificationsWithError(
    platform::ui::Application& application, long code, const std::string& message)
{
    if (apnsLogic_)
        apnsLogic_->apnsOfApplicationDidFailToRegister(application, code, message);
}

void AppDelegate::didReceiveRemoteNotification(
    platform::ui::Application& application, const platform::Value& userInfo)
{
    if (apnsLogic_)
        apnsLogic_->apnsOfApplicationDidReceiveRemoteNotification(application, userInfo);
}
