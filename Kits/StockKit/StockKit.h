#pragma once

#include "Platform/Foundation/Value.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
class ApplicationWindow;
class NavigationController;
class ViewController;
} // namespace platform::ui

// The calls the securities kit makes back into the app, on the hook object of its start request.
class StockKitDelegate {
public:
    virtual ~StockKitDelegate() = default;
    // [title, content, link, share type] from a kit page.
    virtual void callNativeShare(
        const platform::Value& items, const std::shared_ptr<platform::ui::ViewController>& page)
        = 0;
    // [the securities firm's English short name, ...] and the page to present from.
    virtual void callCloudOpenAccount(
        const platform::Value& items, const std::shared_ptr<platform::ui::ViewController>& page)
        = 0;
    // A dictionary of requests: the leave key, the trade-login entries.
    virtual void callback(const platform::Value& sender, const platform::Value& params) = 0;
};

// What the kit is started with: the "APP" array's four entries and the other keys as values.
struct StockKitStartRequest {
    std::shared_ptr<platform::ui::ApplicationWindow> keyWindow;
    std::shared_ptr<platform::ui::NavigationController> navigationController;
    std::shared_ptr<StockKitDelegate> hook;
    std::string appCode;
    // "BlackTitle", "StockInfo", "PluMoraAccount", "PluMoraName", "PhoneNum".
    platform::Value info = platform::Value::dictionary();
};

// The securities kit's shared entry (a stand-in of the outside firm's kit): its start pushes its page
// on the request's navigation controller and holds the hook object until the page is left. Its local
// server and sockets stop in the background and come back in the foreground. Every call is recorded.
// Main thread.
class StockKitEntry {
public:
    // The request key that asks the app to leave the kit.
    static constexpr const char* kLeaveKey = "popToLicai";
    static constexpr const char* kTradeLoginKey = "JYLOGIN";
    static constexpr const char* kPageTitle = "证券";
    static constexpr const char* kFirmName = "PLUMORASEC";

    static StockKitEntry& sharedEntry();

    void initAppSide();
    static void setLogMask(unsigned mask);
    static unsigned logMask();
    void start(StockKitStartRequest request);
    // The page left: the hook goes.
    void finish();
    bool isRunning() const { return static_cast<bool>(request_.hook); }
    const StockKitStartRequest& request() const { return request_; }

    // Lifecycle of the kit's local server.
    void stopLocalServer();
    void freeSockets();
    void detectProxyMode();
    void startLocalServer();
    void makeSockets();
    bool localServerRunning() const { return serverRunning_; }
    // The object the kit posts with the reachability notice (none until the kit ran).
    std::shared_ptr<void> reachabilityObject() const { return reachabilityObject_; }

    const std::vector<std::string>& calls() const { return calls_; }
    void reset();

private:
    StockKitEntry() = default;
    StockKitStartRequest request_;
    bool serverRunning_ = false;
    std::shared_ptr<void> reachabilityObject_;
    std::vector<std::string> calls_;
};
