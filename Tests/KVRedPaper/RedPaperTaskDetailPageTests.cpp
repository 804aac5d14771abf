// The detail page on its own navigation stack, signed in against the sandbox's red-packet host: the
// join's order-state queries (five in a row, then "再次查询", which asks once), a refused join, a failed
// join's page, and a time task grabbed once the manual clock passes its opening.

#include "Tests/KVRedPaper/RedPaperTestSupport.h"
#include "Tests/Sandbox/HandlerOverride.h"

#include "KVRedPaper/Controller/KVAssignmentHallViewController.h"
#include "KVRedPaper/Controller/KVMyRedPaperViewController.h"
#include "KVRedPaper/Controller/KVRedPaperDetailViewController.h"
#include "KVRedPaper/Controller/KVRedPaperPartSucessViewController.h"
#include "KVRedPaper/Controller/KVRedPaperShareImageViewController.h"
#include "KVRedPaper/View/KVDIYRefreshAutoNormalFooter.h"
#include "KVRedPaper/View/KVRedPaperDetailShareView.h"
#include "KVRedPaper/Model/KVRedPaperDetailDTO.h"
#include "KVRedPaper/View/KVRedPaperDetailTableHeadView.h"
#include "KVRedPaper/View/KVRedPaperDetailTableViewCell.h"
#include "KVRedPaper/View/KVRedPaperOpenGif.h"
#include "KVRedPaper/View/KVSuccessVersionOneView.h"
#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/DateFormatter.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Renderer.h"
#include "Platform/UI/TableView.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/TextLayout.h"

#include <atomic>
#include <cmath>

