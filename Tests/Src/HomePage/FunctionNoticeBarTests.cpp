/*
 * Follows a function's notice from the request to the bar on screen and on to what a tap or a
 * close does. The fixture asks for a notice on the root page, moves the clock until the sandbox's
 * reply and the slide-in are done, and then looks the bar up among the page's subviews. The blocks
 * passed along record into the fixture's fields, while requests are counted from the sandbox's log
 * and clicks come from the base fixture's recorder. A notice has to be set in the sandbox before
 * it is asked for.
 */
#include "Tests/Src/HomePage/HomePageTestSupport.h"

#include "Platform/Graphics/Image.h"
#include "Platform/Testing/UI/UIDriver.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/ScrollingLabel.h"
#include "Src/Application/Routes/ZtRouteParameters.h"
#include "Src/Application/Routes/ZtRoutes.h"
#include "Src/HomePage/Category/UIViewController+FunctionNotice.h"
#include "Src/HomePage/Controller/KVAnnouncementDetailViewController.h"
#include "Src/HomePage/View/FunctionNoticeView.h"
#include "Src/UIWebView/KVWebSettings.h"
#include "Src/UIWebView/KVWebViewController.h"

namespace {

using sandbox::HomePageRole;
using sandbox::HostRole;

class FunctionNoticeBarTest : public hometest::WindowedHomePageTest {
protected:
    // Asks for the notice of the function and lets the reply and the slide-in run.
    void show(const std::string& function)
    {
        showNotice(
            root_, function, [this](bool flag) { shown_.push_back(flag); }, [this] { ++closed_; });
        // settle outlasts the network time-out, but its last pass over the main queue may start
        // the slide, so one more second is added to cover the 0.8 s it takes.
        settle();
        advance(1);
        runMainUntilIdle();
    }
    // Searches the direct subviews of the root page by type and returns null when there is no bar,
    // which the tests read as removed or not shown.
    std::shared_ptr<FunctionNoticeView> bar() const
    {
        for (const auto& subview : root_->view()->subviews()) {
            if (auto found = std::dynamic_pointer_cast<FunctionNoticeView>(subview))
                return found;
        }
        return nullptr;
    }
    static std::size_t noticeQueries() { return requestsTo(HostRole::BackEnd, HomePageRole::kNoticePath); }

    std::vector<bool> shown_;
    int closed_ = 0;
};

TEST_F(FunctionNoticeBarTest, ANoticeSlidesInAsADarkBarAndAPageShowingItAsksNoMore)
{
    const std::string text = "转账通道将于今晚 23:00 至次日 1:00 维护，期间到账可能延迟，敬请谅解。";
    ASSERT_TRUE(HomePageRole::setNotice(hometest::homeServer(), "transfer", "维护公告", text));
    // An empty function name ends before any request is sent.
    show("");
    EXPECT_EQ(noticeQueries(), 0u);
    EXPECT_FALSE(bar());

    // Called directly and not through show, which would run the slide to its end; the tap below
    // has to land while the bar is moving.
    showNotice(
        root_, "transfer", [this](bool flag) { shown_.push_back(flag); }, [this] { ++closed_; });
    ASSERT_TRUE(runMainUntil([&] { return static_cast<bool>(bar()); }));
    auto sent = hometest::homeServer().receivedRequests(HostRole::BackEnd, HomePageRole::kNoticePath);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].field("function"), "transfer");
    auto notice = bar();
    ASSERT_TRUE(notice);
    const double width = root_->view()->bounds().size.width;
    // It slides down into place over 0.8 s, fading in from 0.1; its close button works from then on.
    platform::testing::UIDriver driver(environment());
    advance(0.4);
    runMainUntilIdle();
    // The tap itself succeeds, as the button is there to be hit, yet the close block must not run
    // before the bar is in place.
    ASSERT_TRUE(driver.tap(notice->closeBtn())) << driver.describeScreen();
    EXPECT_EQ(closed_, 0) << "closed while sliding in";
    // 0.4 + 0.5 = 0.9 s in total, just past the end of the slide.
    advance(0.5);
    runMainUntilIdle();
    EXPECT_EQ(notice->frame(), platform::gfx::Rect({ 0, 64 }, { width, 30 }));
    EXPECT_DOUBLE_EQ(notice->alpha(), 1);
    EXPECT_EQ(shown_, std::vector<bool> { true });
    EXPECT_EQ(notice->noticeType(), "transfer");
    EXPECT_EQ(notice->noticeString(), text);
    EXPECT_EQ(notice->backgroundColor(), platform::gfx::Color::fromHex(0x46505A));
    // Laid out as the dark bar: icon at 5, text after it, close button at the right edge.
    ASSERT_TRUE(notice->noticeIcon()->image());
    const auto icon = notice->noticeIcon()->image()->size();
    EXPECT_DOUBLE_EQ(notice->noticeIcon()->frame().origin.x, 5);
    EXPECT_DOUBLE_EQ(notice->noticeIcon()->frame().center().y, 15);
    EXPECT_EQ(notice->closeBtn()->frame(), platform::gfx::Rect({ width - 25, 0 }, { 25, 30 }));
    // The text fills the room between icon and button: it starts at icon.width + 10 and ends at
    // (icon.width + 10) + (width - icon.width - 35) = width - 25, where the button begins.
    EXPECT_EQ(notice->noticeLabel()->frame(),
        platform::gfx::Rect({ icon.width + 10, 0 }, { width - icon.width - 25 - 10, 30 }));
    EXPECT_DOUBLE_EQ(notice->noticeLabel()->gap(), 100);
    EXPECT_TRUE(notice->noticeLabel()->needsScrolling());
    EXPECT_TRUE(notice->noticeLabel()->isRunning()) << "a long notice scrolls";
    ASSERT_TRUE(driver.saveScreenshot(std::string(WALLET_TEST_OUTPUT_DIR) + "/function-notice-bar.png"));

    // Shown again while the bar is there: no request, the bar comes to the front.
    auto cover = platform::ui::View::create({ { 0, 0 }, { width, 200 } });
    // Lies above the bar as the last subview, so the check below for the bar at the end of the
    // list holds only if the bar was really brought forward.
    root_->view()->addSubview(cover);
    show("transfer");
    EXPECT_EQ(noticeQueries(), 1u);
    EXPECT_EQ(root_->view()->subviews().back(), notice);
    EXPECT_EQ(shown_.size(), 1u);
}

