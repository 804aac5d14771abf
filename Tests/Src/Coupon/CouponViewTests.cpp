// The coupon and reward views on a real screen: the result cards per type with their texts, buttons and
// placement, the prompt and rule views, the detail rows' heights, the coupon received page's taps,
// and the FAQ page's unfolding answers.

#include "Tests/Src/Coupon/CouponTestSupport.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/WebView/WebView.h"
#include "Src/Coupon/Controller/KVCouponSuccessViewController.h"
#include "Src/Coupon/Model/CouponDTO.h"
#include "Src/Coupon/View/CouponCell.h"
#include "Src/Coupon/View/CouponDetailCell.h"
#include "KVCommonLibs/KVShared/RedPacket/RedPacketConnectView.h"
#include "KVCommonLibs/KVShared/RedPacket/RedPacketContentView.h"
#include "Src/Coupon/View/RedPacketRuleView.h"
#include "Src/More/Help/HelperCell.h"
#include "Src/More/Help/HelperViewController.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace platform;
using sandbox::CouponRole;

// Every label text under a view.
void collectTexts(const std::shared_ptr<ui::View>& view, std::vector<std::string>& texts)
{
    // A label with empty text is skipped, so an empty label counts as showing nothing. Its
    // subviews are still walked.
    if (auto label = std::dynamic_pointer_cast<ui::Label>(view); label && !label->text().empty())
        texts.push_back(label->text());
    for (const auto& sub : view->subviews())
        collectTexts(sub, texts);
}

