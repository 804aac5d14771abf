// The module's fourteen operations against the sandbox's red-packet host over HTTPS: the envelope
// (exactly `service` and `data`, the plain-text forms, the session key), the three reply forms, the
// records built from the sandbox's tasks, and the refusals without a session.

#include "Tests/KVRedPaper/RedPaperTestSupport.h"

#include "KVCommonLibs/KVFoundation/KVSystemInfo/KVSystemInfo.h"
#include "KVRedPaper/Model/KVMyRedPaperListInfoDTO.h"
#include "KVRedPaper/Model/KVMyRedPaperTopInfoDTO.h"
#include "KVRedPaper/Model/KVRedPaperAssignmentMyDTO.h"
#include "KVRedPaper/Model/KVRedPaperDetailDTO.h"
#include "KVRedPaper/Model/KVRedPaperDetailListInfoDTO.h"
#include "KVRedPaper/Model/KVRedPaperHomePageDTO.h"
#include "KVRedPaper/Model/KVRedPaperLaunchTaskDTO.h"
#include "KVRedPaper/Model/KVRedPaperSendCirleDTO.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/Text.h"

#include <filesystem>

namespace {

using platform::Value;
using redpapertest::Outcome;
using sandbox::RedPaperRole;

// Every operation in these tests needs a session key to encrypt its data, so the fixture signs the
// demo user in before each test. Tests that need the signed-out state use a fixture of their own.
class RedPaperServiceTest : public redpapertest::RedPaperAppTest {
protected:
    void SetUp() override
    {
        RedPaperAppTest::SetUp();
        signInDemo();
    }
    // Milliseconds since 1970, the unit in which the tasks' creation times are seeded and the
    // server clock is compared.
    static double nowMs() { return platform::Clock::current().now() * 1000.0; }
    // A task launched by someone else that the demo user has not joined.
    static void seedOpenTask(const std::string& number, long people, long long fen, double createdAt)
    {
        // The secret code is "5" and the last five characters of the number, so "HB100000000001"
        // gets "500001". Numbers need at least five characters, or the subtraction wraps and
        // substr throws; they should also differ in their last five to get different codes.
        RedPaperRole::Task task;
        task.taskOrderNo = number;
        task.promoter = kOtherAlias;
        task.personNum = people;
        task.singleAmount = fen;
        task.secretCode = "5" + number.substr(number.size() - 5);
        task.createdAt = createdAt;
        ASSERT_TRUE(RedPaperRole::seedTask(store(), task));
    }
};

// The test follows one request in both directions: first the counts handed to the success
// callback, then the recorded request, decrypted with the key of the session that sent it.
TEST_F(RedPaperServiceTest, TheOpenCountGoesAsAnEncryptedQueryTextWithExactlyTwoParameters)
{
    Outcome outcome;
    // The counts start at -1, so a 0 in them was really handed over and is not just the initial
    // value.
    long counts[3] = { -1, -1, -1 };
    KVRedPaperService::requsetMyRedpaperIsOpenNumWithQueryType(
        "3",
        [&](long open, long parted, long created) {
            ++outcome.successes;
            counts[0] = open, counts[1] = parted, counts[2] = created;
        },
        outcome.failure());
    ASSERT_TRUE(wait(outcome));
    ASSERT_EQ(outcome.successes, 1) << outcome.message.value_or("");
    // The demo user's packet of the completed people-count task waits to be opened.
    EXPECT_EQ(counts[0], 1);
    EXPECT_EQ(counts[1], 1);
    EXPECT_EQ(counts[2], 0);

    auto request = lastRequest("hbTaskSaloon/queryTaskStatusReachCount.do");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->queryFields.size(), 2u);
    EXPECT_EQ(request->field("service"), "query_task_status_reach_count");
    // The data is hexadecimal cipher text that only the session's key opens, as "key=value" pairs.
    const std::string data = request->field("data");
    ASSERT_FALSE(data.empty());
    EXPECT_EQ(data.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    EXPECT_FALSE(sandbox::BackendEnvelope::decrypt(data, ""));
    // The key is found from the recorded request itself, so the data is opened with the key of the
    // session it was sent in.
    const auto key = apptest::appEnvelope().sessionKey(*request);
    ASSERT_TRUE(key);
    const auto plain = sandbox::BackendEnvelope::decrypt(data, *key);
    ASSERT_TRUE(plain);
    // The order of the pairs is not part of the contract, so both orders pass. Comparing the whole
    // text also shows that no third pair was sent.
    EXPECT_TRUE(*plain == "version=" + KVSystemInfo::appVersion() + "&queryType=3"
        || *plain == "queryType=3&version=" + KVSystemInfo::appVersion())
        << *plain;
}

TEST_F(RedPaperServiceTest, TheSecretCodeFindsTheSandboxTaskAndAnUnknownCodeLeavesTheNumberAbsent)
{
    // The callback only counts. The task number is read from the shared home page record, which
    // the operation fills before it reports success.
    Outcome outcome;
    KVRedPaperService::requsetRedpaperDetailWithSecretCode(
        RedPaperRole::kDemoSecretCode, [&](KVRedPaperHomePageDTO&) { ++outcome.successes; },
        outcome.failure());
    ASSERT_TRUE(wait(outcome));
    ASSERT_EQ(outcome.successes, 1);
    EXPECT_EQ(KVRedPaperHomePageDTO::sharedInstance().strTaskOrderNo(), RedPaperRole::kDemoSecretTaskNo);
    // Compact JSON with the code and the version.
    auto request = lastRequest("hbTaskSaloon/queryTaskOrderNoBySecretCode.do");
    ASSERT_TRUE(request);
    const auto plain = sandbox::BackendEnvelope::decrypt(
        request->field("data"), *apptest::appEnvelope().sessionKey(*request));
    ASSERT_TRUE(plain);
    // No line break means the JSON is written in the compact form; the create operation sends the
    // other form.
    EXPECT_EQ(plain->find('\n'), std::string::npos);
    const auto fields = Value::fromJSON(*plain);
    ASSERT_TRUE(fields);
    // The data is parsed and not compared as text, so the order of its keys does not matter.
    EXPECT_EQ((*fields)["secretCode"].string(), RedPaperRole::kDemoSecretCode);
    EXPECT_EQ((*fields)["version"].string(), KVRedPaperService::versionOrEmpty());

    // An unknown code is answered as a success, not as a failure. The number found by the first
    // query must be gone from the shared record, or a caller would open the earlier task, so
    // callers have to check the number after a success.
    Outcome unknown;
    KVRedPaperService::requsetRedpaperDetailWithSecretCode(
        "99999999", [&](KVRedPaperHomePageDTO&) { ++unknown.successes; }, unknown.failure());
    ASSERT_TRUE(wait(unknown));
    EXPECT_EQ(unknown.successes, 1);
    EXPECT_FALSE(KVRedPaperHomePageDTO::sharedInstance().strTaskOrderNo());
}

TEST_F(RedPaperServiceTest, TheShownNameQuerySendsOnlyItsServiceAndTheSaveIsReadBack)
{
    // The save has to be answered before the query goes out; otherwise the query could read the
    // old choice.
    Outcome saved;
    KVRedPaperService::requsetRedpaperSaveRealNameWithShowName(
        "N", [&] { ++saved.successes; }, saved.failure());
    ASSERT_TRUE(wait(saved));
    EXPECT_EQ(saved.successes, 1);
    Outcome queried;
    std::string shown;
    KVRedPaperService::requsetRedpaperQueryRealNameSuccess(
        [&](const std::string& name) {
            ++queried.successes;
            shown = name;
        },
        queried.failure());
    ASSERT_TRUE(wait(queried));
    EXPECT_EQ(shown, "N");
    auto request = lastRequest("hbTaskSaloon/queryRealName.do");
    ASSERT_TRUE(request);
    // One field means that data is left out entirely, not sent as an empty text.
    EXPECT_EQ(request->queryFields.size(), 1u);
    EXPECT_EQ(request->field("service"), "query_real_name");
    // Others now see the user's tasks under no name.
    Outcome detail;
    std::string promoter;
    // The demo user launched this task. With the choice "N" its detail names the launcher "匿名用户",
    // so the saved choice also acts on tasks that already exist.
    KVRedPaperService::requestTaskOrderDetailByTaskOrderNo(
        std::string(RedPaperRole::kDemoSecretTaskNo),
        [&](const std::shared_ptr<KVRedPaperDetailDTO>& record) {
            ++detail.successes;
            promoter = record->promoterUserAlias;
        },
        detail.failure());
    ASSERT_TRUE(wait(detail));
    EXPECT_EQ(promoter, "匿名用户");
}

// One reply and what the operation must make of it. An empty message means that the failure
// callback gets no text, which differs from an empty text.
struct RedPaperReplyCase {
    const char* name;
    const char* reply; // JSON
    bool succeeds;
    std::optional<std::string> message;
};

TEST_F(RedPaperServiceTest, EachReplyFormAnswersOnceWithTheServerMessageOrNone)
{
    // Success in this form needs both the code "0000" and usable data. With "0000" but no data the
    // operation fails, and the server's "成功" is not passed on, since it would be shown as the
    // reason of a failure. Any other code, or none, passes the server's message if there is one.
    const RedPaperReplyCase standard[] = {
        { "0000 without data", R"J({"responseCode":"0000","responseMsg":"成功"})J", false, std::nullopt },
        { "0000 with null-like data",
            R"J({"responseCode":"0000","responseMsg":"成功","responseData":"(null)"})J", false,
            std::nullopt },
        { "a refusal", R"J({"responseCode":"0101","responseMsg":"系统维护"})J", false, "系统维护" },
        { "no code", R"J({"responseMsg":"缺少返回码"})J", false, "缺少返回码" },
        { "a refusal without message", R"J({"responseCode":"9999"})J", false, std::nullopt },
        { "0000 with counts", R"J({"responseCode":"0000","responseData":{"isOpenNum":"100"}})J", true,
            std::nullopt },
    };
    for (const auto& c : standard) {
        SCOPED_TRACE(c.name);
        // From here on the path answers with this reply instead of the sandbox's own, so the
        // client meets forms that the sandbox might not produce.
        answer("hbTaskSaloon/queryTaskStatusReachCount.do", *Value::fromJSON(c.reply));
        Outcome outcome;
        // Stays -1 unless the success callback runs, which the last check of the loop relies on.
        long open = -1;
        KVRedPaperService::requsetMyRedpaperIsOpenNumWithQueryType(
            "3",
            [&](long count, long, long) {
                ++outcome.successes;
                open = count;
            },
            outcome.failure());
        ASSERT_TRUE(wait(outcome));
        // The wait ends with the first answer. Running the main queue until it is idle gives a
        // second, wrong answer the chance to arrive, so the sum below would become 2.
        runMainUntilIdle();
        EXPECT_EQ(outcome.successes + outcome.failures, 1);
        EXPECT_EQ(outcome.successes == 1, c.succeeds);
        EXPECT_FALSE(outcome.code);
        EXPECT_EQ(outcome.message, c.message);
        EXPECT_EQ(open, c.succeeds ? 100 : -1) << "only a success hands over the count";
    }

    // Code-only: "0000" alone is success.
    answer("hbTaskSaloon/saveRealName.do", *Value::fromJSON(R"J({"responseCode":"0000"})J"));
    // This operation hands over no data, so the same bare "0000" that fails in the table above
    // counts as success here.
    Outcome saved;
    KVRedPaperService::requsetRedpaperSaveRealNameWithShowName(
        "Y", [&] { ++saved.successes; }, saved.failure());
    ASSERT_TRUE(wait(saved));
    EXPECT_EQ(saved.successes, 1);

    // Strict: "null" as the code is a refusal with the message; "0000" with data that is no object fails
    // without one.
    const RedPaperReplyCase strict[] = {
        { "code null", R"J({"responseCode":"null","responseMsg":"任务已关闭"})J", false, "任务已关闭" },
        { "data a list", R"J({"responseCode":"0000","responseData":[1,2]})J", false, std::nullopt },
        { "data missing", R"J({"responseCode":"0000","currentTime":5})J", false, std::nullopt },
    };
    // In the detail's form the data must be an object. A list fails just like missing data, and a
    // clock beside the missing data does not save the reply.
    for (const auto& c : strict) {
        SCOPED_TRACE(c.name);
        answer("hbTaskSaloon/queryTaskDetailByTaskOrderNoNew.do", *Value::fromJSON(c.reply));
        Outcome outcome;
        KVRedPaperService::requestTaskOrderDetailByTaskOrderNo(
            "HB1", [&](const std::shared_ptr<KVRedPaperDetailDTO>&) { ++outcome.successes; },
            outcome.failure());
        ASSERT_TRUE(wait(outcome));
        EXPECT_EQ(outcome.failures, 1);
        EXPECT_EQ(outcome.message, c.message);
    }
}

TEST_F(RedPaperServiceTest, NetworkFailuresOfEveryOperationPassTheClientText)
{
    // Environment 3 is the one in use, so changing its base redirects every operation below to a
    // local port where no server is expected to listen. The requests then fail in the network and
    // not through a server's reply.
    KVRedPaperSettings::setBaseURLOfEnvironment(3, "https://127.0.0.1:1/ridozaze/");
    Outcome create;
    KVRedPaperService::requestCreateTaskOrderWithDic(
        Value::dictionary({ { "hbType", "1" } }),
        [&](const std::shared_ptr<KVRedPaperLaunchTaskDTO>&) { ++create.successes; }, create.failure());
    Outcome status;
    KVRedPaperService::requestSendCirleWithDic(
        Value::dictionary({ { "subTaskOrderNo", "S1" } }),
        [&](const std::shared_ptr<KVRedPaperSendCirleDTO>&) { ++status.successes; }, status.failure());
    Outcome config;
    KVRedPaperService::requestMyLaunchConfigWithHbType(
        "1", [&](KVRedPaperLaunchConfigDTO&) { ++config.successes; }, config.failure());
    // The three requests run at the same time. All must have ended before the test returns,
    // because their callbacks write to local variables by reference.
    ASSERT_TRUE(runMainUntil([&] { return create.done() && status.done() && config.done(); }, 60));
    for (const Outcome* o : { &create, &status, &config }) {
        EXPECT_EQ(o->failures, 1);
        // No reply means there is no server code to pass. The text comes from the client, and the
        // check looks only for the word for server in it, so the exact wording may change.
        EXPECT_FALSE(o->code);
        ASSERT_TRUE(o->message);
        EXPECT_NE(o->message->find("服务器"), std::string::npos) << *o->message;
    }
}

TEST_F(RedPaperServiceTest, ThePeopleCountOrderIsMadeWithAnUnpaidOrderAndOpensOncePaid)
{
    // The amount travels as text in fen: "1999" is 19.99 yuan. The number of people is text as
    // well.
    const Value order = Value::dictionary({ { "userName", "" }, { "userAlias", demo().loginName },
        { "hbType", "1" }, { "channelNo", "QAV_IOS" }, { "singleAmount", "1999" },
        { "hbTheme", "拼手气任务" }, { "personNum", "3" }, { "showType", "1" },
        { "version", KVSystemInfo::appVersion() }, { "taskEndTime", "10" }, { "grantNum", "" } });
    // The record is shared with the callback, so it can be kept and used after the operation has
    // ended; the steps below need its order number.
    Outcome outcome;
    std::shared_ptr<KVRedPaperLaunchTaskDTO> made;
    KVRedPaperService::requestCreateTaskOrderWithDic(
        order,
        [&](const std::shared_ptr<KVRedPaperLaunchTaskDTO>& record) {
            ++outcome.successes;
            made = record;
        },
        outcome.failure());
    ASSERT_TRUE(wait(outcome));
    ASSERT_EQ(outcome.successes, 1) << outcome.message.value_or("");
    ASSERT_FALSE(made->strsubTaskOrderNo.empty());
    EXPECT_NE(made->orderInfo.find("merchant=952780"), std::string::npos);
    // Pretty-printed JSON, unlike every other operation.
    auto request = lastRequest("hbTask/createTaskOrderNew.do");
    ASSERT_TRUE(request);
    // The body is decrypted first, since the layout of the JSON can be seen only in the plain
    // text.
    const auto plain = sandbox::BackendEnvelope::decrypt(
        request->field("data"), *apptest::appEnvelope().sessionKey(*request));
    ASSERT_TRUE(plain);
    EXPECT_NE(plain->find('\n'), std::string::npos);

    // The sub-task's number serves as the merchant's order number in the payment table, which ties
    // the red packet to its payment.
    const auto paymentOrder = store().queryRow(
        "SELECT * FROM payment_orders WHERE merchant_order_id = ?", { made->strsubTaskOrderNo });
    ASSERT_FALSE(paymentOrder.isNull());
    EXPECT_EQ(paymentOrder["kind"].string(), RedPaperRole::kOrderKind);
    // The total is one person's amount. It stays 1999 fen with three people, not 5997, because
    // this order covers only the launcher's own share.
    EXPECT_EQ(paymentOrder["total_fen"].integerValue(), 1999);
    EXPECT_EQ(paymentOrder["status"].string(), "unpaid");

    // Each call uses a fresh outcome, so an earlier success cannot end the wait for a later
    // answer. The check in it is EXPECT because a lambda that returns a value cannot use ASSERT.
    auto askStatus = [&] {
        Outcome o;
        std::string state;
        KVRedPaperService::requestSendCirleWithDic(
            Value::dictionary({ { "subTaskOrderNo", made->strsubTaskOrderNo }, { "version", "1" } }),
            [&](const std::shared_ptr<KVRedPaperSendCirleDTO>& record) {
                ++o.successes;
                state = record->statue;
            },
            o.failure());
        EXPECT_TRUE(wait(o));
        return state;
    };
    EXPECT_EQ(askStatus(), "00");
    // The payment is settled by the payment order's own number, not by the merchant's number used
    // above. Only then does the status move from "00" to "11"; asking before and after shows that
    // the payment made the change.
    ASSERT_TRUE(RedPaperRole::settleOrder(store(), paymentOrder["pay_order_id"].string()));
    EXPECT_EQ(askStatus(), "11");

    // Over the people-count maximum of the configuration: refused with the server's message.
    Value tooMany = order;
    // The copy differs from the accepted order only in the number of people, so the refusal can
    // come from nothing else.
    tooMany.set("personNum", "51");
    Outcome refused;
    KVRedPaperService::requestCreateTaskOrderWithDic(
        tooMany, [&](const std::shared_ptr<KVRedPaperLaunchTaskDTO>&) { ++refused.successes; },
        refused.failure());
    ASSERT_TRUE(wait(refused));
    EXPECT_EQ(refused.message, "参与人数超出范围");
}

TEST_F(RedPaperServiceTest, TheConfigurationFillsTheSingletonInWholeYuan)
{
    // The limits are stored in fen, and values that are not whole yuan are used so that the cut
    // shows: 2099 gives 20 and 19999 gives 199. The configuration has to be in the store before
    // the request goes out.
    RedPaperRole::Config config;
    config.peopleMaxPerson = 30;
    config.peopleMaxMoney = 2099;
    config.timeMaxMoney = 19999;
    config.timeOptions = "30,90";
    ASSERT_TRUE(RedPaperRole::setConfig(store(), config));
    Outcome outcome;
    KVRedPaperService::requestMyLaunchConfigWithHbType(
        "1", [&](KVRedPaperLaunchConfigDTO&) { ++outcome.successes; }, outcome.failure());
    ASSERT_TRUE(wait(outcome));
    // The values are read from the shared instance and not from the callback's argument, since
    // that is where the launch form's limits are kept.
    const auto& filled = KVRedPaperLaunchConfigDTO::sharedInstance();
    EXPECT_EQ(filled.peopleMaxPerson(), 30);
    EXPECT_EQ(filled.peopleMaxMoney(), 20);
    EXPECT_EQ(filled.timeMaxMoney(), 199);
    EXPECT_EQ(filled.timeOptions(), "30,90");
    // The mode is not sent.
    EXPECT_FALSE(lastFields("hbTaskSaloon/queryPersonTypeConfig.do").contains("hbType"));
}

TEST_F(RedPaperServiceTest, TheDetailAndParticipantsNormaliseTheNumberAndPageWithTheQueryTime)
{
    Outcome outcome;
    std::shared_ptr<KVRedPaperDetailDTO> detail;
    KVRedPaperService::requestTaskOrderDetailByTaskOrderNo(
        std::string(RedPaperRole::kDemoReadyTaskNo),
        [&](const std::shared_ptr<KVRedPaperDetailDTO>& record) {
            ++outcome.successes;
            detail = record;
        },
        outcome.failure());
    ASSERT_TRUE(wait(outcome));
    ASSERT_TRUE(detail) << outcome.message.value_or("");
    // The demo user has joined this task, so the detail carries both the task's status and the
    // user's own part in it.
    EXPECT_EQ(detail->status, "111");
    EXPECT_DOUBLE_EQ(detail->singleAmount, 5.0);
    EXPECT_EQ(detail->queryUserIsPartake, "1");
    EXPECT_EQ(detail->queryUserSubTaskStatus, "11");
    EXPECT_GT(detail->currentTime, 0);
    // The time is the server's, in milliseconds. It is compared within two seconds because the
    // request itself takes time.
    EXPECT_NEAR(detail->currentTime, nowMs(), 2000);
    const Value fields = lastFields("hbTaskSaloon/queryTaskDetailByTaskOrderNoNew.do");
    // The caller passes only the task number; the user's name and the channel are added by the
    // operation.
    EXPECT_EQ(fields["userAlias"].string(), demo().loginName);
    EXPECT_EQ(fields["channelNo"].string(), "QAV_IOS");

    // The text "(null)" stands for a missing number. It must leave as the empty text, not
    // literally, and the server then answers that there is no such task.
    Outcome missing;
    KVRedPaperService::requestTaskOrderDetailByTaskOrderNo(
        std::string("(null)"), [&](const std::shared_ptr<KVRedPaperDetailDTO>&) { ++missing.successes; },
        missing.failure());
    ASSERT_TRUE(wait(missing));
    EXPECT_EQ(missing.message, "任务不存在");
    EXPECT_EQ(lastFields("hbTaskSaloon/queryTaskDetailByTaskOrderNoNew.do")["taskOrderNo"].string(), "");

    // Two members joined the task and pageNum goes out as "10", so page 1 holds both and page 2 is
    // empty. The total stays 2 on both pages because it counts the members, not the rows returned.
    for (long page : { 1L, 2L }) {
        Outcome list;
        std::vector<std::shared_ptr<KVRedPaperDetailListInfoDTO>> rows;
        long total = -1;
        KVRedPaperService::requestTaskOrderDetailListByTaskOrderNo(
            std::string(RedPaperRole::kDemoReadyTaskNo), page, 2, std::nullopt,
            [&](const std::vector<std::shared_ptr<KVRedPaperDetailListInfoDTO>>& got, const Value&,
                long count) {
                ++list.successes;
                rows = got;
                total = count;
            },
            list.failure());
        ASSERT_TRUE(wait(list));
        EXPECT_EQ(total, 2);
        const Value sent = lastFields("hbTaskSaloon/querySubTaskListByTaskOrderNoNew.do");
        EXPECT_EQ(sent["pageNum"].string(), "10");
        EXPECT_EQ(sent["currentPage"].string(), std::to_string(page));
        if (page == 1) {
            // The first page sends no queryTime key at all. The second sends it, empty here
            // because the caller passed none, so a missing key and an empty text are both part of
            // the protocol.
            EXPECT_FALSE(sent.contains("queryTime"));
            ASSERT_EQ(rows.size(), 2u);
            // In the server's order: the launcher first. Members are named by wallet account number,
            // never by their login name (a phone number); the launcher here has no wallet account.
            EXPECT_EQ(rows[0]->userNo, "");
            EXPECT_EQ(rows[1]->userNo, demo().accountNo);
        } else {
            EXPECT_EQ(sent["queryTime"].string(), "");
            EXPECT_TRUE(rows.empty());
        }
    }
}

TEST_F(RedPaperServiceTest, TheHallListsOthersTasksByTheCallersOrderAndMyTasksWithCursors)
{
    const double now = nowMs();
    // The three tasks are built so that each order gives another result. By people, descending, it
    // is 2, 3, 1; by newest it is 3, 2, 1; by amount, descending, it is 3, 1, 2. Checking the
    // first and last rows is therefore enough to tell which order was used.
    seedOpenTask("HB100000000001", 3, 300, now - 3000);
    seedOpenTask("HB100000000002", 9, 100, now - 2000);
    seedOpenTask("HB100000000003", 5, 900, now - 1000);
    Outcome outcome;
    std::shared_ptr<KVRedPaperAssignmentNotPartDTO> page;
    // Unlike the detail query, this operation leaves the fields to the caller, who must supply
    // them all, including the empty version and queryTime.
    const Value ask
        = Value::dictionary({ { "pageNum", "10" }, { "currentPage", "1" }, { "queryTaskType", "1" },
            { "hbType", "1" }, { "sortType", "2" }, { "version", "" }, { "queryTime", "" } });
    KVRedPaperService::requsetRedpaperAssignmentHallNotPartWithDic(
        ask,
        [&](const std::shared_ptr<KVRedPaperAssignmentNotPartDTO>& record) {
            ++outcome.successes;
            page = record;
        },
        outcome.failure());
    ASSERT_TRUE(wait(outcome));
    ASSERT_TRUE(page) << outcome.message.value_or("");
    // The caller's dictionary goes as it is, in JSON.
    EXPECT_EQ(lastFields("hbTaskSaloon/queryTaskInfoByPageNotMy.do"), ask);
    const auto rows = page->rows();
    ASSERT_EQ(rows.size(), 3u);
    // Most people first, as asked; numbers stay numbers.
    EXPECT_EQ(rows[0]["taskOrderNo"].string(), "HB100000000002");
    EXPECT_EQ(rows[2]["taskOrderNo"].string(), "HB100000000001");
    EXPECT_TRUE(rows[0]["singleAmount"].isInteger());
    ASSERT_TRUE(page->totalNum);
    // Only the three seeded tasks are counted. The demo user's own task and the one the user has
    // joined are left out of the hall.
    EXPECT_EQ(page->totalNum->integerValue(), 3);
    ASSERT_TRUE(page->nowTime);

    Outcome mine;
    std::shared_ptr<KVRedPaperAssignmentMyDTO> launched;
    // Both cursors are empty because this is the first page. The reply brings the values to send
    // back for the next one.
    KVRedPaperService::requsetRedpaperAssignmentHallMyLaunchPartWithDic(
        Value::dictionary(
            { { "pageNum", "10" }, { "currentPage", "1" }, { "queryType", "1" }, { "queryTaskStatus", "0" },
                { "hbType", "1" }, { "version", "" }, { "lastDataTimeStamp", "" }, { "queryPriority", "" } }),
        [&](const std::shared_ptr<KVRedPaperAssignmentMyDTO>& record) {
            ++mine.successes;
            launched = record;
        },
        mine.failure());
    ASSERT_TRUE(wait(mine));
    ASSERT_TRUE(launched);
    ASSERT_EQ(launched->rows().size(), 1u);
    EXPECT_EQ(launched->rows()[0]["taskOrderNo"].string(), RedPaperRole::kDemoSecretTaskNo);
    // The list has one row, and the cursor carries that row's task number.
    EXPECT_EQ(launched->queryPriority->string(), RedPaperRole::kDemoSecretTaskNo);
    // This record keeps the server clock as text, so it is converted before the comparison.
    EXPECT_NEAR(platform::Text::doubleValue(launched->currentTime()), nowMs(), 2000);
}

TEST_F(RedPaperServiceTest, TheYearlyStatisticsAndHistoryComeFromTheUsersSubTasks)
{
    // One sub-task with known amounts replaces the demo user's seeded ones. Without the deletion
    // their amounts would be added to the yearly sums and the checks below would fail.
    RedPaperRole::SubTask won;
    won.subTaskOrderNo = "S-WON";
    won.taskOrderNo = RedPaperRole::kDemoSecretTaskNo;
    won.alias = demo().loginName;
    won.status = "13";
    won.getAmount = 1234;
    ASSERT_TRUE(store().execute("DELETE FROM redpaper_subtasks WHERE alias = ?", { demo().loginName }));
    ASSERT_TRUE(RedPaperRole::seedSubTask(store(), won));
    // The year is taken from the current date in UTC and not written as a constant, so the test
    // also holds in later years.
    const std::string year = std::to_string(
        platform::Calendar(platform::TimeZone::utc()).components(platform::Date::now()).year.value_or(0));

    Outcome stats;
    std::shared_ptr<KVMyRedPaperTopInfoDTO> top;
    KVRedPaperService::requsetMyRedpaperStatisticsDetailsWithQueryTime(
        year,
        [&](const std::shared_ptr<KVMyRedPaperTopInfoDTO>& record) {
            ++stats.successes;
            top = record;
        },
        stats.failure());
    ASSERT_TRUE(wait(stats));
    ASSERT_TRUE(top) << stats.message.value_or("");
    // 1234 fen received and 200 paid leave 1034, shown as "10.34". The slogan is the one for 10
    // whole yuan.
    EXPECT_EQ(top->getAmount, "12.34");
    EXPECT_EQ(top->payAmount, "2.00");
    EXPECT_EQ(top->differenceAmount, "10.34");
    EXPECT_EQ(top->desStr, "征服红包，就是荣耀！");

    Outcome history;
    std::vector<std::shared_ptr<KVMyRedPaperListInfoDTO>> rows;
    long total = -1;
    // The arguments are the page, the year and the status code. 4 is the code of the filter row
    // "已完成", and it goes out unchanged as taskStatus.
    KVRedPaperService::requsetMyRedpaperRecordDetailsWithCurrentPage(
        1, year, 4,
        [&](const std::vector<std::shared_ptr<KVMyRedPaperListInfoDTO>>& got, long count) {
            ++history.successes;
            rows = got;
            total = count;
        },
        history.failure());
    ASSERT_TRUE(wait(history));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(total, 1);
    EXPECT_EQ(rows[0]->getAmount, "12.34");
    // The row has status "13", for which there is no text, so the optional is empty although the
    // row itself is complete.
    EXPECT_FALSE(rows[0]->subTaskStatusString);
    const Value sent = lastFields("hbTaskSaloon/queryUserHistoryRecordDetails.do");
    EXPECT_EQ(sent["taskStatus"].string(), "4");
    EXPECT_EQ(sent["pageNum"].string(), "10");
}

TEST_F(RedPaperServiceTest, TheShareVersionIsOneUntilTheServerAnswersForThisClientVersion)
{
    // Read before any request, this shows the value the share code works with while the server has
    // not answered.
    EXPECT_EQ(KVRedPaperShareVersionDTO::sharedInstance().shareVersion(), 1);
    // The setting is stored under this client's version, so a request that sent another version
    // would not find the 2.
    ASSERT_TRUE(RedPaperRole::setShareVersion(store(), KVRedPaperService::versionOrEmpty(), 2));
    Outcome outcome;
    KVRedPaperService::requsetMyRedpaperShareVersionWithSuccess(
        [&] { ++outcome.successes; }, outcome.failure());
    ASSERT_TRUE(wait(outcome));
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(KVRedPaperShareVersionDTO::sharedInstance().shareVersion(), 2);
    // A refused answer leaves it as it is.
    answer("hbTaskSaloon/queryShareVersionByClientVersion.do",
        Value::dictionary({ { "responseCode", "0101" }, { "responseMsg", "稍后再试" } }));
    // The refusal comes after a successful answer on purpose: a version that fell back to the
    // initial 1 would show here, as the stored value is 2.
    Outcome refused;
    KVRedPaperService::requsetMyRedpaperShareVersionWithSuccess(
        [&] { ++refused.successes; }, refused.failure());
    ASSERT_TRUE(wait(refused));
    EXPECT_EQ(refused.message, "稍后再试");
    EXPECT_EQ(KVRedPaperShareVersionDTO::sharedInstance().shareVersion(), 2);
}

TEST_F(RedPaperServiceTest, ListingRepliesWithoutTheirListsOrClockStillSucceed)
{
    // The data is an object, so the reply is a success, but the list and the clock are missing.
    // The rows must then be empty and the clock reads "(null)", which callers have to expect as a
    // value.
    answer("hbTaskSaloon/queryTaskInfoByPageMy.do",
        Value::dictionary({ { "responseCode", "0000" },
            { "responseData", Value::dictionary({ { "queryPriority", 7 } }) } }));
    Outcome mine;
    std::shared_ptr<KVRedPaperAssignmentMyDTO> record;
    KVRedPaperService::requsetRedpaperAssignmentHallMyLaunchPartWithDic(
        Value::dictionary({ { "currentPage", "1" } }),
        [&](const std::shared_ptr<KVRedPaperAssignmentMyDTO>& got) {
            ++mine.successes;
            record = got;
        },
        mine.failure());
    ASSERT_TRUE(wait(mine));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->currentTime(), "(null)");
    EXPECT_TRUE(record->rows().empty());
    EXPECT_EQ(record->queryPriority->integerValue(), 7);