namespace {

using platform::Value;
using sandbox::RedPaperRole;

class RedPaperDetailPageTest : public redpapertest::RedPaperAppTest {
protected:
    void SetUp() override
    {
        RedPaperAppTest::SetUp();
        signInDemo();
        window_ = platform::ui::ApplicationWindow::create({ 0, 0, 320, 568 });
        navigation_ = platform::ui::NavigationController::create();
        window_->setRootViewController(navigation_);
        window_->makeKeyAndVisible();
        navigation_->pushViewController(platform::ui::ViewController::create(), false);
    }
    void TearDown() override
    {
        navigation_.reset();
        window_.reset();
        RedPaperAppTest::TearDown();
    }
    void settleDetail()
    {
        for (int i = 0; i < 4; ++i) {
            advance(0.25);
            runMainUntilIdle();
        }
    }
    static double clockMs() { return std::floor(platform::Clock::current().now() * 1000.0); }
    static void seedTask(const std::string& number, const std::string& hbType, double endTime, long closeTime,
        const std::string& code, bool demoJoined)
    {
        RedPaperRole::Task task;
        task.taskOrderNo = number;
        task.promoter = kOtherAlias;
        task.hbType = hbType;
        task.singleAmount = 300;
        task.personNum = hbType == "1" ? 3 : 0;
        task.secretCode = code;
        task.endTime = endTime;
        task.closeTime = closeTime;
        task.shareUrl = "https://share.example/redpaper/" + number;
        ASSERT_TRUE(RedPaperRole::seedTask(store(), task));
        RedPaperRole::SubTask sub;
        sub.subTaskOrderNo = "S" + number + "A";
        sub.taskOrderNo = number;
        sub.alias = kOtherAlias;
        sub.payedTime = "1";
        ASSERT_TRUE(RedPaperRole::seedSubTask(store(), sub));
        if (demoJoined) {
            sub.subTaskOrderNo = "S" + number + "B";
            sub.alias = demo().loginName;
            ASSERT_TRUE(RedPaperRole::seedSubTask(store(), sub));
        }
    }
    std::shared_ptr<KVRedPaperDetailViewController> openDetail(const std::string& number)
    {
        auto page = KVRedPaperDetailViewController::create();
        page->setStrTaskOrderNo(number);
        navigation_->pushViewController(page, false);
        EXPECT_TRUE(runMainUntil([&] { return page->redPaperDetailDTO() != nullptr; }, 30));
        settleDetail();
        return page;
    }
    // Counts the order-state queries and answers each with `reply`.
    void scriptStatus(Value reply)
    {
        sandboxtest::overrideHandler(apptest::appServer(), sandbox::HostRole::RedPaper, "GET",
            std::string(RedPaperRole::kBasePath) + "hbTask/queryOrderInfoBySubTaskOrderNo.do",
            [this, reply](const sandbox::SandboxRequest&) {
                ++asked_;
                return sandbox::SandboxReply::json(reply);
            });
    }
    static Value statusReply(const std::string& status, const std::string& failCode = "")
    {
        return Value::dictionary({ { "responseCode", "0000" },
            { "responseData",
                Value::dictionary(
                    { { "status", status }, { "failCode", failCode }, { "shareUrl", "https://s/t" } }) } });
    }
    std::atomic<int> asked_ { 0 };
    std::shared_ptr<platform::ui::ApplicationWindow> window_;
    std::shared_ptr<platform::ui::NavigationController> navigation_;
};

TEST_F(RedPaperDetailPageTest, UnsettledJoinsAskFiveTimesThenOfferTheQueryAgainWhichAsksOnce)
{
    seedTask("HBD000000000001", "1", 0, 0, "44556677", false);
    // Opened from the hall, which hears of the join.
    auto hall = KVAssignmentHallViewController::create();
    navigation_->pushViewController(hall, false);
    auto page = openDetail("HBD000000000001");
    EXPECT_EQ(page->tableHeadView()->btnletterhead()->currentTitle(), "戳我参与");
    // A refused join shows the server's message and reloads the task.
    answer("hbTask/partakeTask.do",
        Value::dictionary({ { "responseCode", "2016" }, { "responseMsg", "任务人数已满" } }));
    const auto headBefore = page->tableHeadView();
    ASSERT_TRUE(driver().tap(page->tableHeadView()->btnletterhead()));
    ASSERT_TRUE(runMainUntil([&] { return driver().findByText("任务人数已满") != nullptr; }, 30));
    ASSERT_TRUE(runMainUntil([&] { return page->tableHeadView() != headBefore; }, 30)) << "reloaded";
    EXPECT_FALSE(page->isLoadSDK());
    EXPECT_TRUE(hall->isHallNeedRefresh());
    // The tip goes by itself.
    for (int i = 0; i < 4; ++i)
        settleDetail();
    EXPECT_FALSE(driver().findByText("任务人数已满"));
    scriptStatus(statusReply("13"));
    page->didFinishSDKPayment(nullptr);
    ASSERT_TRUE(runMainUntil(
        [&] { return page->tableHeadView()->btnletterhead()->currentTitle() == "再次查询"; }, 30));
    settleDetail();
    EXPECT_EQ(asked_.load(), 5);
    EXPECT_EQ(page->tableHeadView()->labTopshare()->text(), "参与结果获取异常");
    ASSERT_TRUE(driver().tap(page->tableHeadView()->btnletterhead())) << driver().describeScreen();
    settleDetail();
    EXPECT_EQ(asked_.load(), 6);
    EXPECT_EQ(page->tableHeadView()->btnletterhead()->currentTitle(), "再次查询");
    // Every payment starts counting anew.
    page->didFinishSDKPayment(nullptr);
    settleDetail();
    EXPECT_EQ(asked_.load(), 11);
    // A refused query shows its message and keeps the query again.
    scriptStatus(Value::dictionary({ { "responseCode", "2010" }, { "responseMsg", "订单不存在" } }));
    ASSERT_TRUE(driver().tap(page->tableHeadView()->btnletterhead()));
    ASSERT_TRUE(runMainUntil([&] { return driver().findByText("订单不存在") != nullptr; }, 30));
    EXPECT_EQ(page->tableHeadView()->btnletterhead()->currentTitle(), "再次查询");
}

TEST_F(RedPaperDetailPageTest, ALateTimeTaskJoinShowsTheFailurePageWithTheClosingMinutes)
{
    seedTask("HBD000000000002", "2", clockMs() + 3600000, 15, "44556678", false);
    auto page = openDetail("HBD000000000002");
    scriptStatus(statusReply("12", "0256"));
    page->didFinishSDKPayment(nullptr);
    std::shared_ptr<KVRedPaperPartSucessViewController> failed;
    ASSERT_TRUE(runMainUntil(
        [&] {
            return static_cast<bool>(failed = std::dynamic_pointer_cast<KVRedPaperPartSucessViewController>(
                                         navigation_->topViewController()));
        },
        30));
    settleDetail();
    EXPECT_FALSE(failed->isSucess);
    EXPECT_EQ(failed->closeTime, "15");
    EXPECT_EQ(failed->failCode, "0256");
    EXPECT_EQ(failed->pageTitle(), "任务大厅-详情-参与失败");
    EXPECT_FALSE(failed->shareView());
    ASSERT_TRUE(failed->versionOneView());
    EXPECT_TRUE(failed->versionOneView()->btnDetail()->isHidden());
    EXPECT_TRUE(driver().findByText("参与失败"));
    EXPECT_EQ(failed->versionOneView()->labguanggao()->text(),
        "参与超时，请在距任务结束15分钟前完成支付；资金将退回您的账户");
    // Another failure code reads as a lost race.
    navigation_->popViewControllerAnimated(false);
    settleDetail();
    scriptStatus(statusReply("12", "0255"));
    page->didFinishSDKPayment(nullptr);
    ASSERT_TRUE(runMainUntil(
        [&] { return driver().findByText("有小伙伴抢先付款成功，下次要迅速哦~") != nullptr; }, 30));
}

TEST_F(RedPaperDetailPageTest, AJoinedTimeTaskIsGrabbedOnceTheClockPassesItsOpening)
{
    // Opens in three seconds; the demo user joined it before.
    seedTask("HBD000000000003", "2", clockMs() + 3000, 0, "44556679", true);
    // Opened from the history, which hears of the grab.
    auto history = KVMyRedPaperViewController::create();
    navigation_->pushViewController(history, false);
    auto page = openDetail("HBD000000000003");
    auto head = page->tableHeadView();
    EXPECT_EQ(head->btnletterTimeHead()->currentTitle(), "等待开抢");
    EXPECT_TRUE(head->hasTimer());
    EXPECT_EQ(page->labLookMyFriend()->text(), "2个小伙伴已参与");
    // "等待开抢" does nothing.
    ASSERT_TRUE(driver().tap(head->btnletterTimeHead()));
    settleDetail();
    EXPECT_FALSE(lastRequest("hbTaskSaloon/grabHongbao.do"));
    // At zero the page reloads into the grab.
    advance(3.0);
    ASSERT_TRUE(runMainUntil(
        [&] { return page->tableHeadView()->btnletterTimeHead()->currentTitle() == "抢红包"; }, 30));
    settleDetail();
    EXPECT_FALSE(head->hasTimer()) << "the replaced header's countdown stopped";
    EXPECT_TRUE(page->tableHeadView()->isPulsing());
    const long long before = sandbox::PaymentCashier::balanceFen(store(), demo().loginName);
    ASSERT_TRUE(driver().tap(page->tableHeadView()->btnletterTimeHead())) << driver().describeScreen();
    ASSERT_TRUE(runMainUntil([&] { return page->opengif() != nullptr; }, 30)) << driver().describeScreen();
    // Everyone gets a packet: two shares of 3.00 split in two.
    EXPECT_EQ(page->opengif()->lab()->text(), "3.00元");
    EXPECT_TRUE(history->isNeadRefresh());
    EXPECT_EQ(sandbox::PaymentCashier::balanceFen(store(), demo().loginName), before + 300);
    EXPECT_EQ(lastFields("hbTaskSaloon/grabHongbao.do")["userAlias"].string(), demo().loginName);

    // Another share version: three ways, the first opens the code picture.
    KVRedPaperShareVersionDTO::sharedInstance().setShareVersion(3);
    advance(1.1);
    runMainUntilIdle();
    ASSERT_TRUE(driver().tapAt({ 160, 300 })) << driver().describeScreen();
    settleDetail();
    ASSERT_FALSE(page->opengif());
    page->gotoshare();
    settleDetail();
    ASSERT_TRUE(page->shareView());
    ASSERT_EQ(page->shareView()->items().size(), 3u);
    ASSERT_TRUE(driver().tap(page->shareView()->items()[0]));
    settleDetail();
    auto picture
        = std::dynamic_pointer_cast<KVRedPaperShareImageViewController>(navigation_->topViewController());
    ASSERT_TRUE(picture) << driver().describeScreen();
    EXPECT_EQ(picture->sercetCode, "44556679");
    EXPECT_EQ(picture->fromWhereType, 2);

    // The page that showed the opening over the window does not own that window: once the stack and
    // the window are let go of, both go.
    std::weak_ptr<KVRedPaperDetailViewController> pageGone = page;
    std::weak_ptr<platform::ui::ApplicationWindow> windowGone = window_;
    picture.reset();
    page.reset();
    head.reset();
    history.reset();
    navigation_.reset();
    window_.reset();
    settleDetail();
    EXPECT_FALSE(windowGone.lock());
    EXPECT_FALSE(pageGone.lock());
}

TEST_F(RedPaperDetailPageTest, ParticipantsPageByTheFirstPagesTimeAsTheUserScrolls)
{
    // A time task with 25 paid participants.
    seedTask("HBD000000000009", "2", clockMs() + 3600 * 1000.0, 0, "44556690", false);
    for (int i = 2; i <= 25; ++i) {
        RedPaperRole::SubTask sub;
        sub.subTaskOrderNo = "SHBD000000000009P" + std::to_string(i);
        sub.taskOrderNo = "HBD000000000009";
        sub.alias = "1360000" + std::to_string(1000 + i);
        sub.payedTime = std::to_string(i);
        ASSERT_TRUE(RedPaperRole::seedSubTask(store(), sub));
    }
    auto page = openDetail("HBD000000000009");
    ASSERT_EQ(page->redPaperListArr().size(), 10u);
    const std::string path = "hbTaskSaloon/querySubTaskListByTaskOrderNoNew.do";
    auto first = lastFields(path);
    EXPECT_EQ(first["currentPage"].string(), "1");
    EXPECT_FALSE(first.contains("queryTime")) << "no query time on page 1";
    EXPECT_EQ(first["subTaskTotalCount"].string(), "25") << "the detail's count of participants";
    // Scrolling to the end asks for the next pages with the time of the page before, until all are held.
    const auto asked = [&] {
        return apptest::appServer()
            .receivedRequests(sandbox::HostRole::RedPaper, std::string(RedPaperRole::kBasePath) + path)
            .size();
    };
    const auto before = asked();
    for (int pan = 0; pan < 10 && page->redPaperListArr().size() < 25; ++pan) {
        // A finger on the rows, near the foot of the screen, moved up to the top.
        std::vector<platform::gfx::Point> path;
        for (int step = 0; step <= 25; ++step)
            path.push_back({ 160, 540.0 - step * 20 });
        ASSERT_TRUE(driver().drag(path)) << driver().describeScreen();
        settleDetail();
    }
    EXPECT_EQ(page->redPaperListArr().size(), 25u);
    EXPECT_EQ(page->currentPage(), 3);
    EXPECT_EQ(asked(), before + 2) << "pages 2 and 3, once each";
    auto last = lastFields(path);
    EXPECT_EQ(last["currentPage"].string(), "3");
    EXPECT_TRUE(last.contains("queryTime"));
    EXPECT_FALSE(last["queryTime"].string().empty());
    EXPECT_EQ(page->refreshFooter()->state(), KVRefreshAutoStateFooter::NoMoreData);
    EXPECT_EQ(page->tableDetail()->numberOfRowsInSection(0), 25);
    // A pull from the top starts over at page 1.
    page->tableDetail()->setContentOffset({ 0, 0 }, false);
    runMainUntilIdle();
    driver().pullDown(page->tableDetail(), 150);
    ASSERT_TRUE(runMainUntil([&] { return lastFields(path)["currentPage"].string() == "1"; }, 30));
    settleDetail();
    EXPECT_EQ(page->redPaperListArr().size(), 10u);
    EXPECT_EQ(page->refreshFooter()->state(), KVRefreshAutoStateFooter::Idle);
}

} // namespace

