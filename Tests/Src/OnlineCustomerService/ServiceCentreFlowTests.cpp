// The service centre as a user walks it from the home page's bottom row: the rows and their click
// codes, the hotline and the chat account, the share-the-app page with its code and a micro-blog share
// answered by the platform, and the feedback form from typing to the thank-you view and the number
// offered again on the next visit.

#include "Tests/Src/OnlineCustomerService/ServiceCentreDriving.h"

#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "KVCommonLibs/KVShared/TextInput/KVPatternTextField.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/Pasteboard.h"
#include "Platform/UI/TextView.h"
#include "Platform/UI/WebView/WebView.h"
#include "Src/More/Help/HelpCenterWebViewController.h"
#include "Src/More/ServiceCenter/AboutUsViewController.h"
#include "Src/More/ServiceCenter/KVUserFeedbackViewController.h"
#include "Src/More/ServiceCenter/ServiceCenterViewController.h"
#include "Src/More/ServiceCenter/ShareViewController.h"
#include "Src/OnlineCustomerService/OnlineServiceArtificialEntry.h"
#include "Src/UIWebView/KVWebViewController.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;
using sandbox::FeedbackRole;
using servicecentretest::ServiceCentreAppTest;

class ServiceCentreFlowTest : public ServiceCentreAppTest {
protected:
    std::shared_ptr<ServiceCenterViewController> centre()
    {
        return std::dynamic_pointer_cast<ServiceCenterViewController>(homeNavigation()->topViewController());
    }
    std::shared_ptr<KVUserFeedbackViewController> feedbackPage()
    {
        return std::dynamic_pointer_cast<KVUserFeedbackViewController>(homeNavigation()->topViewController());
    }
    std::vector<Value> feedbackRows() { return FeedbackRole::feedbackOf(store(), demo().loginName); }
};

TEST_F(ServiceCentreFlowTest, TheRowsSendTheirClickCodesAndOpenTheirPages)
{
    launchApp();
    ASSERT_TRUE(openServiceCentre()) << driver().describeScreen();
    settle(2);
    saveScreen("service-centre.png");
    const std::string hotLine = ServiceCenterSettings::hotLine();
    for (const char* text : { "在线客服", "全心竭诚为您服务", "帮助中心", "客服电话", hotLine.c_str(),
             "普路摩微信", ServiceCenterSettings::weixinAccount().c_str() })
        EXPECT_TRUE(driver().findByText(text)) << text << "\n" << driver().describeScreen();
    // The lower rows and the hours note once the list is scrolled up.
    auto table = centre()->groupTableView();
    table->scrollToRowAtIndexPath(
        platform::ui::IndexPath(0, 2), platform::ui::TableViewScrollPosition::Top, false);
    runMainUntilIdle();
    for (const char* text : { "关于", "分享", "给我评分", ServiceCenterViewController::kServiceHoursNote })
        EXPECT_TRUE(driver().findByText(text)) << text << "\n" << driver().describeScreen();
    saveScreen("service-centre-bottom.png");
    // Scrolling a row away and back leaves no label of another row in it.
    for (const auto& cell : table->visibleCells()) {
        long labels = 0;
        for (const auto& view : cell->contentView()->subviews())
            labels += std::dynamic_pointer_cast<platform::ui::Label>(view) ? 1 : 0;
        EXPECT_LE(labels, 2);
    }

    struct Case {
        const char* row;
        const char* click; // "" for none
        const char* pageClass;
    };
    for (Case c : { Case { "帮助中心", "101001", "HelpCenterWebViewController" },
             Case { "普路摩微博", "101004", "KVWebViewController" },
             Case { "普路摩官网", "", "KVWebViewController" },
             Case { "关于", "101005", "AboutUsViewController" },
             Case { "分享", "101006", "ShareViewController" } }) {
        takeClicks();
        ASSERT_TRUE(tapCentreRow(c.row)) << c.row << "\n" << driver().describeScreen();
        settle(2);
        EXPECT_EQ(takeClicks(), *c.click ? std::vector<std::string> { c.click } : std::vector<std::string> {})
            << c.row;
        auto top = homeNavigation()->topViewController();
        ASSERT_TRUE(top);
        const std::string expected = c.pageClass;
        if (expected == "HelpCenterWebViewController")
            EXPECT_TRUE(std::dynamic_pointer_cast<HelpCenterWebViewController>(top)) << c.row;
        else if (expected == "KVWebViewController")
            EXPECT_TRUE(std::dynamic_pointer_cast<KVWebViewController>(top)) << c.row;
        else
            EXPECT_EQ(topClass(homeNavigation()), expected) << c.row;
        if (std::string(c.row) == "关于") {
            EXPECT_TRUE(driver().findByText(AboutUsViewController::versionText()))
                << driver().describeScreen();
            EXPECT_TRUE(driver().findByText(ServiceCenterSettings::companyParagraph()));
            saveScreen("service-centre-about.png");
        }
        goBack();
        ASSERT_TRUE(centre()) << "back on the service centre after " << c.row;
    }
}

