#include "Src/KVHttpClient/KVSessionTimeoutReplay.h"

#include "KVCommonLibs/KVCommon/KVNetwork/KVNetworkNotifications.h"
#include "KVCommonLibs/KVCommon/KVNetwork/KVSavedRequest.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Net/URLError.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/KVHttpClient/KVHttpClientSettings.h"

#include <cstdlib>
#include <mutex>

namespace {

struct ActiveReplay {
    std::mutex mutex;
    std::weak_ptr<KVSessionTimeoutReplay> replay;
};

ActiveReplay& activeReplay()
{
    static ActiveReplay state;
    return state;
}

} // namespace

std::shared_ptr<KVSessionTimeoutReplay> KVSessionTimeoutReplay::create(
    Relogin relogin, PresentLogin presentLogin)
{
    return std::shared_ptr<KVSessionTimeoutReplay>(
        new KVSessionTimeoutReplay(std::move(relogin), std::move(presentLogin)));
}

KVSessionTimeoutReplay::KVSessionTimeoutReplay(Relogin relogin, PresentLogin presentLogin)
    : relogin_(std::move(relogin))
    , presentLogin_(std::move(presentLogin))
{
}

KVSessionTimeoutReplay::~KVSessionTimeoutReplay()
{
    stop();
    // Requests still waiting for the sign-in would otherwise never hear back: each gets its failure
    // once, with the cancel code, on the main queue.
    auto requests = std::move(pending_);
    pending_.clear();
    const long code = std::labs(platform::net::URLError::Cancelled);
    for (const auto& entry : requests) {
        const auto& request = entry.request;
        if (!request->failure)
            continue;
        auto message = KVHttpClient::messageForError(
            platform::net::URLError::Cancelled, KVHttpClient::hostTag(request->url));
        platform::RunLoop::main().post(
            [failure = request->failure, code, message] { failure(code, message); });
    }
}

void KVSessionTimeoutReplay::start()
{
    if (token_)
        return;
    platform::UserDefaults::standard().setBool(true, kFixFlagKey);
    {
        auto& state = activeReplay();
        std::lock_guard lock(state.mutex);
        state.replay = weak_from_this();
    }
    std::weak_ptr<KVSessionTimeoutReplay> weak = weak_from_this();
    token_ = platform::NotificationCenter::defaultCenter().addObserver(
        LoginSessionTimeoutNotification, nullptr, [weak](const platform::Notification& notification) {
            auto self = weak.lock();
            auto request = std::static_pointer_cast<KVSavedRequest>(notification.object);
            if (self && request)
                self->onTimeout({ request, nullptr });
        });
    signedInToken_ = platform::NotificationCenter::defaultCenter().addObserver(
        kLoginOKMessage, nullptr, [weak](const platform::Notification&) {
            if (auto self = weak.lock())
                self->onSignedIn();
        });
}

void KVSessionTimeoutReplay::onSignedIn()
{
    // A round's own success: the round has ended the session itself.
    if (running_ || announcing_)
        return;
    KVSavedRequest::endSession();
    lastRoundRenewed_ = true;
}

void KVSessionTimeoutReplay::stop()
{
    if (!token_)
        return;
    {
        auto& state = activeReplay();
        std::lock_guard lock(state.mutex);
        if (state.replay.lock().get() == this || state.replay.expired())
            state.replay.reset();
    }
    platform::NotificationCenter::defaultCenter().removeObserver(token_);
    token_ = {};
    platform::NotificationCenter::defaultCenter().removeObserver(signedInToken_);
    signedInToken_ = {};
}

std::shared_ptr<KVSessionTimeoutReplay> KVSessionTimeoutReplay::active()
{
    auto& state = activeReplay();
    std::lock_guard lock(state.mutex);
    return state.replay.lock();
}

void KVSessionTimeoutReplay::addTimedOutRequest(const std::shared_ptr<KVSavedRequest>& request, Resend resend)
{
    if (!request)
        return;
    onTimeout({ request, std::move(resend) });
}

void KVSessionTimeoutReplay::onTimeout(Pending entry)
{
    if (!running_ && entry.request->session < KVSavedRequest::currentSession()) {
        // A late answer of a session a finished round has already dealt with: no second sign-in, the
        // request goes the way that round's waiting ones went.
        finish(entry, lastRoundRenewed_ && platform::UserDefaults::standard().boolForKey(kFixFlagKey));
        return;
    }
    pending_.push_back(std::move(entry));
    if (running_)
        return;
    running_ = true;
    if (!relogin_) {
        onReloginFinished(false);
        return;
    }
    std::weak_ptr<KVSessionTimeoutReplay> weak = weak_from_this();
    relogin_([weak](bool succeeded) {
        // Reported on the main queue whichever thread the sign-in ends on.
        platform::RunLoop::main().post([weak, succeeded] {
            if (auto self = weak.lock())
                self->onReloginFinished(succeeded);
        });
    });
}

void KVSessionTimeoutReplay::onReloginFinished(bool succeeded)
{
    if (!running_)
        return;
    running_ = false;
    // Moved out first: a replay may time out at once and start the next round.
    auto requests = std::move(pending_);
    pending_.clear();

    const bool replay = succeeded && platform::UserDefaults::standard().boolForKey(kFixFlagKey);
    // Before anything is sent again: replays go out under the new session, and a time-out still on
    // its way for the old one is known for what it is.
    KVSavedRequest::endSession();
    lastRoundRenewed_ = succeeded;
    if (succeeded) {
        announcing_ = true;
        platform::NotificationCenter::defaultCenter().post(
            kLoginOKMessage, nullptr, platform::Value::dictionary({ { "LoginSuccessType", 4 } }));
        announcing_ = false;
    } else if (presentLogin_) {
        presentLogin_();
    }
    for (const auto& entry : requests)
        finish(entry, replay);
}

void KVSessionTimeoutReplay::finish(const Pending& entry, bool replay)
{
    const auto& request = entry.request;
    if (replay) {
        KVSavedRequest again = *request;
        again.isReplay = true;
        if (entry.resend)
            entry.resend(again);
        else
            KVHttpClient::sendRequest(again);
        return;
    }
    if (request->failure) {
        auto failure = request->failure;
        auto message = KVHttpClientSettings::loginExpiredMessage();
        platform::RunLoop::main().post(
            [failure, message] { failure(KVHttpClient::kSessionTimeoutCode, message); });
    }
}
