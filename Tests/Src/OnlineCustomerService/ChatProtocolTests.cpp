// The chat protocol against the sandbox's chat role over HTTPS: what each operation sends, what it makes
// of the replies, its silent preconditions, and the long poll held by the server until something is due.

#include "Tests/Src/OnlineCustomerService/ChatTestSupport.h"
#include "Tests/Sandbox/HandlerOverride.h"

#include "Platform/Net/URLSessionTask.h"
#include "Src/OnlineCustomerService/Category/NSString+RandomChatId.h"
#include "Src/OnlineCustomerService/Model/OnlineServiceReviceMessageDTO.h"
#include "Src/OnlineCustomerService/Service/OnlineServiceIntelligentService.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using platform::Value;
using sandbox::ChatRole;
using Service = OnlineServiceIntelligentService;

OnlineServiceSessionStatusInfo& state()
{
    return OnlineServiceSessionStatusInfo::sharedStatusInfo();
}

struct Outcome {
    int successes = 0;
    int failures = 0;
    Value result;
    std::string code;
    std::string message;
    std::vector<std::shared_ptr<OnlineServiceReviceMessageDTO>> records;
    bool done() const { return successes + failures > 0; }
};

class ChatProtocolTest : public chattest::ChatAppTest {
protected:
    void SetUp() override
    {
        ChatAppTest::SetUp();
        signInDemo();
        apptest::appServer().clearLog();
    }

    Service::Success succeed(const std::shared_ptr<Outcome>& outcome)
    {
        return [outcome](const Value& result) {
            outcome->successes++;
            outcome->result = result;
        };
    }
    Service::Failure fail(const std::shared_ptr<Outcome>& outcome)
    {
        return [outcome](const std::string& code, const std::string& message) {
            outcome->failures++;
            outcome->code = code;
            outcome->message = message;
        };
    }
    // Creates a session and answers its outcome once the reply is in.
    std::shared_ptr<Outcome> createSession()
    {
        auto outcome = std::make_shared<Outcome>();
        Service::createOnlineServiceSessionWithSuccess(succeed(outcome), fail(outcome));
        EXPECT_TRUE(
            runMainUntil([&] { return outcome->successes > 0 || visitorCommands("b2cChat") > 0; }, 30));
        runMainUntilIdle();
        return outcome;
    }
    std::shared_ptr<Outcome> fetch()
    {
        auto outcome = std::make_shared<Outcome>();
        Service::receiveMessageFromServerWithSuccess(
            [outcome](const std::vector<std::shared_ptr<OnlineServiceReviceMessageDTO>>& records) {
                outcome->successes++;
                outcome->records = records;
            },
            fail(outcome));
        EXPECT_TRUE(runMainUntil([&] { return outcome->done(); }, 30));
        return outcome;
    }
};

TEST_F(ChatProtocolTest, SessionCreationByTheAgentsAndTheQueue)
{
    struct Case {
        bool onDuty;
        int ahead;
        long status;
        int failures;
        int successes;
        const char* message;
    };
    const std::string noAgent = Service::noAgentMessage();
    EXPECT_EQ(noAgent, std::string("很抱歉，当前没有客服在线,请致电") + OnlineServiceSettings::hotline());
    for (const Case& c :
        { Case { false, 0, 0, 1, 1, noAgent.c_str() }, Case { true, 60, 0, 1, 1, Service::kQueueFullText },
            Case { true, 3, 1, 0, 1, "" }, Case { true, 0, 2, 0, 1, "" } }) {
        state().resetData();
        ASSERT_TRUE(ChatRole::setAgentsOnDuty(store(), c.onDuty));
        ASSERT_TRUE(ChatRole::setPeopleAhead(store(), c.ahead));
        auto outcome = createSession();
        EXPECT_EQ(outcome->failures, c.failures) << c.ahead;
        EXPECT_EQ(outcome->successes, c.successes) << "the reply goes on after a failure too";
        EXPECT_EQ(outcome->message, c.message);
        EXPECT_EQ(state().status(), c.status) << c.onDuty << " " << c.ahead;
    }
    EXPECT_FALSE(state().chatId().empty());
    EXPECT_EQ(state().nickName(), ChatRole::demoAgent().nickName);
    EXPECT_EQ(state().to(), ChatRole::demoAgent().customerId);
    EXPECT_EQ(state().greeting(), OnlineServiceSessionStatusInfo::kWelcomeText)
        << "the reply's own greeting is not used";
    auto request = apptest::appServer().lastRequest(sandbox::HostRole::Chat, ChatRole::kVisitorPath);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, "POST");
    EXPECT_EQ(request->field("channelId"), "13950");
    EXPECT_EQ(request->field("custNo"), sandbox::LoginRole::demoAccount().custNo);
}

