// The pages behind the "我的" tab's business rows, reached as a finger reaches them: each row opens its
// business's page on the content host with the signed-in member's own rows, and the page's buttons lead
// on into the app's pages (the fund home, the bills) or open the consumer credit.

#include "Tests/Src/Assets/AssetsTestSupport.h"

#include "Platform/UI/NavigationController.h"
#include "Sandbox/Backend/Assets/AssetPagesRole.h"
#include "Platform/UI/WebView/WebView.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/UIWebView/KVWebViewController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class AssetPagesFlowTest : public assetstest::AssetsAppTest {
protected:
    // Scrolls the list until the row's text is under a finger, then taps it.
    bool tapAssetRow(const std::string& text)
    {
        // The figures come back with the tab's requests after a page was left.
        runMainUntil([&] { return static_cast<bool>(driver().findByText(text)); }, 30);
        auto table = driver().findByAccessibilityId("assets.table");
        auto underFinger = [&] {
            auto row = driver().findByText(text);
            return row
                && driver().reaches(driver().hitTest(platform::testing::UIDriver::screenCenter(*row)), *row);
        };
        for (int step = 0; table && step < 8 && !underFinger(); ++step) {
            driver().scrollWheel(platform::testing::UIDriver::screenCenter(*table), 0, 120);
            settle();
        }
        const bool tapped = driver().tapText(text);
        settle();
        return tapped;
    }

    // The web page the row pushed, once its document has loaded.
    std::shared_ptr<platform::ui::WebView> openedPage(const std::string& title)
    {
        std::shared_ptr<KVWebViewController> page;
        std::shared_ptr<platform::ui::WebView> web;
        runMainUntil(
            [&] {
                page = std::dynamic_pointer_cast<KVWebViewController>(
                    selectedNavigation()->topViewController());
                web = driver().findByClass<platform::ui::WebView>();
                return page && web && page->lastTitle() == title && !web->isLoading();
            },
            30);
        return page && page->lastTitle() == title ? web : nullptr;
    }

    // The page's text holds it, or one of its links (buttons of the page) reads it.
    bool pageShows(const platform::ui::WebView& web, const std::string& text)
    {
        return web.bodyText().find(text) != std::string::npos || driver().findByText(text);
    }

    bool topPageIs(const char* className)
    {
        return runMainUntil(
            [&] {
                auto top = selectedNavigation()->topViewController();
                return top && KVPageClassRegistry::isKindOfClass(*top, className);
            },
            30);
    }

    void backToTab()
    {
        selectedNavigation()->popToRootViewControllerAnimated(false);
        settle();
    }
};

TEST_F(AssetPagesFlowTest, EachBusinessRowOpensAPageOfTheMembersOwnRows)
{
    struct Road {
        const char* row; // the row's text on the tab
        const char* title; // the page's title
        std::vector<const char*> shows; // what the member holds there, and the way on
    };
    const Road roads[] = {
        { "澄苑", "我的澄苑", { "澄苑总金额（元）", "1,000.00", "广发天天红货币", "澄苑首页", "交易记录" } },
        { "基金", "基金持仓", { "您暂未持有基金", "基金精选", "买入澄苑货币基金" } },
        { "众筹", "我的众筹",
            { "500.00", "云南古树红茶 · 产地直发", "城市独立书店 · 会员计划", "众筹账单" } },
        { "青禾", "青禾资产", { "未开通", "惠分期 购无忧", "立即开通" } },
        { "2 张保单", "我的保单", { "账户资金安全险", "手机碎屏险", "BX2026090800342", "理赔咨询" } },
        { "欣栈", "欣栈订单", { "栈前小馆（新街口店）", "双人套餐", "8807 2261 5310", "联系商家客服" } },
        { "火车票", "火车票订单", { "G7012 南京南 → 上海虹桥", "二等座 05车12F", "已出票", "购票账单" } },
    };
    openSignedIn();
    for (const auto& road : roads) {
        SCOPED_TRACE(road.row);
        ASSERT_TRUE(tapAssetRow(road.row)) << driver().describeScreen();
        auto web = openedPage(road.title);
        ASSERT_TRUE(web) << driver().describeScreen();
        for (const char* text : road.shows)
            EXPECT_TRUE(pageShows(*web, text)) << text << "\n" << web->bodyText();
        EXPECT_TRUE(driver().saveScreenshot(outputPath(std::string("asset-page-") + road.title + ".png")));
        backToTab();
    }
}

TEST_F(AssetPagesFlowTest, ThePagesButtonsLeadIntoTheAppsOwnPages)
{
    openSignedIn();
    ASSERT_TRUE(tapAssetRow("2 张保单")) << driver().describeScreen();
    ASSERT_TRUE(openedPage("我的保单")) << driver().describeScreen();
    ASSERT_TRUE(driver().tapText("保费账单")) << driver().describeScreen();
    EXPECT_TRUE(topPageIs("KVBillManageRootViewController")) << driver().describeScreen();
    backToTab();

    ASSERT_TRUE(tapAssetRow("澄苑")) << driver().describeScreen();
    ASSERT_TRUE(openedPage("我的澄苑")) << driver().describeScreen();
    ASSERT_TRUE(driver().tapText("澄苑首页")) << driver().describeScreen();
    EXPECT_TRUE(topPageIs("KVFundHomeViewController")) << driver().describeScreen();
}

TEST_F(AssetPagesFlowTest, TheCreditPageOpensTheCreditWhoseLimitTheRowThenShows)
{
    openSignedIn();
    ASSERT_TRUE(tapAssetRow("青禾")) << driver().describeScreen();
    auto web = openedPage("青禾资产");
    ASSERT_TRUE(web) << driver().describeScreen();
    ASSERT_TRUE(driver().tapText("立即开通")) << driver().describeScreen();
    // The page posts the opening and shows itself again with the limit.
    EXPECT_TRUE(runMainUntil(
        [&] {
            auto shown = driver().findByClass<platform::ui::WebView>();
            return shown && !shown->isLoading() && shown->bodyText().find("已开通") != std::string::npos;
        },
        30))
        << driver().describeScreen();
    EXPECT_NE(driver().findByClass<platform::ui::WebView>()->bodyText().find("5,000.00"), std::string::npos);
    EXPECT_EQ(apptest::appServer()
                  .receivedRequests(sandbox::HostRole::ContentHost, sandbox::AssetPagesRole::kCreditOpenPath)
                  .size(),
        1u);
    backToTab();
    // Back on the tab, the row shows the available limit in place of the slogan.
    EXPECT_TRUE(runMainUntil([&] { return static_cast<bool>(driver().findByText("可用额度 5000.00")); }, 30))
        << driver().describeScreen();
}

} // namespace
