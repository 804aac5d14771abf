/*
 * Plays the launch advert in a launched app against the sandbox server: an advert is set on the
 * server, the app starts, and the test moves time on in steps while it reads the page's state.
 * Gone marks the start of the fade and dismissed its end, so the two are checked at different
 * moments. The count of shown adverts sits in the user defaults and outlives endProcess, which
 * lets one test play several launches of a day. The late-reply test builds its own page by hand,
 * and the last test ties the end of the advert to the fingerprint prompt.
 */
#include "Tests/Src/Application/AppSandboxSupport.h"

#include "KVCommonLibs/KVShared/Database/DatabaseManager.h"
#include "Platform/Device/Biometrics/Biometrics.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Screen.h"
#include "Sandbox/Backend/DeviceLock/DeviceLockRole.h"
#include "Src/HomePage/Controller/KVHomeViewController.h"
#include "Src/Application/KVTabBarViewController.h"
#include "Platform/UI/NavigationController.h"
#include "Src/HomePage/Controller/LaunchAdViewController.h"
#include "Src/HomePage/Model/LaunchAdService.h"
#include "Src/TouchID/Controller/KVTouchIDCheckViewController.h"

namespace {

using apptest::appServer;
using platform::device::Biometrics;
using sandbox::DeviceLockRole;

class LaunchAdvertTest : public apptest::AppSandboxTest {
protected:
    void SetUp() override
    {
        AppSandboxTest::SetUp();
        DatabaseManager::releaseManager();
        DeviceLockRole::install(appServer());
    }
    void TearDown() override
    {
        AppSandboxTest::TearDown();
        // Comes last, so a manager opened again during the base tear-down is dropped too and the
        // next test starts without one.
        DatabaseManager::releaseManager();
    }
    // Asks the delegate afresh on every call, so after endProcess and another launch it gives the
    // new launch's page. It needs a launched app, as delegate_ is used unchecked.
    std::shared_ptr<LaunchAdViewController> advert() const { return delegate_->launchAdViewController(); }
    static long count()
    {
        return static_cast<long>(platform::UserDefaults::standard()
                                     .objectForKey(LaunchAdService::kCurrentCountKey)
                                     .integerValue());
    }
    // Launches and waits until the advert's picture has loaded (its skip button is up) or it left.
    void launchAndLoad()
    {
        ASSERT_TRUE(launch());
        // Waits for either end: an advert that leaves without a picture never puts up its skip
        // button, and the wait would otherwise run to its limit.
        ASSERT_TRUE(runMainUntil([&] { return advert()->skipButton()->superview() || advert()->isGone(); }));
        runMainUntilIdle();
    }
};

TEST_F(LaunchAdvertTest, AnAcceptedAdvertShowsTwoSecondsAfterItsPictureWithinTheDailyCap)
{
    // The last argument is the daily cap, not the display time: the fingerprint test passes 5 here
    // and its advert still fades by 2.1 s.
    ASSERT_TRUE(DeviceLockRole::setLaunchAdvert(
        appServer(), DeviceLockRole::launchImageURL(appServer(), "spring"), "https://example.com/spring", 2));
    for (long launchNumber = 1; launchNumber <= 2; ++launchNumber) {
        launchAndLoad();
        EXPECT_FALSE(advert()->isGone()) << launchNumber;
        EXPECT_EQ(count(), launchNumber);
        EXPECT_TRUE(driver().findByText("跳过"));
        // 1.9 s and then 0.2 s bracket the two-second mark: still up at 1.9, fading at 2.1. The
        // 0.6 s further down carries the fade to its end.
        advance(1.9);
        EXPECT_FALSE(advert()->isGone());
        advance(0.2);
        EXPECT_TRUE(advert()->isGone());
        advance(0.6);
        runMainUntilIdle();
        EXPECT_TRUE(advert()->isDismissed());
        endProcess();
    }
    // The query as sent.
    auto request = appServer().lastRequest(sandbox::HostRole::BackEnd, DeviceLockRole::kStartPagePath);
    // The last request so far belongs to the second launch, as the third launch comes below.
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, "GET");
    EXPECT_EQ(request->field("service"), "start_page_config_query");
    EXPECT_EQ(request->field("platformType"), "00");
    EXPECT_EQ(request->field("resolution"), LaunchAdService::iphoneResplution());
    EXPECT_EQ(request->field("versionName"), apptest::bundleVersion());
    // The third launch of the day is over the cap: the launch picture goes at once.
    ASSERT_TRUE(launch());
    // Read straight after launch with no time advanced, so neither the display time nor a fallback
    // can have ended the page. The count stays at 2 because a launch over the cap is not counted.
    EXPECT_TRUE(advert()->isGone());
    EXPECT_EQ(count(), 2);
    EXPECT_FALSE(advert()->skipButton()->superview());
}