// Compares whole label texts, not substrings: "您未抽中哦" on a card does not satisfy a search for
// "您未抽中", which is what tells type 02 from type 09. Only the view tree is read, so a hidden or
// off-screen label counts as shown too.
bool shows(const std::shared_ptr<ui::View>& root, const std::string& text)
{
    std::vector<std::string> texts;
    collectTexts(root, texts);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Climbs from the view to its ancestors, so a view counts as being in its own tree. A null view
// gives false, and so does one that was built but never added under the root.
bool inTree(const std::shared_ptr<ui::View>& root, const std::shared_ptr<ui::View>& view)
{
    for (auto v = view; v; v = v->superview())
        if (v == root)
            return true;
    return false;
}

class CouponViewTest : public coupontest::CouponAppTest {
protected:
    // Chooses the initialiser by whether share is present, not by its value: share = false still
    // takes the four-argument one, meant for scan types, while nullopt takes the three-argument
    // one for recharge types. The actions capture this, so a card must not be used after its test
    // has ended.
    std::shared_ptr<RedPacketContentView> card(
        const std::string& type, std::optional<bool> share = std::nullopt)
    {
        RedPacketContentView::Actions actions;
        actions.finishAction = [this] { pressed.push_back("finish"); };
        actions.shareToOthers = [this] { pressed.push_back("share"); };
        actions.refreshViewAction = [this] { pressed.push_back("refresh"); };
        actions.showOrderAction = [this] { pressed.push_back("order"); };
        // The frame is read from the main screen at the moment of the call, so a test that wants
        // another screen size must set it before calling card().
        const gfx::Rect frame { { 0, 0 }, ui::Screen::mainScreen().bounds().size };
        return share ? RedPacketContentView::initWithFrame(frame, actions, type, *share)
                     : RedPacketContentView::initWithFrame(frame, actions, type);
    }
    std::vector<std::string> pressed;
};

TEST_F(CouponViewTest, EachResultTypeShowsItsTextsAndButtons)
{
    // Each row holds the type, the share switch (nullopt for a recharge type), the label texts
    // expected, whether the hint to look in "我的巴扎罗券" is expected, and the complete set of buttons.
    const struct {
        const char* type;
        std::optional<bool> share;
        std::vector<std::string> texts;
        bool hint;
        // Listed in the order finish, recharge, share, refresh, order. The check collects the
        // buttons it finds in that order and compares the vectors element by element, so a row in
        // another order would fail even with the right buttons.
        std::vector<const char*> buttons;
    } cases[] = {
        { "01", std::nullopt, { "恭喜您获得了:", "红包" }, true, { "finish", "recharge", "share" } },
        { "02", std::nullopt, { "真遗憾:", "您未抽中" }, false, { "finish", "recharge", "share" } },
        { "09", std::nullopt, { "真遗憾:", "您未抽中哦" }, false, { "finish", "recharge", "share" } },
        { "03", std::nullopt, { "真遗憾:", "您今日已经领过红包了，明天再来吧" }, true,
            { "finish", "recharge", "share" } },
        { "04", std::nullopt, { "真遗憾:", "未查到中奖信息" }, true, { "finish", "recharge", "share" } },
        { "05", std::nullopt, { "真遗憾:", "您的红包已经塞满了，用红包购物吧！" }, true,
            { "finish", "recharge", "share" } },
        { "06", std::nullopt, { "真遗憾:", "今日红包已经抢空，明天再来吧" }, true,
            { "finish", "recharge", "share" } },
        { "08", std::nullopt, { "真遗憾:", "只有快捷支付才能参与抽奖活动" }, false,
            { "finish", "recharge", "share" } },
        { "07", std::nullopt, { "哦卖糕~网络异常了" }, false, { "finish", "refresh" } },
        { "14", true, { "恭喜您获得了:", "红包" }, true, { "share", "order" } },
        { "10", true, { "真遗憾:", "您未抽中\n下次再来试一试" }, false, { "share", "order" } },
        { "11", false, { "您的红包已塞满\n快去购物吧" }, false, { "order" } },
        { "12", false, { "今日红包已抢光\n请明日再来吧~" }, false, { "order" } },
        { "13", false, { "未查询到中奖信息\n请到巴扎罗券中查询" }, false, { "order" } },
    };
    const char* hint = "请到特萨罗巴扎罗-我的巴扎罗券查询";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        auto view = card(c.type, c.share);
        for (const auto& text : c.texts)
            EXPECT_TRUE(shows(view, text)) << text;
        // Compared in both directions: a hint on a card that should have none fails just as a
        // missing one does.
        EXPECT_EQ(shows(view, hint), c.hint);
        // A button counts as present only if its getter returns one and it hangs under the card,
        // so a null button and one that was made but not added are treated alike.
        const std::map<std::string, std::shared_ptr<ui::Button>> buttons
            = { { "finish", view->finishedBtn() }, { "recharge", view->rechargeBtn() },
                  { "share", view->shareBtn() }, { "refresh", view->refreshBtn() },
                  { "order", view->showOrderBtn() } };
        std::vector<const char*> present;
        for (const char* name : { "finish", "recharge", "share", "refresh", "order" })
            if (buttons.at(name) && inTree(view, buttons.at(name)))
                present.push_back(name);
        // Turned into strings because comparing two vectors of const char* would compare pointers,
        // not the names.
        std::vector<std::string> got(present.begin(), present.end());
        EXPECT_EQ(got, std::vector<std::string>(c.buttons.begin(), c.buttons.end()));
        // The text loop above only finds missing texts. This also catches a surplus one: "07" and
        // "11" do not list "真遗憾:", so they fail if that heading appears.
        EXPECT_EQ(
            shows(view, "真遗憾:"), std::find(c.texts.begin(), c.texts.end(), "真遗憾:") != c.texts.end());
    }
    // A type handed to the wrong initialiser still yields a view, but one without subviews. That
    // is why emptiness is tested here and not null.
    EXPECT_TRUE(card("10")->subviews().empty()) << "a scan type given to the recharge initialiser";
    EXPECT_TRUE(card("01", true)->subviews().empty()) << "a recharge type given to the scan initialiser";
}

