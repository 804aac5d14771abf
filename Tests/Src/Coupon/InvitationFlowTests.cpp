// The invitation programme as a user walks it: "我的" → "好友邀请" (signing in first) → the code on its
// badge and the commission "%@ >" → "佣金明细" a section per month, paged by ten → back → share →
// "新浪微博" with the invitation text; the rules page, the disabled commission button of a total of
// nothing or of a failure, and the back button inside a registration flow.

#include "Tests/Src/Coupon/InviteTestSupport.h"
#include "Tests/Sandbox/HandlerOverride.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TableView.h"
#include "Sandbox/Backend/Assets/AssetsRole.h"
#include "Src/Assets/Model/AssetsService.h"
#include "Src/Coupon/Controller/CodeSignaAgreementViewController.h"
#include "Src/Coupon/Controller/CodeSignalChargeListViewController.h"
#include "Src/Coupon/Controller/CodeSignalViewController.h"
#include "Src/Coupon/Controller/DownCodeViewController.h"
#include "Src/Coupon/Model/ChargeListInfo.h"
#include "Src/Coupon/Model/CodeSignalPages.h"
#include "Src/Coupon/View/CodeSignalView.h"
#include "Src/Coupon/View/SignalCodeImageView.h"
#include "Src/Coupon/View/SignalCodeShareView.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/RegisterAndRealName/Controller/RegisterCouponDetailViewController.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;
using sandbox::InviteRole;

class InvitationFlowTest : public invitetest::InviteAppTest {
protected:
    // Polls until the top page of the selected navigation is a Page. A timeout records a failure
    // but still returns null, so callers assert on the result before using it.
    template <class Page> std::shared_ptr<Page> waitForPage(double seconds = 30)
    {
        std::shared_ptr<Page> page;
        EXPECT_TRUE(runMainUntil(
            [&] {
                // Looked up again on each pass, because the selected navigation may be missing or
                // change while the app is launching or signing in.
                auto navigation = selectedNavigation();
                return navigation
                    && static_cast<bool>(
                        page = std::dynamic_pointer_cast<Page>(navigation->topViewController()));
            },
            seconds))
            << driver().describeScreen();
        // The page can be on top before its transition and first answers are through, so some time
        // passes before it is handed out.
        settle(2);
        return page;
    }
    // "我的", the row "好友邀请" reached by a finger's swipes, the sign-in, the invitation page.
    std::shared_ptr<CodeSignalViewController> openInvitation(bool signIn = true)
    {
        launchApp();
        EXPECT_TRUE(minetab::openTab(driver())) << driver().describeScreen();
        EXPECT_TRUE(minetab::tapInvitationRow(driver())) << driver().describeScreen();
        // Pass false when no login page will come up, for instance for a user who is signed in
        // already.
        if (signIn)
            signInThroughLoginPage();
        auto page = waitForPage<CodeSignalViewController>();
        // A request having gone out does not mean that its answer is on the page, hence the
        // settling after it.
        EXPECT_TRUE(runMainUntil([&] { return requestsTo(InviteRole::kChargePath) >= 1; }, 30));
        settle(3);
        return page;
    }
    // Replaces the stored invitations, so 0 simply empties the table. The first seven fall in
    // March on days 28 down to 22, the rest in February from day 21 down: 12 give seven in March
    // and five in February. The day is 28 - i, so count must not exceed 28.
    void seedInvitations(int count)
    {
        ASSERT_TRUE(store().execute("DELETE FROM invitations"));
        for (int i = 0; i < count; ++i) {
            char date[32];
            std::snprintf(date, sizeof date, "2016-%02d-%02d 10:00:00", i < 7 ? 3 : 2, 28 - i);
            // Every row gets its own phone number and its own amount, and all belong to the demo
            // user's code, which the list is asked for.
            ASSERT_TRUE(InviteRole::addInvitation(
                store(), demoCode(), { "1380000" + std::to_string(1000 + i), date, 100 + i }));
        }
    }
    // Counts the records in the month groups of the model, not the table's rows, so the load-more
    // section does not enter the sum.
    long rowsShown(const std::shared_ptr<CodeSignalChargeListViewController>& list)
    {
        long rows = 0;
        for (const auto& group : list->qtChargeListInfo()->infoArray)
            rows += static_cast<long>(group.records.size());
        return rows;
    }
};

