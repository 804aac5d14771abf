// The share sheet over the app's window: its tiles and cancel row where they belong, each tile handing
// the content to the share kit with its way (the micro-blog's text with the link right after it), a
// missing app answered by the kit's alert, and cancel or the backdrop closing it without a share.

#include "Platform/Graphics/Image.h"
#include "Platform/Testing/PlatformTest.h"
#include "Platform/Testing/UI/UIDriver.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/ViewController.h"
#include "KVCommonLibs/KVShared/Share/ShareWayView.h"
#include "KVCommonLibs/KVFoundation/ShareKit/ShareKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::Value;

// Drives the share sheet by taps, finding its views by caption or accessibility id, and reads the
// outcome from the share kit's list of shares. The kit and the shown sheet are reached through
// statics that outlive a test, so both ends of each test put them back to a known state. show()
// fills a sheet with one fixed content and puts it up; the tests then look at shownSheet(), the
// window's views and the kit, moving time with advance() where the closing slide matters.
class ShareSheetTest : public platform::testing::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        platform::testing::UIDriver::resetUI();
        // The sheet's panel becomes a direct child of this window, not of the root controller's
        // view, so the window must be up before show().
        window_ = platform::ui::ApplicationWindow::create(platform::ui::Screen::mainScreen().bounds());
        window_->setRootViewController(platform::ui::ViewController::create());
        window_->makeKeyAndVisible();
        ShareKit::sharedInstance().clearShares();
        ShareKit::sharedInstance().setInstalled(true, true);
        runMainUntilIdle();
    }
    void TearDown() override
    {
        // A sheet that a test left open goes first, while its window still exists.
        if (auto sheet = ShareWayView::shownSheet())
            sheet->dismiss();
        ShareKit::sharedInstance().setInstalled(true, true);
        // The missing-app test's handler captures a local vector by reference. That vector is gone
        // by now, so the handler must not stay in the kit for the next test.
        ShareKit::sharedInstance().setMissingAppAlert(nullptr);
        ShareKit::sharedInstance().clearShares();
        window_.reset();
        platform::testing::UIDriver::resetUI();
        PlatformTest::TearDown();
    }
    // The returned pointer may be dropped: the sheet stays reachable through shownSheet() while it
    // is up. Only pending work is run here; time is not advanced.
    std::shared_ptr<ShareWayView> show()
    {
        auto sheet = ShareWayView::create();
        sheet->setShareContentDict(Value::dictionary({ { "shareTitleKey", "标题" },
            { "shareContentKey", "快来一起用" }, { "shareImageKey", "redpacket_share" },
            { "shareURLKey", "https://static.plumora.test/a.html" } }));
        sheet->showShareWayChooseView();
        runMainUntilIdle();
        return sheet;
    }

    std::shared_ptr<platform::ui::ApplicationWindow> window_;
};

TEST_F(ShareSheetTest, TheTilesAndCancelSitAtTheBottomOfTheWindow)
{
    platform::testing::UIDriver driver(environment());
    show();
    auto panel = ShareWayView::shownSheet() ? ShareWayView::shownSheet()->panel() : nullptr;
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->superview().get(), window_.get());
    const auto screen = platform::ui::Screen::mainScreen().bounds().size;
    EXPECT_EQ(panel->frame(), (platform::gfx::Rect { { 0, screen.height - 165 }, { screen.width, 165 } }));
    for (int way = 0; way < 3; ++way) {
        auto tile = driver.findByAccessibilityId("shareSheet.way" + std::to_string(way));
        ASSERT_TRUE(tile) << way;
        const auto frame = tile->frame();
        // Thirds of the width are seldom exact in floating point, hence the tolerance: at a width
        // of 320 the second tile starts near 106.67.
        EXPECT_NEAR(frame.origin.x, screen.width / 3 * way, 1e-9) << way;
        EXPECT_DOUBLE_EQ(frame.origin.y, 5) << way;
        EXPECT_NEAR(frame.size.width, screen.width / 3, 1e-9) << way;
        EXPECT_DOUBLE_EQ(frame.size.height, 115) << way;
    }
    for (const char* caption : { "微信好友", "微信朋友圈", "新浪微博", "取消" })
        EXPECT_TRUE(driver.findByText(caption)) << caption;
    auto cancel = driver.findByAccessibilityId("shareSheet.cancel");
    ASSERT_TRUE(cancel);
    EXPECT_EQ(cancel->frame().origin, (platform::gfx::Point { 0, 125 }));
    EXPECT_EQ(cancel->frame().size, (platform::gfx::Size { screen.width, 45 }));
    ASSERT_TRUE(driver.saveScreenshot(std::string(WALLET_TEST_OUTPUT_DIR) + "/share-sheet.png"));
}