TEST_F(CouponViewTest, CardsAreLaidOutByTheScreenWidth)
{
    // Set before the first card is built, since both the card's frame and the numbers below depend
    // on it.
    ui::Screen::mainScreen().setBoundsSize({ 320, 568 });
    auto won = card("01");
    // The cast drops the fraction: 568 * 50 / 480 is 59.17, so top is 59. The notice label then
    // starts at 179, the money label at 224 and the recharge button at 373.
    const double top = static_cast<int>(568 * 50 / 480.0);
    EXPECT_EQ(won->winRedPacketImageViewTop(), top);
    EXPECT_EQ(won->noticeLabel()->frame(), gfx::Rect((320 - 200) / 2.0, top + 120, 200, 30));
    EXPECT_EQ(won->moneyLabel()->frame(), gfx::Rect(60, top + 120 + 30 + 15, 200, 60));
    // Two buttons of 84 with a gap of 10 are centred as a pair: (320 - 168 - 10) / 2 puts the left
    // one at x = 71.
    EXPECT_EQ(won->rechargeBtn()->frame(), gfx::Rect((320 - 168 - 10) / 2.0, top + 394 - 80, 84, 30));
    EXPECT_EQ(won->finishedBtn()->frame(), gfx::Rect(260, 23, 40, 30));
    ASSERT_TRUE(won->animatedBackground());
    EXPECT_EQ(won->animatedBackground()->animationImages().size(), 3u);
    EXPECT_EQ(won->animatedBackground()->animationDuration(), 1.5);
    // The lone order button is centred; with the share switch both sit side by side at top + s(260).
    auto lone = card("12", false);
    // One button of 84 on a width of 320 starts at x = 118.
    EXPECT_EQ(lone->showOrderBtn()->frame().origin.x, (320 - 84) / 2.0);
    // The same type as the lone card, so the share switch alone accounts for the second button and
    // the changed placement.
    auto pair = card("12", true);
    EXPECT_EQ(pair->showOrderBtn()->frame().origin.y, top + 260);
    EXPECT_EQ(pair->shareBtn()->frame().origin.x, pair->showOrderBtn()->frame().origin.x + 84 + 10);
    EXPECT_EQ(card("02")->failRedPacketLabel()->font().pointSize(), 30) << "not placed by the message table";
    EXPECT_EQ(card("03")->failRedPacketLabel()->font().pointSize(), 20);
    ui::Screen::mainScreen().setBoundsSize({ 375, 667 });
    // A design length on the 320-wide layout grows with the screen's width, so the full 320
    // becomes exactly 375 here.
    EXPECT_DOUBLE_EQ(RedPacketContentView::scaled(320), 375);
    // The top follows the height instead: 667 * 50 / 480 is 69.48, cut to 69.
    EXPECT_EQ(card("01")->winRedPacketImageViewTop(), static_cast<int>(667 * 50 / 480.0));
    // The main screen is shared by everything in the process, so the size is put back for whatever
    // runs next.
    ui::Screen::mainScreen().setBoundsSize({ 320, 568 });
}

TEST_F(CouponViewTest, AnUnusedRowsDatesStandRightOfTheCardsPerforationAndFit)
{
    // The card picture is 300 wide with its perforation at 200; the row draws it 10 in from each side.
    CouponDTO record;
    record.name = "新人福利立减券";
    record.category = "1";
    record.value = "10.00";
    record.useBeginDate = "2026.12.11";
    record.useEndDate = "2027.01.10";
    // At widths 320, 375 and 414 the perforation falls at 210, about 246.7 and about 272.7, so a
    // date placed at one fixed x could pass on one width and fail on another.
    for (const double width : { 320.0, 375.0, 414.0 }) {
        auto cell = CouponCell::create(CouponCell::kUnUsed);
        cell->setFrame({ { 0, 0 }, { width, CouponCell::kRowHeight } });
        cell->setRecord(record, 0);
        // Frames are read directly below, so the layout pass has to run first; the cell is in no
        // window that would trigger it.
        cell->layoutIfNeeded();
        // The picture is stretched to the row's width less 20, and its perforation stays at two
        // thirds of that. For 320: 10 + 300 * 200 / 300 = 210.
        const double perforation = 10 + (width - 20) * 200 / 300;
        for (const long tag : { 3L, 4L }) {
            // The cast gives null both when no view has the tag and when the view is not a label;
            // the assertion covers both before the frame is used.
            auto date = std::dynamic_pointer_cast<ui::Label>(cell->contentView()->viewWithTag(tag));
            ASSERT_TRUE(date) << tag;
            const auto frame = date->frame();
            EXPECT_GT(frame.minX(), perforation + 2) << width << " " << date->text();
            EXPECT_LE(frame.maxX(), width - 10) << width << " " << date->text();
            // Measured with ample room, the text's natural width must not exceed the label's. A
            // frame inside the bounds could still cut the text, which the two checks above would
            // not notice.
            EXPECT_LE(date->sizeThatFits({ 1000, 1000 }).width, frame.size.width)
                << width << " " << date->text() << " is cut";
        }
    }
}