TEST_F(InvitationFlowTest, TheRowShowsTheCodeTheCommissionsByMonthAndSharesToTheMicroBlog)
{
    auto page = openInvitation();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->title(), "好友邀请");
    EXPECT_EQ(UserCenter::defaultCenter().userInfoDTO()->codeSignal(), demoCode())
        << "the row asked for the code the record lacked";
    ASSERT_TRUE(driver().findByText(demoCode())) << driver().describeScreen();
    EXPECT_EQ(page->codeView()->SignalCodeImageWidth(), 190) << "a six-character code";
    EXPECT_EQ(page->chargeBtn()->currentTitle(), "25.00 >");
    EXPECT_TRUE(page->chargeBtn()->isEnabled());
    ASSERT_TRUE(driver().saveScreenshot(outputPath("invitation-page.png")));

    ASSERT_TRUE(driver().tap(page->chargeBtn()));
    auto list = waitForPage<CodeSignalChargeListViewController>();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->title(), "佣金明细");
    // Waits for the groups themselves, as the page is on top before its list has been answered.
    ASSERT_TRUE(runMainUntil([&] { return !list->qtChargeListInfo()->infoArray.empty(); }, 30));
    settle(2);
    auto table = list->listTableView();
    EXPECT_EQ(table->numberOfSections(), 2) << "two months, one page: no load-more section";
    EXPECT_TRUE(driver().findByText("2016-03") && driver().findByText("2016-02"))
        << driver().describeScreen();
    // The phone number keeps its first three and last two digits, with six stars between them.
    EXPECT_TRUE(driver().findByText("邀请 138******78"));
    EXPECT_TRUE(driver().findByText("+10.00"));
    EXPECT_FALSE(list->showsEmptyImage());
    ASSERT_TRUE(driver().saveScreenshot(outputPath("invitation-commissions.png")));

    list->backNavItemTapped();
    // Going back must uncover the very page that was left, not a new one of the same class; the
    // pointers are compared for that.
    ASSERT_EQ(waitForPage<CodeSignalViewController>(), page);
    ASSERT_TRUE(driver().tap(page->codeView()->button(CodeSignalView::kShareTag)));
    settle(1);
    // Held in a local pointer, so the sheet can still be asked for its superview after it has been
    // taken off the screen.
    auto sheet = page->shareView();
    ASSERT_TRUE(sheet && sheet->superview());
    EXPECT_EQ(sheet->comeShare(), SignalCodeShareView::kComeInvite);
    ASSERT_TRUE(driver().saveScreenshot(outputPath("invitation-share-sheet.png")));
    ASSERT_TRUE(driver().tapText("新浪微博")) << driver().describeScreen();
    settle(1);
    EXPECT_FALSE(sheet->superview()) << "a choice closes the sheet";
    ASSERT_EQ(ShareKit::sharedInstance().shares().size(), 1u);
    const auto& shared = ShareKit::sharedInstance().shares().back();
    // The way is the number of the chosen channel: 2 for the micro-blog here, 0 for a chat friend
    // in the chat test.
    EXPECT_EQ(shared.way, 2);
    // The micro-blog text carries the download address inside the content, after a leading space.
    // The chat share keeps the address in a separate url field instead.
    EXPECT_EQ(shared.content,
        " 注册输入我的邀请码：" + demoCode() + "，领取你的10元新人红包"
            + CodeSignalPages::inviteDownloadURL());
    EXPECT_EQ(shared.imageName, "iconShare.png");
}