// "帮助中心" lists the topics; a topic answers its common questions and leads on to the online service.
TEST_F(ServiceCentreFlowTest, TheHelpCentreAnswersByTopicAndLeadsToTheOnlineService)
{
    launchApp();
    ASSERT_TRUE(openServiceCentre()) << driver().describeScreen();
    settle(2);
    ASSERT_TRUE(tapCentreRow("帮助中心")) << driver().describeScreen();
    const auto loaded = [&](const std::string& title) {
        return runMainUntil(
            [&] {
                auto web = driver().findByClass<platform::ui::WebView>();
                return web && !web->isLoading() && web->title() == "帮助中心"
                    && web->bodyText().find(title) != std::string::npos;
            },
            30);
    };
    ASSERT_TRUE(loaded("问题分类")) << driver().describeScreen();
    // The topics: links of the page (each to its own page), with their first question as a hint.
    const std::string index = driver().findByClass<platform::ui::WebView>()->bodyText();
    for (const char* topic :
        { "实名认证", "余额", "账单", "转账与还款", "充值与缴费", "付款码", "银行卡与快捷支付" })
        EXPECT_TRUE(index.find(topic) != std::string::npos || driver().findByText(topic)) << topic << "\n"
                                                                                          << index;
    saveScreen("help-centre.png");
    ASSERT_TRUE(driver().tapText("余额")) << driver().describeScreen();
    ASSERT_TRUE(loaded("余额常见问题")) << driver().describeScreen();
    const std::string balance = driver().findByClass<platform::ui::WebView>()->bodyText();
    for (const char* text : { "如何给余额充值？", "提现多久到账？", "约 2 小时内到达您的银行卡" })
        EXPECT_NE(balance.find(text), std::string::npos) << text << "\n" << balance;
    EXPECT_EQ(balance.find("付款码怎么用？"), std::string::npos);
    saveScreen("help-centre-balance.png");
    // Within the service hours the page's "在线客服" asks the agents, as the centre's own button does.
    setTimeOfDay(10, 0, 0);
    const std::size_t before = visitorCommands("getB2CStatus");
    ASSERT_TRUE(driver().tapText("在线客服")) << driver().describeScreen();
    EXPECT_TRUE(runMainUntil([&] { return visitorCommands("getB2CStatus") == before + 1; }, 30))
        << driver().describeScreen();
}

