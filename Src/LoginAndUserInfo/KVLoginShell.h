#pragma once

#include "Platform/Foundation/Value.h"

#include <functional>
#include <memory>

namespace platform::ui {
class ViewController;
}

// What the login subsystem needs of the application shell, which it must not depend on: the app
// delegate's last-login stamp, the tab bar controller (the window's root) and its pop to the root, the
// message centre's push binding, the registration page and the real-name feature's unfreeze analysis.
// The app delegate binds its object to this seam in the container; without one the operations do
// nothing and answer nothing.
class KVLoginShell {
public:
    using UnfreezeFinish = std::function<void(bool succeeded, const platform::Value& appealData)>;

    virtual ~KVLoginShell() = default;
    // `-[AppDelegate setLastLoginTime:]` with seconds of the clock.
    virtual void setLastLoginTime(double seconds) { (void)seconds; }
    // The session went from signed out to signed in or back (UserCenter's isLogined() changed).
    virtual void loginStateChanged() { }
    // A login undone before it finished drops the device's push binding of the account first
    // (`MessageService unbindAccountWithSuccess:`, the message centre's, answered by nobody).
    virtual void unbindPushAccount() { }
    // The tab bar controller, root of the main window.
    virtual std::shared_ptr<platform::ui::ViewController> tabBarViewController() { return nullptr; }
    // The selected tab back to its first page and the home tab selected, at once.
    virtual void popToRootViewControllerImmediatelyWithAnimated(bool animated) { (void)animated; }
    // `-[AppDelegate hideGesturePasswordWindow]`: the lock pages close the lock window.
    virtual void hideGesturePasswordWindow() { }
    // The tab bar's notice of a frozen-fund appeal (`presentUnFreezeFound`).
    virtual void presentUnFreezeFound() { }
    // `UnfreezeDataManager analysisUnfreezeInfo:finish:`.
    virtual void analysisUnfreezeInfo(const platform::Value& info, UnfreezeFinish finish)
    {
        (void)info;
        if (finish)
            finish(false, {});
    }

    // The registration page the login page's link opens, or none where registration is not linked in.
    virtual std::shared_ptr<platform::ui::ViewController> registrationPage() { return nullptr; }

    // The appeal page of a frozen account for the appeal information, or none where the appeal is
    // not linked in.
    virtual std::shared_ptr<platform::ui::ViewController> unfreezeAppealPage(
        const platform::Value& appealInfo)
    {
        (void)appealInfo;
        return nullptr;
    }

    // The bound shell, or a silent one.
    static std::shared_ptr<KVLoginShell> current();
};
