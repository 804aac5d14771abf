// Joining, opening and grabbing against the sandbox's red-packet host through the service: the join's
// order and its settling (completing a people-count task, refusing a full one, refunding a time task
// paid within its closing minutes), the opened share credited with a "+" bill, and the grabs until the
// packets are gone.

#include "Tests/KVRedPaper/RedPaperTestSupport.h"

#include "Platform/Foundation/Clock.h"

#include <cmath>

namespace {

using platform::Value;
using sandbox::RedPaperRole;

class RedPaperTaskMoneyTest : public redpapertest::RedPaperAppTest {
protected:
    void SetUp() override
    {
        RedPaperAppTest::SetUp();
        signInDemo();
    }
    static double nowMsOfClock() { return std::floor(platform::Clock::current().now() * 1000.0); }
    // A task of the other account with its own share paid.
    static void seedOthersTask(const std::string& number, const std::string& hbType, double endTime = 0,
        long closeTime = 0, long packets = 0, const std::string& code = "55667788")
    {
        RedPaperRole::Task task;
        task.taskOrderNo = number;
        task.promoter = kOtherAlias;
        task.hbType = hbType;
        task.singleAmount = 500;
        task.personNum = hbType == "1" ? 2 : 0;
        task.secretCode = code;
        task.endTime = endTime;
        task.closeTime = closeTime;
        task.packetCount = packets;
        ASSERT_TRUE(RedPaperRole::seedTask(store(), task));
        RedPaperRole::SubTask sub;
        sub.subTaskOrderNo = "S" + number + "A";
        sub.taskOrderNo = number;
        sub.alias = kOtherAlias;
        sub.payedTime = "1";
        ASSERT_TRUE(RedPaperRole::seedSubTask(store(), sub));
    }
    // Joins as the demo user; the pay order of the new sub-task.
    std::string join(const std::string& taskNo, std::string* subNo = nullptr)
    {
        redpapertest::Outcome outcome;
        Value data;
        KVRedPaperService::requestPartakeTaskWithTaskOrderNo(
            taskNo,
            [&](const Value& d) {
                ++outcome.successes;
                data = d;
            },
            outcome.failure());
        EXPECT_TRUE(wait(outcome));
        EXPECT_EQ(outcome.successes, 1) << outcome.message.value_or("");
        if (subNo)
            *subNo = data["subTaskOrderNo"].string();
        EXPECT_TRUE(data["subTaskPayInfo"]["orderInfo"].isString());
        const Value row
            = store().queryRow("SELECT pay_order_id FROM redpaper_subtasks WHERE sub_task_order_no = ?",
                { data["subTaskOrderNo"].string() });
        return row["pay_order_id"].string();
    }
    Value open(bool grab, const std::string& taskNo, redpapertest::Outcome& outcome)
    {
        Value data;
        auto success = [&](const Value& d) {
            ++outcome.successes;
            data = d;
        };
        if (grab)
            KVRedPaperService::requestGrabHongbaoWithTaskOrderNo(taskNo, success, outcome.failure());
        else
            KVRedPaperService::requestGrantHongbaoWithTaskOrderNo(taskNo, success, outcome.failure());
        EXPECT_TRUE(wait(outcome));
        return data;
    }
    static std::string subStatus(const std::string& subNo)
    {
        return store()
            .queryRow("SELECT status FROM redpaper_subtasks WHERE sub_task_order_no = ?", { subNo })["status"]
            .string();
    }
};

TEST_F(RedPaperTaskMoneyTest, AJoinCompletesThePeopleCountTaskAndTheOpenedShareIsCredited)
{
    seedOthersTask("HBJ0000000001", "1");
    ASSERT_TRUE(RedPaperRole::setSplit(store(), "HBJ0000000001", { 700, 300 }));
    std::string subNo;
    const std::string payOrder = join("HBJ0000000001", &subNo);
    auto fields = lastFields("hbTask/partakeTask.do");
    EXPECT_EQ(lastRequest("hbTask/partakeTask.do")->field("service"), "hb_partake_task");
    EXPECT_EQ(fields["taskOrderNo"].string(), "HBJ0000000001");
    EXPECT_EQ(fields["channelNo"].string(), "QAV_IOS");
    EXPECT_EQ(fields["partakeUserAlias"].string(), demo().loginName);
    EXPECT_TRUE(fields.contains("partakeUserName"));
    EXPECT_TRUE(fields.contains("version"));
    EXPECT_EQ(subStatus(subNo), "00");
    // Opening before the task completes is refused with the server's code and message.
    redpapertest::Outcome early;
    open(false, "HBJ0000000001", early);
    EXPECT_EQ(early.failures, 1);
    EXPECT_EQ(early.code, "2017");
    // Paying settles the join: the second of two shares completes the task and splits the pool.
    ASSERT_TRUE(RedPaperRole::settleOrder(store(), payOrder));
    EXPECT_EQ(subStatus(subNo), "11");
    EXPECT_EQ(RedPaperRole::task(store(), "HBJ0000000001")["status"].string(), "111");
    const long long before = sandbox::PaymentCashier::balanceFen(store(), demo().loginName);
    redpapertest::Outcome opened;
    const Value data = open(false, "HBJ0000000001", opened);
    ASSERT_EQ(opened.successes, 1) << opened.message.value_or("");
    EXPECT_EQ(data["getAmount"].integerValue(), 300);
    EXPECT_EQ(sandbox::PaymentCashier::balanceFen(store(), demo().loginName), before + 300);
    const auto bills = sandbox::PaymentCashier::bills(store(), demo().loginName);
    ASSERT_FALSE(bills.empty());
    bool plus = false;
    for (const auto& bill : bills)
        plus = plus || (bill["pay_type_code"].string() == "+" && bill["amount_fen"].integerValue() == 300);
    EXPECT_TRUE(plus);
    EXPECT_EQ(subStatus(subNo), "15");
    // Opened once only; the task ends when everyone opened.
    redpapertest::Outcome again;
    open(false, "HBJ0000000001", again);
    EXPECT_EQ(again.code, "2018");
    EXPECT_EQ(RedPaperRole::task(store(), "HBJ0000000001")["status"].string(), "111");
    // The best share is the larger one, the other account's.
    EXPECT_EQ(store()
                  .queryRow("SELECT is_best FROM redpaper_subtasks WHERE sub_task_order_no = ?",
                      { "SHBJ0000000001A" })["is_best"]
                  .string(),
        "0");
}

TEST_F(RedPaperTaskMoneyTest, OneSubTasksHeldStateAnswersTenForItsCountWhileOthersAnswerTheirs)
{
    seedOthersTask("HBJ0000000011", "1");
    seedOthersTask("HBJ0000000012", "1", 0, 0, 0, "55667799");
    std::string first;
    std::string second;
    ASSERT_TRUE(RedPaperRole::settleOrder(store(), join("HBJ0000000011", &first)));
    ASSERT_TRUE(RedPaperRole::settleOrder(store(), join("HBJ0000000012", &second)));
    ASSERT_TRUE(RedPaperRole::holdOrderStatusOf(store(), first, 2));
    auto state = [&](const std::string& subNo) {
        redpapertest::Outcome outcome;
        std::string status;
        KVRedPaperService::requestPartStatusWithSubTaskOrderNo(
            subNo,
            [&](const Value& data) {
                ++outcome.successes;
                status = data["status"].string();
            },
            outcome.failure());
        EXPECT_TRUE(wait(outcome));
        return status;
    };
    // Settled ("11"), but the held one answers "10" twice, then its own state; the other is not held.
    EXPECT_EQ(state(second), "11");
    EXPECT_EQ(state(first), "10");
    EXPECT_EQ(state(second), "11");
    EXPECT_EQ(state(first), "10");
    EXPECT_EQ(state(first), "11");
    EXPECT_EQ(state(first), "11");
}

TEST_F(RedPaperTaskMoneyTest, AFullTaskRefusesTheJoinAndALatePaymentIsRefunded)
{
    seedOthersTask("HBJ0000000002", "1");
    // Someone else took the last place first.
    RedPaperRole::SubTask third;
    third.subTaskOrderNo = "SHBJ0000000002B";
    third.taskOrderNo = "HBJ0000000002";
    third.alias = "13500135000";
    ASSERT_TRUE(RedPaperRole::seedSubTask(store(), third));
    redpapertest::Outcome full;
    KVRedPaperService::requestPartakeTaskWithTaskOrderNo(
        "HBJ0000000002", [&](const Value&) { ++full.successes; }, full.failure());
    ASSERT_TRUE(wait(full));
    EXPECT_EQ(full.code, "2016");
    EXPECT_EQ(full.message, "任务人数已满");

    // A time task ending in 5 minutes that closes joining 10 minutes before: paid too late.
    seedOthersTask("HBJ0000000003", "2", nowMsOfClock() + 5 * 60000, 10, 0, "55667789");
    std::string subNo;
    const std::string payOrder = join("HBJ0000000003", &subNo);
    const long long before = sandbox::PaymentCashier::balanceFen(store(), demo().loginName);
    ASSERT_TRUE(RedPaperRole::settleOrder(store(), payOrder));
    EXPECT_EQ(subStatus(subNo), "12");
    EXPECT_EQ(store()
                  .queryRow("SELECT fail_code FROM redpaper_subtasks WHERE sub_task_order_no = ?",
                      { subNo })["fail_code"]
                  .string(),
        "0256");
    EXPECT_EQ(sandbox::PaymentCashier::balanceFen(store(), demo().loginName), before + 500);
    ASSERT_TRUE(RedPaperRole::finishRefunds(store()));
    EXPECT_EQ(subStatus(subNo), "14");
}

TEST_F(RedPaperTaskMoneyTest, GrabsTakeTheTimeTasksPacketsUntilTheyAreGone)
{
    // Opens in a minute; one packet for two paid shares.
    const double end = nowMsOfClock() + 60000;
    seedOthersTask("HBJ0000000004", "2", end, 0, 1);
    std::string subNo;
    ASSERT_TRUE(RedPaperRole::settleOrder(store(), join("HBJ0000000004", &subNo)));
    ASSERT_EQ(subStatus(subNo), "11");
    redpapertest::Outcome early;
    open(true, "HBJ0000000004", early);
    EXPECT_EQ(early.code, "2020");
    // The grab is sent as compact JSON.
    EXPECT_EQ(lastFields("hbTaskSaloon/grabHongbao.do").toJSON(false),
        Value::dictionary({ { "taskOrderNo", "HBJ0000000004" }, { "userAlias", demo().loginName } })
            .toJSON(false));
    advance(61);
    redpapertest::Outcome grabbed;
    const Value data = open(true, "HBJ0000000004", grabbed);
    ASSERT_EQ(grabbed.successes, 1) << grabbed.message.value_or("");
    EXPECT_EQ(data["getAmount"].integerValue(), 1000);
    EXPECT_EQ(subStatus(subNo), "15");
    // The other share found the packets gone.
    EXPECT_EQ(subStatus("SHBJ0000000004A"), "98");
    EXPECT_EQ(RedPaperRole::task(store(), "HBJ0000000004")["status"].string(), "113");
}

TEST_F(RedPaperTaskMoneyTest, APeopleCountTaskUnfinishedAfterADayIsClosedAndRefunded)
{
    seedOthersTask("HBJ0000000005", "1");
    // Three places: the other account's share and the demo user's leave it open.
    store().execute("UPDATE redpaper_tasks SET person_num = 3 WHERE task_order_no = ?", { "HBJ0000000005" });
    std::string subNo;
    ASSERT_TRUE(RedPaperRole::settleOrder(store(), join("HBJ0000000005", &subNo)));
    ASSERT_EQ(subStatus(subNo), "11");
    const long long before = sandbox::PaymentCashier::balanceFen(store(), demo().loginName);
    advance(23 * 3600);
    ASSERT_TRUE(RedPaperRole::expireTasks(store()));
    EXPECT_EQ(subStatus(subNo), "11") << "not yet a day";
    advance(3600);
    ASSERT_TRUE(RedPaperRole::expireTasks(store()));
    EXPECT_EQ(subStatus(subNo), "99");
    EXPECT_EQ(subStatus("SHBJ0000000005A"), "99");
    EXPECT_EQ(RedPaperRole::task(store(), "HBJ0000000005")["status"].string(), "114");
    // This share, and the 2.00 of the demo user's own open task of the seed, which expired too.
    EXPECT_EQ(RedPaperRole::task(store(), RedPaperRole::kDemoSecretTaskNo)["status"].string(), "114");
    EXPECT_EQ(sandbox::PaymentCashier::balanceFen(store(), demo().loginName), before + 500 + 200);
    // A completed task is not touched.
    EXPECT_EQ(RedPaperRole::task(store(), RedPaperRole::kDemoReadyTaskNo)["status"].string(), "111");
}

} // namespace