TEST_F(ServiceCentreFlowTest, TheHotlineDialsOnlyTheConfiguredNumberAndTheAccountIsCopied)
{
    launchApp();
    ASSERT_TRUE(openServiceCentre());
    settle(2);
    auto& application = platform::ui::Application::shared();

    // A phone: "tel://" and the hotline of the settings.
    application.setInstalledSchemes({ "tel" });
    takeClicks();
    ASSERT_TRUE(tapCentreRow("客服电话"));
    settle(1);
    EXPECT_EQ(takeClicks(), std::vector<std::string> { "101002" });
    ASSERT_FALSE(application.openedURLs().empty());
    EXPECT_EQ(application.openedURLs().back(), "tel://" + ServiceCenterSettings::hotLine());
    // A number that is not a phone number never becomes the setting.
    EXPECT_FALSE(ServiceCenterSettings::setHotLine("10086;rm"));
    EXPECT_FALSE(ServiceCenterSettings::setHotLine(""));
    EXPECT_EQ(ServiceCenterSettings::hotLineURL(), "tel://" + ServiceCenterSettings::hotLine());

    // The chat app installed: the account on the pasteboard, the tip, then the app.
    application.setInstalledSchemes({ "weixin" });
    platform::ui::Pasteboard::generalPasteboard().setString(std::nullopt);
    ASSERT_TRUE(tapCentreRow("普路摩微信"));
    EXPECT_EQ(takeClicks(), std::vector<std::string> { "101003" });
    EXPECT_EQ(platform::ui::Pasteboard::generalPasteboard().string(), ServiceCenterSettings::weixinAccount());
    EXPECT_TRUE(driver().findByText(ServiceCenterViewController::kCopiedText)) << driver().describeScreen();
    EXPECT_EQ(application.openedURLs().back(), ServiceCenterViewController::kWeixinScheme);
    settle(6);

    // Without it: still copied, and the alert instead of the tip.
    application.setInstalledSchemes({});
    platform::ui::Pasteboard::generalPasteboard().setString(std::nullopt);
    ASSERT_TRUE(tapCentreRow("普路摩微信"));
    settle(1);
    EXPECT_EQ(platform::ui::Pasteboard::generalPasteboard().string(), ServiceCenterSettings::weixinAccount());
    EXPECT_TRUE(driver().findByText(ServiceCenterViewController::kNoWeixinText)) << driver().describeScreen();
    // Its one button speaks the app's language, as every other alert does.
    auto alert = BBAlertView::getStackTopAlertView();
    ASSERT_TRUE(alert);
    ASSERT_TRUE(alert->cancelButton());
    EXPECT_EQ(alert->cancelButton()->titleForState(platform::ui::ControlStateNormal), "确定");
    BBAlertView::reset();
}

// The row's number is the one a phone that cannot call is told to dial: the person meets one hotline.
TEST_F(ServiceCentreFlowTest, APhoneThatCannotCallIsGivenTheNumberTheRowShows)
{
    launchApp();
    ASSERT_TRUE(openServiceCentre());
    settle(2);
    auto& application = platform::ui::Application::shared();
    application.setInstalledSchemes({});
    const std::size_t opened = application.openedURLs().size();
    const std::string shown = ServiceCenterSettings::hotLine();
    ASSERT_TRUE(driver().findByText(shown)) << driver().describeScreen();
    ASSERT_TRUE(tapCentreRow("客服电话"));
    settle(1);
    EXPECT_EQ(application.openedURLs().size(), opened) << "nothing is dialled";
    EXPECT_TRUE(driver().findByText("您的设备不支持拨打电话:" + shown)) << driver().describeScreen();
    settle(6);

    // Only a number set apart for it differs.
    ASSERT_TRUE(ServiceCenterSettings::setSecondHotLine("021-12345678"));
    EXPECT_EQ(ServiceCenterSettings::secondHotLine(), "021-12345678");
    EXPECT_EQ(ServiceCenterSettings::hotLine(), shown);
}

TEST_F(ServiceCentreFlowTest, TheOnlineServiceRecordsItsClickBeforeTheHoursCheck)
{
    launchApp();
    ASSERT_TRUE(openServiceCentre());
    settle(2);
    auto page = centre();
    ASSERT_TRUE(page);
    struct Case {
        int hour, minute, second;
        bool asksTheAgents;
    };
    for (Case c : { Case { 9, 0, 0, false }, Case { 22, 0, 0, false }, Case { 23, 30, 0, false },
             Case { 21, 59, 59, true } }) {
        setTimeOfDay(c.hour, c.minute, c.second);
        const std::size_t before = visitorCommands("getB2CStatus");
        takeClicks();
        page->groupTableView()->setContentOffset({ 0, -64 });
        runMainUntilIdle();
        ASSERT_TRUE(driver().tap(page->serviceButton())) << driver().describeScreen();
        EXPECT_EQ(takeClicks(), std::vector<std::string> { "101000" }) << c.hour << ":" << c.minute;
        if (c.asksTheAgents) {
            EXPECT_TRUE(runMainUntil([&] { return visitorCommands("getB2CStatus") == before + 1; }, 30));
        } else {
            EXPECT_TRUE(driver().findByText(OnlineServiceArtificialEntry::kServiceHoursText))
                << c.hour << "\n"
                << driver().describeScreen();
            runMainUntilIdle();
            EXPECT_EQ(visitorCommands("getB2CStatus"), before) << c.hour;
        }
        // Until the tip over the button has gone.
        settle(12);
    }
}