    // An object with only an unrelated key is enough for success here; the list and its total are
    // read as empty and 0.
    answer("hbTaskSaloon/queryUserHistoryRecordDetails.do",
        Value::dictionary(
            { { "responseCode", "0000" }, { "responseData", Value::dictionary({ { "other", "x" } }) } }));
    Outcome history;
    long total = -1;
    // Starts at 99 and the total at -1, so the zeros checked below must have come from the
    // callback.
    std::size_t rows = 99;
    KVRedPaperService::requsetMyRedpaperRecordDetailsWithCurrentPage(
        2, "2026", 0,
        [&](const std::vector<std::shared_ptr<KVMyRedPaperListInfoDTO>>& got, long count) {
            ++history.successes;
            rows = got.size();
            total = count;
        },
        history.failure());
    ASSERT_TRUE(wait(history));
    EXPECT_EQ(rows, 0u);
    EXPECT_EQ(total, 0);
    EXPECT_EQ(lastFields("hbTaskSaloon/queryUserHistoryRecordDetails.do")["currentPage"].string(), "2");

    // Here the data itself is missing, not just something inside it, and that is a failure without
    // a message even though the code is "0000".
    answer("hbTaskSaloon/queryUserHongbaoStatisticsDetails.do",
        Value::dictionary({ { "responseCode", "0000" } }));
    Outcome stats;
    KVRedPaperService::requsetMyRedpaperStatisticsDetailsWithQueryTime(
        "2026", [&](const std::shared_ptr<KVMyRedPaperTopInfoDTO>&) { ++stats.successes; }, stats.failure());
    ASSERT_TRUE(wait(stats));
    EXPECT_EQ(stats.failures, 1);
    EXPECT_FALSE(stats.message);
}

