/*
 * Gives the real-name tests their common ground: a sandbox server with the real-name role and
 * seeded accounts, and helpers to sign in, wait and type. SetUp prepares the server only;
 * launching the app and signing in are left to the derived fixture. The helpers run the main loop
 * themselves, so the screen has settled when they return.
 */
#pragma once

#include "Platform/Foundation/RunLoop.h"
#include "Tests/Src/Application/AppSandboxSupport.h"

#include "Platform/UI/TextField.h"
#include "Sandbox/Backend/RealName/RealNameRole.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/LoginAndUserInfo/Service/KVPassportLoginService.h"

#include <gtest/gtest.h>

namespace realnametest {

// Built on first use and kept for the whole process, so every test works with the same role on the
// shared server.
inline sandbox::RealNameRole& realNameRole()
{
    static sandbox::RealNameRole role(apptest::appServer(), apptest::appEnvelope());
    return role;
}

// The app against the sandbox with the real-name role, its demo accounts and identities.
class RealNameSandboxTest : public apptest::AppSandboxTest {
protected:
    void SetUp() override
    {
        // The base must come first, then the role, then the accounts, and last the demo data.
        AppSandboxTest::SetUp();
        realNameRole().install();
        for (const auto& account : { sandbox::RealNameRole::unverifiedAccount(),
                 sandbox::RealNameRole::notActivatedAccount(), sandbox::RealNameRole::noPhoneAccount() })
            ASSERT_TRUE(apptest::appLoginRole().seedAccount(account));
        ASSERT_TRUE(realNameRole().seedDemoData());
    }

    sandbox::SandboxStore& store() { return apptest::appServer().store(); }

    void signInAs(const sandbox::LoginRole::Account& account)
    {
        // Both callbacks write to these locals by reference and both set done, so a refused login
        // ends the wait at once and its message appears in the check below.
        bool done = false;
        std::string message;
        KVPassportLoginService::beginPassportLoginWithUsername(
            account.loginName, account.password, std::nullopt, "", "",
            [&](const platform::Value&) { done = true; },
            [&](long, const std::string& failure, const std::optional<platform::Value>&) {
                done = true;
                message = failure;
            });
        ASSERT_TRUE(runMainUntil([&] { return done; }, 60));
        ASSERT_TRUE(UserCenter::defaultCenter().isLogined()) << message;
    }

    // Runs the loop and moves the manual clock on in small steps until `done` (animations end on it).
    bool waitUntil(const std::function<bool()>& done, double seconds = 5)
    {
        // The condition is tested before each step of 0.1, so one that already holds costs no
        // clock time. The last call covers the final step.
        for (double waited = 0; waited <= seconds; waited += 0.1) {
            runMainUntilIdle();
            if (done())
                return true;
            advance(0.1);
        }
        return done();
    }

    void typeInto(const std::shared_ptr<platform::ui::TextField>& field, const std::string& text)
    {
        // A field that already has the focus is not tapped again, and typing starts only once the
        // focus is confirmed, since the text goes to whichever field holds it.
        if (!field->isFirstResponder()) {
            ASSERT_TRUE(driver().tap(field)) << driver().describeScreen();
            runMainUntilIdle();
        }
        ASSERT_TRUE(field->isFirstResponder()) << driver().describeScreen();
        ASSERT_TRUE(driver().typeText(text));
        runMainUntilIdle();
    }
};

} // namespace realnametest