TEST_F(ChatProtocolTest, TheQueueSetsQueueingFirstAndFillsTheSessionOnceTaken)
{
    ASSERT_TRUE(ChatRole::setPeopleAhead(store(), 3));
    createSession();
    ASSERT_EQ(state().status(), 1);
    EXPECT_EQ(state().waitQueueId(), "3");
    ASSERT_TRUE(ChatRole::setPeopleAhead(store(), 2));
    auto outcome = std::make_shared<Outcome>();
    state().setStatus(0);
    Service::waitForServiceInQueueWithSuccess(succeed(outcome), fail(outcome));
    EXPECT_EQ(state().status(), 1) << "queueing from the moment it is sent";
    ASSERT_TRUE(runMainUntil([&] { return outcome->done(); }, 30));
    EXPECT_EQ(state().waitQueueId(), "2");
    auto request = apptest::appServer().lastRequest(sandbox::HostRole::Chat, ChatRole::kVisitorPath);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, "GET");
    for (const auto& [field, value] : { std::pair { "terminalType", "00" },
             std::pair { "platformType", "00" }, std::pair { "channelId", "13950" } })
        EXPECT_EQ(request->field(field), value) << field;
    EXPECT_FALSE(request->field("versionName").empty());

    const std::string chatId = ChatRole::takeChat(store());
    ASSERT_FALSE(chatId.empty());
    outcome = std::make_shared<Outcome>();
    Service::waitForServiceInQueueWithSuccess(succeed(outcome), fail(outcome));
    ASSERT_TRUE(runMainUntil([&] { return outcome->done(); }, 30));
    EXPECT_EQ(state().status(), 2);
    EXPECT_EQ(state().chatId(), chatId);
}

TEST_F(ChatProtocolTest, SendingNeedsItsSessionAndCarriesTheAgentAsTo)
{
    // Without a session nothing goes out and nothing answers.
    auto early = std::make_shared<Outcome>();
    Service::sendMessageToServerWithSuccess("hi", "100", succeed(early), fail(early));
    createSession();
    ASSERT_EQ(state().status(), 2);
    Service::sendMessageToServerWithSuccess("", "100", succeed(early), fail(early));
    runMainUntilIdle();
    EXPECT_FALSE(early->done());
    EXPECT_EQ(chatRequests(ChatRole::kSendPath), 0u);

    auto sent = std::make_shared<Outcome>();
    Service::sendMessageToServerWithSuccess("你好", "100", succeed(sent), fail(sent));
    ASSERT_TRUE(runMainUntil([&] { return sent->done(); }, 30));
    EXPECT_EQ(sent->successes, 1);
    auto messages = ChatRole::visitorMessages(store(), state().chatId());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0]["content"], Value("你好"));
    EXPECT_EQ(messages[0]["to"], Value(ChatRole::demoAgent().customerId));
    auto request = apptest::appServer().lastRequest(sandbox::HostRole::Chat, ChatRole::kSendPath);
    ASSERT_TRUE(request);
    EXPECT_NE(request->header("Content-Type").find("application/x-www-form-urlencoded"), std::string::npos);

    // A refused send carries the server's code and message.
    ASSERT_TRUE(ChatRole::endByAgent(store(), state().chatId()));
    auto refused = std::make_shared<Outcome>();
    Service::sendMessageToServerWithSuccess("还在吗", "100", succeed(refused), fail(refused));
    ASSERT_TRUE(runMainUntil([&] { return refused->done(); }, 30));
    EXPECT_EQ(refused->failures, 1);
    EXPECT_EQ(refused->code, "E1001");
    EXPECT_EQ(refused->message, "会话不存在");
}

