#pragma once

#include "Platform/Foundation/NotificationCenter.h"

#include <functional>
#include <memory>
#include <vector>

struct KVSavedRequest;

// The app shell's answer to LoginSessionTimeoutNotification: one silent sign-in at a time, with every
// request that times out meanwhile kept in a pending list so none is lost. On success it posts
// LOGIN_OK_MESSAGE with {"LoginSuccessType": 4} and, while the user-defaults flag "isOpen5015fix" is
// YES, replays each pending request once with its own callbacks (a replay that times out again ends
// in its failure callback). On failure it brings up the login page and calls every pending failure
// callback once with 5015 and the "login expired" message of KVHttpClientSettings. When the object goes
// away with requests still waiting, each gets its failure once with the cancel code (999). Main thread.
class KVSessionTimeoutReplay : public std::enable_shared_from_this<KVSessionTimeoutReplay> {
public:
    // Runs the silent sign-in (the automatic-login command through CommandManage) and reports once.
    using Relogin = std::function<void(std::function<void(bool succeeded)> completion)>;
    using PresentLogin = std::function<void()>;

    static std::shared_ptr<KVSessionTimeoutReplay> create(Relogin relogin, PresentLogin presentLogin);
    ~KVSessionTimeoutReplay();

    // Sets "isOpen5015fix" to YES and starts observing.
    void start();
    void stop();

    bool isReloginRunning() const { return running_; }
    std::size_t pendingCount() const { return pending_.size(); }

    static constexpr const char* kLoginOKMessage = "LOGIN_OK_MESSAGE";
    static constexpr const char* kFixFlagKey = "isOpen5015fix";

private:
    KVSessionTimeoutReplay(Relogin relogin, PresentLogin presentLogin);
    void onTimeout(const std::shared_ptr<KVSavedRequest>& request);
    void onReloginFinished(bool succeeded);

    Relogin relogin_;
    PresentLogin presentLogin_;
    platform::ObserverToken token_;
    std::vector<std::shared_ptr<KVSavedRequest>> pending_;
    bool running_ = false;
};