TEST_F(ShareSheetTest, EachTileSharesWithItsWayAndClosesTheSheet)
{
    struct Case {
        const char* caption;
        int way;
        const char* content;
    };
    for (Case c : { Case { "微信好友", 0, "快来一起用" }, Case { "微信朋友圈", 1, "快来一起用" },
             Case { "新浪微博", 2, "快来一起用https://static.plumora.test/a.html" } }) {
        platform::testing::UIDriver driver(environment());
        auto& kit = ShareKit::sharedInstance();
        // All three rounds run in one test, so each clears the kit first; otherwise the second
        // round would count two shares.
        kit.clearShares();
        // What an earlier share left: the micro-blog keeps it, the chat ways replace it.
        kit.setTitle("旧标题");
        kit.setUrl("https://old.plumora.test/");
        show();
        ASSERT_TRUE(driver.tapText(c.caption)) << c.caption;
        runMainUntilIdle();
        // The sheet counts as closed right after the tap, but its views leave only when the slide
        // has run, so the caption is looked for after the full duration.
        EXPECT_FALSE(ShareWayView::shownSheet()) << c.caption;
        advance(ShareWayView::kAnimationDuration);
        runMainUntilIdle();
        EXPECT_FALSE(driver.findByText("取消")) << c.caption;
        const auto& shares = ShareKit::sharedInstance().shares();
        ASSERT_EQ(shares.size(), 1u) << c.caption;
        EXPECT_EQ(shares[0].way, c.way);
        EXPECT_EQ(shares[0].title, c.way == 2 ? "旧标题" : "标题");
        EXPECT_EQ(shares[0].content, c.content);
        EXPECT_EQ(
            shares[0].url, c.way == 2 ? "https://old.plumora.test/" : "https://static.plumora.test/a.html");
        EXPECT_EQ(shares[0].imageName, "redpacket_share");
        if (c.way != 2) {
            // The small picture goes as its own thumbnail.
            const auto picture = platform::gfx::Image::imageNamed("redpacket_share");
            ASSERT_TRUE(picture);
            EXPECT_GT(shares[0].thumbWidth, 0);
            EXPECT_EQ(shares[0].thumbWidth, picture->pixelWidth()) << c.caption;
            EXPECT_EQ(shares[0].thumbHeight, picture->pixelHeight()) << c.caption;
        }
    }
}

TEST_F(ShareSheetTest, AMissingAppIsToldAndNothingIsShared)
{
    platform::testing::UIDriver driver(environment());
    std::vector<std::string> alerts;
    ShareKit::sharedInstance().setMissingAppAlert([&](const std::string& text) { alerts.push_back(text); });
    // With both apps off, each tap must raise its own text. The micro-blog is tapped first, so its
    // text comes first in the list.
    ShareKit::sharedInstance().setInstalled(false, false);
    show();
    ASSERT_TRUE(driver.tapText("新浪微博"));
    show();
    ASSERT_TRUE(driver.tapText("微信好友"));
    EXPECT_EQ(alerts, (std::vector<std::string> { ShareKit::kNoWeiboText, ShareKit::kNoWeixinText }));
    EXPECT_TRUE(ShareKit::sharedInstance().shares().empty());
}

TEST_F(ShareSheetTest, CancelAndTheBackdropCloseWithoutSharing)
{
    platform::testing::UIDriver driver(environment());
    // The contents list is static and may hold entries from earlier tests, so only its growth is
    // compared. The four show() calls below add four entries although nothing is shared: an entry
    // comes from showing, not from sharing.
    const std::size_t shown = ShareWayView::sharedContents().size();
    show();
    ASSERT_TRUE(driver.tap(driver.findByAccessibilityId("shareSheet.cancel")));
    runMainUntilIdle();
    EXPECT_FALSE(ShareWayView::shownSheet());
    show();
    ASSERT_TRUE(driver.tap(driver.findByAccessibilityId("shareSheet.backdrop")));
    runMainUntilIdle();
    EXPECT_FALSE(ShareWayView::shownSheet());
    // One full duration after the second close is enough for both sheets, as the first began its
    // slide earlier.
    advance(ShareWayView::kAnimationDuration);
    runMainUntilIdle();
    EXPECT_FALSE(driver.findByAccessibilityId("shareSheet.backdrop"));
    // A second sheet takes the first one's place instead of lying over it.
    show();
    // Holding the first sheet keeps it alive, so its panel can be asked for after the second has
    // replaced it.
    auto first = ShareWayView::shownSheet();
    show();
    EXPECT_NE(ShareWayView::shownSheet(), first);
    EXPECT_FALSE(first->panel());
    EXPECT_TRUE(ShareKit::sharedInstance().shares().empty());
    EXPECT_EQ(ShareWayView::sharedContents().size(), shown + 4);
}

TEST_F(ShareSheetTest, TheSheetSlidesUpOverADarkenedBackdropAndSlidesDownBeforeItLeaves)
{
    platform::testing::UIDriver driver(environment());
    const auto screen = platform::ui::Screen::mainScreen().bounds().size;
    show();
    auto sheet = ShareWayView::shownSheet();
    ASSERT_TRUE(sheet);
    // Panel and backdrop are kept in locals: once the sheet closes, shownSheet() is null and no
    // longer leads to them.
    auto panel = sheet->panel();
    auto backdrop = driver.findByAccessibilityId("shareSheet.backdrop");
    ASSERT_TRUE(panel && backdrop);
    EXPECT_EQ(panel->frame().origin.y, screen.height - 165);
    EXPECT_EQ(backdrop->backgroundColor(), platform::gfx::Color(0, 0, 0, 0.5));

    ASSERT_TRUE(driver.tap(driver.findByAccessibilityId("shareSheet.cancel")));
    EXPECT_FALSE(ShareWayView::shownSheet()) << "closing at once";
    // Sliding down: still in the window, under the screen's bottom, taking no touches.
    EXPECT_EQ(panel->superview().get(), window_.get());
    // The frame already reads as the slide's end before time has moved; what waits is the removal
    // from the window.
    EXPECT_EQ(panel->frame().origin.y, screen.height);
    EXPECT_EQ(backdrop->backgroundColor(), platform::gfx::Color::clearColor());
    EXPECT_FALSE(backdrop->isUserInteractionEnabled());
    // Half the duration leaves the panel in place and the second half removes it, which shows that
    // the removal waits for the whole slide.
    advance(ShareWayView::kAnimationDuration / 2);
    runMainUntilIdle();
    EXPECT_TRUE(panel->superview());
    advance(ShareWayView::kAnimationDuration / 2);
    runMainUntilIdle();
    EXPECT_FALSE(panel->superview());
    EXPECT_FALSE(backdrop->superview());
    EXPECT_TRUE(ShareKit::sharedInstance().shares().empty());
}

} // namespace