TEST_F(ChatProtocolTest, FetchedMessagesBecomeTextEmojiPictureRatingAndHandOverRecords)
{
    createSession();
    const std::string chatId = state().chatId();
    ASSERT_TRUE(ChatRole::agentSend(store(), chatId, "100", "您好"));
    ASSERT_TRUE(ChatRole::agentSend(store(), chatId, "110", "[微笑]"));
    ASSERT_TRUE(ChatRole::agentSend(store(), chatId, "100", "[不存在]"));
    ASSERT_TRUE(ChatRole::agentSend(store(), chatId, "101", "http://127.0.0.1/p.jpg"));
    ASSERT_TRUE(ChatRole::agentSend(store(), chatId, "999", "skipped"));
    ASSERT_TRUE(ChatRole::agentSend(store(), chatId, "102", ""));
    ASSERT_TRUE(ChatRole::agentSend(store(), chatId, "104", "客服小丽"));
    auto outcome = fetch();
    ASSERT_EQ(outcome->records.size(), 6u) << "the unknown type is skipped";
    const std::pair<int, const char*> expected[] = { { 2, "您好" }, { 1, "001" }, { 2, "[不存在]" },
        { 0, "http://127.0.0.1/p.jpg" }, { 3, "" }, { 4, "" } };
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(outcome->records[i]->msgType, expected[i].first) << i;
        EXPECT_EQ(outcome->records[i]->msgContent, expected[i].second) << i;
    }
    EXPECT_EQ(state().nickName(), "客服小丽");
    EXPECT_NE(state().to(), ChatRole::demoAgent().customerId) << "the new agent gets the messages";
    EXPECT_EQ(state().chatId(), chatId);
    auto request = apptest::appServer().lastRequest(sandbox::HostRole::Chat, ChatRole::kFetchPath);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->field("chatID"), chatId);
    EXPECT_EQ(request->field("deviceType"), "3");
    EXPECT_TRUE(fetch()->records.empty()) << "fetched once";
}