TEST_F(CouponViewTest, PromptAndRuleViewsByType)
{
    bool drew = false;
    // The last argument picks the button: 1 gives the result button and no rule button, 0 gives
    // the rule button, and 2 gives an empty view.
    auto prompt = RedPacketConnectView::initWithFrame(
        { 0, 0, 120, 30 }, [&] { drew = true; }, 1);
    ASSERT_TRUE(prompt->redPacketResultBtn());
    EXPECT_EQ(prompt->redPacketResultBtn()->titleForState(ui::ControlStateNormal),
        std::optional<std::string>("立即去抢红包"));
    EXPECT_FALSE(prompt->redPacketRuleBtn());
    // The event is sent to the control itself, as this view was not put on a screen where a touch
    // could reach it.
    prompt->redPacketResultBtn()->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    EXPECT_TRUE(drew);
    EXPECT_EQ(RedPacketConnectView::initWithFrame({}, {}, 0)->redPacketRuleBtn()->titleForState(
                  ui::ControlStateNormal),
        std::optional<std::string>("充值抢红包啦"));
    EXPECT_TRUE(RedPacketConnectView::initWithFrame({}, {}, 2)->subviews().empty());

    ui::Screen::mainScreen().setBoundsSize({ 320, 568 });
    ui::Screen::mainScreen().setScale(2);
    // 320 × 568 points at scale 2 make 640 × 1136 pixels, the tall case. The later rule view
    // differs both in screen size and in its last argument.
    auto tall = RedPacketRuleView::initWithOwnerWithEvent({}, "press", 0);
    EXPECT_EQ(tall->viewHeight(), 480) << "640 × 1136";
    std::vector<long> tags;
    // Only direct subviews are visited, in their order, so the expected tags fix the order in
    // which the buttons were added as well as their number.
    for (const auto& sub : tall->subviews())
        if (std::dynamic_pointer_cast<ui::Button>(sub))
            tags.push_back(sub->tag());
    EXPECT_EQ(tags, (std::vector<long> { 0, 1, 2 }));
    ui::Screen::mainScreen().setBoundsSize({ 375, 667 });
    auto other = RedPacketRuleView::initWithOwnerWithEvent({}, "press", 1);
    EXPECT_EQ(other->viewHeight(), 392);
    EXPECT_EQ(other->redPacketRuleWebView()->frame().size.height, 300);
    // The vector is reused; without clearing it the tags of the first view would precede the 3
    // expected here.
    tags.clear();
    for (const auto& sub : other->subviews())
        if (std::dynamic_pointer_cast<ui::Button>(sub))
            tags.push_back(sub->tag());
    EXPECT_EQ(tags, (std::vector<long> { 3 }));
    EXPECT_EQ(RedPacketRuleView::rulePageAddress(),
        apptest::appServer().baseURL(sandbox::HostRole::BackEnd, true) + CouponRole::kRulePage);
    ui::Screen::mainScreen().setBoundsSize({ 320, 568 });
}

TEST_F(CouponViewTest, ADetailRowOfOneShortLineIs29High)
{
    // The title measures 15 by itself; the 14 added here brings the row to 29.
    EXPECT_EQ(CouponDetailCell::getCellHeightWithTitle("DEMO-W-0001") + 14, 29);
    const std::string longText(60, 'x');
    // 320 - 71 - 38 leaves 211 for the text. The height of 0 does not limit the result, as the
    // next line expects more than 29.
    const auto measured = CouponDetailCell::getLabelSize(longText, { 320 - 71 - 38, 0 });
    EXPECT_GT(measured.height, 29);
    // Equal heights tie the two functions together: a change to the width used by one must be made
    // to the other.
    EXPECT_EQ(CouponDetailCell::getCellHeightWithTitle(longText), measured.height);
}

TEST_F(CouponViewTest, TheCouponReceivedPageClosesOnlyByItsBlockAndNotFromTheCard)
{
    launchApp();
    signInDemo();
    settle();
    auto presenter = delegate_->tabBarVC();
    // The first pass has a block that dismisses the page, the second has none, so the same taps
    // are seen with and without a way to close.
    for (bool withBlock : { true, false }) {
        SCOPED_TRACE(withBlock);
        auto page = KVCouponSuccessViewController::create();
        // The amount is given in hundredths: "1234" has to appear as "12.34".
        page->setDiscountAmount("1234");
        page->setCouponType("满减券");
        int closed = 0;
        if (withBlock)
            page->setDismissBlock([&] {
                ++closed;
                page->dismissViewControllerAnimated(false);
            });
        // With this style the presenter's view stays in the window behind the page, which is
        // checked right after presenting.
        page->setModalPresentationStyle(ui::ModalPresentationStyle::OverCurrentContext);
        presenter->presentViewController(page, false);
        settle(1);
        EXPECT_TRUE(presenter->view()->window()) << "the presenter stays visible";
        EXPECT_TRUE(driver().findByText("恭喜获得"));
        EXPECT_TRUE(driver().findByText("12.34"));
        EXPECT_TRUE(driver().findByText("满减券"));
        EXPECT_EQ(
            page->plumoraLabel()->attributedText().string(), KVCouponSuccessViewController::kWhereToFind);
        // On the card: nothing.
        ASSERT_TRUE(driver().tap(page->redBgImageView())) << driver().describeScreen();
        settle(1);
        EXPECT_EQ(closed, 0);
        EXPECT_EQ(presenter->presentedViewController(), page);
        if (withBlock) {
            ASSERT_TRUE(driver().saveScreenshot(outputPath("coupon-received.png")));
            // Outside the card: the block.
            ASSERT_TRUE(driver().tapAt({ 10, 20 })) << driver().describeScreen();
            settle(1);
            EXPECT_EQ(closed, 1);
            EXPECT_FALSE(presenter->presentedViewController());
        } else {
            // Both taps must land, so that the page staying open shows that the touches were
            // received and had no effect, not that they missed.
            ASSERT_TRUE(driver().tapAt({ 10, 20 })) << driver().describeScreen();
            ASSERT_TRUE(driver().tap(page->watchCouponButton()));
            settle(1);
            EXPECT_EQ(presenter->presentedViewController(), page) << "nothing closes a page without a block";
            // Without a block the test has to dismiss the page itself, or the presenter would be
            // left with a page on top.
            page->dismissViewControllerAnimated(false);
            settle(1);
        }
    }
}

