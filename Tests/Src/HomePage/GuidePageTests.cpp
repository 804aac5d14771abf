/*
 * Runs the web guide, the picture guide, the install card and the advert page on a test window and
 * checks layout, loading and dismissal. Most tests build on the windowed base fixture, which
 * supplies the root page, the navigation controller and the sandbox's web hosts; the picture
 * guide, which needs another screen size, has its own. Slides run on the test clock: a test starts
 * one, moves the clock part of the way or past the end, then reads the view's parent and the
 * dismiss count.
 */
#include "Tests/Src/HomePage/HomePageTestSupport.h"

#include "Platform/Graphics/Image.h"
#include "Platform/Net/URL.h"
#include "Platform/Net/URLRequest.h"
#include "Platform/Testing/UI/UIDriver.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/WebView/WebView.h"
#include "Src/HomePage/Controller/KVGuidViewController.h"
#include "Src/HomePage/Controller/KVGuideImageViewController.h"
#include "Platform/UI/PageControl.h"
#include "Src/HomePage/Controller/KVHomeAdvertisementViewController.h"
#include "Src/HomePage/View/BazaroGuideView.h"

namespace {

using sandbox::HostRole;

class GuidePageTest : public hometest::WindowedHomePageTest {
protected:
    void TearDown() override
    {
        // The list of installed schemes belongs to the shared application object and would
        // otherwise reach later tests.
        platform::ui::Application::shared().setInstalledSchemes({});
        WindowedHomePageTest::TearDown();
    }
};

TEST_F(GuidePageTest, TheLocalWebGuideShowsItsPageAndItsMarkerLinkClosesItInsteadOfLoading)
{
    platform::testing::UIDriver driver(environment());
    auto guide = KVGuidViewController::create();
    int dismissed = 0;
    guide->setDismissBlock([&] { ++dismissed; });
    guide->showOnWindow(window_);
    runMainUntilIdle();
    auto web = guide->myWebView();
    ASSERT_TRUE(web);
    EXPECT_TRUE(web->scalesPageToFit());
    EXPECT_EQ(web->frame().size, window_->bounds().size);
    // Both conditions are needed: a web view that has not begun to load is not loading either, but
    // its body is still empty.
    ASSERT_TRUE(runMainUntil([&] { return !web->isLoading() && !web->bodyText().empty(); }))
        << "the resource page did not load";
    EXPECT_NE(web->bodyText().find("普路摩钱包"), std::string::npos) << web->bodyText();
    const std::string page = web->request().url().absoluteString();
    EXPECT_NE(page.find("KVGuideHtml/xuanchuan1.html"), std::string::npos) << page;
    ASSERT_EQ(web->links().size(), 1u);
    EXPECT_NE(web->links()[0].href.find(KVGuidViewController::kCloseMarker), std::string::npos);
    ASSERT_TRUE(driver.saveScreenshot(std::string(WALLET_TEST_OUTPUT_DIR) + "/local-web-guide.png"));

    // Another address is allowed and the guide stays.
    auto other = platform::net::URL::parse("https://guide.plumorawallet.com/more.html");
    ASSERT_TRUE(other);
    // Asks the delegate method directly, so its answer is tested without any load of that address.
    EXPECT_TRUE(guide->shouldStartLoadWithRequest(
        *web, platform::net::URLRequest(*other), platform::ui::WebViewDelegate::NavigationType::LinkClicked));
    // Longer than the 0.6 s slide, so a guide that had started to leave would be gone by now.
    advance(1);
    runMainUntilIdle();
    EXPECT_EQ(guide->view()->superview().get(), static_cast<platform::ui::View*>(window_.get()));
    EXPECT_EQ(dismissed, 0);

    // The page's own link to the marker address: refused, the guide slides out 320 points in 0.6 s.
    ASSERT_TRUE(driver.tapText("立即体验")) << driver.describeScreen();
    runMainUntilIdle();
    EXPECT_EQ(web->request().url().absoluteString(), page) << "the marker address must not load";
    EXPECT_EQ(guide->view()->superview().get(), static_cast<platform::ui::View*>(window_.get()));
    EXPECT_EQ(dismissed, 0);
    advance(0.3);
    runMainUntilIdle();
    EXPECT_EQ(guide->view()->superview().get(), static_cast<platform::ui::View*>(window_.get()))
        << "removed before the slide ended";
    // 0.3 + 0.4 = 0.7 s, past the end of the slide; the removal and the dismiss block come only
    // then.
    advance(0.4);
    runMainUntilIdle();
    EXPECT_FALSE(guide->view()->superview());
    EXPECT_DOUBLE_EQ(guide->view()->frame().origin.x, -KVGuidViewController::kSlideDistance);
    EXPECT_EQ(dismissed, 1);
}

TEST_F(GuidePageTest, TheGuidesNextButtonActionSlidesItOutToo)
{
    auto guide = KVGuidViewController::create();
    int dismissed = 0;
    guide->setDismissBlock([&] { ++dismissed; });
    guide->showOnWindow(window_);
    runMainUntilIdle();
    guide->nextBtnAction();
    advance(0.7);
    runMainUntilIdle();
    EXPECT_FALSE(guide->view()->superview());
    EXPECT_EQ(dismissed, 1);
}

// Built on the plain platform fixture, because the windowed one makes its window from the screen
// before a test body could change the size.
class PictureGuideScreenTest : public platform::testing::PlatformTest {
protected:
    void TearDown() override
    {
        // The main screen is shared, and windows made by later tests take their bounds from it.
        platform::ui::Screen::mainScreen().reset();
        platform::testing::UIDriver::resetUI();
        PlatformTest::TearDown();
    }
};

TEST_F(PictureGuideScreenTest, A640By960ScreenTakesTheShortPicturesAndTheLowButton)
{
    auto& screen = platform::ui::Screen::mainScreen();
    // 320 x 480 points at scale 2 make the 640 x 960 pixels asserted below. The size is set first
    // because the window takes its bounds from the screen.
    screen.setBoundsSize({ 320, 480 });
    screen.setScale(2);
    ASSERT_EQ(screen.currentModeSize(), platform::gfx::Size(640, 960));
    auto window = platform::ui::ApplicationWindow::create(screen.bounds());
    window->makeKeyAndVisible();
    auto guide = KVGuideImageViewController::create();
    guide->showOnWindow(window);
    runMainUntilIdle();
    // The inset places the bottom of both the button and the page control: 480 - 15 = 465.
    EXPECT_DOUBLE_EQ(guide->btnYInset(), 15);
    EXPECT_DOUBLE_EQ(guide->nextButton()->frame().maxY(), 480 - 15);
    EXPECT_DOUBLE_EQ(guide->pageControl()->frame().maxY(), 480 - 15);
    std::vector<std::shared_ptr<platform::ui::ImageView>> pictures;
    // Other kinds of subview are passed over. The pictures are taken in subview order, so index i
    // has to stand for page i + 1.
    for (const auto& subview : guide->myScrollView()->subviews()) {
        if (auto picture = std::dynamic_pointer_cast<platform::ui::ImageView>(subview))
            pictures.push_back(picture);
    }
    ASSERT_EQ(pictures.size(), 5u);
    // A page's picture is decoded as it is about to show: at rest on the first page only the first;
    // once the strip moves, the pages it shows and the next. Each page gets the short picture of its
    // number. Offsets in points of the 320-point-wide strip.
    struct Step {
        double offset;
        std::size_t loaded; // pages 1..loaded have their picture, the rest none yet
    };
    // At 40 the strip shows pages 1 and 2, and with the next that makes 3. At 320 page 2 fills the
    // view, so it is still 3. At 330 pages 2 and 3 show, which makes 4. At 960 page 4 shows and 5
    // follows, and at 1280 there is no page after the fifth. The offsets only grow, and pictures
    // loaded earlier are expected to stay.
    for (const Step& step : { Step { 0, 1 }, Step { 40, 3 }, Step { 320, 3 }, Step { 330, 4 },
             Step { 960, 5 }, Step { 1280, 5 } }) {
        // The first step leaves the strip untouched, since it checks the state before any
        // movement.
        if (step.offset > 0)
            guide->myScrollView()->setContentOffset({ step.offset, 0 });
        runMainUntilIdle();
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            if (i < step.loaded) {
                EXPECT_EQ(pictures[i]->image(),
                    platform::gfx::Image::imageNamed("guide_image_4s_" + std::to_string(i + 1)))
                    << "page " << i + 1 << " at " << step.offset;
            } else {
                EXPECT_FALSE(pictures[i]->image()) << "page " << i + 1 << " at " << step.offset;
            }
        }
    }
    guide->removeView();
}