TEST_F(ChatProtocolTest, TheLongPollIsHeldUntilAMessageIsDueWhileSendsAreServed)
{
    ChatRole::releasePolls(false);
    createSession();
    const std::string chatId = state().chatId();
    auto poll = std::make_shared<Outcome>();
    auto task = Service::cometSessionWithSuccess(succeed(poll), fail(poll));
    ASSERT_TRUE(task);
    ASSERT_TRUE(runMainUntil([&] { return ChatRole::heldPolls() == 1; }, 30));
    // A send is answered while the poll waits.
    auto sent = std::make_shared<Outcome>();
    Service::sendMessageToServerWithSuccess("在吗", "100", succeed(sent), fail(sent));
    ASSERT_TRUE(runMainUntil([&] { return sent->done(); }, 30));
    EXPECT_EQ(sent->successes, 1);
    EXPECT_FALSE(poll->done()) << "nothing is due for the visitor yet";
    EXPECT_EQ(ChatRole::heldPolls(), 1u);

    ASSERT_TRUE(ChatRole::agentSend(store(), chatId, "100", "在的"));
    ASSERT_TRUE(runMainUntil([&] { return poll->done(); }, 30));
    EXPECT_EQ(poll->result["msgNotice"], Value("1"));
    const std::string key = state().synckey();
    EXPECT_FALSE(key.empty());
    auto first = apptest::appServer().lastRequest(sandbox::HostRole::Chat, ChatRole::kCometPath);
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->queryFields.contains("synckey")) << "the first poll has no key";
    EXPECT_EQ(first->field("c"), chatId);
    EXPECT_EQ(first->field("u"), sandbox::LoginRole::demoAccount().custNo);
    EXPECT_EQ(first->field("t").size(), 19u);

    // Fetched, nothing is due: the hold time ends the poll with "2" and a new key; the key sent was the
    // last one.
    EXPECT_EQ(fetch()->records.size(), 1u);
    ChatRole::setHoldSeconds(0.3);
    auto quiet = std::make_shared<Outcome>();
    ASSERT_TRUE(Service::cometSessionWithSuccess(succeed(quiet), fail(quiet)));
    ASSERT_TRUE(runMainUntil([&] { return quiet->done(); }, 30));
    EXPECT_EQ(quiet->result["msgNotice"], Value("2"));
    EXPECT_NE(state().synckey(), key);
    auto second = apptest::appServer().lastRequest(sandbox::HostRole::Chat, ChatRole::kCometPath);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->field("synckey"), key);

    // The agent's end reaches the poll as "4".
    ChatRole::setHoldSeconds(ChatRole::kDefaultHoldSeconds);
    auto ended = std::make_shared<Outcome>();
    ASSERT_TRUE(Service::cometSessionWithSuccess(succeed(ended), fail(ended)));
    ASSERT_TRUE(runMainUntil([&] { return ChatRole::heldPolls() == 1; }, 30));
    ASSERT_TRUE(ChatRole::endByAgent(store(), chatId));
    ASSERT_TRUE(runMainUntil([&] { return ended->done(); }, 30));
    EXPECT_EQ(ended->result["msgNotice"], Value("4"));
}

TEST_F(ChatProtocolTest, ANewerPollOfTheChatReleasesAnAbandonedOne)
{
    ChatRole::releasePolls(false);
    createSession();
    auto first = std::make_shared<Outcome>();
    auto abandoned = Service::cometSessionWithSuccess(succeed(first), fail(first));
    ASSERT_TRUE(runMainUntil([&] { return ChatRole::heldPolls() == 1; }, 30));
    auto second = std::make_shared<Outcome>();
    ASSERT_TRUE(Service::cometSessionWithSuccess(succeed(second), fail(second)));
    ASSERT_TRUE(runMainUntil([&] { return first->done(); }, 30));
    EXPECT_EQ(first->result["msgNotice"], Value("2"));
    ASSERT_TRUE(runMainUntil([&] { return ChatRole::heldPolls() == 1; }, 30));
    EXPECT_FALSE(second->done()) << "the newest poll stays held";
    ChatRole::wakePolls();
    ASSERT_TRUE(runMainUntil([&] { return second->done(); }, 30));
    EXPECT_EQ(second->result["msgNotice"], Value("2"));
}

TEST_F(ChatProtocolTest, APollKeyThatIsEmptyFailsAndAMissingOneClearsTheKey)
{
    createSession();
    state().setSynckey("kept");
    struct Case {
        Value reply;
        int failures;
        const char* key;
    };
    for (const Case& c : { Case { Value::dictionary({ { "msgNotice", "2" }, { "synckey", "" } }), 1, "kept" },
             Case { Value::dictionary({ { "msgNotice", "2" } }), 0, "" } }) {
        sandboxtest::overrideHandler(apptest::appServer(), sandbox::HostRole::Chat, "GET",
            ChatRole::kCometPath,
            [reply = c.reply](const sandbox::SandboxRequest&) { return sandbox::SandboxReply::json(reply); });
        auto outcome = std::make_shared<Outcome>();
        ASSERT_TRUE(Service::cometSessionWithSuccess(succeed(outcome), fail(outcome)));
        ASSERT_TRUE(runMainUntil([&] { return outcome->done(); }, 30));
        EXPECT_EQ(outcome->failures, c.failures);
        EXPECT_EQ(state().synckey(), c.key);
    }
    // Without a chat id nothing is sent.
    state().resetData();
    EXPECT_FALSE(Service::cometSessionWithSuccess(nullptr, nullptr));
}

