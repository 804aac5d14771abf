#pragma once

#include "Src/LoginAndUserInfo/Controller/LoginViewController.h"
#include "Tests/Src/Application/AppSandboxSupport.h"
#include "Tests/Src/Application/HomeTiles.h"
#include "Tests/Src/Application/PaymentComponentSandbox.h"
#include "Tests/Src/LoginAndUserInfo/LoginPageDriving.h"

#include "Platform/UI/NavigationController.h"
#include "Sandbox/Backend/CreditCardRepayment/CreditRepaymentRole.h"
#include "Sandbox/Backend/HomePage/HomePageRole.h"
#include "Sandbox/Backend/LifePay/LifePayRole.h"
#include "Sandbox/Backend/Switches/SwitchesRole.h"
#include "Sandbox/PaymentServer/PaymentCashier.h"
#include "Sandbox/PaymentServer/PaymentServer.h"
#include "Src/Application/KVTabBarViewController.h"
#include "Src/CreditCardRepayment/Controller/KVCreditCardRootViewController.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/HomePage/Model/KVHomePageSettings.h"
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
        apptest::usePaymentComponentOnSandbox(server);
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
    bool tapHomeTile(const std::string& title) { return apptest::tapHomeTile(driver(), title); }

    // The login page comes first; the demo user signs in with the slide.
    void signInThroughLoginPage()
    {
        ASSERT_TRUE(logintest::signInOnPresentedLoginPage(
            environment(), driver(), delegate_->tabBarVC(), demo().loginName, demo().password));
    }

    // The login page, when one came up over the page just opened, signed through.
    void signInIfAsked()
    {
        advance(1);
        runMainUntilIdle();
        if (presentedLoginPage(delegate_->tabBarVC()))
            signInThroughLoginPage();
    }
    // Waits for a page of type T on top of the home tab, then lets it settle a second.
    template <class T> std::shared_ptr<T> waitForTop(double seconds = 30)
    {
        std::shared_ptr<T> found;
        EXPECT_TRUE(runMainUntil(
            [&] {
                return static_cast<bool>(found = std::dynamic_pointer_cast<T>(home()->topViewController()));
            },
            seconds))
            << driver().describeScreen();
        advance(1);
        runMainUntilIdle();
        return found;
    }

    // From the home grid's "信用卡还款" through the login to the repayment home with its cards in.
    std::shared_ptr<KVCreditCardRootViewController> openRepaymentHome()
    {
        launchApp();
        EXPECT_TRUE(tapHomeTile("信用卡还款"));
        signInThroughLoginPage();
        std::shared_ptr<KVCreditCardRootViewController> page;
        EXPECT_TRUE(runMainUntil(
            [&] {
                page = std::dynamic_pointer_cast<KVCreditCardRootViewController>(home()->topViewController());
                return page && !page->bankArr().empty();
            },
            60))
            << driver().describeScreen();
        advance(1);
        runMainUntilIdle();
        return page;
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