TEST_F(ServiceCentreFlowTest, TheSharePageSharesTheDownloadPageAndShowsThePlatformsAnswer)
{
    launchApp();
    ASSERT_TRUE(openServiceCentre());
    settle(2);
    ASSERT_TRUE(tapCentreRow("分享"));
    settle(2);
    auto share = std::dynamic_pointer_cast<ShareViewController>(homeNavigation()->topViewController());
    ASSERT_TRUE(share) << driver().describeScreen();
    EXPECT_EQ(share->title(), "分享");
    EXPECT_EQ(share->pageTitle(), "账户-服务中心-分享页");
    for (const char* text :
        { "让好友扫描下面的二维码即可安装：", "您可以通过以下方式分享", "微信好友", "朋友圈", "新浪微博" })
        EXPECT_TRUE(driver().findByText(text)) << text;
    ASSERT_TRUE(share->qrCodeView()->image());
    EXPECT_EQ(share->qrCodeView()->frame().size, (platform::gfx::Size { 173, 173 }));
    // Drawn at five times its size, without smoothing.
    EXPECT_EQ(share->qrCodeView()->image()->pixelWidth(), 173 * 5);
    saveScreen("service-centre-share.png");

    // The micro-blog: the invitation and the link joined with nothing between them.
    takeClicks();
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("share.way2")));
    EXPECT_EQ(takeClicks(), std::vector<std::string> { "100903" });
    const auto& shares = ShareKit::sharedInstance().shares();
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0].way, 2);
    EXPECT_EQ(shares[0].content,
        std::string(ShareViewController::kShareContent) + ServiceCenterSettings::downloadPageURL());
    EXPECT_EQ(shares[0].imageName, ShareViewController::kShareImageName);
    EXPECT_NE(ServiceCenterSettings::downloadPageURL().find("/qavClientApp/html/qavdownloadtemp/index.html"),
        std::string::npos);

    // The micro-blog app comes back with its answer: the page shows the outcome.
    auto& application = platform::ui::Application::shared();
    EXPECT_TRUE(application.openURLFromOutside("wb2045436852://response?statusCode=0"));
    EXPECT_TRUE(waitForText(ShareKit::kSuccessText, 5)) << driver().describeScreen();
    settle(6);

    // A chat share: title, description, link and a thumbnail; the user cancels in the chat app.
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("share.way0")));
    EXPECT_EQ(takeClicks(), std::vector<std::string> { "100901" });
    ASSERT_EQ(shares.size(), 2u);
    EXPECT_EQ(shares[1].way, 0);
    EXPECT_EQ(shares[1].title, ShareViewController::kShareTitle);
    EXPECT_EQ(shares[1].content, ShareViewController::kShareContent);
    EXPECT_EQ(shares[1].url, ServiceCenterSettings::downloadPageURL());
    EXPECT_GT(shares[1].thumbWidth, 0);
    EXPECT_TRUE(application.openURLFromOutside("wx1234567890://platformId=wechat?errCode=-2"));
    EXPECT_TRUE(waitForText(ShareKit::kCancelText, 5)) << driver().describeScreen();
    settle(6);

    // The timeline without the chat app: the alert, nothing sent.
    ShareKit::sharedInstance().setInstalled(false, true);
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("share.way1")));
    settle(1);
    EXPECT_EQ(shares.size(), 2u);
    EXPECT_TRUE(driver().findByText(ShareKit::kNoWeixinText)) << driver().describeScreen();
    BBAlertView::reset();
}