TEST_F(ChatProtocolTest, RatingNeedsAReasonOnlyForNotSatisfied)
{
    createSession();
    auto silent = std::make_shared<Outcome>();
    Service::evaluatOnlineServiceWithSuccess("2", "", succeed(silent), fail(silent));
    Service::evaluatOnlineServiceWithSuccess("", "不满意", succeed(silent), fail(silent));
    runMainUntilIdle();
    EXPECT_FALSE(silent->done());
    EXPECT_EQ(visitorCommands("opinion"), 0u);

    for (const auto& [opinion, reason] : { std::pair { "1", "" }, std::pair { "2", "不满意" } }) {
        auto outcome = std::make_shared<Outcome>();
        Service::evaluatOnlineServiceWithSuccess(opinion, reason, succeed(outcome), fail(outcome));
        ASSERT_TRUE(runMainUntil([&] { return outcome->done(); }, 30));
        EXPECT_EQ(outcome->successes, 1);
        auto request = apptest::appServer().lastRequest(sandbox::HostRole::Chat, ChatRole::kVisitorPath);
        ASSERT_TRUE(request);
        EXPECT_EQ(request->field("opinion"), opinion);
        EXPECT_EQ(request->formFields.contains("unsatisfy"), *reason != '\0') << opinion;
        EXPECT_EQ(ChatRole::session(store(), state().chatId())["opinion"], Value(opinion));
    }
}

TEST_F(ChatProtocolTest, TheRobotKeepsOneRandomChatIdAndHotQuestionsNeedACount)
{
    state().resetData();
    for (const char* question : { "你好", "如何给余额充值" }) {
        auto outcome = std::make_shared<Outcome>();
        Service::askRobotAndGetAnswerWithSuccess(question, succeed(outcome), fail(outcome));
        ASSERT_TRUE(runMainUntil([&] { return outcome->done(); }, 30));
        EXPECT_FALSE(outcome->result["result"].string().empty());
    }
    const auto asked
        = apptest::appServer().receivedRequests(sandbox::HostRole::Chat, ChatRole::kAskRobotPath);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].field("chatId").size(), 36u);
    EXPECT_EQ(asked[0].field("chatId"), asked[1].field("chatId"));
    EXPECT_EQ(asked[0].field("platformType"), "app");

    Service::getHotQuestionsWithSuccess(0, nullptr, nullptr);
    runMainUntilIdle();
    EXPECT_EQ(chatRequests(ChatRole::kHotQuestionsPath), 0u);
    auto hot = std::make_shared<Outcome>();
    Service::getHotQuestionsWithSuccess(100, succeed(hot), fail(hot));
    ASSERT_TRUE(runMainUntil([&] { return hot->done(); }, 30));
    EXPECT_EQ(hot->result.size(), 4u);
}

TEST(RandomChatId, LettersWithDashesAtTheirPlaces)
{
    EXPECT_EQ(randomChatId(0), "");
    EXPECT_EQ(randomChatId(-3), "");
    const std::string ten = randomChatId(10);
    ASSERT_EQ(ten.size(), 10u);
    EXPECT_EQ(ten[9], '-');
    const std::string id = randomChatId(36);
    ASSERT_EQ(id.size(), 36u);
    for (std::size_t i = 0; i < id.size(); ++i) {
        if (i == 9 || i == 14 || i == 19 || i == 24)
            EXPECT_EQ(id[i], '-') << i;
        else
            EXPECT_TRUE(id[i] >= 'a' && id[i] <= 'z') << i;
    }
    EXPECT_NE(randomChatId(36), id);
}

} // namespace