TEST_F(FunctionNoticeBarTest, TheCloseButtonRunsTheBlockAtOnceAndTheBarComesBackNextTime)
{
    ASSERT_TRUE(
        HomePageRole::setNotice(hometest::homeServer(), "phoneCharge", "提示", "充值到账约需 5 分钟"));
    show("phoneCharge");
    auto notice = bar();
    ASSERT_TRUE(notice);
    platform::testing::UIDriver driver(environment());
    ASSERT_TRUE(driver.tap(notice->closeBtn()));
    EXPECT_EQ(closed_, 1) << "the close block runs without waiting for the slide";
    // Block first, removal later: the bar is still attached until its slide out ends.
    EXPECT_EQ(notice->superview(), root_->view());
    advance(0.9);
    runMainUntilIdle();
    EXPECT_FALSE(notice->superview());
    EXPECT_FALSE(bar());
    show("phoneCharge");
    // With the first bar gone, the page asks the server again instead of reusing the earlier
    // reply.
    EXPECT_EQ(noticeQueries(), 2u);
    EXPECT_TRUE(bar());
    EXPECT_EQ(shown_, (std::vector<bool> { true, true }));
}

TEST_F(FunctionNoticeBarTest, NoNoticeShowsNothingAndAnEmptyOneShowsAnEmptyBarWithoutTaps)
{
    // No notice is stored for this function. The request goes out, but the shown block is not run
    // at all, not even with false.
    show("lifePayment");
    EXPECT_EQ(noticeQueries(), 1u);
    EXPECT_FALSE(bar());
    EXPECT_TRUE(shown_.empty());

    ASSERT_TRUE(HomePageRole::setNotice(hometest::homeServer(), "lifePayment", "", ""));
    show("lifePayment");
    auto notice = bar();
    ASSERT_TRUE(notice);
    EXPECT_TRUE(notice->noticeString().empty());
    EXPECT_FALSE(notice->noticeLabel()->tapEnabled());
    EXPECT_EQ(shown_, std::vector<bool> { true });
}