TEST_F(RedPaperServiceTest, WithoutAShortVersionThreeQueriesSendTheEmptyText)
{
    // A bundle without its information file: the short version reads "(null)".
    const std::string bare = std::string(WALLET_TEST_OUTPUT_DIR) + "/redpaper-bare-bundle";
    // The directory has to exist but stays without an information file, which is what makes the
    // version unreadable.
    std::filesystem::create_directories(bare);
    platform::Bundle::setMainPath(bare);
    EXPECT_EQ(KVSystemInfo::appVersion(), "(null)");
    EXPECT_EQ(KVRedPaperService::versionOrEmpty(), "");
    // These three operations are started while the bare bundle is in place, since each reads the
    // version when it builds its request. Two of them replace the unreadable version by the empty
    // text; the count query sends it as it is read.
    Outcome code;
    KVRedPaperService::requsetRedpaperDetailWithSecretCode(
        "1234", [&](KVRedPaperHomePageDTO&) { ++code.successes; }, code.failure());
    Outcome config;
    KVRedPaperService::requestMyLaunchConfigWithHbType(
        "1", [&](KVRedPaperLaunchConfigDTO&) { ++config.successes; }, config.failure());
    Outcome count;
    KVRedPaperService::requsetMyRedpaperIsOpenNumWithQueryType(
        "3", [&](long, long, long) { ++count.successes; }, count.failure());
    const bool answered = runMainUntil([&] { return code.done() && config.done() && count.done(); }, 30);
    // The main path applies to the whole process. It is put back before the assertion, because a
    // failed ASSERT leaves the test at once and later tests would otherwise run with the bare
    // bundle.
    platform::Bundle::setMainPath("");
    ASSERT_TRUE(answered);
    EXPECT_EQ(lastFields("hbTaskSaloon/queryTaskOrderNoBySecretCode.do")["version"].string(), "");
    EXPECT_EQ(lastFields("hbTaskSaloon/queryPersonTypeConfig.do")["version"].string(), "");
    // The other operations send the version as the platform writes it.
    EXPECT_EQ(lastFields("hbTaskSaloon/queryTaskStatusReachCount.do")["version"].string(), "(null)");
}