TEST_F(ServiceCentreFlowTest, FeedbackIsCutAtFiveHundredCheckedForItsNumberAndStoredForTheMember)
{
    launchSignedIn();
    ASSERT_TRUE(passPictureGuide()) << "a first launch shows the picture guide\n"
                                    << driver().describeScreen();
    advance(3);
    runMainUntilIdle();
    ASSERT_TRUE(openServiceCentre()) << driver().describeScreen();
    settle(2);
    takeClicks();
    ASSERT_TRUE(driver().tap(centre()->downButton()));
    EXPECT_EQ(takeClicks(), std::vector<std::string> { "101007" });
    ASSERT_TRUE(runMainUntil([&] { return feedbackPage() != nullptr; }, 10));
    settle(1);
    auto page = feedbackPage();
    EXPECT_EQ(page->title(), "意见反馈");
    EXPECT_FALSE(page->downButton()->isEnabled()) << "nothing to send yet";
    EXPECT_EQ(page->infoLabel()->text(), "0/500");

    // 501 characters pasted: the first 500 stay, the counter follows after the change.
    ASSERT_TRUE(driver().tap(page->inputView()));
    runMainUntilIdle();
    // Mostly ASCII: the sandbox's HTTP library takes form bodies of at most 8 KB, and 500 Chinese
    // characters come to some 18 KB once sealed.
    std::string text = "转账到账太慢";
    while (platform::Text::length(text) < 501)
        text += " the transfer took three days";
    text = platform::Text::substringTo(text, 501);
    ASSERT_EQ(platform::Text::length(text), 501);
    ASSERT_TRUE(driver().commitText(text));
    runMainUntilIdle();
    EXPECT_EQ(platform::Text::length(page->inputView()->text()), 500);
    EXPECT_EQ(page->comment(), platform::Text::substringTo(text, 500));
    EXPECT_EQ(page->infoLabel()->text(), "500/500");
    EXPECT_TRUE(page->placeHolder()->isHidden());
    EXPECT_TRUE(page->downButton()->isEnabled());

    // Ten digits: refused on the device, nothing sent.
    ASSERT_TRUE(driver().tap(page->phoneText()));
    runMainUntilIdle();
    ASSERT_TRUE(driver().typeText("1381234567"));
    EXPECT_EQ(page->phoneNumber(), "138 1234 567");
    ASSERT_TRUE(driver().tapText("完成")) << "the number pad's done key";
    settle(1);
    ASSERT_TRUE(driver().tap(page->downButton()));
    EXPECT_TRUE(driver().findByText(KVUserFeedbackViewController::kWrongPhoneText))
        << driver().describeScreen();
    runMainUntilIdle();
    EXPECT_EQ(requestsTo(FeedbackRole::kFeedbackPath), 0u);
    settle(6);

    // The eleventh digit: sent, thanked, stored for the member with the number as shown.
    ASSERT_TRUE(driver().tap(page->phoneText()));
    ASSERT_TRUE(driver().typeText("8"));
    EXPECT_EQ(page->phoneNumber(), "138 1234 5678");
    ASSERT_TRUE(driver().tapText("完成")) << "the number pad's done key";
    settle(1);
    saveScreen("service-centre-feedback-form.png");
    ASSERT_TRUE(driver().tap(page->downButton()));
    ASSERT_TRUE(runMainUntil([&] { return page->isFinished(); }, 30)) << driver().describeScreen();
    settle(1);
    EXPECT_EQ(page->title(), "提交成功");
    EXPECT_TRUE(driver().findByText("已收到您的反馈")) << driver().describeScreen();
    EXPECT_EQ(page->downButton()->titleLabel()->text(), "完成");
    saveScreen("service-centre-feedback-thanks.png");
    const auto rows = feedbackRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["content"], Value(platform::Text::substringTo(text, 500)));
    EXPECT_EQ(rows[0]["contact"], Value("138 1234 5678"));
    EXPECT_NE(rows[0]["useragent"].string().find("; iOS "), std::string::npos)
        << rows[0]["useragent"].string();
    EXPECT_EQ(
        platform::UserDefaults::standard().stringForKey(KVUserFeedbackViewController::kLastCommitPhoneKey),
        "138 1234 5678");

    // "完成" leaves; the next visit offers the number again.
    ASSERT_TRUE(driver().tap(page->downButton()));
    settle(2);
    ASSERT_TRUE(centre()) << topClass(homeNavigation());
    ASSERT_TRUE(driver().tap(centre()->downButton()));
    ASSERT_TRUE(runMainUntil([&] { return feedbackPage() != nullptr && feedbackPage() != page; }, 10));
    settle(1);
    EXPECT_EQ(feedbackPage()->phoneText()->text(), "138 1234 5678");
    EXPECT_EQ(feedbackPage()->phoneNumber(), "138 1234 5678");
}

