/*
 * Turns lifecycle calls from the host into state changes, and keeps the window list, the key
 * window and the records of what the app asks of the system. Where a step changes the state, that
 * comes first, then the delegate is called, then the notification is posted, so both read the new
 * state. Windows are held through weak links: they register on creation and report when they hide
 * or are destroyed, and the key window is then chosen again if needed.
 */
#include "Platform/UI/Application.h"
#include "Platform/Device/DeviceStatus.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TabBarController.h"

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UI/ApplicationDelegate.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/EventDispatcher.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/ViewController.h"

#include <algorithm>
#include <cctype>

namespace platform::ui {

namespace {

std::string schemeOf(const std::string& url)
{
    auto colon = url.find(':');
    if (colon == std::string::npos || colon == 0)
        return {};
    std::string scheme = url.substr(0, colon);
    for (char& c : scheme)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme;
}

} // namespace

Application& Application::shared()
{
    // Responders are shared-owned. The application is never destroyed: at exit, destroying it would
    // take its delegate and windows along, whose destructors call back into the application (and
    // into other statics) while they are being torn down. It stays reachable to the end, so leak
    // checks count nothing.
    static auto* const application = new std::shared_ptr<Application>(new Application());
    return **application;
}

void Application::post(const char* name)
{
    NotificationCenter::defaultCenter().post(name, static_cast<const void*>(this));
}

// The state goes to Inactive first so that becomeActive(), which returns early when already
// Active, runs its full step here. The delegate's answer does not stop the launch: the application
// becomes active even on false, and without a delegate the answer is true.
bool Application::launch(const Value& options)
{
    state_ = ApplicationState::Inactive;
    bool answer = true;
    // The local copy keeps the delegate alive through the call even if the callback replaces it or
    // resets the application; the other delegate calls do the same.
    if (auto delegate = delegate_)
        answer = delegate->didFinishLaunchingWithOptions(*this, options);
    post(ApplicationDidFinishLaunchingNotification);
    becomeActive();
    return answer;
}

void Application::resignActive()
{
    if (state_ != ApplicationState::Active)
        return;
    state_ = ApplicationState::Inactive;
    if (auto delegate = delegate_)
        delegate->willResignActive(*this);
    post(ApplicationWillResignActiveNotification);
}

void Application::enterBackground()
{
    // An active application passes through Inactive on its way, so the delegate hears
    // willResignActive before didEnterBackground; an inactive one skips the first.
    resignActive();
    if (state_ == ApplicationState::Background)
        return;
    EventDispatcher::cancelAllTouches();
    state_ = ApplicationState::Background;
    if (auto delegate = delegate_)
        delegate->didEnterBackground(*this);
    post(ApplicationDidEnterBackgroundNotification);
}

void Application::enterForeground()
{
    if (state_ != ApplicationState::Background)
        return;
    state_ = ApplicationState::Inactive;
    if (auto delegate = delegate_)
        delegate->willEnterForeground(*this);
    post(ApplicationWillEnterForegroundNotification);
}

void Application::becomeActive()
{
    if (state_ == ApplicationState::Active)
        return;
    // Coming straight from the background, the foreground step runs first, so willEnterForeground
    // is heard before didBecomeActive.
    if (state_ == ApplicationState::Background)
        enterForeground();
    state_ = ApplicationState::Active;
    if (auto delegate = delegate_)
        delegate->didBecomeActive(*this);
    post(ApplicationDidBecomeActiveNotification);
}

void Application::terminate()
{
    if (auto delegate = delegate_)
        delegate->willTerminate(*this);
    post(ApplicationWillTerminateNotification);
}

void Application::receiveMemoryWarning()
{
    if (auto delegate = delegate_)
        delegate->didReceiveMemoryWarning(*this);
    // Every controller in a window hears of it too: roots, their children and what they present.
    std::function<void(const std::shared_ptr<ViewController>&)> warn
        = [&](const std::shared_ptr<ViewController>& c) {
              if (!c)
                  return;
              c->didReceiveMemoryWarning();
              for (auto& child : c->childViewControllers())
                  warn(child);
              warn(c->presentedViewController());
          };
    for (auto& window : windows())
        warn(window->rootViewController());
    post(ApplicationDidReceiveMemoryWarningNotification);
}

bool Application::openURLFromOutside(
    const std::string& url, const std::string& sourceApplication, const Value& annotation)
{
    auto delegate = delegate_;
    return delegate && delegate->openURL(*this, url, sourceApplication, annotation);
}

void Application::deliverDeviceToken(const Data& deviceToken)
{
    if (auto delegate = delegate_)
        delegate->didRegisterForRemoteNotificationsWithDeviceToken(*this, deviceToken);
}

void Application::deliverRegistrationError(long code, const std::string& message)
{
    if (auto delegate = delegate_)
        delegate->didFailToRegisterForRemoteNotificationsWithError(*this, code, message);
}

void Application::deliverRemoteNotification(const Value& userInfo)
{
    if (auto delegate = delegate_)
        delegate->didReceiveRemoteNotification(*this, userInfo);
}

// Locks the weak links, so the returned list keeps its windows alive while it is held. With levels
// 0, 0 and 1000 and visible orders 5, 2 and 1, the result has orders 2, 5, 1. The stable sort
// leaves windows equal in both, such as ones not shown yet, in registration order.
std::vector<std::shared_ptr<ApplicationWindow>> Application::windows() const
{
    std::vector<std::shared_ptr<ApplicationWindow>> live;
    for (auto& weak : windows_) {
        if (auto window = weak.lock())
            live.push_back(window);
    }
    std::stable_sort(live.begin(), live.end(), [](const auto& a, const auto& b) {
        if (a->windowLevel() != b->windowLevel())
            return a->windowLevel() < b->windowLevel();
        return a->visibleOrder() < b->visibleOrder();
    });
    return live;
}

bool Application::sendResignFirstResponder()
{
    auto responder = Responder::firstResponder();
    return responder && responder->resignFirstResponder();
}

std::shared_ptr<ViewController> Application::frontViewController() const
{
    auto window = keyWindow();
    std::shared_ptr<ViewController> front = window ? window->rootViewController() : nullptr;
    // Each turn goes one step inward, trying a presented controller before the selected tab or the
    // top of a stack. The limit of 64 steps ends the walk even if the links form a loop.
    for (int depth = 0; front && depth < 64; ++depth) {
        if (auto presented = front->presentedViewController()) {
            front = presented;
        } else if (auto* tabs = dynamic_cast<TabBarController*>(front.get());
                   tabs && tabs->selectedViewController()) {
            front = tabs->selectedViewController();
        } else if (auto* navigation = dynamic_cast<NavigationController*>(front.get());
                   navigation && navigation->topViewController()) {
            front = navigation->topViewController();
        } else {
            break;
        }
    }
    return front;
}

bool Application::rotateDevice(InterfaceOrientation orientation)
{
    // The supported orientations are a mask indexed by the enum's value: Portrait (1) tests 2,
    // LandscapeLeft (4) tests 16. With no controller in front, every orientation but Unknown is
    // accepted.
    const unsigned bit = 1u << static_cast<unsigned>(orientation);
    auto front = frontViewController();
    const bool turns = orientation != InterfaceOrientation::Unknown
        && (!front || (front->shouldAutorotate() && (front->supportedInterfaceOrientations() & bit)));
    if (turns)
        orientation_ = orientation;
    device::DeviceStatus::setOrientation(static_cast<device::DeviceStatus::Orientation>(orientation));
    return turns;
}

gfx::Rect Application::statusBarFrame() const
{
    if (statusBarHidden_)
        return {};
    return { { 0, 0 }, { Screen::mainScreen().bounds().size.width, 20 } };
}

long Application::beginBackgroundTask(std::function<void()> expirationHandler)
{
    // Ids count up from 1 and reset() leaves the counter alone, so an id from before a reset
    // cannot end a later task.
    long id = nextBackgroundTask_++;
    backgroundTasks_.emplace(id, std::move(expirationHandler));
    return id;
}

void Application::endBackgroundTask(long identifier)
{
    backgroundTasks_.erase(identifier);
}

void Application::expireBackgroundTasks()
{
    // Handlers are copied out first because they may call endBackgroundTask(), which would erase
    // map entries during the loop. The map is ordered by id, so the copies keep the starting
    // order.
    std::vector<std::function<void()>> handlers;
    for (const auto& [id, handler] : backgroundTasks_) {
        if (handler)
            handlers.push_back(handler);
    }
    for (const auto& handler : handlers)
        handler();
}

bool Application::canOpenURL(const std::string& url) const
{
    std::string scheme = schemeOf(url);
    if (scheme.empty())
        return false;
    // The scheme is in lower case here, so an installed one matches only if it was stored in lower
    // case.
    return scheme == "http" || scheme == "https" || installedSchemes_.count(scheme) > 0;
}

bool Application::openURL(const std::string& url)
{
    openedURLs_.push_back(url);
    return canOpenURL(url);
}

// Open background tasks are dropped without running their expiration handlers, and the delegate is
// not told of the state change.
void Application::reset()
{
    delegate_.reset();
    state_ = ApplicationState::Inactive;
    windows_.clear();
    keyWindow_.reset();
    keyWindowPointer_ = nullptr;
    statusBarStyle_ = StatusBarStyle::Default;
    statusBarHidden_ = false;
    orientation_ = InterfaceOrientation::Portrait;
    idleTimerDisabled_ = false;
    networkActivityIndicatorEnabled_ = false;
    badge_ = 0;
    backgroundTasks_.clear();
    installedSchemes_.clear();
    openedURLs_.clear();
    registeredForRemote_ = false;
    requestedNotificationTypes_ = 0;
    allowedNotificationTypes_ = 0;
}

// Each call appends a link, so a window must register just once, as ApplicationWindow::create()
// does; a second call would list it twice in windows().
void Application::registerWindow(const std::shared_ptr<ApplicationWindow>& window)
{
    std::erase_if(windows_, [](const auto& weak) { return weak.expired(); });
    windows_.push_back(window);
}

void Application::setKeyWindow(const std::shared_ptr<ApplicationWindow>& window)
{
    auto old = keyWindow_.lock();
    if (old == window)
        return;
    if (old)
        old->setKeyWindow(false);
    keyWindow_ = window;
    // Kept for comparison only: once the window is being destroyed the weak link is empty, but
    // windowWillGo() can still recognise it by its address.
    keyWindowPointer_ = window.get();
    if (window)
        window->setKeyWindow(true);
}

void Application::windowDidHide(ApplicationWindow* window)
{
    if (keyWindow_.lock().get() == window)
        chooseKeyWindowAfter(window);
}

void Application::windowWillGo(ApplicationWindow* window)
{
    // The weak link is already expired here; pick a new key window among the others.
    if (keyWindowPointer_ == window)
        chooseKeyWindowAfter(window);
    std::erase_if(windows_, [](const auto& weak) { return weak.expired(); });
}

void Application::chooseKeyWindowAfter(ApplicationWindow* leaving)
{
    auto old = keyWindow_.lock();
    if (old)
        old->setKeyWindow(false);
    // Cleared before setKeyWindow() runs, so that it finds no old window to notify a second time,
    // and so that no key window remains if the loop finds none.
    keyWindow_.reset();
    keyWindowPointer_ = nullptr;
    auto all = windows();
    // Walks from the back, as windows() puts the topmost window last.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        // The keyboard's window and other pass-through overlays never become key on their own.
        if (it->get() != leaving && (*it)->isVisible() && !(*it)->passesTouchesThrough()) {
            setKeyWindow(*it);
            return;
        }
    }
}

} // namespace platform::ui