// The fixture signs nobody in, so there is no session key to encrypt with.
class RedPaperSignedOutServiceTest : public redpapertest::RedPaperAppTest { };

TEST_F(RedPaperSignedOutServiceTest, NothingLeavesWithoutASessionKey)
{
    KVRedPaperSettings::setNotSignedInMessage("请先登录");
    Outcome outcome;
    // Set only after the operation has returned. The failure callback checks it, so an answer
    // given inside the call fails the test; callers may rely on their own code after the call
    // running first.
    bool returned = false;
    KVRedPaperService::requsetRedpaperDetailWithSecretCode(
        RedPaperRole::kDemoSecretCode, [&](KVRedPaperHomePageDTO&) { ++outcome.successes; },
        [&](const std::optional<std::string>& code, const std::optional<std::string>& message) {
            EXPECT_TRUE(returned) << "answered inside the call";
            // The wrapper only adds the check of the order; counting and storing are left to the
            // outcome's own callback, which also ends the wait.
            outcome.failure()(code, message);
        });
    returned = true;
    ASSERT_TRUE(wait(outcome));
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(outcome.message, "请先登录");
    // The sandbox has recorded no such request, so the refusal was made by the client and the
    // secret code was not sent without encryption.
    EXPECT_FALSE(lastRequest("hbTaskSaloon/queryTaskOrderNoBySecretCode.do"));
}

} // namespace