TEST_F(LaunchAdvertTest, SkipEndsTheAdvertAndATapOpensItsLinkOnce)
{
    ASSERT_TRUE(DeviceLockRole::setLaunchAdvert(
        appServer(), DeviceLockRole::launchImageURL(appServer(), "skip"), "https://example.com/a", 5));
    launchAndLoad();
    ASSERT_TRUE(driver().tapText("跳过"));
    // No time passes between the tap and this check, so it is the skip and not the two-second
    // limit that ends the advert.
    EXPECT_TRUE(advert()->isGone());
    advance(0.6);
    runMainUntilIdle();
    EXPECT_TRUE(advert()->isDismissed());
    endProcess();

    launchAndLoad();
    auto home = delegate_->tabBarVC()->homeVC();
    auto navigation = home->navigationController();
    ASSERT_TRUE(navigation);
    const auto before = navigation->viewControllers().size();
    // Two taps with no time between them: the page is still fading at the second one, which must
    // not push the link's page again. The stack therefore grows by one, not two.
    advert()->clickAction();
    advert()->clickAction();
    advance(0.6);
    runMainUntilIdle();
    EXPECT_EQ(navigation->viewControllers().size(), before + 1);
    EXPECT_TRUE(advert()->isDismissed());
}

TEST_F(LaunchAdvertTest, AReplyAfterTheFallbackFindsThePageGone)
{
    // No advert row: the query fails; but here the page is shown by hand and the reply comes late.
    ASSERT_TRUE(launch());
    auto page = LaunchAdViewController::create();
    int gone = 0;
    page->setGoneBlock([&] { ++gone; });
    page->showOnWindow(platform::ui::Application::shared().keyWindow());
    advance(1.0);
    EXPECT_TRUE(page->isGone()) << "the 1 s fallback started the fade";
    // The page is already fading, so the late picture and link must be dropped; the two empty
    // strings below show that neither was kept.
    page->setLaunchAdImageUrl(
        DeviceLockRole::launchImageURL(appServer(), "late"), "https://example.com/late");
    page->dismissAd();
    EXPECT_TRUE(page->imageUrl().empty());
    EXPECT_TRUE(page->imgLinkUrl().empty());
    advance(0.6);
    runMainUntilIdle();
    // Goes well past the two-second display time, so a timer wrongly started by the late reply
    // would have fired by now and raised the gone count to 2.
    advance(3);
    runMainUntilIdle();
    EXPECT_TRUE(page->isDismissed());
    EXPECT_EQ(gone, 1);
    EXPECT_FALSE(page->skipButton()->superview());
}

TEST_F(LaunchAdvertTest, TheColdStartFingerprintPromptWaitsForTheAdvert)
{
    settleDeviceLock();
    ASSERT_TRUE(DeviceLockRole::setLaunchAdvert(
        appServer(), DeviceLockRole::launchImageURL(appServer(), "touch"), "", 5));
    ASSERT_TRUE(launch());
    signInDemo();
    endProcess();
    // Set between the two launches: the first one signs the user in, the second is the cold start
    // that finds the reader and puts up the lock window.
    Biometrics::shared().setHasHardware(true);
    launchAndLoad();
    auto window = delegate_->uiGesturePasswordWindow();
    ASSERT_TRUE(window);
    ASSERT_TRUE(std::dynamic_pointer_cast<KVTouchIDCheckViewController>(window->rootViewController()));
    // The advert went onto the lock window.
    EXPECT_EQ(advert()->view()->window(), window);
    EXPECT_FALSE(Biometrics::shared().isPromptShowing());
    // At 2.1 s the advert is gone but not dismissed. The prompt has to wait for the end of the
    // fade, reached at 2.6 s, and then comes up once.
    advance(2.1);
    EXPECT_FALSE(Biometrics::shared().isPromptShowing()) << "the fade is still running";
    advance(0.5);
    runMainUntilIdle();
    EXPECT_TRUE(Biometrics::shared().isPromptShowing());
    EXPECT_EQ(Biometrics::shared().evaluationCount(), 1);
}

} // namespace
