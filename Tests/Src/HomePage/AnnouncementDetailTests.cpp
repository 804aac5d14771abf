// The announcement page of a notice without a link: the title it falls back to, the card with and
// without a body, and a body longer than the screen cut above the view's bottom.

#include "Tests/Src/HomePage/HomePageTestSupport.h"

#include "Platform/Testing/UI/UIDriver.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TextView.h"
#include "Src/HomePage/Controller/KVAnnouncementDetailViewController.h"

#include <gtest/gtest.h>

namespace {

class AnnouncementDetailTest : public hometest::WindowedHomePageTest {
protected:
    std::shared_ptr<KVAnnouncementDetailViewController> open(
        const std::string& title, const std::string& body)
    {
        auto page = KVAnnouncementDetailViewController::create();
        page->setTitleText(title);
        page->setDetailText(body);
        navigation_->pushViewController(page, false);
        runMainUntilIdle();
        return page;
    }
};

TEST_F(AnnouncementDetailTest, AMissingTitleReadsAnnouncementAndTheCardSitsFourteenIn)
{
    for (const char* given : { "", "null", "(null)" }) {
        auto page = open(given, "正文");
        EXPECT_EQ(page->title(), "公告详情");
        EXPECT_EQ(page->titleLabel()->text(), "公告") << "'" << given << "'";
        EXPECT_EQ(page->bgView()->frame().origin, (platform::gfx::Point { 14, 14 }));
        EXPECT_EQ(page->bgView()->layer().cornerRadius(), 2);
        EXPECT_EQ(page->view()->frame().origin.y, 64) << "the page stays below the bar";
        navigation_->popViewControllerAnimated(false);
        runMainUntilIdle();
    }
    auto page = open("系统升级公告", "正文");
    EXPECT_EQ(page->titleLabel()->text(), "系统升级公告");
}

TEST_F(AnnouncementDetailTest, WithoutABodyOnlyTheTitleIsOnTheCard)
{
    auto page = open("系统升级公告", "");
    EXPECT_EQ(page->bgView()->subviews().size(), 1u);
    EXPECT_EQ(page->bgView()->subviews().front(), page->titleLabel());
    EXPECT_EQ(page->bgView()->frame().size.height,
        page->titleLabel()->frame().origin.y + page->titleLabel()->frame().size.height);

    auto withBody = open("系统升级公告", "今晚 23:00 至次日 1:00 系统升级。");
    ASSERT_EQ(withBody->bgView()->subviews().size(), 3u);
    const double below = withBody->titleHeight();
    EXPECT_EQ(withBody->detailTextView()->frame().origin.y, below);
    EXPECT_EQ(withBody->lineView()->frame().origin.y, below);
    EXPECT_GT(withBody->detailTextView()->frame().size.height, 15);
    EXPECT_EQ(withBody->detailTextView()->frame().size.width, withBody->bgWidth());
}

TEST_F(AnnouncementDetailTest, ALongBodyIsCutFourteenAboveTheBottomWithoutScrolling)
{
    std::string body;
    for (int i = 0; i < 80; ++i)
        body += "系统将于今晚进行升级维护，期间部分功能暂停使用，给您带来的不便敬请谅解。";
    auto page = open("系统升级公告", body);
    const double viewHeight = page->view()->frame().size.height;
    EXPECT_EQ(page->bgView()->frame().size.height, viewHeight - 28);
    EXPECT_GT(page->detailTextView()->frame().size.height, viewHeight);
    EXPECT_FALSE(page->detailTextView()->isScrollEnabled());
    platform::testing::UIDriver driver(environment());
    driver.saveScreenshot(std::string(WALLET_TEST_OUTPUT_DIR) + "/announcement-long.png");
}

} // namespace