TEST_F(InvitationFlowTest, TheGridLayoutEndsWithTheSameRowToTheInvitationPage)
{
    // The server's grid variant, asked for a signed-in member: its table has six sections, the list's
    // eight.
    sandbox::AssetsRole::install(apptest::appServer(), apptest::appEnvelope());
    ASSERT_TRUE(sandbox::AssetsRole::seedDemo(store(), demo().loginName));
    // The variant is stored before the launch, so that the tab's first request for a signed-in
    // member already finds it.
    ASSERT_TRUE(sandbox::AssetsRole::setVariant(store(), "B"));
    AssetsService::storeChoice("");
    launchApp();
    signInDemo();
    settle(1);
    ASSERT_TRUE(minetab::openTab(driver())) << driver().describeScreen();
    // Six sections identify the grid, since the list has eight. The table is searched for anew on
    // each pass, so one replaced meanwhile is not mistaken for the current one.
    auto gridShown = [&] {
        auto table = std::dynamic_pointer_cast<platform::ui::TableView>(
            driver().findByAccessibilityId("assets.table"));
        return table && table->numberOfSections() == 6;
    };
    ASSERT_TRUE(runMainUntil(gridShown, 30)) << driver().describeScreen();
    settle(2);
    auto table = driver().findByAccessibilityId("assets.table");
    // Four turns of 200 move the table towards its end, where the row is; the pause lets each turn
    // take effect before the next.
    for (int step = 0; step < 4; ++step) {
        driver().scrollWheel(platform::testing::UIDriver::screenCenter(*table), 0, 200);
        settle(0.5);
    }
    ASSERT_TRUE(driver().saveScreenshot(outputPath("mine-grid-invitation-row.png")));
    ASSERT_TRUE(minetab::tapInvitationRow(driver())) << driver().describeScreen();
    auto page = waitForPage<CodeSignalViewController>();
    ASSERT_TRUE(page) << driver().describeScreen();
    EXPECT_EQ(page->title(), "好友邀请");
    // The code may arrive after the page, so it is polled for rather than looked up once.
    EXPECT_TRUE(runMainUntil([&] { return static_cast<bool>(driver().findByText(demoCode())); }, 30))
        << driver().describeScreen();
}

TEST_F(InvitationFlowTest, ChatSharesCarryThePagesDictionaryAndTheRulesOpenTheStaticPage)
{
    auto page = openInvitation();
    ASSERT_TRUE(page);
    ASSERT_TRUE(driver().tap(page->codeView()->button(CodeSignalView::kShareTag)));
    settle(1);
    ASSERT_TRUE(driver().tapText("微信好友"));
    settle(1);
    ASSERT_EQ(ShareKit::sharedInstance().shares().size(), 1u);
    // Copied, not referenced, so the share stays readable whatever happens to the kit's list
    // afterwards.
    const auto chat = ShareKit::sharedInstance().shares().back();
    EXPECT_EQ(chat.way, 0);
    EXPECT_EQ(chat.title, "注册普路摩钱包，领10元新人红包");
    EXPECT_EQ(chat.content, "注册输入我的邀请码" + demoCode() + "，领取你的10元新人红包");
    EXPECT_EQ(chat.url, CodeSignalPages::inviteDownloadURL());
    // A touch on the backdrop outside the buttons closes the sheet without a share.
    ASSERT_TRUE(driver().tap(page->codeView()->button(CodeSignalView::kShareTag)));
    settle(1);
    auto sheet = page->shareView();
    ASSERT_TRUE(driver().tapAt({ 160, 100 })) << driver().describeScreen();
    settle(1);
    EXPECT_FALSE(sheet->superview());
    // Still the one share from before: closing by the backdrop must not add a second.
    EXPECT_EQ(ShareKit::sharedInstance().shares().size(), 1u);

    ASSERT_TRUE(driver().tap(page->codeView()->button(CodeSignalView::kRulesTag)));
    auto rules = waitForPage<CodeSignaAgreementViewController>();
    ASSERT_TRUE(rules);
    EXPECT_EQ(rules->webUrlStr(), CodeSignalPages::rulesURL());
}

