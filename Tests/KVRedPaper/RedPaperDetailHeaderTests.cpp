// The detail page's table header: which headline, second line and buttons each task state gives, the
// failure reason over the second line, the badges of a received time packet, and the countdown to a
// time task's opening on the manual clock against the server's offset.

#include "KVRedPaper/Model/KVRedPaperDetailDTO.h"
#include "KVRedPaper/View/KVRedPaperDetailTableHeadView.h"
#include "Platform/Foundation/Clock.h"
#include "Platform/Testing/PlatformTest.h"
#include "Platform/Testing/UI/UIDriver.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using platform::gfx::Rect;

// Fixture that builds the header directly, with no controller or request behind it. Each test
// hands a record to make() and reads the labels and buttons it gets back.
class RedPaperDetailHeaderTest : public platform::testing::PlatformTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up before the UI is reset, and TearDown runs the two in the
        // opposite order, so resetUI() runs between the base's set-up and its tear-down.
        PlatformTest::SetUp();
        platform::testing::UIDriver::resetUI();
    }
    void TearDown() override
    {
        platform::testing::UIDriver::resetUI();
        PlatformTest::TearDown();
    }
    // Milliseconds, the unit of the record's time fields, cut to a whole number so that adding and
    // subtracting whole offsets stays exact in a double.
    static double nowMs() { return std::floor(platform::Clock::current().now() * 1000.0); }
    std::shared_ptr<KVRedPaperDetailTableHeadView> make(
        const std::shared_ptr<KVRedPaperDetailDTO>& dto, std::function<void()> finish = {})
    {
        return KVRedPaperDetailTableHeadView::initWithFrame(Rect(0, 0, 320, 300), dto, std::move(finish));
    }
};

// The fixed amounts are what the expected texts come from: 12.5 is shown as "12.50元" and 3.21 as
// "3.21元". The opening time is now plus endOffsetMs, so a negative offset puts it in the past.
// With now left at 0 the record carries no server time.
std::shared_ptr<KVRedPaperDetailDTO> headRecord(const char* hbType, const char* partake, const char* status,
    const char* sub, double endOffsetMs = 0, double now = 0)
{
    auto dto = std::make_shared<KVRedPaperDetailDTO>();
    dto->hbType = hbType;
    dto->queryUserIsPartake = partake;
    dto->status = status;
    dto->queryUserSubTaskStatus = sub;
    dto->maxGetAmount = 12.5f;
    dto->queryUserGetAmount = 3.21;
    dto->closeTime = "5";
    dto->currentTime = now;
    dto->taskEndTime = now + endOffsetMs;
    return dto;
}

TEST_F(RedPaperDetailHeaderTest, EachStateTitlesItsHeadlineAndButtons)
{
    // One record and what the header must show for it. An empty string means the label or button
    // displays no text. mainActive is about touch only: "已参与" is a titled button that takes none.
    struct Case {
        const char* hbType;
        const char* partake;
        const char* status;
        const char* sub;
        double endOffset; // ms after the server's time
        const char* headline;
        const char* second;
        const char* main;
        const char* grab;
        bool agreement;
        bool mainActive;
    };
    // With partake "0" the rows differ by status; with "1" the subtask status matters too, and
    // status still counts: subtask "11" gives "已参与" at 101 but "戳我拆红包" at 111. Partake "2" leaves
    // everything blank. For a time task that is not joined, an opening one second past gives the
    // same page as status 111, while one due exactly now still invites the user to join, as the
    // countdown test shows.
    const Case cases[] = {
        { "1", "0", "101", "WCY", 0, "最高可分", "12.50元", "戳我参与", "", true, true },
        { "1", "0", "111", "WCY", 0, "任务已完成，红包正在被瓜分", "", "任务已完成", "", false, false },
        { "1", "0", "113", "WCY", 0, "任务已完成，红包已被瓜分", "", "任务已完成", "", false, false },
        { "1", "0", "112", "WCY", 0, "来晚了，任务失败", "", "任务超时", "", false, false },
        { "1", "1", "101", "11", 0, "最高可分", "12.50元", "已参与", "", false, false },
        { "1", "1", "111", "11", 0, "拼手气的时候到啦", "", "戳我拆红包", "", false, true },
        { "1", "1", "113", "15", 0, "您已分得", "3.21元", "红包已领", "", false, false },
        { "1", "1", "101", "12", 0, "", "", "退款中", "", false, false },
        { "1", "1", "114", "14", 0, "", "", "退款成功", "", false, false },
        { "1", "1", "114", "99", 0, "24小时未完成", "", "任务关闭", "", false, false },
        { "1", "2", "101", "11", 0, "", "", "", "", false, false },
        { "2", "0", "111", "WCY", 0, "", "红包开抢前5分钟任务关闭", "我也要发起", "", false, true },
        { "2", "0", "101", "WCY", -1000, "", "红包开抢前5分钟任务关闭", "我也要发起", "", false, true },
        { "2", "1", "101", "11", 0, "00时00分00秒", "红包正在开抢", "", "抢红包", false, false },
        { "2", "1", "111", "16", 0, "", "很遗憾，红包已被抢光，下次早点来哦~", "我也要发起", "", false,
            true },
        { "2", "1", "111", "98", 0, "", "很遗憾，红包已被抢光，下次早点来哦~", "我也要发起", "", false,
            true },
        { "2", "1", "101", "12", 0, "", "", "退款中", "", false, false },
    };
    // Read once and passed as the server's time, so server and device agree and each endOffset is
    // the whole distance to the opening.
    const double now = nowMs();
    for (const auto& c : cases) {
        auto head = make(headRecord(c.hbType, c.partake, c.status, c.sub, c.endOffset, now));
        const std::string label = std::string(c.hbType) + "/" + c.partake + "/" + c.status + "/" + c.sub;
        EXPECT_EQ(head->labTopshare()->displayedText(), c.headline) << label;
        EXPECT_EQ(head->labTopshareMoney()->displayedText(), c.second) << label;
        EXPECT_EQ(head->btnletterhead()->currentTitle(), c.main) << label;
        EXPECT_EQ(head->btnletterTimeHead()->currentTitle(), c.grab) << label;
        EXPECT_EQ(!head->btnagree()->isHidden(), c.agreement) << label;
        EXPECT_EQ(head->btnletterhead()->isUserInteractionEnabled(), c.mainActive) << label;
        // No row opens in the future, so none may start a countdown. A running one would also keep
        // its header alive after the loop drops it.
        EXPECT_FALSE(head->hasTimer()) << label;
    }
    // The best packet's title; the refund note.
    auto best = headRecord("1", "1", "113", "13");
    // "0" is the yes value of this flag, and of queryUserIsFirst in the badge test; "1" is no.
    best->queryUserIsBest = "0";
    EXPECT_EQ(make(best)->btnletterhead()->currentTitle(), "红包已领，最佳手气");
    auto refund = make(headRecord("1", "1", "101", "12"));
    EXPECT_FALSE(refund->labNote()->isHidden());
    EXPECT_EQ(refund->labNote()->text(), "资金会原路退回至您的付款账户");
    // The grab button pulses once the opening time has come.
    EXPECT_TRUE(make(headRecord("2", "1", "101", "11", 0, now))->isPulsing());
}

