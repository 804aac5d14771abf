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
#include "Src/HomePage/Controller/KVHomeAdvertisementViewController.h"
#include "Src/HomePage/View/BazaroGuideView.h"

namespace {

using sandbox::HostRole;

class GuidePageTest : public hometest::HomePageTest {
protected:
    void SetUp() override
    {
        hometest::HomePageTest::SetUp();
        platform::testing::UIDriver::resetUI();
        root_ = platform::ui::ViewController::create();
        navigation_ = platform::ui::NavigationController::create(root_);
        window_ = platform::ui::ApplicationWindow::create(platform::ui::Screen::mainScreen().bounds());
        window_->setRootViewController(navigation_);
        window_->makeKeyAndVisible();
        runMainUntilIdle();
    }
    void TearDown() override
    {
        window_.reset();
        navigation_.reset();
        root_.reset();
        platform::ui::Application::shared().setInstalledSchemes({});
        platform::testing::UIDriver::resetUI();
        hometest::HomePageTest::TearDown();
    }

    std::shared_ptr<platform::ui::ViewController> root_;
    std::shared_ptr<platform::ui::NavigationController> navigation_;
    std::shared_ptr<platform::ui::ApplicationWindow> window_;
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
    EXPECT_TRUE(guide->shouldStartLoadWithRequest(
        *web, platform::net::URLRequest(*other), platform::ui::WebViewDelegate::NavigationType::LinkClicked));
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
    EXPECT_DOUBLE_EQ(icon.size.width, natural.width / 3);
    EXPECT_DOUBLE_EQ(icon.size.height, natural.height / 3);
    EXPECT_DOUBLE_EQ(icon.center().x, screen.width / 2);
    EXPECT_DOUBLE_EQ(icon.origin.y, 50);
    const auto label = card->descLbl()->frame();
    EXPECT_EQ(label.size, platform::gfx::Size(260, 100));
    EXPECT_DOUBLE_EQ(label.center().x, screen.width / 2);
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
    for (const Case& c : { Case { 0, address, true }, Case { 1, address, false }, Case { 0, "", false },
             Case { 0, "javascript:alert(1)", false }, Case { 0, "plumora://key=transfer", false } }) {
        auto page = KVHomeAdvertisementViewController::initWithHomeAdType(c.type, c.url);
        EXPECT_EQ(page->homeAdWebviewType(), c.type);
        EXPECT_EQ(page->webUrl(), c.url);
        navigation_->pushViewController(page, false);
        runMainUntilIdle();
        auto web = page->webView();
        ASSERT_TRUE(web);
        if (c.loads) {
            EXPECT_EQ(web->superview(), page->view()) << c.url;
            EXPECT_EQ(web->request().url().absoluteString(), c.url);
            EXPECT_TRUE(runMainUntil([&] { return !web->isLoading(); }));
        } else {
            EXPECT_FALSE(web->superview()) << c.type << " " << c.url;
            EXPECT_TRUE(web->request().url().absoluteString().empty()) << c.url;
        }
        navigation_->popToRootViewControllerAnimated(false);
        runMainUntilIdle();
    }
    EXPECT_EQ(hometest::homeServer().receivedRequests(HostRole::ContentHost, "/ad/spring.html").size(), 1u);
}

} // namespace
