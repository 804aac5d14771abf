#pragma once

#include "Platform/Foundation/Value.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

struct KVSavedRequest;

namespace platform::ui {
class ViewController;
}

// The seam through which the HTTP clients, the payment component and pages that must not know the
// login pages reach the login control. The operations besides loginForSessionTimeout() have bodies
// that do nothing, so a stand-in (a test's) only writes what it uses; the login control writes all.
class KVLoginProtocol {
public:
    using FinishBlock = std::function<void(bool signedIn)>;
    using CancelBlock = std::function<void()>;
    using Completion = std::function<void(const std::shared_ptr<platform::ui::ViewController>& loginPage)>;
    // Success flag, message (none on success), frozen-account information (or none).
    using RandomKeyCompletion = std::function<void(bool succeeded, const std::optional<std::string>& message,
        const std::optional<platform::Value>& info)>;

    virtual ~KVLoginProtocol() = default;

    // Signs in silently with the remember-me token when there is one; otherwise (or when that fails)
    // presents the login page from `page`.
    virtual void loginFromViewController(
        const std::shared_ptr<platform::ui::ViewController>& page, FinishBlock finish, CancelBlock cancel)
    {
        (void)page, (void)finish, (void)cancel;
    }
    virtual void presentLoginFromViewController(const std::shared_ptr<platform::ui::ViewController>& page,
        bool backtoRoot, bool animated, Completion completion, FinishBlock finish, CancelBlock cancel)
    {
        (void)page, (void)backtoRoot, (void)animated, (void)completion, (void)finish, (void)cancel;
    }
    virtual void presentLoginWhenAccountFreezeFromVC(
        const std::shared_ptr<platform::ui::ViewController>& page)
    {
        (void)page;
    }
    virtual void presentLoginForUnFreeze(
        const platform::Value& info, const std::shared_ptr<platform::ui::ViewController>& page)
    {
        (void)info, (void)page;
    }
    // Renews the session random key (the random-key login); the completion must be given.
    virtual void beginSendRandomstrWithState(const std::string& state, RandomKeyCompletion completion)
    {
        (void)state, (void)completion;
    }
    // Signs in silently after a session time-out and replays the saved request on success.
    virtual void loginForSessionTimeout(const std::shared_ptr<KVSavedRequest>& savedRequest) = 0;
    // Ends the account's other sessions at the passport (a class operation of the control).
    virtual void beginLogoutOtherWithSuccess(std::function<void(const platform::Value& reply)> success,
        std::function<void(long code, const std::string& message)> failure)
    {
        (void)success, (void)failure;
    }
};
