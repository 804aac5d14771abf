#pragma once

#include "Tests/Src/Application/AppSandboxSupport.h"
#include "Tests/Src/LoginAndUserInfo/LoginPageDriving.h"

#include "Platform/UI/NavigationController.h"
#include "Sandbox/Backend/CreditCardRepayment/CreditRepaymentRole.h"
#include "Sandbox/Backend/HomePage/HomePageRole.h"
#include "Sandbox/Backend/LifePay/LifePayRole.h"
#include "Sandbox/Backend/Switches/SwitchesRole.h"
#include "Sandbox/PaymentServer/PaymentCashier.h"
#include "Sandbox/PaymentServer/PaymentServer.h"
#include "Src/Application/KVTabBarViewController.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/HomePage/Model/KVHomePageSettings.h"
#include "Src/HomePage/View/KVHomeHotItemCollectionViewCell.h"
#include "Src/LoginAndUserInfo/Category/UIViewController+Login.h"
#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVAD.h"
#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVADSettings.h"

#include <filesystem>

namespace repaytest {

// The real app against the sandbox with the repayment role, the payment component on the sandbox's
// payment server, the home data from the sandbox; helpers to reach a home item as a user does.
class RepaymentAppTest : public apptest::AppSandboxTest {
protected:
    void SetUp() override
    {
        AppSandboxTest::SetUp();
        auto& server = apptest::appServer();
        sandbox::SwitchesRole::install(server);
        // The payment server's handlers went with the base's clean start.
        sandbox::PaymentServer::install(server);
        sandbox::CreditRepaymentRole::install(server, apptest::appEnvelope());
        ASSERT_TRUE(sandbox::CreditRepaymentRole::seedDemo(server.store(), demo().loginName));
        sandbox::LifePayRole::install(server, apptest::appEnvelope());
        ASSERT_TRUE(sandbox::LifePayRole::seedDemo(server.store()));
        ASSERT_TRUE(
            KVHomePageSettings::setContentHostBaseURL(server.baseURL(sandbox::HostRole::ContentHost, true)));
        ASSERT_TRUE(KVHomePageSettings::setImageHostBaseURL(
            server.baseURL(sandbox::HostRole::StaticResources, true)));
        auto& settings = VAZUdoVADSettings::shared();
        settings.reset();
        settings.setEnvironment(3,
            { server.baseURL(sandbox::HostRole::PaymentServer, true) + sandbox::PaymentServer::kBasePath,
                server.baseURL(sandbox::HostRole::StaticResources, true) + "/qavClientApp",
                server.baseURL(sandbox::HostRole::Passport, true) + "/ids/trustLogin",
                server.baseURL(sandbox::HostRole::ContentHost, true) + "/qvwm/",
                sandbox::PaymentServer::publicKeyBase64() });
        settings.setPayloadSalt(sandbox::PaymentServer::kSalt);
        settings.setAllowedHosts({ "127.0.0.1" });
    }
    void TearDown() override
    {
        endProcess();
        VAZUdoVADSettings::shared().reset();
        KVHomePageSettings::reset();
        AppSandboxTest::TearDown();
    }

    static sandbox::LoginRole::Account demo() { return sandbox::LoginRole::demoAccount(); }
    static sandbox::SandboxStore& store() { return apptest::appServer().store(); }

    void launchApp()
    {
        ASSERT_TRUE(launch());
        EXPECT_EQ(VAZUdoVADSettings::shared().environment(3).rsaPublicKey,
            sandbox::PaymentServer::publicKeyBase64());
        runMainUntilIdle();
        ASSERT_TRUE(passPictureGuideIfShown()) << driver().describeScreen();
        advance(3);
        runMainUntilIdle();
    }
    std::shared_ptr<platform::ui::NavigationController> home() const
    {
        return delegate_->tabBarVC()->homeNavigationVC();
    }
    std::string topClass() const { return KVPageClassRegistry::classNameOf(*home()->topViewController()); }

    // A finger on the home grid's tile with that title.
    bool tapHomeTile(const std::string& title)
    {
        auto label = driver().findByText(title);
        for (auto view = label; view; view = view->superview())
            if (std::dynamic_pointer_cast<KVHomeHotItemCollectionViewCell>(view))
                return driver().tap(view);
        ADD_FAILURE() << "no tile " << title << "\n" << driver().describeScreen();
        return false;
    }

    // The login page comes first; the demo user signs in with the slide.
    void signInThroughLoginPage()
    {
        std::shared_ptr<LoginViewController> login;
        ASSERT_TRUE(runMainUntil(
            [&] { return static_cast<bool>(login = presentedLoginPage(delegate_->tabBarVC())); }, 10))
            << driver().describeScreen();
        advance(1);
        runMainUntilIdle();
        ASSERT_TRUE(
            logintest::signInWithSlide(environment(), driver(), login, demo().loginName, demo().password));
    }

    // Pays the cashier that is opening with the six digits; waits for the order to be paid.
    void payInCashier(const std::function<bool()>& paid)
    {
        ASSERT_TRUE(runMainUntil([&] { return driver().findByText("普路摩收银台") != nullptr; }, 60))
            << driver().describeScreen();
        advance(1);
        runMainUntilIdle();
        ASSERT_TRUE(driver().tapText("确认支付")) << driver().describeScreen();
        advance(1);
        ASSERT_TRUE(driver().findByText("输入支付密码")) << driver().describeScreen();
        ASSERT_TRUE(driver().typeText(demo().simplePayPassword));
        advance(0.15);
        ASSERT_TRUE(runMainUntil(paid, 60));
        runMainUntilIdle();
        for (int i = 0; i < 6; ++i) {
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

} // namespace repaytest
