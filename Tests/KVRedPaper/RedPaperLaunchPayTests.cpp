// Launching a task from the form: the order's dictionary per mode, refusals, the order-state queries
// after a payment (how many, what they hand the success page), and the success page's share panel.
// The form sits on its own navigation stack, signed in against the sandbox's red-packet host.

#include "Tests/KVRedPaper/RedPaperTestSupport.h"
#include "Tests/Sandbox/HandlerOverride.h"

#include "KVRedPaper/Controller/KVLaunchSucessViewController.h"
#include "KVRedPaper/Controller/KVRedPaperDetailViewController.h"
#include "KVRedPaper/Controller/KVAssignmentHallViewController.h"
#include "KVRedPaper/Controller/KVRedPaperShareImageViewController.h"
#include "KVRedPaper/Controller/KVRedpaperMyLaunchViewController.h"
#include "KVRedPaper/Model/KVRedPaperShareImageDTO.h"
#include "KVRedPaper/Model/KVRedpaperSucessViewInfo.h"
#include "KVRedPaper/View/KVRedPaperMyLaunchTaskFootView.h"
#include "KVRedPaper/View/KVRedPaperShareView.h"
#include "KVRedPaper/View/KVRedPaperSuccessVersionTwoView.h"
#include "KVRedPaper/View/KVSuccessVersionOneView.h"
#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/LinkLabel.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Pasteboard.h"
#include "Platform/UI/Screen.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Switch.h"
#include "KVCommonLibs/KVFoundation/ShareKit/ShareKit.h"

#include <atomic>
#include <mutex>

namespace {

using platform::Value;
using sandbox::RedPaperRole;

// Covers what follows the launch button: the order sent, the order-state queries after a payment,
// and the success page with its shares. Tests either tap through the form against a scripted order
// reply, or skip the cashier by calling didFinishSDKPayment themselves and let
// RedPaperScriptedStatus answer the queries. The number of queries asked is then compared with
// what the form counted or with the page it opened.
class RedPaperLaunchPayTest : public redpapertest::RedPaperOwnStackTest {
protected:
    void SetUp() override
    {
        RedPaperAppTest::SetUp();
        signInDemo();
        openOwnStack();
    }
    void settle()
    {
        // 3 seconds of test time in six steps, with the main queue drained after each. Tests also
        // use it after an expected outcome, to give an unwanted extra query time to show itself.
        for (int i = 0; i < 6; ++i) {
            advance(0.5);
            runMainUntilIdle();
        }
    }
    void putKeyboardAway()
    {
        // Taps an empty spot near the left edge, which ends editing. A failed ASSERT leaves just
        // this helper, and the calling test goes on.
        ASSERT_TRUE(driver().tapAt({ 5, 150 })) << driver().describeScreen();
        settle();
    }
    // A people-count form of `people` at `amount`, ready to launch.
    std::shared_ptr<KVRedpaperMyLaunchViewController> fillPeopleForm(const char* people, const char* amount)
    {
        auto form = openForm();
        // EXPECT and not ASSERT, since ASSERT returns without a value and can't be used in a
        // function that returns the form.
        EXPECT_TRUE(typeInto("redpaper.launch.101", people));
        EXPECT_TRUE(typeInto("redpaper.launch.102", amount));
        putKeyboardAway();
        EXPECT_TRUE(form->personFootView()->isLaunchEnabled());
        return form;
    }
    std::shared_ptr<KVLaunchSucessViewController> successPage() const
    {
        // Null while another page is on top, so it also serves as the condition to wait for.
        return std::dynamic_pointer_cast<KVLaunchSucessViewController>(navigation_->topViewController());
    }
};

// Answers the order-state query from a script of replies (the last one repeats) and counts the queries.
struct RedPaperScriptedStatus {
    // Held while a reply is picked, so that handler calls on different threads take their replies
    // one at a time.
    std::mutex mutex;
    // Needs at least one reply before a query comes: with an empty list, size() - 1 wraps round to
    // a huge number and the index is out of range.
    std::vector<Value> replies;
    // Atomic because the tests read it without taking the mutex.
    std::atomic<int> asked { 0 };