TEST_F(InvitationFlowTest, ATotalOfNothingOrAFailureLeavesTheCommissionButtonShut)
{
    // Emptied before the page opens, so its first request already finds a total of nothing; the
    // first case below relies on that.
    ASSERT_TRUE(store().execute("DELETE FROM invitations"));
    auto page = openInvitation();
    ASSERT_TRUE(page);
    // arrange prepares the server for the case, title is the button's exact text, and toast is the
    // message that must be on screen.
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::string title;
        const char* toast; // "" none
    };
    // Returns a function instead of acting at once, so a refusal is installed only when its case
    // runs. Otherwise the first case would already be refused.
    auto refuse = [](const char* message) {
        return [message] {
            sandboxtest::overrideHandler(apptest::appServer(), sandbox::HostRole::BackEnd, "GET",
                InviteRole::kChargePath, [message](const sandbox::SandboxRequest&) {
                    // The message of the null case is the four-letter text "null", not a JSON
                    // null. The page must show its own unknown-error text in place of it.
                    return sandbox::SandboxReply::json(
                        Value::dictionary({ { "responseCode", "0009" }, { "responseMsg", message } }));
                });
        };
    };
    const Case cases[] = {
        { "nothing earned", [] {}, "0.00 ", "" },
        { "refused with a null message", refuse("null"), "0.00", CodeSignalViewController::kUnknownError },
        { "refused", refuse("佣金查询失败"), "0.00", "佣金查询失败" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        // The first case looks at the page already open. The others need a new page, created after
        // arrange so that its own request meets the refusal.
        if (std::string(c.name) != "nothing earned") {
            page = CodeSignalViewController::create();
            selectedNavigation()->pushViewController(page, false);
            settle(3);
        }
        EXPECT_EQ(page->chargeBtn()->currentTitle(), c.title);
        EXPECT_FALSE(page->chargeBtn()->isEnabled());
        if (*c.toast) {
            EXPECT_TRUE(driver().findByText(c.toast)) << driver().describeScreen();
        }
        // The tap must report failure, and the list must not open even after time has passed; the
        // enabled flag alone would not show either.
        EXPECT_FALSE(driver().tap(page->chargeBtn())) << "a shut button takes no touch";
        settle(2);
        EXPECT_EQ(selectedNavigation()->topViewController(), page) << "the list does not open";
    }
}

TEST_F(InvitationFlowTest, TheListPagesByTenAndAPullDuringTheFirstLoadAsksNothingTwice)
{
    // Twelve rows make one full page of ten and a last page of two.
    seedInvitations(12);
    auto page = openInvitation();
    ASSERT_TRUE(page);
    // The first page answers late; a pull while it is under way must be ignored.
    sandbox::SandboxServer::Fault late;
    late.delaySeconds = 1.0;
    // Only the first list request is delayed; the later ones in this test are answered normally.
    late.times = 1;
    apptest::appServer().setFault(sandbox::HostRole::BackEnd, InviteRole::kChargeListPath, late);
    // Called directly and without settling, because the state during the delay of one second is
    // what matters. Waiting for the page as elsewhere would let that time run out.
    page->chargeBtnTapped();
    auto list = std::dynamic_pointer_cast<CodeSignalChargeListViewController>(
        selectedNavigation()->topViewController());
    ASSERT_TRUE(list && list->isViewLoaded());
    EXPECT_TRUE(list->isLoading()) << "the first load counts as loading";
    // What a pull past the threshold runs, while the first page is still on its way.
    list->refreshData();
    ASSERT_TRUE(runMainUntil([&] { return rowsShown(list) > 0; }, 30));
    // Long enough for a second request to show up if the pull had sent one; counting straight away
    // could miss it.
    settle(4);
    EXPECT_EQ(requestsTo(InviteRole::kChargeListPath), 1u);
    EXPECT_EQ(rowsShown(list), 10);
    // currentPage is the number to ask for next, so it is already 2 once page 1 has arrived.
    EXPECT_EQ(list->currentPage(), 2);
    EXPECT_FALSE(list->isLastPage());
    auto table = list->listTableView();
    EXPECT_EQ(table->numberOfSections(), 3) << "two months and the load-more section";

    // Loading more asks for page 2; its March records join March's section.
    list->loadMoreData();
    ASSERT_TRUE(runMainUntil([&] { return rowsShown(list) == 12; }, 30));
    settle(2);
    EXPECT_EQ(
        lastDataText(InviteRole::kChargeListPath), "cipher=" + demoCode() + "&pageSize=10&pageNumber=2");
    EXPECT_TRUE(list->isLastPage());
    EXPECT_EQ(table->numberOfSections(), 2) << "the load-more section goes after the last page";
    ASSERT_EQ(list->qtChargeListInfo()->infoArray.size(), 2u);
    EXPECT_EQ(list->qtChargeListInfo()->infoArray[0].records.size(), 7u);

    // A refresh starts over from page 1 with the groups emptied.
    list->refreshData();
    // Waits for loading to end and not for a row count, since rows were already there before the
    // refresh.
    ASSERT_TRUE(runMainUntil([&] { return !list->isLoading(); }, 30));
    settle(2);
    EXPECT_EQ(
        lastDataText(InviteRole::kChargeListPath), "cipher=" + demoCode() + "&pageSize=10&pageNumber=1");
    // Ten rows and not twenty-two: the old groups were dropped and not added to. The next page is
    // 2 again, so loading more can start over.
    EXPECT_EQ(rowsShown(list), 10);
    EXPECT_EQ(list->currentPage(), 2);
}

