#pragma once

#include "Platform/Testing/TestEnvironment.h"
#include "Platform/Testing/UI/UIDriver.h"
#include "Platform/UI/Button.h"
#include "Src/LoginAndUserInfo/Category/UIViewController+Login.h"
#include "Src/LoginAndUserInfo/Controller/LoginViewController.h"
#include "Src/LoginAndUserInfo/View/LoginView.h"
#include "Src/SlideSDK/SlideSDKVIew.h"

#include <gtest/gtest.h>

namespace logintest {

// Drags the login page's slide bar from its knob to the right end, slowly (a trajectory the bar
// accepts), once the keyboard is down and the page's need-verify checks have answered.
inline bool slideLoginBar(platform::testing::TestEnvironment& environment,
    platform::testing::UIDriver& driver, const std::shared_ptr<LoginViewController>& page, int steps = 30)
{
    if (platform::ui::Responder::firstResponder())
        (void)driver.pressReturn();
    if (!environment.runMainUntil([&] { return !page->isCheckingVerify(); }, 10)) {
        ADD_FAILURE() << "the need-verify check did not answer";
        return false;
    }
    driver.runUntilIdle();
    auto bar = page->loginView()->slideSDKVIew();
    if (!driver.pan(bar->slideBtn(), bar->bounds().size.width, 0, steps)) {
        ADD_FAILURE() << "the slide bar's knob was not hit\n" << driver.describeScreen();
        return false;
    }
    return true;
}

// Types a name and a password into the page's fields and slides the bar.
inline bool signInWithSlide(platform::testing::TestEnvironment& environment,
    platform::testing::UIDriver& driver, const std::shared_ptr<LoginViewController>& page,
    const std::string& name, const std::string& password)
{
    if (!driver.tap(page->usernameTextField())) {
        ADD_FAILURE() << "the name field was not hit\n" << driver.describeScreen();
        return false;
    }
    if (!driver.typeText(name)) {
        ADD_FAILURE() << "the name was not typed\n" << driver.describeScreen();
        return false;
    }
    // The return key ends the name's editing, which closes the stored-names list over the form.
    (void)driver.pressReturn();
    if (!driver.tap(page->passwordTextField()) || !driver.typeText(password)) {
        ADD_FAILURE() << "the password was not typed\n" << driver.describeScreen();
        return false;
    }
    return slideLoginBar(environment, driver, page);
}

// The login page that `host` presents (a protected page brings it up), waited for ten seconds at most;
// none, with a failure, when it does not come.
inline std::shared_ptr<LoginViewController> waitForPresentedLoginPage(
    platform::testing::TestEnvironment& environment, platform::testing::UIDriver& driver,
    const std::shared_ptr<platform::ui::ViewController>& host)
{
    std::shared_ptr<LoginViewController> login;
    if (!environment.runMainUntil([&] { return static_cast<bool>(login = presentedLoginPage(host)); }, 10))
        ADD_FAILURE() << "no login page came up\n" << driver.describeScreen();
    return login;
}

// The login page `host` presents, given a second to open, then the name signed in on it with the slide.
inline bool signInOnPresentedLoginPage(platform::testing::TestEnvironment& environment,
    platform::testing::UIDriver& driver, const std::shared_ptr<platform::ui::ViewController>& host,
    const std::string& name, const std::string& password)
{
    auto login = waitForPresentedLoginPage(environment, driver, host);
    if (!login)
        return false;
    environment.advance(1);
    environment.runMainUntilIdle();
    return signInWithSlide(environment, driver, login, name, password);
}

} // namespace logintest