    // The handler keeps a pointer to this object, which therefore has to stay alive and in place
    // as long as queries can reach it.
    void install()
    {
        sandboxtest::overrideHandler(apptest::appServer(), sandbox::HostRole::RedPaper, "GET",
            std::string(RedPaperRole::kBasePath) + "hbTask/queryOrderInfoBySubTaskOrderNo.do",
            [this](const sandbox::SandboxRequest&) {
                std::lock_guard lock(mutex);
                // The count before the increment is the index. With three replies, the first query
                // gets reply 0, the third gets reply 2, and a fourth gets min(3, 2) = 2, the last
                // one again.
                const std::size_t at = static_cast<std::size_t>(asked++);
                return sandbox::SandboxReply::json(replies[std::min(at, replies.size() - 1)]);
            });
    }
    // Wraps a payment state in a reply that itself succeeded: "0000" says the query was answered,
    // and the status inside the data says how the payment stands.
    static Value status(const std::string& code, Value data = Value::dictionary())
    {
        data.set("status", code);
        return Value::dictionary({ { "responseCode", "0000" }, { "responseData", data } });
    }
};

TEST_F(RedPaperLaunchPayTest, TheOrderCarriesEachModesFieldsInFen)
{
    // Refused orders keep the cashier closed and show the server's message; the form stays.
    answer("hbTask/createTaskOrderNew.do",
        Value::dictionary({ { "responseCode", "2006" }, { "responseMsg", "金额超限" } }));
    // 19.99 is a telling amount: times 100 it falls just under 1999 in binary floating point, so
    // cutting off the fraction would send 1998.
    auto form = fillPeopleForm("3", "19.99");
    // The hall switch off: the task is not listed.
    auto hallSwitch = driver().findByAccessibilityId("redpaper.launch.showType");
    ASSERT_TRUE(hallSwitch) << driver().describeScreen();
    ASSERT_TRUE(driver().tap(hallSwitch));
    EXPECT_EQ(form->strShowType(), "0");
    ASSERT_TRUE(driver().tap(form->personFootView()->btnLaunchRedPaper()));
    ASSERT_TRUE(runMainUntil([&] { return driver().findByText("金额超限") != nullptr; }, 30))
        << driver().describeScreen();
    // A refusal ends the launching state, so the launch button can be used again on the same form.
    EXPECT_FALSE(form->isLaunching());
    EXPECT_EQ(navigation_->topViewController(), form);
    Value fields = lastFields("hbTask/createTaskOrderNew.do");
    EXPECT_EQ(fields["singleAmount"].string(), "1999");
    EXPECT_EQ(fields["hbTheme"].string(), "拼手气任务");
    EXPECT_EQ(fields["hbType"].string(), "1");
    EXPECT_EQ(fields["personNum"].string(), "3");
    EXPECT_EQ(fields["showType"].string(), "0");
    EXPECT_EQ(fields["channelNo"].string(), "QAV_IOS");
    EXPECT_EQ(fields["userAlias"].string(), demo().loginName);
    // The time form was never filled: its default time and no packet count.
    EXPECT_EQ(fields["taskEndTime"].string(), "10");
    EXPECT_EQ(fields["grantNum"].string(), "");
    // The service name is read from the request itself, while the order's fields come from the
    // dictionary it carries.
    EXPECT_EQ(lastRequest("hbTask/createTaskOrderNew.do")->field("service"), "hb_create_task_order_new");
    // 6 seconds let the refusal's tip go. The next order waits for the same text, and the old tip
    // would end that wait before the new order was answered.
    settle();
    settle();

    // The time mode: everyone gets a packet, never listed, no people count.
    form->segChange(1);
    settle();
    ASSERT_TRUE(typeInto("redpaper.launch.201", "1.15"));
    putKeyboardAway();
    ASSERT_TRUE(driver().tap(form->timeFootView()->btnChange())) << driver().describeScreen();
    ASSERT_TRUE(form->timeFootView()->isLaunchEnabled());
    ASSERT_TRUE(driver().tap(form->timeFootView()->btnLaunchRedPaper()));
    ASSERT_TRUE(runMainUntil([&] { return driver().findByText("金额超限") != nullptr; }, 30));
    fields = lastFields("hbTask/createTaskOrderNew.do");
    // 1.15 is another amount that lands just under its whole number when multiplied by 100;
    // truncated, it would be sent as 114.
    EXPECT_EQ(fields["singleAmount"].string(), "115");
    EXPECT_EQ(fields["hbType"].string(), "2");
    EXPECT_EQ(fields["grantNum"].string(), "0");
    EXPECT_EQ(fields["showType"].string(), "0");
    // The key is absent altogether, not empty. The people-count order is different: it does carry
    // the time mode's fields, with taskEndTime at its default and grantNum empty.
    EXPECT_FALSE(fields.contains("personNum"));

    // "0000" without an order to pay is the server being busy.
    answer("hbTask/createTaskOrderNew.do",
        Value::dictionary({ { "responseCode", "0000" },
            { "responseData", Value::dictionary({ { "subTaskOrderNo", "S1" } }) } }));
    settle();
    settle();
    ASSERT_TRUE(driver().tap(form->timeFootView()->btnLaunchRedPaper()));
    ASSERT_TRUE(runMainUntil(
        [&] { return driver().findByText(KVRedpaperMyLaunchViewController::kServerBusyTip) != nullptr; },
        30));
    // The launching state ends here too, although the reply code was a success.
    EXPECT_FALSE(form->isLaunching());
}

TEST_F(RedPaperLaunchPayTest, SixUnconfirmedRepliesEndTheQueriesWithTheUnknownTip)
{
    RedPaperScriptedStatus script;
    // One reply is enough, since the last one repeats: each query in this part of the test is
    // answered "10", not yet confirmed.
    script.replies = { RedPaperScriptedStatus::status("10") };
    script.install();
    auto form = openForm();
    // Called directly, as if the cashier had just closed, so no order and no payment are needed.
    form->didFinishSDKPayment(nullptr);
    ASSERT_TRUE(runMainUntil(
        [&] { return driver().findByText(KVRedpaperMyLaunchViewController::kUnknownPaymentTip) != nullptr; },
        30))
        << driver().describeScreen();
    // The tip is already up; the extra 3 seconds would let a seventh query come in and spoil the
    // count.
    settle();
    EXPECT_EQ(script.asked.load(), 6);
    EXPECT_EQ(form->lunxunNum(), 6);
    EXPECT_EQ(navigation_->topViewController(), form);
    EXPECT_FALSE(form->isLaunching());
    // A new payment starts counting again; a failed query stops at once.
    sandboxtest::overrideHandler(apptest::appServer(), sandbox::HostRole::RedPaper, "GET",
        std::string(RedPaperRole::kBasePath) + "hbTask/queryOrderInfoBySubTaskOrderNo.do",
        [&](const sandbox::SandboxRequest&) {
            // The new handler goes on with the same counter, so the single query of the second
            // payment brings it from 6 to 7.
            ++script.asked;
            return sandbox::SandboxReply::json(
                Value::dictionary({ { "responseCode", "2010" }, { "responseMsg", "订单不存在" } }));
        });
    // Gives the first payment's tip time to go before the second payment starts.
    settle();
    settle();
    form->didFinishSDKPayment(nullptr);
    // Read right after the call, before the main loop runs again: the count goes back to 0 when
    // the payment finishes, not when the first reply comes.
    EXPECT_EQ(form->lunxunNum(), 0);
    ASSERT_TRUE(runMainUntil([&] { return driver().findByText("订单不存在") != nullptr; }, 30));
    settle();
    // The refused query is not repeated, unlike a reply of "10", even after another 3 seconds.
    EXPECT_EQ(script.asked.load(), 7);
}

TEST_F(RedPaperLaunchPayTest, TheThirdReplyOfElevenHandsTheTimeTaskToTheSuccessPage)
{
    const long long end = 1797555300000LL; // some minutes ahead, as a time task's end
    RedPaperScriptedStatus script;
    // Neither "10" nor "00" ends the queries; "11" does, and its data is what the success page
    // shows. The greatest amount comes as a number in fen.
    script.replies = { RedPaperScriptedStatus::status("10"), RedPaperScriptedStatus::status("00"),
        RedPaperScriptedStatus::status("11",
            Value::dictionary({ { "shareUrl", "https://share.example/t/HB1" }, { "taskOrderNo", "HB1" },
                { "secretCode", "123456" }, { "taskEndTime", std::to_string(end) },
                { "maxGetAmount", 1234 } })) };
    script.install();
    // The version is held in a shared object that the success page goes by, so it is set before
    // the payment leads there.
    KVRedPaperShareVersionDTO::sharedInstance().setShareVersion(2);
    auto form = openForm();
    // The mode chosen on the form is what the success page later reports as redPaperType 1, even
    // though no order was made here.
    form->segChange(1);
    form->didFinishSDKPayment(nullptr);
    ASSERT_TRUE(runMainUntil([&] { return successPage() != nullptr; }, 30)) << driver().describeScreen();
    settle();
    EXPECT_EQ(script.asked.load(), 3);
    auto page = successPage();
    // 1234 fen becomes "12.34" yuan, and the same text goes into the share's sentence below.
    EXPECT_EQ(page->maxGetAmount, "12.34");
    EXPECT_EQ(page->redPaperType, 1);
    EXPECT_EQ(page->taskEndTime, std::to_string(end));
    EXPECT_EQ(page->secretCode, "123456");
    EXPECT_EQ(page->pageTitle(), "拼手气首页-发起任务-发起成功");
    EXPECT_EQ(
        page->shareDTO().shareContent, "我在普路摩钱包参与了拼手气红包，最高可分得12.34元,赶快一起参加吧！");
    // Version two: the code line and three inline shares, no panel.
    auto two = page->versionTwoView();
    ASSERT_TRUE(two);
    EXPECT_FALSE(page->shareView());
    ASSERT_TRUE(two->labCode());
    EXPECT_EQ(two->labCode()->displayedText(), "您还可以向好友送任务暗号:123456");
    // The expected sentence is built with the same function the view info offers, so it holds on
    // whatever day the test runs. The wording of that function has a test of its own.
    const std::string endText = KVRedpaperSucessViewInfo::endTimeText(std::to_string(end));
    EXPECT_EQ(two->labguanggao()->displayedText(),
        "您的任务将在" + endText + "完成，记得到任务详情内参与抢红包哦，先到先得！");
    // The micro-blog share glues the link to the text.
    ASSERT_TRUE(driver().tap(two->shareButton(1)));
    ASSERT_EQ(ShareKit::sharedInstance().shares().size(), 1u);
    const auto& weibo = ShareKit::sharedInstance().shares().back();
    EXPECT_EQ(weibo.way, 2);
    EXPECT_EQ(weibo.content, page->shareDTO().shareContent + "https://share.example/t/HB1");
    EXPECT_EQ(weibo.imageName, "KVRedPaper.bundle/Images/redpaper_shareWeibo_image.jpg");

    // The chat button opens the secret-code picture, shared as a picture.
    ASSERT_TRUE(driver().tap(two->shareButton(0)));
    settle();
    auto picturePage
        = std::dynamic_pointer_cast<KVRedPaperShareImageViewController>(navigation_->topViewController());
    ASSERT_TRUE(picturePage);
    EXPECT_EQ(picturePage->sercetCode, "123456");
    EXPECT_EQ(picturePage->fromWhereType, 0);
    ASSERT_TRUE(picturePage->shareImage());
    // Half the 640 x 1136 background, at the screen's scale.
    EXPECT_DOUBLE_EQ(picturePage->shareImage()->size().width, 320);
    // The size is in points and the bitmap in pixels: at a scale of 2, 320 points make 640 pixels.
    EXPECT_EQ(picturePage->shareImage()->pixelWidth(),
        static_cast<int>(320 * platform::ui::Screen::mainScreen().scale()));
    // Saved to the album on a worker thread: an owner-only file of a generated name, a JPEG.
    drainGlobal();
    // The worker has finished by now, but the page's savedAsset is waited for on the main loop.
    ASSERT_TRUE(runMainUntil([&] { return picturePage->savedAsset().has_value(); }, 30));
    const std::string folder = KVRedPaperShareImageDTO::albumFolder();
    const auto saved = platform::FileManager::contentsOfDirectory(folder);
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->size(), 1u);
    const std::string& name = saved->front();
    EXPECT_EQ(*picturePage->savedAsset(), "album://" + name);
    EXPECT_EQ(name.find("123456"), std::string::npos) << "the code stays out of the name";
    EXPECT_EQ(platform::FileManager::attributesOfItem(folder)->posixPermissions, 0700u);
    EXPECT_EQ(platform::FileManager::attributesOfItem(folder + "/" + name)->posixPermissions, 0600u);
    const auto bytes = platform::FileManager::contentsAtPath(folder + "/" + name);
    // Checks that the file was read and is long enough before single bytes are indexed.
    ASSERT_TRUE(bytes && bytes->size() > 3);
    EXPECT_EQ((*bytes)[0], 0xFF);
    EXPECT_EQ((*bytes)[1], 0xD8) << "JPEG";
    ASSERT_TRUE(driver().tap(picturePage->friendBtn()));
    ASSERT_EQ(ShareKit::sharedInstance().shares().size(), 2u);
    const auto& picture = ShareKit::sharedInstance().shares().back();
    EXPECT_TRUE(picture.picture);
    EXPECT_EQ(picture.way, 1);
    EXPECT_EQ(picture.title, page->shareDTO().shareContent) << "the text as title on the timeline";
    // The thumbnail is a fixed 100 by 100, whatever the proportions of the picture it stands for.
    EXPECT_EQ(picture.thumbWidth, 100);
    EXPECT_EQ(picture.thumbHeight, 100);
    // A lower bound is enough to show that a real picture was handed over; the exact size depends
    // on the encoder.
    EXPECT_GT(picture.imageBytes, 1000u);
    (void)driver().saveScreenshot(repaytest::RepaymentAppTest::outputPath("redpaper-share-picture.png"));
    navigation_->popViewControllerAnimated(false);
    settle();
    // Opened again, another copy; where the album cannot write, a tip says so.
    ASSERT_TRUE(driver().tap(two->shareButton(0)));
    settle();
    drainGlobal();
    ASSERT_TRUE(runMainUntil(
        [&] {
            // A folder that can't be listed counts as empty, so the wait goes on. Two files are
            // expected because opening the page again saves a new copy and leaves the first in
            // place.
            return platform::FileManager::contentsOfDirectory(folder)
                       .value_or(std::vector<std::string>())
                       .size()
                == 2;
        },
        30));
    navigation_->popViewControllerAnimated(false);
    settle();
    // The folder is replaced by a plain file of the same name, so nothing can be written inside
    // it. Unlike removed permissions, this also stops a process running as root.
    ASSERT_TRUE(platform::FileManager::removeItem(folder).ok);
    ASSERT_TRUE(platform::FileManager::writeAtomically(folder, std::string_view("not a folder")).ok);
    ASSERT_TRUE(driver().tap(two->shareButton(0)));
    drainGlobal();
    ASSERT_TRUE(runMainUntil(
        [&] { return driver().findByText(KVRedPaperSettings::albumSaveFailedMessage()) != nullptr; }, 30))
        << driver().describeScreen();
    auto blocked
        = std::dynamic_pointer_cast<KVRedPaperShareImageViewController>(navigation_->topViewController());
    ASSERT_TRUE(blocked);
    // The failed save leaves savedAsset empty, yet the picture page was opened and stays on top
    // with the tip.
    EXPECT_FALSE(blocked->savedAsset());
    navigation_->popViewControllerAnimated(false);
    settle();
    // Without a code there is no picture.
    page->secretCode.clear();
    ASSERT_TRUE(driver().tap(two->shareButton(0)));
    EXPECT_TRUE(driver().findByText("部分异常，此任务无法分享到微信"));
    // The code is looked at when the button is tapped, so clearing it on the open page is enough
    // to keep the picture page from being pushed.
    EXPECT_EQ(navigation_->topViewController(), page);
}