TEST_F(GuidePageTest, TheInstallCardIsLaidOutOnTheScreenAndItsButtonOpensTheAppOrItsDownloadPage)
{
    platform::testing::UIDriver driver(environment());
    const auto screen = platform::ui::Screen::mainScreen().bounds().size;
    auto card = BazaroGuideView::initWithFrame({ { 0, 64 }, { screen.width, screen.height - 64 } });
    root_->view()->addSubview(card);
    runMainUntilIdle();

    const auto background = card->backGroundImageView()->frame();
    EXPECT_EQ(
        background, platform::gfx::Rect({ 5, 15 }, { screen.width - 10, screen.height - 20 - 44 - 30 }));
    ASSERT_TRUE(card->iconView()->image());
    const auto natural = card->iconView()->image()->size();
    const auto icon = card->iconView()->frame();
    // The icon is drawn at a third of its natural size, so the positions below depend on the
    // picture's height.
    EXPECT_DOUBLE_EQ(icon.size.width, natural.width / 3);
    EXPECT_DOUBLE_EQ(icon.size.height, natural.height / 3);
    EXPECT_DOUBLE_EQ(icon.center().x, screen.width / 2);
    EXPECT_DOUBLE_EQ(icon.origin.y, 50);
    const auto label = card->descLbl()->frame();
    EXPECT_EQ(label.size, platform::gfx::Size(260, 100));
    EXPECT_DOUBLE_EQ(label.center().x, screen.width / 2);
    // The column is stacked downwards: with an icon 60 high, the label starts at 50 + 60 + 50 =
    // 160 and ends at 260, and the button starts at 280.
    EXPECT_DOUBLE_EQ(label.origin.y, icon.maxY() + 50);
    EXPECT_EQ(card->descLbl()->numberOfLines(), 0);
    const auto button = card->downloadBtn()->frame();
    EXPECT_EQ(button, platform::gfx::Rect({ 15, label.maxY() + 20 }, { screen.width - 30, 40 }));
    EXPECT_TRUE(driver.findByText("立即安装"));
    ASSERT_TRUE(driver.saveScreenshot(std::string(WALLET_TEST_OUTPUT_DIR) + "/bazaro-guide-card.png"));

    auto& application = platform::ui::Application::shared();
    struct Case {
        std::set<std::string> installed;
        const char* opened;
    };
    // Without the shopping app the download page opens in the browser; with it, the app.
    for (const Case& c : { Case { {}, "https://t.plumorawallet.com/bazaro/download" },
             Case { { "tessaro" }, "tessaro://" } }) {
        application.setInstalledSchemes(c.installed);
        // The list of opened addresses grows through the test, so the count before the tap is
        // needed to show that one tap opens one address.
        const std::size_t before = application.openedURLs().size();
        ASSERT_TRUE(driver.tap(card->downloadBtn()));
        ASSERT_EQ(application.openedURLs().size(), before + 1) << c.opened;
        EXPECT_EQ(application.openedURLs().back(), c.opened);
    }
    // The download page is an https address only.
    EXPECT_FALSE(KVHomePageSettings::setBazaroDownloadURL("http://t.plumorawallet.com/bazaro"));
    EXPECT_EQ(KVHomePageSettings::bazaroDownloadURL(), "https://t.plumorawallet.com/bazaro/download");
}