namespace {

// A participant's row names the member as the page gives it (the masked phone) and its payment time
// as a person reads it, on the phone's calendar: never the clock's raw milliseconds.
TEST_F(RedPaperDetailPageTest, AParticipantsRowShowsTheMemberAndTheTimeOfItsPayment)
{
    seedTask("HBD000000000031", "2", clockMs() + 3600 * 1000.0, 0, "44556631", false);
    const double paidAt = clockMs();
    RedPaperRole::SubTask sub;
    sub.subTaskOrderNo = "SHBD000000000031P";
    sub.taskOrderNo = "HBD000000000031";
    sub.alias = "13600001234";
    sub.payedTime = std::to_string(static_cast<long long>(paidAt));
    ASSERT_TRUE(RedPaperRole::seedSubTask(store(), sub));
    auto page = openDetail("HBD000000000031");
    ASSERT_TRUE(page);
    const long rows = page->tableDetail()->numberOfRowsInSection(0);
    ASSERT_GE(rows, 2);
    std::shared_ptr<KVRedPaperDetailTableViewCell> row;
    for (long i = 0; i < rows && !row; ++i) {
        auto cell = std::dynamic_pointer_cast<KVRedPaperDetailTableViewCell>(
            page->tableDetail()->cellForRowAtIndexPath(platform::ui::IndexPath(i, 0)));
        if (cell && cell->labNum()->text() == "136****1234")
            row = cell;
    }
    ASSERT_TRUE(row) << driver().describeScreen();
    const std::string shown = row->labTime()->text();
    EXPECT_EQ(shown,
        platform::DateFormatter::string(
            platform::Date::fromTimeIntervalSince1970(paidAt / 1000.0), "yyyy-MM-dd HH:mm:ss"));
    EXPECT_EQ(shown.find(sub.payedTime), std::string::npos) << "the raw clock shows: " << shown;
}

} // namespace

