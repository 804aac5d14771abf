/*
 * Wraps the shared reachability object in one manager. startMonitoring() subscribes to its changes
 * and keeps a pointer to it, which doubles as the "started" flag; isReachable() asks it live, and
 * reset() undoes the subscription and clears the pointer. A change is only logged here: the stored
 * previous status moves on through its setter.
 */
#include "KVCommonLibs/KVShared/Reachability/KVNetworkStatusManager.h"

#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Logger.h"
#include "Platform/Net/Reachability.h"
#include "Platform/UI/Application.h"

using platform::net::Reachability;

KVNetworkStatusManager& KVNetworkStatusManager::sharedInstance()
{
    // Owned by a shared_ptr because weak_from_this() gives a usable pointer only for an object
    // held that way.
    static std::shared_ptr<KVNetworkStatusManager> instance(new KVNetworkStatusManager());
    return *instance;
}

KVNetworkStatusManager::~KVNetworkStatusManager()
{
    if (changeToken_)
        platform::NotificationCenter::defaultCenter().removeObserver(changeToken_);
}

void KVNetworkStatusManager::startMonitoring()
{
    if (tessaroReach_)
        return;
    platform::ui::Application::shared().setNetworkActivityIndicatorEnabled(true);
    std::weak_ptr<KVNetworkStatusManager> weak = weak_from_this();
    // The observer is in place before the notifier starts, so a change announced during the start
    // is not missed.
    changeToken_ = platform::NotificationCenter::defaultCenter().addObserver(
        Reachability::kReachabilityChangedNotification, nullptr,
        [weak](const platform::Notification& notification) {
            if (auto self = weak.lock())
                self->reachabilityChanged(notification);
        });
    tessaroReach_ = &Reachability::shared();
    tessaroReach_->startNotifier();
    previousReachabilityStatus_ = static_cast<long>(tessaroReach_->currentStatus());
}

void KVNetworkStatusManager::reachabilityChanged(const platform::Notification& notification)
{
    // The sender is the reachability object; its announced status is the one that changed.
    long status = 0;
    // The status in the notification wins. Without one the live status is read, and if monitoring
    // is off as well the value stays 0, logged as not reachable.
    if (notification.userInfo.contains("status"))
        status = notification.userInfo["status"].integerValue();
    else if (tessaroReach_)
        status = static_cast<long>(tessaroReach_->currentStatus());
    if (status != 0)
        PLATFORM_LOG_TEXT(platform::LogFlag::Verbose, "Reachable(" + std::to_string(status) + ")");
    else
        PLATFORM_LOG_TEXT(platform::LogFlag::Verbose, "Not Reachable(" + std::to_string(status) + ")");
}

bool KVNetworkStatusManager::isReachable() const
{
    return tessaroReach_ && tessaroReach_->currentStatus() != Reachability::Status::NotReachable;
}

std::shared_ptr<BBAlertView> KVNetworkStatusManager::networkAlert()
{
    if (networkAlert_)
        return networkAlert_;
    auto& bundle = platform::Bundle::main();
    networkAlert_ = BBAlertView::initWithStyle(2, bundle.localizedString("system-error"),
        bundle.localizedString("NotReachable"), nullptr, {}, bundle.localizedString("Ok"), std::nullopt);
    std::weak_ptr<KVNetworkStatusManager> weak = weak_from_this();
    // Clearing the cached alert makes the next request build a fresh one. The weak capture avoids
    // a cycle of manager, alert and block.
    networkAlert_->setCancelBlock([weak] {
        if (auto self = weak.lock())
            self->networkAlert_ = nullptr;
    });
    return networkAlert_;
}

void KVNetworkStatusManager::showNetworkAlertView()
{
    auto alert = networkAlert();
    if (!alert->isVisible())
        alert->show();
}

void KVNetworkStatusManager::reset()
{
    if (changeToken_)
        platform::NotificationCenter::defaultCenter().removeObserver(changeToken_);
    // An emptied token keeps the destructor from removing the observer twice, and the null pointer
    // below lets startMonitoring() run again.
    changeToken_ = {};
    if (tessaroReach_)
        tessaroReach_->stopNotifier();
    tessaroReach_ = nullptr;
    previousReachabilityStatus_ = 0;
    networkAlert_ = nullptr;
}