TEST_F(RedPaperDetailHeaderTest, NoRecordOffersTheQueryAgainAndAReasonReplacesTheSecondLine)
{
    // A null record is accepted input: the header is still built, and its main button stays
    // enabled because it is the way to ask again.
    auto none = make(nullptr);
    EXPECT_EQ(none->labTopshare()->text(), "参与结果获取异常");
    EXPECT_EQ(none->labTopshareMoney()->text(), "您可再次查询参与结果，参与失败系统将自动退款至您原账户");
    EXPECT_EQ(none->btnletterhead()->currentTitle(), "再次查询");
    EXPECT_TRUE(none->btnletterhead()->isUserInteractionEnabled());
    struct Reason {
        const char* text;
        bool shown;
    };
    // The literal texts "null" and "(null)" count as no reason, just like an empty one, and leave
    // the amount "12.50元" in place.
    for (const Reason r : { Reason { "任务已满员", true }, Reason { "null", false },
             Reason { "(null)", false }, Reason { "", false } }) {
        auto dto = headRecord("1", "0", "101", "WCY");
        dto->queryUserFailReason = r.text;
        auto head = make(dto);
        EXPECT_EQ(head->labTopshareMoney()->displayedText(), r.shown ? std::string(r.text) : "12.50元")
            << r.text;
    }
}

TEST_F(RedPaperDetailHeaderTest, AReceivedTimePacketShowsTheLastMatchingBadge)
{
    // The flags use "0" for yes. The checks rank first, then best, then the amount of 0.01, and a
    // later match replaces an earlier one: the third row meets all three conditions and shows only
    // the badge for 0.01.
    struct Case {
        const char* first;
        const char* best;
        double amount;
        const char* badge;
    };
    const Case cases[] = {
        { "0", "1", 2.0, "redpaper_detail_shousuxia" },
        { "0", "0", 2.0, "redpaper_detail_shouqixia" },
        { "0", "0", 0.01, "redpaper_detail_beijujun" },
        { "1", "1", 2.0, "" },
    };
    for (const auto& c : cases) {
        auto dto = headRecord("2", "1", "113", "15");
        dto->queryUserIsFirst = c.first;
        dto->queryUserIsBest = c.best;
        dto->queryUserGetAmount = c.amount;
        auto head = make(dto);
        EXPECT_EQ(head->badgeName(), c.badge) << c.first << c.best << c.amount;
        EXPECT_EQ(head->imageRightTop()->isHidden(), std::string(c.badge).empty());
    }
    // A people-count packet never has a badge.
    auto people = headRecord("1", "1", "113", "15");
    people->queryUserIsFirst = "0";
    people->queryUserIsBest = "0";
    EXPECT_EQ(make(people)->badgeName(), "");
}