namespace {

// These checks call the sandbox's handler directly, without the client's network code, so the
// request can be shaped by hand and sent again after the session has ended.
class RedPaperRoleSessionTest : public redpapertest::RedPaperAppTest { };

// The role answers a request of the signed-in session, and "5015" once that session has ended.
TEST_F(RedPaperRoleSessionTest, AnEndedSessionIsAnsweredWithTheTimeOutCode)
{
    signInDemo();
    // Signing in leaves an open row for the user. Its session number is needed twice: for the
    // request's cookie and to end exactly this session later.
    const auto session
        = store().queryRow("SELECT session_id, random_key FROM login_sessions WHERE alias = ? AND ended = 0",
            { demo().loginName });
    ASSERT_FALSE(session.isNull());
    const std::string path
        = std::string(RedPaperRole::kBasePath) + "hbTaskSaloon/queryTaskStatusReachCount.do";
    // The handler is looked up by host role, method and full path, base path included, so the test
    // also shows that the route is registered.
    auto handler = apptest::appServer().handlerFor(sandbox::HostRole::RedPaper, "GET", path);
    ASSERT_TRUE(handler);
    sandbox::SandboxRequest request;
    request.role = sandbox::HostRole::RedPaper;
    request.method = "GET";
    request.path = path;
    // The cookie ties the request to the session. It must be set before the key is asked for,
    // because the key is found through the request.
    request.headers.set("Cookie", "JSESSIONID=" + session["session_id"].string());
    const auto key = apptest::appEnvelope().sessionKey(request);
    ASSERT_TRUE(key);
    request.queryFields = Value::dictionary({ { "service", "query_task_status_reach_count" },
        { "data", *sandbox::BackendEnvelope::encrypt("version=1&queryType=3", *key) } });
    auto live = Value::fromJSON(handler(request).body);
    ASSERT_TRUE(live);
    EXPECT_EQ((*live)["responseCode"].string(), "0000");
    // The count is the same 1 that the client's own query gets for the demo user, so the handmade
    // request is treated like a real one.
    EXPECT_EQ((*live)["responseData"]["isOpenNum"].integerValue(), 1);
    // A third parameter is refused.
    auto extra = request;
    // The field is added to a copy, so the original request stays valid and can be sent again
    // below.
    extra.queryFields.set("partner", "KV_IPHONE");
    EXPECT_EQ((*Value::fromJSON(handler(extra).body))["responseCode"].string(), "1001");

    // Only the session changes between the two calls; the request with its cookie and cipher text
    // is the one that was answered with "0000" before. The new answer can therefore come only from
    // the ended session.
    ASSERT_TRUE(store().execute(
        "UPDATE login_sessions SET ended = 1 WHERE session_id = ?", { session["session_id"] }));
    auto ended = Value::fromJSON(handler(request).body);
    ASSERT_TRUE(ended);
    // The time-out arrives under errorCode, not under responseCode where the other answers carry
    // their code, so a client has to look at both keys.
    EXPECT_EQ((*ended)["errorCode"].string(), "5015");
}

} // namespace
