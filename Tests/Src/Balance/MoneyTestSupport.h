#pragma once

#include "Tests/Src/Application/AppSandboxSupport.h"
#include "Tests/Src/Application/HomeTiles.h"
#include "Tests/Src/Application/PaymentComponentSandbox.h"
#include "Tests/Src/LoginAndUserInfo/LoginPageDriving.h"

#include "Platform/UI/NavigationController.h"
#include "Sandbox/Backend/Balance/BalanceHomeRole.h"
#include "Sandbox/Backend/Coupon/CouponRole.h"
#include "Sandbox/Backend/HomePage/HomePageRole.h"
#include "Sandbox/Backend/RealName/RealNameRole.h"
#include "Sandbox/Backend/Register/RegisterRole.h"
#include "Sandbox/Backend/Switches/SwitchesRole.h"
#include "Sandbox/Backend/Transfer/BalanceTransferRole.h"
#include "Sandbox/Backend/Transfer/CardTransferRole.h"
#include "Sandbox/PaymentServer/PaymentCashier.h"
#include "Sandbox/PaymentServer/PaymentServer.h"
#include "Src/Application/KVTabBarViewController.h"
#include "Src/Balance/Model/KVBalanceSettings.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/HomePage/Model/KVHomePageSettings.h"
#include "Src/LoginAndUserInfo/Category/UIViewController+Login.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVADSettings.h"

#include <filesystem>
#include <functional>

namespace moneytest {

inline sandbox::RealNameRole& moneyRealNameRole()
{
    static sandbox::RealNameRole role(apptest::appServer(), apptest::appEnvelope());
    return role;
}

// The user record operations (the refresh that the balance page's "提现" asks first).
inline sandbox::RegisterRole& moneyRegisterRole()
{
    static sandbox::RegisterRole role(apptest::appServer(), apptest::appEnvelope(), apptest::appLoginRole());
    return role;
}

// The real app against the sandbox with the money movements' role and its demo accounts, the payment
// component on the sandbox's payment server.
class MoneyAppTest : public apptest::AppSandboxTest {
protected:
    void SetUp() override
    {
        AppSandboxTest::SetUp();
        auto& server = apptest::appServer();
        // In the back end's order: the user records right after the login.
        moneyRegisterRole().install();
        sandbox::SwitchesRole::install(server);
        sandbox::PaymentServer::install(server);
        ASSERT_TRUE(
            KVHomePageSettings::setContentHostBaseURL(server.baseURL(sandbox::HostRole::ContentHost, true)));
        ASSERT_TRUE(KVHomePageSettings::setImageHostBaseURL(
            server.baseURL(sandbox::HostRole::StaticResources, true)));
        // The demo account's payment side went with the clean start of the store.
        ASSERT_TRUE(
            sandbox::PaymentCashier::seedAccount(store(), sandbox::LoginRole::paymentAccount(demo())));
        // The real-name role first: the withdrawal passes its share of their common path on.
        moneyRealNameRole().install();
        ASSERT_TRUE(moneyRealNameRole().seedDemoData());
        sandbox::BalanceTransferRole::install(server, apptest::appEnvelope(), apptest::appLoginRole());
        ASSERT_TRUE(
            sandbox::BalanceTransferRole::seedDemo(store(), apptest::appLoginRole(), demo().loginName));
        // The recent payees of both kinds, which the transfer home lists.
        sandbox::CardTransferRole::install(server, apptest::appEnvelope());
        // The balance page's figures, details and freezes over the movements above.
        sandbox::BalanceHomeRole::install(server, apptest::appEnvelope());
        sandbox::BalanceTransferRole::setRechargeSignKey(
            sandbox::BalanceTransferRole::kDefaultRechargeSignKey);
        // The reward activities of paid recharges and scan payments, and the wallet's coupons.
        sandbox::CouponRole::install(server, apptest::appEnvelope());
        ASSERT_TRUE(sandbox::CouponRole::seedActivities(store()));
        KVBalanceSettings::reset();
        apptest::usePaymentComponentOnSandbox(server);
    }
    void TearDown() override
    {
        endProcess();
        VAZUdoVADSettings::shared().reset();
        KVBalanceSettings::reset();
        KVHomePageSettings::reset();
        AppSandboxTest::TearDown();
    }

