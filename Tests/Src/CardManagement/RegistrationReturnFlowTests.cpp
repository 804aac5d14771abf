// A card flow that follows a registration started on the login page does not lead back into the
// registration: leaving it closes the login page and the registration together, offers the gesture lock
// from the tab bar, and the login page's finish block hears YES once a gesture is set.
//
// No page of the app pushes the card pages on the registration's stack yet, so the tests put them
// there as such a flow would, on the real login page and registration.

#include "Tests/Src/GesturePassword/GestureDrawing.h"
#include "Tests/Src/RegisterAndRealName/RegisterFlowSupport.h"

#include "Platform/UI/Application.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/TabBarController.h"
#include "Src/CardManagement/Controller/CardManagementPages.h"
#include "Src/CardManagement/Controller/OpenFastInputCardNumberViewController.h"
#include "Src/CardManagement/Controller/OpenFastSuccessViewController.h"
#include "Src/CardManagement/View/KVOCRNewGuideView.h"
#include "Src/GesturePassword/Controller/LockSettingViewController.h"
#include "Src/NavigationController/KVAuthNavigationController.h"
#include "Src/NavigationController/KVProtocolNavigationController.h"
#include "Src/RegisterAndRealName/Controller/RegisteViewController.h"

#include <gtest/gtest.h>

namespace {

class RegistrationReturnFlowTest : public registertest::RegisterFlowTest {
protected:
    // The login page, its registration link, and the registration's navigation.
    std::shared_ptr<platform::ui::NavigationController> openRegistration()
    {
        login_ = openLoginPage();
        if (!login_)
            return nullptr;
        login_->setLoginFinshedBlock([this](bool signedIn) { finished_.push_back(signedIn); });
        EXPECT_TRUE(driver().tapText("新用户，马上注册")) << driver().describeScreen();
        auto registe = waitForTop<RegisteViewController>();
        EXPECT_TRUE(registe) << driver().describeScreen();
        return registe ? registe->navigationController() : nullptr;
    }
    std::shared_ptr<platform::ui::ViewController> tabBar() const
    {
        auto window = platform::ui::Application::shared().keyWindow();
        return window ? window->rootViewController() : nullptr;
    }
    // The lock page presented from the tab bar, a gesture drawn twice, and the lock closed.
    void setGestureFromTheTabBar(bool protocolFlow)
    {
        auto lock = waitForTop<LockSettingViewController>();
        ASSERT_TRUE(lock) << driver().describeScreen();
        EXPECT_FALSE(login_->presentingViewController()) << "the login page and the registration closed";
        auto flow = lock->navigationController();
        ASSERT_TRUE(flow);
        EXPECT_EQ(flow->presentingViewController(), tabBar());
        EXPECT_EQ(std::dynamic_pointer_cast<KVProtocolNavigationController>(flow) != nullptr, protocolFlow);
        EXPECT_TRUE(std::dynamic_pointer_cast<KVAuthNavigationController>(flow));
        EXPECT_TRUE(finished_.empty()) << "nothing reported before a gesture is set";
        ASSERT_TRUE(gesturetest::drawPattern(driver(), *lock->lockScreenView(), "1236"));
        ASSERT_TRUE(gesturetest::drawPattern(driver(), *lock->lockScreenView(), "1236"));
        advance(1);
        runMainUntilIdle();
        EXPECT_EQ(finished_, std::vector<bool> { true });
        EXPECT_FALSE(tabBar()->presentedViewController()) << "the lock page closed";
    }
    std::shared_ptr<LoginViewController> login_;
    std::vector<bool> finished_;
};

TEST_F(RegistrationReturnFlowTest, BackFromTheCardNumberPageClosesTheLoginAndOffersTheGestureLock)
{
    auto registration = openRegistration();
    ASSERT_TRUE(registration);
    auto numberPage = std::static_pointer_cast<OpenFastInputCardNumberViewController>(
        CardManagementPages::addCardPage(std::string("quickpay")));
    registration->pushViewController(numberPage, false);
    runMainUntilIdle();
    if (numberPage->ocrnewGuideView() && !numberPage->ocrnewGuideView()->isHidden()) {
        ASSERT_TRUE(driver().tap(numberPage->ocrnewGuideView()->button()));
    }
    ASSERT_TRUE(driver().tapAt({ 30, 42 })) << driver().describeScreen(); // the navigation bar's back button
    runMainUntilIdle();
    setGestureFromTheTabBar(false);
}

TEST_F(RegistrationReturnFlowTest, FinishingTheCardAddedPageClosesTheLoginAndOffersTheGestureLock)
{
    auto registration = openRegistration();
    ASSERT_TRUE(registration);
    auto added = OpenFastSuccessViewController::create();
    added->setType(1);
    registration->pushViewController(added, false);
    runMainUntilIdle();
    ASSERT_TRUE(driver().tap(added->finishButton())) << driver().describeScreen();
    runMainUntilIdle();
    setGestureFromTheTabBar(true);
}

// Outside a registration the card pages keep their plain Back: one page back.
TEST_F(RegistrationReturnFlowTest, WithoutARegistrationBackPopsOnePage)
{
    auto login = openLoginPage();
    ASSERT_TRUE(login);
    login->dismissViewControllerAnimated(false);
    runMainUntilIdle();
    auto tabs = std::dynamic_pointer_cast<platform::ui::TabBarController>(tabBar());
    ASSERT_TRUE(tabs);
    auto navigation
        = std::dynamic_pointer_cast<platform::ui::NavigationController>(tabs->selectedViewController());
    ASSERT_TRUE(navigation);
    const auto below = navigation->topViewController();
    auto numberPage = std::static_pointer_cast<OpenFastInputCardNumberViewController>(
        CardManagementPages::addCardPage(std::string("quickpay")));
    navigation->pushViewController(numberPage, false);
    runMainUntilIdle();
    EXPECT_FALSE(CardManagementPages::leaveRegistrationFlow(*numberPage, false));
    numberPage->backNavItemTapped();
    runMainUntilIdle();
    EXPECT_EQ(navigation->topViewController(), below);
    EXPECT_FALSE(tabBar()->presentedViewController()) << "no lock page";
}

} // namespace