namespace {

// The participants' caption sits on the divider's gap: no rule is drawn through its text. Judged on
// the divider's own pixels under the caption, on the screen as drawn.
TEST_F(RedPaperDetailPageTest, TheParticipantsCaptionIsNotStruckThroughByItsDivider)
{
    seedTask("HBD000000000032", "1", clockMs() + 3600 * 1000.0, 0, "44556632", false);
    auto page = openDetail("HBD000000000032");
    ASSERT_TRUE(page);
    auto caption = page->labLookMyFriend();
    ASSERT_TRUE(caption);
    ASSERT_FALSE(caption->text().empty());
    auto header = page->tableDetail()->tableHeaderView();
    ASSERT_TRUE(header);
    std::shared_ptr<platform::ui::ImageView> divider;
    for (const auto& view : header->subviews()) {
        auto picture = std::dynamic_pointer_cast<platform::ui::ImageView>(view);
        if (picture && picture->frame().intersects(caption->frame()))
            divider = picture;
    }
    ASSERT_TRUE(divider) << "the divider lies across the caption";
    auto drawn = platform::ui::Renderer::snapshot(*divider, 2);
    ASSERT_TRUE(drawn);
    // The caption's text in the divider's points: its width of the text, centred in the label.
    const double textWidth = platform::gfx::TextLayout::sizeOfLine(caption->text(), caption->font()).width;
    const double middle = caption->frame().midX() - divider->frame().minX();
    int ruled = 0;
    for (double x = middle - textWidth / 2; x < middle + textWidth / 2; x += 0.5) {
        for (double y = 0; y < divider->frame().size.height; y += 0.5) {
            if (drawn->colorAtPixel(static_cast<int>(x * 2), static_cast<int>(y * 2)).alpha() > 0.1)
                ++ruled;
        }
    }
    EXPECT_EQ(ruled, 0) << "the divider runs through \"" << caption->text() << "\"";
    // Beside the caption, on its left and on its right, the rules are drawn.
    for (const double x : { middle - textWidth / 2 - 20, middle + textWidth / 2 + 20 }) {
        int beside = 0;
        for (double y = 0; y < divider->frame().size.height; y += 0.5) {
            if (drawn->colorAtPixel(static_cast<int>(x * 2), static_cast<int>(y * 2)).alpha() > 0.1)
                ++beside;
        }
        EXPECT_GT(beside, 0) << "no rule at x " << x;
    }
}

} // namespace
