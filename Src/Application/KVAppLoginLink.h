#pragma once

#include "Platform/Foundation/Value.h"

#include <functional>
#include <memory>
#include <string>

namespace platform::ui {
class ViewController;
}

// What the application shell asks of the login subsystem, gathered in one place: whether a user is
// signed in, the automatic-login command of a reason, the login page back at the root, and the facts
// of the signed-in record the shell's pages show. Main thread.
class KVAppLoginLink {
public:
    using AutoLoginFinish = std::function<void(bool autoLoginSuccess, const platform::Value& moreInfo)>;

    static bool isLogined();
    // Runs an AutoLoginCommand of the reason (1 launch, 2 keep-alive, 3 session time-out, 4 network
    // back) through CommandManage; a second one while one runs gets the running one's result.
    static void runAutoLogin(long type, AutoLoginFinish finish);
    // The login page after the tabs went back to their roots, from the tab bar controller; a sign-in
    // there brings back the tab and pages that were open (the session had ended under them).
    static void presentLoginBacktoRoot(const std::shared_ptr<platform::ui::ViewController>& tabBar);
    // The login page from a page, with the finish block run with YES once signed in.
    static void loginFromViewController(
        const std::shared_ptr<platform::ui::ViewController>& page, std::function<void(bool)> finish);
    // The signed-in record's facts for the tab bar's follow-up and the home page.
    static bool isAccountFreeze();
    static bool isFoundFreeze();
    static std::string isBindMobile();
    static std::string logonId();
    static std::string userName();
    static std::string balance();
    // The frozen-account pages of the login category.
    static void presentLoginWhenAccountFreeze(const std::shared_ptr<platform::ui::ViewController>& tabBar);
    static void presentLoginForUnFreeze(
        const std::shared_ptr<platform::ui::ViewController>& tabBar, const platform::Value& moreInfo);
    // Where a flow started (15: the payment component's pay-password call-back).
    static void setWherefrom(long wherefrom);
    // The login half's seam to the shell bound to this app delegate.
    static void bindShell();
};