TEST_F(InvitationFlowTest, AnEmptyListShowsItsPictureAndTheDownloadPageItsOrigin)
{
    seedInvitations(0);
    // One invitation gives a total above nothing, without which the commission button would be
    // shut and the list out of reach.
    ASSERT_TRUE(
        InviteRole::addInvitation(store(), demoCode(), { "13800000000", "2016-01-01 00:00:00", 100 }));
    auto page = openInvitation();
    ASSERT_TRUE(page);
    // Removed after the page has its total but before the list is asked for, so an open button
    // leads to an empty list.
    ASSERT_TRUE(store().execute("DELETE FROM invitations"));
    ASSERT_TRUE(driver().tap(page->chargeBtn()));
    auto list = waitForPage<CodeSignalChargeListViewController>();
    ASSERT_TRUE(list);
    // No row will ever arrive, so the end of loading is the only sign to wait for.
    ASSERT_TRUE(runMainUntil([&] { return !list->isLoading(); }, 30));
    settle(2);
    EXPECT_TRUE(list->showsEmptyImage());
    EXPECT_EQ(list->listTableView()->numberOfSections(), 0);

    // The invitation origin gives the picture "downinvite"; the other one tried here gives
    // "downredbag". The title is the same for both.
    for (const char* origin : { DownCodeViewController::kInviteOrigin, "ShareComeCouponUrl" }) {
        auto down = DownCodeViewController::create();
        down->setComeShareUrl(origin);
        selectedNavigation()->pushViewController(down, false);
        settle(2);
        auto picture = std::dynamic_pointer_cast<platform::ui::ImageView>(down->downView()->viewWithTag(100));
        ASSERT_TRUE(picture && picture->image());
        EXPECT_EQ(down->pictureName(),
            std::string(origin) == DownCodeViewController::kInviteOrigin ? "downinvite" : "downredbag");
        EXPECT_EQ(down->title(), "普路摩钱包");
        ASSERT_TRUE(
            driver().saveScreenshot(outputPath(std::string("invitation-download-") + origin + ".png")));
        // Popped in each round, so the second page starts from the same stack as the first.
        selectedNavigation()->popViewControllerAnimated(false);
        settle(1);
    }
}