TEST_F(RedPaperDetailHeaderTest, TheCountdownRunsOnTheServersOffsetAndFinishesOnce)
{
    // 3725 s is 1 × 3600 + 2 × 60 + 5. The second value shows that hours neither wrap at 24 nor
    // stop at two digits.
    EXPECT_EQ(KVRedPaperDetailTableHeadView::timeFormatted(3725), "01时02分05秒");
    EXPECT_EQ(KVRedPaperDetailTableHeadView::timeFormatted(360000), "100时00分00秒");
    // The server runs 100 s ahead of the device; the task opens 3 s after the server's time.
    const double device = nowMs();
    const double server = device + 100000;
    int finished = 0;
    // Watches the header's lifetime without extending it; a shared pointer here would hide whether
    // the countdown holds and releases it.
    std::weak_ptr<KVRedPaperDetailTableHeadView> weak;
    {
        // The opening is at server + 3 s, which is device + 103 s. Counting without the offset
        // would show 00时01分43秒 instead of three seconds.
        auto head = make(headRecord("2", "1", "101", "11", 3000, server), [&] { ++finished; });
        weak = head;
        EXPECT_EQ(head->btnletterTimeHead()->currentTitle(), "等待开抢");
        EXPECT_EQ(head->labTopshare()->text(), "00时00分03秒");
        // Despite its name, currentTime() gives the server's lead over the device: (device +
        // 100000) - device.
        EXPECT_DOUBLE_EQ(head->currentTime(), 100000);
        EXPECT_TRUE(head->hasTimer());
        bool today = false;
        // The day word is computed rather than written out, because a run within three seconds of
        // midnight has its opening tomorrow.
        const std::string clock = KVRedPaperDetailTableHeadView::openingClock(server + 3000, server, &today);
        EXPECT_EQ(head->labTopshareMoney()->text(),
            std::string("红包在") + (today ? "今天" : "明天") + clock + "开抢");
    }
    // The running countdown keeps the header the owner let go of.
    ASSERT_TRUE(weak.lock());
    // Moving the manual clock and then draining the main queue lets the due tick run: 3 s less 1 s
    // leaves 2 s. Each lock() below is a temporary, so the test does not keep the header itself.
    advance(1.0);
    runMainUntilIdle();
    EXPECT_EQ(weak.lock()->labTopshare()->text(), "00时00分02秒");
    advance(2.0);
    runMainUntilIdle();
    EXPECT_EQ(finished, 1);
    // Runs well past the end to show that no later tick calls finish a second time.
    advance(3.0);
    runMainUntilIdle();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(weak.lock()) << "released once the countdown ended";

    // Not joined, opening with the stop notice; an opening already due finishes after the build.
    auto open = make(headRecord("2", "0", "101", "WCY", 0, nowMs()), [&] { ++finished; });
    EXPECT_EQ(open->btnletterhead()->currentTitle(), "戳我参与");
    EXPECT_EQ(open->labTopshare()->text(), "0小时0分0秒");
    EXPECT_NE(open->labTopshareMoney()->text().find("，开抢前5分钟停止参与"), std::string::npos);
    EXPECT_FALSE(open->hasTimer());
    EXPECT_EQ(finished, 1) << "posted, not called inside the build";
    runMainUntilIdle();
    EXPECT_EQ(finished, 2);
    // A stopped countdown never finishes.
    auto stopped = make(headRecord("2", "0", "101", "WCY", 5000, nowMs()), [&] { ++finished; });
    ASSERT_TRUE(stopped->hasTimer());
    stopped->stopNStimer();
    // Ten seconds pass the opening, which was five away, so a countdown still running would have
    // raised the count to 3.
    advance(10);
    runMainUntilIdle();
    EXPECT_EQ(finished, 2);
    // Without a server clock, the device's.
    auto deviceOnly = headRecord("2", "0", "101", "WCY", 0, 0);
    // The record's currentTime is 0, which is read as no server time and not as a clock at zero.
    // The offset stays 0 and the wait is the plain 61 s, one minute and one second.
    deviceOnly->taskEndTime = nowMs() + 61000;
    auto local = make(deviceOnly);
    EXPECT_EQ(local->labTopshare()->text(), "00时01分01秒");
    EXPECT_DOUBLE_EQ(local->currentTime(), 0);
    // It counts on the device's clock to its end and then lets go of itself, so no header outlives
    // the test holding itself.
    std::weak_ptr<KVRedPaperDetailTableHeadView> localWeak = local;
    // Drops the test's own reference, so from here only the running countdown keeps the header.
    local.reset();
    advance(60.0);
    runMainUntilIdle();
    // One second before the end the header must still exist; ASSERT stops the test here rather
    // than letting the next line dereference null.
    ASSERT_TRUE(localWeak.lock());
    EXPECT_EQ(localWeak.lock()->labTopshare()->text(), "00时00分01秒");
    advance(1.0);
    runMainUntilIdle();
    EXPECT_FALSE(localWeak.lock()) << "released once the countdown ended";
}

} // namespace
