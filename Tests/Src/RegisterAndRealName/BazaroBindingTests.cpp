#include "Tests/Src/RegisterAndRealName/RegisterFlowSupport.h"

#include "Platform/UI/Application.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/TextField.h"
#include "PlumoraCommonLibs/Config/Config.h"
#include "Src/LoginAndUserInfo/Controller/BindingBazaroAccountViewController.h"
#include "Src/NavigationController/KVProtocolNavigationController.h"
#include "Src/NavigationController/TrustLoginDelegate.h"

namespace {

using apptest::appServer;
using sandbox::HostRole;
using sandbox::LoginRole;
using sandbox::RegisterRole;

class RecordingTrustLogin : public TrustLoginDelegate {
public:
    void trustLoginFinishedByNavigationController(KVProtocolNavigationController&, bool result) override
    {
        results.push_back(result);
    }
    std::vector<bool> results;
};

class BazaroBindingTest : public registertest::RegisterFlowTest {
protected:
    void SetUp() override
    {
        RegisterFlowTest::SetUp();
        ASSERT_TRUE(launch());
        signInDemo();
        runMainUntilIdle();
        ASSERT_TRUE(passPictureGuideIfShown()) << driver().describeScreen();
        runMainUntilIdle();
        page_ = BindingBazaroAccountViewController::create();
        auto flow = KVProtocolNavigationController::initWithRootViewController(page_);
        flow->setTrustLoginDelegate(delegate_);
        auto window = platform::ui::Application::shared().keyWindow();
        ASSERT_TRUE(window && window->rootViewController());
        window->rootViewController()->presentViewController(flow, false);
        ASSERT_EQ(waitForTop<BindingBazaroAccountViewController>(), page_);
    }
    bool submit()
    {
        if (platform::ui::Responder::firstResponder())
            (void)driver().pressReturn();
        runMainUntilIdle();
        return driver().tap(page_->submitButton());
    }
    std::shared_ptr<BindingBazaroAccountViewController> page_;
    std::shared_ptr<RecordingTrustLogin> delegate_ = std::make_shared<RecordingTrustLogin>();
};

TEST_F(BazaroBindingTest, EmailBindsTheSignedInAccountAndReportsYes)
{
    EXPECT_FALSE(page_->submitButton()->isEnabled());
    ASSERT_TRUE(typeInto(page_->emailTextField(), "a..b@shop.cn"));
    EXPECT_TRUE(page_->submitButton()->isEnabled());
    ASSERT_TRUE(submit());
    runMainUntilIdle();
    EXPECT_TRUE(driver().findByText(BindingBazaroAccountViewController::kBadEmail));
    EXPECT_TRUE(appServer().receivedRequests(HostRole::BackEnd, RegisterRole::kReverseRegisterPath).empty());
    advance(7);

    page_->emailTextField()->setText("");
    ASSERT_TRUE(typeInto(page_->emailTextField(), "buyer@shop.cn"));
    const auto autoLogins
        = appServer().receivedRequests(HostRole::BackEnd, LoginRole::kRememberMePath).size();
    ASSERT_TRUE(submit());
    ASSERT_TRUE(runMainUntil([&] { return !delegate_->results.empty(); }, 10)) << driver().describeScreen();
    EXPECT_EQ(delegate_->results, std::vector<bool> { true });
    EXPECT_EQ(
        registertest::appRegisterRole().boundAliasOf(LoginRole::demoAccount().loginName), "buyer@shop.cn");
    // With a remember-me token the account is re-read by a silent login.
    ASSERT_TRUE(Config::currentConfig().hasAutoLoginToken());
    EXPECT_TRUE(runMainUntil(
        [&] {
            return appServer().receivedRequests(HostRole::BackEnd, LoginRole::kRememberMePath).size()
                > autoLogins;
        },
        10));
}

TEST_F(BazaroBindingTest, LongTextIsRefusedAndBackReportsNo)
{
    ASSERT_TRUE(driver().tap(page_->emailTextField()));
    ASSERT_TRUE(driver().typeText(std::string(100, 'a')));
    (void)driver().typeText("b");
    EXPECT_EQ(page_->emailTextField()->text(), std::string(100, 'a'));
    EXPECT_TRUE(driver().findByText(BindingBazaroAccountViewController::kTooLong));
    ASSERT_TRUE(driver().deleteBackward());
    EXPECT_EQ(page_->emailTextField()->text().size(), 99u);
    page_->backNavItemTapped();
    ASSERT_TRUE(runMainUntil([&] { return !delegate_->results.empty(); }, 10));
    EXPECT_EQ(delegate_->results, std::vector<bool> { false });
    EXPECT_TRUE(appServer().receivedRequests(HostRole::BackEnd, RegisterRole::kReverseRegisterPath).empty());
    // The tip goes before the app ends.
    advance(7);
}

} // namespace