TEST_F(ServiceCentreFlowTest, AFailedSendKeepsTheFormAndTheEarlierNumber)
{
    platform::UserDefaults::standard().setObject(
        Value("139 0000 1111"), KVUserFeedbackViewController::kLastCommitPhoneKey);
    launchSignedIn();
    ASSERT_TRUE(passPictureGuide()) << "a first launch shows the picture guide\n"
                                    << driver().describeScreen();
    advance(3);
    runMainUntilIdle();
    ASSERT_TRUE(openFeedbackFromHome()) << driver().describeScreen();
    settle(1);
    auto page = feedbackPage();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->phoneText()->text(), "139 0000 1111");
    ASSERT_TRUE(driver().tap(page->inputView()));
    ASSERT_TRUE(driver().commitText(" "));
    runMainUntilIdle();
    page->enterBackground();
    settle(1);
    EXPECT_TRUE(page->downButton()->isEnabled()) << "a space counts as text";
    // The back end fails: the message shows and the form stays as it was.
    sandbox::SandboxServer::Fault fault;
    fault.kind = sandbox::SandboxServer::Fault::Kind::DropConnection;
    apptest::appServer().setFault(sandbox::HostRole::BackEnd, FeedbackRole::kFeedbackPath, fault);
    ASSERT_TRUE(driver().tap(page->downButton()));
    ASSERT_TRUE(runMainUntil([&] { return requestsTo(FeedbackRole::kFeedbackPath) >= 1; }, 30));
    settle(4);
    EXPECT_FALSE(page->isFinished());
    EXPECT_EQ(page->comment(), " ");
    EXPECT_TRUE(feedbackRows().empty());
    EXPECT_EQ(
        platform::UserDefaults::standard().stringForKey(KVUserFeedbackViewController::kLastCommitPhoneKey),
        "139 0000 1111");
}

} // namespace

namespace {

// The micro-blog and website rows, pointed at the back end's pages as the host points them: each opens
// a titled page with its content and a way on; the rating row on a phone without the store says so
// in the app's words.
TEST_F(ServiceCentreFlowTest, TheMicroBlogAndWebsiteRowsOpenTheirPagesAndTheRatingSaysWhyItCannot)
{
    const std::string content = apptest::appServer().baseURL(sandbox::HostRole::ContentHost, true);
    ASSERT_TRUE(ServiceCenterSettings::setWeiboURL(content + FeedbackRole::kWeiboPage));
    ASSERT_TRUE(ServiceCenterSettings::setWebsiteURL(content + FeedbackRole::kWebsitePage));
    EXPECT_FALSE(ServiceCenterSettings::setWebsiteURL("javascript:alert(1)")) << "only a web address";
    EXPECT_EQ(ServiceCenterSettings::websiteURL(), content + FeedbackRole::kWebsitePage);
    launchApp();
    ASSERT_TRUE(openServiceCentre()) << driver().describeScreen();
    settle(2);
    struct Case {
        const char* row;
        const char* title;
        const char* line;
    };
    for (const Case c : { Case { "普路摩微博", "普路摩钱包的微博", "付款码支持离线付款" },
             Case { "普路摩官网", "普路摩钱包官网", "下载普路摩客户端" } }) {
        SCOPED_TRACE(c.row);
        ASSERT_TRUE(tapCentreRow(c.row)) << driver().describeScreen();
        std::shared_ptr<KVWebViewController> web;
        ASSERT_TRUE(runMainUntil(
            [&] {
                web = std::dynamic_pointer_cast<KVWebViewController>(homeNavigation()->topViewController());
                return web && web->lastTitle() == c.title;
            },
            30))
            << (web ? web->lastTitle() : std::string("no web page")) << "\n"
            << driver().describeScreen();
        EXPECT_EQ(web->navigationItem()->title(), c.title);
        EXPECT_NE(driver().describeScreen().find(c.line), std::string::npos) << driver().describeScreen();
        saveScreen(std::string("service-centre-") + (c.row == std::string("普路摩微博") ? "weibo" : "website")
            + ".png");
        goBack();
        ASSERT_TRUE(centre());
    }

    centre()->groupTableView()->scrollToRowAtIndexPath(
        platform::ui::IndexPath(0, 2), platform::ui::TableViewScrollPosition::Top, false);
    runMainUntilIdle();
    ASSERT_TRUE(tapCentreRow("给我评分")) << driver().describeScreen();
    EXPECT_TRUE(waitForText("抱歉，本机无法打开应用商店，暂时不能评分", 5)) << driver().describeScreen();
}

} // namespace