TEST_F(CouponViewTest, TheFAQPageOpensOneAnswerAtATime)
{
    launchApp();
    signInDemo();
    settle();
    auto faq = HelperViewController::create();
    faq->setDocumentType(2);
    faq->setTitle("澄苑帮助");
    homeNavigation()->pushViewController(faq, false);
    settle(1);
    auto table = faq->groupTableView();
    // Rows 2 and 4 are used below, so fewer than five questions has to stop the test here.
    ASSERT_GE(faq->questionsList().size(), 5u);
    EXPECT_EQ(table->numberOfRowsInSection(0), static_cast<long>(faq->questionsList().size()));
    // The index path is row first, then section: { 2, 0 } is the third question in the only
    // section used. The folded height is kept to the question plus 30, rounded down.
    const double folded = *faq->heightForRowAtIndexPath(*table, { 2, 0 });
    EXPECT_EQ(folded, std::floor(faq->questionHeight(2) + 30));
    ASSERT_TRUE(driver().selectRow(table, { 2, 0 })) << driver().describeScreen();
    settle(1);
    EXPECT_EQ(faq->selectIndexPath(), 2);
    EXPECT_EQ(*faq->heightForRowAtIndexPath(*table, { 2, 0 }),
        std::floor(faq->answerHeight(2) + faq->questionHeight(2) + 30 + 70))
        << "the third answer of the fund list is 70 higher";
    EXPECT_TRUE(driver().findByText(faq->answerList()[2]));
    ASSERT_TRUE(driver().saveScreenshot(outputPath("faq-open.png")));
    // Choosing another row moves the selection there and folds the third answer without a separate
    // tap on it.
    ASSERT_TRUE(driver().selectRow(table, { 0, 0 }));
    settle(1);
    EXPECT_EQ(faq->selectIndexPath(), 0) << "the answer moved";
    EXPECT_FALSE(driver().findByText(faq->answerList()[2]));
    ASSERT_TRUE(driver().selectRow(table, { 0, 0 }));
    settle(1);
    EXPECT_FALSE(faq->selectIndexPath()) << "tapped twice: folded again";

    auto fund = HelperViewController::create();
    fund->setDocumentType(2);
    // With this flag the page arrives with an answer already open, so no row is tapped before the
    // selection is read.
    fund->setIsFromFundPurchase(true);
    homeNavigation()->pushViewController(fund, false);
    settle(1);
    EXPECT_EQ(fund->selectIndexPath(), 4) << "the fifth answer opens from a fund purchase";
    auto cell
        = std::dynamic_pointer_cast<HelperCell>(fund->groupTableView()->cellForRowAtIndexPath({ 4, 0 }));
    ASSERT_TRUE(cell);
    EXPECT_TRUE(cell->isUnfolded());
    // The first row is checked as well, to show that the preset selection opens its own cell and
    // leaves this one folded.
    auto other
        = std::dynamic_pointer_cast<HelperCell>(fund->groupTableView()->cellForRowAtIndexPath({ 0, 0 }));
    ASSERT_TRUE(other);
    EXPECT_FALSE(other->isUnfolded());

    auto none = HelperViewController::create();
    // A document type without a list gives a page with no rows rather than a failure, and the
    // counted height then still comes to 30.
    none->setDocumentType(9);
    homeNavigation()->pushViewController(none, false);
    settle(1);
    EXPECT_EQ(none->groupTableView()->numberOfRowsInSection(0), 0);
    EXPECT_EQ(none->countCellHeight(), 30);
}

} // namespace