TEST_F(FunctionNoticeBarTest, TheBankCardBarIsLightWithItsOwnPositions)
{
    ASSERT_TRUE(
        HomePageRole::setNotice(hometest::homeServer(), "bankCard", "提示", "部分银行卡暂不支持快捷支付"));
    show("bankCard");
    auto notice = bar();
    ASSERT_TRUE(notice);
    const double width = root_->view()->bounds().size.width;
    EXPECT_EQ(notice->backgroundColor(), platform::gfx::Color::fromHex(0xFFF2D0));
    EXPECT_EQ(notice->noticeLabel()->backgroundColor(), platform::gfx::Color::fromHex(0xFFF2D0));
    EXPECT_EQ(notice->noticeLabel()->textColor(), platform::gfx::Color::fromHex(0xFD743E));
    ASSERT_TRUE(notice->noticeIcon()->image());
    const auto icon = notice->noticeIcon()->image()->size();
    EXPECT_DOUBLE_EQ(notice->noticeIcon()->frame().origin.x, 15);
    EXPECT_EQ(notice->closeBtn()->frame(), platform::gfx::Rect({ width - 25 - 14, 0 }, { 25, 30 }));
    // Ends at (icon.width + 25) + (width - icon.width - 65) = width - 40, one point short of the
    // button at width - 39.
    EXPECT_EQ(notice->noticeLabel()->frame(),
        platform::gfx::Rect({ icon.width + 25, 0 }, { width - icon.width - 25 - 40, 30 }));
}

TEST_F(FunctionNoticeBarTest, TappingTheTextReportsItsCodeAndOpensTheLinkOrTheText)
{
    platform::testing::UIDriver driver(environment());
    const std::string scheme = KVWebSettings::appURLScheme();
    int routed = 0;
    // The block refers to local variables, so the route must be taken out again before the test
    // returns.
    ZtRoutes::addRoute("noticeTarget", [&](const ZtRouteParameters& parameters) {
        ++routed;
        EXPECT_EQ(parameters.controller("sourceViewController"), root_);
        return true;
    });
    struct Case {
        std::string function;
        std::string link;
        std::string click; // empty: none
        std::string opens; // "web", "text", "route" or "nothing"
    };
    const std::string web = hometest::homeServer().baseURL(HostRole::ContentHost, true) + "/notice.html";
    // transfer comes twice with the same click code, whatever its link. withdraw has no code, so
    // its tap records nothing. The app's own scheme needs the route's name under key:
    // ?key=noticeTarget runs the route, ?noticeTarget does not. A javascript link opens nothing,
    // though its click is still recorded.
    for (const Case& c : { Case { "transfer", web, "200007", "web" },
             Case { "oneCard", "", "200005", "text" }, Case { "withdraw", "", "", "text" },
             Case { "changeCreditPay", scheme + "://?key=noticeTarget", "200002", "route" },
             Case { "repayment_creditcard", scheme + "://?noticeTarget", "200006", "nothing" },
             Case { "transfer", "javascript:alert(1)", "200007", "nothing" } }) {
        SCOPED_TRACE(c.function + " " + c.link);
        ASSERT_TRUE(HomePageRole::setNotice(hometest::homeServer(), c.function, "标题", "正文", c.link));
        show(c.function);
        auto notice = bar();
        ASSERT_TRUE(notice);
        // Leaves only this round's clicks to compare.
        clicks_.clear();
        const int routedBefore = routed;
        ASSERT_TRUE(driver.tap(notice->noticeLabel()));
        runMainUntilIdle();
        advance(1);
        runMainUntilIdle();
        if (c.click.empty())
            EXPECT_TRUE(clicks_.empty());
        else
            EXPECT_EQ(clicks_, (std::vector<hometest::RecordedClick> { { "clickno", c.click } }));
        auto top = navigation_->topViewController();
        if (c.opens == "web") {
            auto page = std::dynamic_pointer_cast<KVWebViewController>(top);
            ASSERT_TRUE(page);
            EXPECT_EQ(page->webUrlStr(), c.link);
        } else if (c.opens == "text") {
            auto page = std::dynamic_pointer_cast<KVAnnouncementDetailViewController>(top);
            ASSERT_TRUE(page);
            EXPECT_EQ(page->titleText(), "标题");
            EXPECT_EQ(page->detailText(), "正文");
        } else {
            EXPECT_EQ(top, root_);
            // Both remaining outcomes leave the root page on top, so the counter tells a route
            // that ran from a link that was ignored.
            EXPECT_EQ(routed, routedBefore + (c.opens == "route" ? 1 : 0));
        }
        navigation_->popToRootViewControllerAnimated(false);
        // show would find this bar still on the page and send no request, so the next round needs
        // it gone.
        notice->removeFromSuperview();
        runMainUntilIdle();
    }
    ZtRoutes::removeRoute("noticeTarget");
    EXPECT_EQ(routed, 1);
}

} // namespace
