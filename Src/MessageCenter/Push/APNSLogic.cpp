/*
 * Turns push notifications into navigation and looks after the badge, the unread dot and the
 * device token. A push comes in through the launch options or the receive callback and is opened
 * at once, offered in an alert, or held in hasMessgeToShow_ and messageToshow_ until a sign-in or
 * the hiding of the lock window releases it. Opening goes through pushMessageShowFromHomeRoot,
 * which picks the target by "opttype". Later callbacks that need this object or its controllers
 * check alive_ or weak pointers first, because either may be gone by then.
 */
#include "Src/MessageCenter/Push/APNSLogic.h"

#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TabBarController.h"
#include "PlumoraCommonLibs/Config/Config.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/MessageCenter/Controller/MessageCenterVC.h"
#include "Src/MessageCenter/Model/MessageDataManager.h"
#include "Src/MessageCenter/Service/MessageService.h"
#include "Src/UIWebView/KVWebViewController.h"

using platform::Value;

namespace {

std::string payloadText(const Value& value)
{
    if (value.isString())
        return value.string();
    if (value.isNull())
        return {};
    return std::to_string(value.integerValue());
}

} // namespace

namespace {

// The handler of the running app (main thread only; a relaunch in one process makes a new one).
APNSLogic* apnsCurrent = nullptr;

} // namespace

APNSLogic::APNSLogic(const std::shared_ptr<platform::ui::TabBarController>& tabBar, Hooks hooks)
    : tabBar_(tabBar)
    , hooks_(std::move(hooks))
{
    apnsCurrent = this;
}

APNSLogic::~APNSLogic()
{
    // A new handler may be made before the old one is destroyed; without this comparison the old
    // one's end would unregister the new one.
    if (apnsCurrent == this)
        apnsCurrent = nullptr;
}

void APNSLogic::showHomeVCRedPoint(bool show)
{
    if (apnsCurrent)
        apnsCurrent->showRedPoint(show);
}

std::string APNSLogic::hexToken(const platform::Data& deviceToken)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(deviceToken.size() * 2);
    for (auto byte : deviceToken) {
        // The high half of the byte comes first, so 0xF3 becomes "f3" and 0x0A keeps its zero as
        // "0a".
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0F];
    }
    return text;
}

std::string APNSLogic::webAddress(const std::string& optcontent)
{
    std::string address = optcontent;
    if (address.rfind("http", 0) != 0)
        address = "http://" + address;
    // "httpx…" begins with "http" yet is no web address; only http and https open.
    if (address.rfind("http://", 0) != 0 && address.rfind("https://", 0) != 0)
        return {};
    return address;
}

std::string APNSLogic::routeLink(const std::string& optcontent, const std::string& scheme)
{
    if (scheme.empty() || optcontent.rfind(scheme, 0) != 0)
        return {};
    // Four characters are skipped between the scheme and "key=". With scheme "abc" the offset is
    // 7, and a tail of "key=home" yields "abc", "://" and "home" joined. The length check has to
    // precede substr, which throws for an offset past the end.
    const std::size_t rest = scheme.size() + 4;
    if (optcontent.size() < rest)
        return {};
    const std::string tail = optcontent.substr(rest);
    if (tail.rfind("key=", 0) != 0)
        return {};
    return scheme + "://" + tail.substr(4);
}

void APNSLogic::showRedPoint(bool show)
{
    if (hooks_.showHomeVCRedPoint)
        hooks_.showHomeVCRedPoint(show);
}

std::shared_ptr<platform::ui::NavigationController> APNSLogic::homeNavigation() const
{
    auto bar = tabBar_.lock();
    if (!bar || bar->viewControllers().empty())
        return nullptr;
    return std::dynamic_pointer_cast<platform::ui::NavigationController>(bar->viewControllers().front());
}

void APNSLogic::registerAPNS(platform::ui::Application& application)
{
    application.registerUserNotificationSettings(platform::ui::NotificationTypeBadge
        | platform::ui::NotificationTypeSound | platform::ui::NotificationTypeAlert);
    application.registerForRemoteNotifications();
}

void APNSLogic::apnsOfApplication(platform::ui::Application& application, const Value& launchOptions)
{
    registerAPNS(application);
    // A push that launched the app is only held here; apnsOfLoginSuccessed or
    // apnsOfHideGesturePasswordWindow opens it later. The badge number is read before it is reset
    // to zero below, since it decides the dot when there is no push.
    const Value& push = launchOptions[platform::ui::ApplicationLaunchOptionsRemoteNotificationKey];
    if (push.isDictionary()) {
        hasMessgeToShow_ = true;
        messageToshow_ = push;
    } else if (application.applicationIconBadgeNumber() > 0) {
        showRedPoint(true);
    }
    application.setApplicationIconBadgeNumber(0);
}