TEST_F(GuidePageTest, AnAdvertPageLoadsOnlyTypeZeroWithAWebAddress)
{
    const std::string address
        = hometest::homeServer().baseURL(HostRole::ContentHost, true) + "/ad/spring.html";
    struct Case {
        long type;
        std::string url;
        bool loads;
    };
    // Type and address must both fit: the same address loads with type 0 and not with type 1, and
    // type 0 loads neither an empty address nor a javascript one nor one with the plumora scheme.
    for (const Case& c : { Case { 0, address, true }, Case { 1, address, false }, Case { 0, "", false },
             Case { 0, "javascript:alert(1)", false }, Case { 0, "plumora://key=transfer", false } }) {
        auto page = KVHomeAdvertisementViewController::initWithHomeAdType(c.type, c.url);
        EXPECT_EQ(page->homeAdWebviewType(), c.type);
        EXPECT_EQ(page->webUrl(), c.url);
        navigation_->pushViewController(page, false);
        runMainUntilIdle();
        auto web = page->webView();
        // The web view exists in both outcomes; what differs is whether it is put into the page
        // and given a request.
        ASSERT_TRUE(web);
        if (c.loads) {
            EXPECT_EQ(web->superview(), page->view()) << c.url;
            EXPECT_EQ(web->request().url().absoluteString(), c.url);
            // Waiting here lets the load finish before the page is popped, which the count at the
            // end relies on.
            EXPECT_TRUE(runMainUntil([&] { return !web->isLoading(); }));
        } else {
            EXPECT_FALSE(web->superview()) << c.type << " " << c.url;
            EXPECT_TRUE(web->request().url().absoluteString().empty()) << c.url;
        }
        navigation_->popToRootViewControllerAnimated(false);
        runMainUntilIdle();
    }
    // One hit from five pages: the type 1 page with the same address sent nothing to the server.
    EXPECT_EQ(hometest::homeServer().receivedRequests(HostRole::ContentHost, "/ad/spring.html").size(), 1u);
}

} // namespace