TEST_F(RedPaperLaunchPayTest, EndTimesReadTodayOrTomorrowByTheDayOfMonth)
{
    const platform::Calendar calendar;
    // Builds a moment on today's date plus dayOffset, as the millisecond text the server sends. On
    // the 31st an offset of 1 gives day 32, and the helper relies on the calendar to carry that
    // into the next month.
    auto millisAt = [&](int dayOffset, int hour, int minute) {
        auto parts = calendar.components(platform::Date::now());
        parts.hour = hour;
        parts.minute = minute;
        parts.second = 0;
        parts.day = *parts.day + dayOffset;
        // The weekday was read for today and would contradict the shifted day, so it is dropped
        // before the date is built.
        parts.weekday.reset();
        return std::to_string(static_cast<long long>(calendar.date(parts)->timeIntervalSince1970() * 1000));
    };
    // The calendar day decides, not the distance from now: 09:07 reads as today even if it has
    // passed, and at 23:00 a time of 00:05 is 65 minutes away but already reads as tomorrow. Hours
    // and minutes keep their leading zeros.
    EXPECT_EQ(KVRedpaperSucessViewInfo::endTimeText(millisAt(0, 9, 7)), "今天09:07");
    EXPECT_EQ(KVRedpaperSucessViewInfo::endTimeText(millisAt(1, 0, 5)), "明天00:05");
    EXPECT_EQ(KVRedpaperSucessViewInfo::endTimeText(millisAt(0, 23, 50)), "今天23:50");
    EXPECT_EQ(KVRedpaperSucessViewInfo::endTimeText(millisAt(1, 12, 30)), "明天12:30");
}

} // namespace