void APNSLogic::apnsOfApplicationWillEnterForeground(platform::ui::Application& application)
{
    if (application.applicationIconBadgeNumber() <= 0)
        return;
    showRedPoint(true);
    application.setApplicationIconBadgeNumber(0);
}

// The token is saved in Config only once the back end accepted it, so a failed binding leaves
// tokenAPNS() unchanged, and a later registration still sees any difference and tries again.
void APNSLogic::bindToken(const std::string& token)
{
    const auto alive = alive_.watch();
    MessageService::bindAccountWithToken(
        token,
        [token, alive](bool ok, const std::string&) {
            if (ok && alive.alive())
                Config::currentConfig().setTokenAPNS(token);
        },
        [](long, const std::string&) {});
}

void APNSLogic::apnsOfApplicationDidRegister(platform::ui::Application&, const platform::Data& deviceToken)
{
    const std::string token = hexToken(deviceToken);
    if (hooks_.setTokenOfAPNS)
        hooks_.setTokenOfAPNS(token);
    if (Config::currentConfig().tokenAPNS() != token)
        bindToken(token);
}

void APNSLogic::apnsOfApplicationDidFailToRegister(platform::ui::Application&, long, const std::string&) { }

void APNSLogic::apnsOfLoginSuccessed(const Value& userInfo)
{
    // Other login types leave the store, the token and the dot alone, and a held push stays held.
    const long long type = userInfo["LoginSuccessType"].integerValue();
    if (type != 2 && type != 6)
        return;
    auto& store = MessageDataManager::sharedInstance();
    // The list may hold the previous account's messages, and allMessagesForAccountID reloads only
    // an empty one.
    store.clearDataInMemory();
    store.removeAllMessagesOverdued();

    const std::string token = hooks_.tokenOfAPNS ? hooks_.tokenOfAPNS() : std::string();
    // Type 6 binds regardless of what is saved, even with an unchanged token; type 2 needs a
    // non-empty token that differs from the saved one.
    if (type == 6 || (!token.empty() && Config::currentConfig().tokenAPNS() != token))
        bindToken(token);

    if (!hasMessgeToShow_) {
        const auto alive = alive_.watch();
        // The hook is copied so that the callbacks need nothing from this object beyond the alive
        // check. A failed count turns the dot off, as does a count of 0.
        auto show = hooks_.showHomeVCRedPoint;
        MessageService::getNewMessageNumberWithSuccess(
            [alive, show](bool ok, unsigned long number, const Value&) {
                if (alive.alive() && show)
                    show(ok && number != 0);
            },
            [alive, show](long, const std::string&) {
                if (alive.alive() && show)
                    show(false);
            });
        return;
    }
    pushMessageShowFromHomeRoot(messageToshow_);
    showRedPoint(false);
}

void APNSLogic::apnsOfApplicationDidReceiveRemoteNotification(
    platform::ui::Application& application, const Value& userInfo)
{
    // The payload carries message texts, so it is not logged.
    application.setApplicationIconBadgeNumber(0);
    switch (application.applicationState()) {
    case platform::ui::ApplicationState::Active:
        receiveRemoteNotificationActive(userInfo);
        break;
    case platform::ui::ApplicationState::Inactive:
        receiveRemoteNotificationInactive(userInfo);
        break;
    case platform::ui::ApplicationState::Background:
        break;
    }
}

void APNSLogic::receiveRemoteNotificationActive(const Value& userInfo)
{
    const std::string alertText = payloadText(userInfo["aps"]["alert"]);
    const auto alive = alive_.watch();
    auto show = hooks_.showHomeVCRedPoint;
    auto lightDot = [alive, show] {
        if (alive.alive() && show)
            show(true);
    };
    // Behind the login page or the lock window the alert offers no way to open the push, just a
    // button that lights the dot.
    if (isLoginVCorGestureShowing()) {
        auto alert = BBAlertView::initWithStyle(
            2, std::string(kAlertTitle), alertText, nullptr, {}, std::string(kLaterTitle), std::nullopt);
        alert->setCancelBlock(lightDot);
        alert->show();
        return;
    }
    auto alert = BBAlertView::initWithStyle(2, std::string(kAlertTitle), alertText, nullptr, {},
        platform::Bundle::main().localizedString("Cancel", "取消"), std::string(kViewTitle));
    alert->setCancelBlock(lightDot);
    alert->setConfirmBlock([this, alive, userInfo] {
        if (!alive.alive())
            return;
        BBAlertView::dismissAllAlerts();
        pushMessageShowFromHomeRoot(userInfo);
    });
    alert->show();
}

