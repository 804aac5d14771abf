#pragma once

#include "KVCommonLibs/KVCommon/Protocols/KVLoginProtocol.h"

#include <memory>

class KVSessionTimeoutReplay;

// The login control behind KVLoginProtocol (bound by the login module when the program loads, a new
// object per request; it holds nothing). Pages without the login pages reach login through it, and the
// common library's client hands it requests that met a session time-out: they join the one pending list
// of the app's client (KVSessionTimeoutReplay), so a single silent sign-in of reason 3 serves both
// clients, each request is replayed at most once and an unrepaired time-out fails each with 5015.
// Main thread.
class KVLoginControl : public KVLoginProtocol {
public:
    // Like the login category's entry: the silent login when a token is kept, and the login page when
    // there is none or the silent login failed.
    void loginFromViewController(const std::shared_ptr<platform::ui::ViewController>& page,
        FinishBlock finish, CancelBlock cancel) override;
    void presentLoginFromViewController(const std::shared_ptr<platform::ui::ViewController>& page,
        bool backtoRoot, bool animated, Completion completion, FinishBlock finish,
        CancelBlock cancel) override;
    // Only while nobody is signed in: a new login page presented from `page`.
    void presentLoginFromViewController(const std::shared_ptr<platform::ui::ViewController>& page,
        bool animated, Completion completion, FinishBlock finish, CancelBlock cancel);
    void presentLoginSecurityAnimated(
        bool animated, Completion completion, FinishBlock finish, CancelBlock cancel);
    void presentLoginWhenAccountFreezeFromVC(
        const std::shared_ptr<platform::ui::ViewController>& page) override;
    void presentLoginForUnFreeze(
        const platform::Value& info, const std::shared_ptr<platform::ui::ViewController>& page) override;
    void beginSendRandomstrWithState(const std::string& state, RandomKeyCompletion completion) override;
    void loginForSessionTimeout(const std::shared_ptr<KVSavedRequest>& savedRequest) override;
    void beginLogoutOtherWithSuccess(std::function<void(const platform::Value& reply)> success,
        std::function<void(long code, const std::string& message)> failure) override;
    static void logoutOtherSessions(std::function<void(const platform::Value& reply)> success,
        std::function<void(long code, const std::string& message)> failure);

    // The app's one session time-out replay: the active one, else made and started here with the
    // silent sign-in of reason 3 (AutoLoginCommand) and the security login from the root on failure.
    // The app delegate takes this one, so both clients share its list.
    static std::shared_ptr<KVSessionTimeoutReplay> sessionTimeoutReplay();
    // The silent sign-in of a session time-out, as that replay runs it.
    static void reloginForSessionTimeout(std::function<void(bool succeeded)> completion);
};
