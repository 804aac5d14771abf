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
//
// Each sign-in round ends the session number (KVSavedRequest::endSession). A time-out of a request
// sent under an older session, arriving when no sign-in runs, is a late answer the last round already
// dealt with: it goes the way that round's waiting requests went, at once (replayed after a success
// with the flag on, else failed with 5015), instead of starting another round. A sign-in of its own
// (LOGIN_OK_MESSAGE while no round runs: the sign-in when the network comes back, the login page)
// ends the session the same way, as a renewing round: a request that left before it and is answered
// "session timed out" after it is replayed under the new session, not met with a second sign-in.
//
// Both HTTP clients share the list: the common library's client hands its time-outs over through the
// login control (addTimedOutRequest with its own resend), so one sign-in serves every waiting request
// and each is replayed at most once through the client that sent it.
class KVSessionTimeoutReplay : public std::enable_shared_from_this<KVSessionTimeoutReplay> {
public:
    // Runs the silent sign-in (the automatic-login command through CommandManage) and reports once.
    using Relogin = std::function<void(std::function<void(bool succeeded)> completion)>;
    using PresentLogin = std::function<void()>;
    // Sends a saved request again (marked as a replay) through the client it came from.
    using Resend = std::function<void(const KVSavedRequest& request)>;

    static std::shared_ptr<KVSessionTimeoutReplay> create(Relogin relogin, PresentLogin presentLogin);
    ~KVSessionTimeoutReplay();

    // Sets "isOpen5015fix" to YES and starts observing; the started object is the active one.
    void start();
    void stop();
    // The started replay, or none.
    static std::shared_ptr<KVSessionTimeoutReplay> active();

    // A request of another client that met a time-out: it waits in the same list and, after the
    // sign-in, goes through `resend` (through KVHttpClient when `resend` is empty).
    void addTimedOutRequest(const std::shared_ptr<KVSavedRequest>& request, Resend resend);

    bool isReloginRunning() const { return running_; }
    std::size_t pendingCount() const { return pending_.size(); }

    static constexpr const char* kLoginOKMessage = "LOGIN_OK_MESSAGE";
    static constexpr const char* kFixFlagKey = "isOpen5015fix";

private:
    KVSessionTimeoutReplay(Relogin relogin, PresentLogin presentLogin);
    struct Pending {
        std::shared_ptr<KVSavedRequest> request;
        Resend resend;
    };
    void onTimeout(Pending entry);
    void onReloginFinished(bool succeeded);
    void onSignedIn();
    // Replays the request (marked as a replay) or fails it with 5015.
    void finish(const Pending& entry, bool replay);

    Relogin relogin_;
    PresentLogin presentLogin_;
    platform::ObserverToken token_;
    platform::ObserverToken signedInToken_;
    std::vector<Pending> pending_;
    bool running_ = false;
    // Whether the last round renewed the session (its requests were then replayed, flag permitting).
    bool lastRoundRenewed_ = false;
    // Set while a round posts its own success.
    bool announcing_ = false;
};