TEST_F(InvitationFlowTest, InsideAPresentedRegistrationFlowBackClosesTheWholeFlow)
{
    launchSignedIn();
    auto root = selectedNavigation();
    auto gift = RegisterCouponDetailViewController::create();
    // The gift page is the root of its own presented navigation, which makes the page pushed next
    // part of a registration flow.
    auto flow = platform::ui::NavigationController::create(gift);
    root->topViewController()->presentViewController(flow, false);
    settle(2);
    auto page = CodeSignalViewController::create();
    flow->pushViewController(page, false);
    settle(2);
    ASSERT_TRUE(page->isInRegistrationFlow());
    page->backNavItemTapped();
    settle(2);
    // Nothing is presented any more: back dismissed the whole navigation and did not merely return
    // to the gift page.
    EXPECT_FALSE(root->topViewController()->presentedViewController()) << "the flow was dismissed";

    // Outside such a flow the page is popped.
    auto pushed = CodeSignalViewController::create();
    root->pushViewController(pushed, false);
    settle(2);
    // The same class pushed on the tab's own navigation is not in a flow, so its place on the
    // stack decides what back does.
    EXPECT_FALSE(pushed->isInRegistrationFlow());
    pushed->backNavItemTapped();
    settle(2);
    EXPECT_NE(root->topViewController(), pushed);
}

TEST(CodeSignalViewTest, TheBadgeFollowsTheCodesLengthAndTheTitleTheTotal)
{
    struct Case {
        const char* code;
        double width;
    };
    // The four widths fit 70 plus 20 per character: 6 give 190, 2 give 110, none gives 70 and 7
    // give 210. The Chinese code shows that characters count, not bytes; its 21 bytes in UTF-8
    // would give 490.
    for (const auto& c :
        { Case { "PLM8Q6", 190 }, Case { "AB", 110 }, Case { "", 70 }, Case { "邀请码一二三四", 210 } }) {
        auto view = CodeSignalView::create({ { 0, 0 }, { 320, 504 } });
        view->setCode(c.code);
        EXPECT_EQ(view->SignalCodeImageWidth(), c.width) << c.code;
        EXPECT_EQ(view->CodeSignalImage()->frame().size.width, c.width) << c.code;
        EXPECT_EQ(view->codeLabel()->text(), c.code);
    }
    // A total of nothing ends in a space without the arrow, and any arrow means that there is a
    // list to open.
    EXPECT_EQ(CodeSignalViewController::chargeTitle("0.00"), "0.00 ");
    EXPECT_EQ(CodeSignalViewController::chargeTitle("12.50"), "12.50 >");
}

TEST(SignalCodeShareViewTest, TilesAndCancelSitWhereTheSheetPutsThem)
{
    auto sheet = SignalCodeShareView::initWithOwnerWithEvent({}, "");
    const double width = sheet->bounds().size.width;
    // The tiles share the width in thirds and touch each other. Each button's tag equals its
    // tile's index, counted from 0.
    for (int i = 0; i < 3; ++i) {
        const auto frame = sheet->tile(i)->frame();
        EXPECT_DOUBLE_EQ(frame.origin.x, i * width / 3);
        EXPECT_DOUBLE_EQ(frame.origin.y, 0);
        EXPECT_DOUBLE_EQ(frame.size.height, 100);
        EXPECT_EQ(sheet->tile(i)->shareWayBtn()->tag(), i);
    }
    // The cancel button spans 120 to 165, which leaves 20 below the tiles of height 100.
    EXPECT_EQ(sheet->cancleButton()->frame().origin.y, 120);
    EXPECT_EQ(sheet->cancleButton()->frame().size.height, 45);
    EXPECT_EQ(sheet->contentView()->frame().origin.y, sheet->bounds().size.height)
        << "starts below the screen";
    // The coupon origin selects the red packet text and its download address, where the invitation
    // flow gets a text with the code and a different address.
    const auto coupon = SignalCodeShareView::weiboContent("ShareComeCoupon", "PLM8Q6");
    EXPECT_EQ(coupon["shareContentKey"].string(), SignalCodeShareView::kRedPacketText);
    EXPECT_EQ(coupon["shareURLKey"].string(), CodeSignalPages::redbagDownloadURL());
}

} // namespace
