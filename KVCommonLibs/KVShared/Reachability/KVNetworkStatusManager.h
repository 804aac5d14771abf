#pragma once

#include "Platform/Foundation/NotificationCenter.h"

#include <memory>

namespace platform::net {
class Reachability;
}
class BBAlertView;

// The process-wide view of whether the internet can be reached. The app shell starts it once at launch;
// pages ask isReachable() before they send; the tab bar keeps the last status in it to sign in again
// when the network comes back. It also offers the ready-made no-network alert, at most one on screen.
// Status values are the reachability component's: 0 not reachable, anything else reachable. Main
// thread only.
class KVNetworkStatusManager : public std::enable_shared_from_this<KVNetworkStatusManager> {
public:
    static KVNetworkStatusManager& sharedInstance();
    ~KVNetworkStatusManager();

    // Switches the network-activity indicator on, observes the reachability change notification, starts
    // the notifier and stores the current status as the previous one. Once; a second call does nothing.
    void startMonitoring();
    // Logs "Reachable(%ld)" or "Not Reachable(%ld)" at the verbose level; changes nothing.
    void reachabilityChanged(const platform::Notification& notification);

    // NO until startMonitoring().
    bool isReachable() const;
    platform::net::Reachability* tessaroReach() const { return tessaroReach_; }
    long previousReachabilityStatus() const { return previousReachabilityStatus_; }
    void setPreviousReachabilityStatus(long status) { previousReachabilityStatus_ = status; }

    // Style 2 with the texts of "system-error", "NotReachable" and "Ok"; made when first asked for and
    // dropped when its button dismisses it.
    std::shared_ptr<BBAlertView> networkAlert();
    // Shows the alert unless it is already visible.
    void showNetworkAlertView();

    // Stops watching and drops the alert (the state before startMonitoring), for tests.
    void reset();

private:
    KVNetworkStatusManager() = default;

    platform::net::Reachability* tessaroReach_ = nullptr;
    long previousReachabilityStatus_ = 0;
    std::shared_ptr<BBAlertView> networkAlert_;
    platform::ObserverToken changeToken_;
};