    static sandbox::LoginRole::Account demo() { return sandbox::LoginRole::demoAccount(); }
    static sandbox::SandboxStore& store() { return apptest::appServer().store(); }
    static long long sandboxBalance(const std::string& alias)
    {
        return sandbox::BalanceTransferRole::balanceFen(store(), alias);
    }

    // The app launched and the demo user signed in through the service (no login page).
    void launchSignedIn()
    {
        ASSERT_TRUE(launch());
        runMainUntilIdle();
        signInDemo();
        runMainUntilIdle();
    }

    // The fields the last request to `path` carried, opened as the back end opens them.
    platform::Value lastFields(const char* path, const std::string& service, const char* method = "GET")
    {
        auto request = apptest::appServer().lastRequest(sandbox::HostRole::BackEnd, path);
        EXPECT_TRUE(request) << path;
        if (!request)
            return {};
        EXPECT_TRUE(request->secure);
        EXPECT_EQ(request->method, method);
        EXPECT_EQ(request->field("service"), service);
        return apptest::appEnvelope().openData(*request).value_or(platform::Value());
    }
    // The decrypted data text of the last request to `path`.
    std::string lastDataText(const char* path)
    {
        auto request = apptest::appServer().lastRequest(sandbox::HostRole::BackEnd, path);
        if (!request)
            return {};
        return sandbox::BackendEnvelope::decrypt(
            request->field("data"), apptest::appEnvelope().envelopeKey(*request))
            .value_or("");
    }
    std::size_t requestsTo(const char* path) const
    {
        return apptest::appServer().receivedRequests(sandbox::HostRole::BackEnd, path).size();
    }

    std::shared_ptr<platform::ui::NavigationController> homeNavigation() const
    {
        return delegate_->tabBarVC()->homeNavigationVC();
    }
    std::shared_ptr<platform::ui::NavigationController> selectedNavigation() const
    {
        return std::dynamic_pointer_cast<platform::ui::NavigationController>(
            delegate_->tabBarVC()->selectedViewController());
    }
    std::string topClass(const std::shared_ptr<platform::ui::NavigationController>& navigation) const
    {
        return navigation && navigation->topViewController()
            ? KVPageClassRegistry::classNameOf(*navigation->topViewController())
            : std::string();
    }

    // The launch, the guide away, the demo user signed in on the login page that a protected page
    // brings up.
    void launchApp()
    {
        ASSERT_TRUE(launch());
        runMainUntilIdle();
        ASSERT_TRUE(passPictureGuide()) << "a first launch shows the picture guide\n"
                                        << driver().describeScreen();
        advance(3);
        runMainUntilIdle();
    }
    void signInThroughLoginPage()
    {
        ASSERT_TRUE(logintest::signInOnPresentedLoginPage(
            environment(), driver(), delegate_->tabBarVC(), demo().loginName, demo().password));
        for (int i = 0; i < 4; ++i) {
            advance(0.5);
            runMainUntilIdle();
        }
    }
    // A finger on the home grid's tile with that title.
    bool tapHomeTile(const std::string& title) { return apptest::tapHomeTile(driver(), title); }
    // Lets the clock and the loop run a little (animations, replies).
    void settle(int steps = 6)
    {
        for (int i = 0; i < steps; ++i) {
            advance(0.5);
            runMainUntilIdle();
        }
    }

    static std::string outputPath(const std::string& name)
    {
        std::filesystem::create_directories(WALLET_TEST_OUTPUT_DIR);
        return std::string(WALLET_TEST_OUTPUT_DIR) + "/" + name;
    }
};

} // namespace moneytest