void APNSLogic::receiveRemoteNotificationInactive(const Value& userInfo)
{
    if (isLoginVCorGestureShowing()) {
        // There is one slot: a second push held before the first was opened replaces it.
        hasMessgeToShow_ = true;
        messageToshow_ = userInfo;
        return;
    }
    showRedPoint(false);
    BBAlertView::dismissAllAlerts();
    pushMessageShowFromHomeRoot(userInfo);
}

// Signed out counts as blocked whatever windows exist; signed in, only a visible window with
// kLockWindowTag blocks.
bool APNSLogic::isLoginVCorGestureShowing() const
{
    if (!UserCenter::defaultCenter().isLogined())
        return true;
    for (const auto& window : platform::ui::Application::shared().windows())
        if (window && window->tag() == kLockWindowTag && !window->isHidden())
            return true;
    return false;
}

void APNSLogic::apnsOfHideGesturePasswordWindow()
{
    if (hasMessgeToShow_)
        pushMessageShowFromHomeRoot(messageToshow_);
}

void APNSLogic::pushMessageShowFromHomeRoot(Value userInfo)
{
    // Clearing the slot first makes a held push open once at most, and also discards it when a
    // check below returns early. The parameter is a copy because callers pass messageToshow_
    // itself, which a reference would see reset to null here.
    hasMessgeToShow_ = false;
    messageToshow_ = Value();
    if (userInfo.isNull())
        return;
    auto navigation = homeNavigation();
    if (!navigation || navigation->viewControllers().empty())
        return;
    // The timers fire kOpenDelay seconds later, and weak pointers keep them from prolonging the
    // life of the controllers or using ones already gone.
    std::weak_ptr<platform::ui::NavigationController> weakNavigation = navigation;
    std::weak_ptr<platform::ui::ViewController> weakHome = navigation->viewControllers().front();
    const auto alive = alive_.watch();
    const long long kind = userInfo["opttype"].integerValue();
    const std::string content = payloadText(userInfo["optcontent"]);
    auto backHome = [this] {
        if (hooks_.popToRootViewControllerImmediately)
            hooks_.popToRootViewControllerImmediately();
    };

    // The kinds differ in when the message is marked read: for a web page (3) and the message
    // centre (1) this starts before navigating, for an app route (2) only after routeURL reports a
    // match. Other kinds open nothing.
    if (kind == 3) {
        const std::string address = webAddress(content);
        if (address.empty())
            return;
        updateMessageCenterAfterReadPush(userInfo);
        backHome();
        platform::RunLoop::main().addTimer(kOpenDelay, false, [weakNavigation, address] {
            if (auto nav = weakNavigation.lock())
                nav->pushViewController(KVWebViewController::initWithUrl(address), true);
        });
    } else if (kind == 2) {
        const std::string link
            = routeLink(content, hooks_.appURLScheme ? hooks_.appURLScheme() : std::string());
        if (link.empty())
            return;
        backHome();
        platform::RunLoop::main().addTimer(kOpenDelay, false, [this, alive, weakHome, link, userInfo] {
            auto home = weakHome.lock();
            if (!alive.alive() || !home || !hooks_.routeURL)
                return;
            if (hooks_.routeURL(link, home))
                updateMessageCenterAfterReadPush(userInfo);
        });
    } else if (kind == 1) {
        updateMessageCenterAfterReadPush(userInfo);
        backHome();
        platform::RunLoop::main().addTimer(kOpenDelay, false, [weakNavigation] {
            if (auto nav = weakNavigation.lock())
                nav->pushViewController(MessageCenterVC::create(), true);
        });
    }
}

void APNSLogic::updateMessageCenterAfterReadPush(const Value& userInfo)
{
    const auto& user = UserCenter::defaultCenter().userInfoDTO();
    const std::string account = user ? user->qavAccoutNO() : std::string();
    if (account.empty())
        return;
    // The order matters: updataMessage searches the memory list, so the account's stored rows are
    // loaded first, and the fetch adds the new ones before its success callback runs. If the
    // pushed message is in neither, or the fetch fails or reports false, nothing is marked.
    MessageDataManager::sharedInstance().synchronizeMemoryMessagesFromDatabase(account);
    MessageService::getNewMessagesWithSuccess(
        [account, userInfo](bool ok, const std::string&) {
            if (ok)
                MessageDataManager::sharedInstance().updataMessage(account, userInfo);
        },
        [](long, const std::string&) {});
}
