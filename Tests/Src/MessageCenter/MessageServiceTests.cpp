// The push-message operations against the sandbox's back end over HTTPS: the binding's plain JSON, the
// encrypted member fields of the others, the count, and the fetch into the message store; the app's
// login shell dropping the binding.

#include "Tests/Src/Application/AppSandboxSupport.h"
#include "Tests/Sandbox/HandlerOverride.h"

#include "KVCommonLibs/KVShared/Database/DatabaseManager.h"
#include "PlumoraCommonLibs/Database/PlumoraDAO.h"
#include "Sandbox/Backend/Chat/PushMessageRole.h"
#include "Src/Application/KVAppLoginLink.h"
#include "Src/LoginAndUserInfo/KVLoginShell.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/MessageCenter/Model/MessageDataManager.h"
#include "Src/MessageCenter/Service/MessageService.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;
using sandbox::PushMessageRole;

struct Outcome {
    int successes = 0;
    int failures = 0;
    bool ok = false;
    unsigned long number = 0;
    long code = -1;
    std::string message;
    bool done() const { return successes + failures > 0; }
};

class MessageServiceTest : public apptest::AppSandboxTest {
protected:
    void SetUp() override
    {
        AppSandboxTest::SetUp();
        PushMessageRole::install(apptest::appServer(), apptest::appEnvelope());
        MessageService::setPushMessageBaseURL({});
        MessageDataManager::sharedInstance().clearDataInMemory();
        // This test's home gets a database of its own.
        DatabaseManager::releaseManager();
        ASSERT_TRUE(PlumoraDAO::createTablesNeeded());
    }
    void TearDown() override
    {
        MessageDataManager::sharedInstance().clearDataInMemory();
        DatabaseManager::releaseManager();
        AppSandboxTest::TearDown();
    }
    MessageService::Result result(const std::shared_ptr<Outcome>& outcome)
    {
        return [outcome](bool ok, const std::string& message) {
            outcome->successes++;
            outcome->ok = ok;
            outcome->message = message;
        };
    }
    MessageService::Failure failure(const std::shared_ptr<Outcome>& outcome)
    {
        return [outcome](long code, const std::string& message) {
            outcome->failures++;
            outcome->code = code;
            outcome->message = message;
        };
    }
    std::shared_ptr<Outcome> count()
    {
        auto outcome = std::make_shared<Outcome>();
        MessageService::getNewMessageNumberWithSuccess(
            [outcome](bool ok, unsigned long number, const Value&) {
                outcome->successes++;
                outcome->ok = ok;
                outcome->number = number;
            },
            failure(outcome));
        EXPECT_TRUE(runMainUntil([&] { return outcome->done(); }, 30));
        return outcome;
    }
    static std::string account() { return UserCenter::defaultCenter().userInfoDTO()->qavAccoutNO(); }
};

TEST_F(MessageServiceTest, TheBindingSendsPlainJsonAndTheOthersTheMembersFieldsEncrypted)
{
    auto before = std::make_shared<Outcome>();
    MessageService::bindAccountWithToken("a1b2c3", result(before), failure(before));
    ASSERT_TRUE(runMainUntil([&] { return before->done(); }, 30));
    EXPECT_EQ(before->successes, 1);
    auto request = apptest::appServer().lastRequest(sandbox::HostRole::BackEnd, PushMessageRole::kBindPath);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, "POST");
    auto data = Value::fromJSON(request->field("data"));
    ASSERT_TRUE(data) << "plain JSON";
    EXPECT_EQ((*data)["token"], Value("a1b2c3"));
    EXPECT_EQ((*data)["devicetype"], Value("1"));
    EXPECT_EQ((*data)["userid"], Value("")) << "nobody signed in yet";
    EXPECT_FALSE((*data)["deviceid"].string().empty());

    signInDemo();
    auto bound = std::make_shared<Outcome>();
    MessageService::bindAccountWithToken("a1b2c3", result(bound), failure(bound));
    ASSERT_TRUE(runMainUntil([&] { return bound->done(); }, 30));
    auto bindings = PushMessageRole::bindings(apptest::appServer().store());
    ASSERT_EQ(bindings.size(), 1u) << "one binding per device";
    EXPECT_EQ(bindings[0]["userid"], Value(account()));

    auto unbound = std::make_shared<Outcome>();
    MessageService::unbindAccountWithSuccess(result(unbound), failure(unbound));
    ASSERT_TRUE(runMainUntil([&] { return unbound->done(); }, 30));
    EXPECT_EQ(unbound->successes, 1);
    auto unbind = apptest::appServer().lastRequest(sandbox::HostRole::BackEnd, PushMessageRole::kUnbindPath);
    ASSERT_TRUE(unbind);
    EXPECT_FALSE(Value::fromJSON(unbind->field("data"))) << "encrypted, not plain";
    auto opened = apptest::appEnvelope().openData(*unbind);
    ASSERT_TRUE(opened);
    EXPECT_EQ((*opened)["userid"], Value(account()));
    EXPECT_EQ((*opened)["devicetype"], Value("1"));
    EXPECT_TRUE(PushMessageRole::bindings(apptest::appServer().store()).empty());
}

// A login undone before it finished asks the shell to drop the push binding; the app's shell drops it
// through this service.
TEST_F(MessageServiceTest, TheAppsLoginShellDropsThePushBindingOfTheSignedInAccount)
{
    signInDemo();
    auto bound = std::make_shared<Outcome>();
    MessageService::bindAccountWithToken("a1b2c3", result(bound), failure(bound));
    ASSERT_TRUE(runMainUntil([&] { return bound->done(); }, 30));
    ASSERT_EQ(PushMessageRole::bindings(apptest::appServer().store()).size(), 1u);

    // What the app delegate binds at start.
    KVAppLoginLink::bindShell();
    KVLoginShell::current()->unbindPushAccount();
    ASSERT_TRUE(
        runMainUntil([] { return PushMessageRole::bindings(apptest::appServer().store()).empty(); }, 30));
    auto unbind = apptest::appServer().lastRequest(sandbox::HostRole::BackEnd, PushMessageRole::kUnbindPath);
    ASSERT_TRUE(unbind);
    auto opened = apptest::appEnvelope().openData(*unbind);
    ASSERT_TRUE(opened);
    EXPECT_EQ((*opened)["userid"], Value(account()));
    EXPECT_EQ(apptest::appServer()
                  .receivedRequests(sandbox::HostRole::BackEnd, PushMessageRole::kUnbindPath)
                  .size(),
        1u);
}

TEST_F(MessageServiceTest, NewMessagesAreCountedThenFetchedIntoTheStoreLastFirst)
{
    signInDemo();
    auto& store = apptest::appServer().store();
    ASSERT_FALSE(PushMessageRole::publish(
        store, account(), { "到账通知", "您的转账已到账", "1", "", "到账", "正文一" })
                     .isNull());
    const auto payload = PushMessageRole::publish(
        store, account(), { "活动", "新活动上线", "3", "www.example.com", "活动", "" });
    EXPECT_EQ(payload["aps"]["alert"], Value("活动"));
    EXPECT_EQ(payload["opttype"], Value("3"));
    auto counted = count();
    EXPECT_TRUE(counted->ok);
    EXPECT_EQ(counted->number, 2u);
    auto request = apptest::appServer().lastRequest(sandbox::HostRole::BackEnd, PushMessageRole::kCountPath);
    ASSERT_TRUE(request);
    EXPECT_FALSE(apptest::appEnvelope().openData(*request)->contains("devicetype"));

    auto fetched = std::make_shared<Outcome>();
    MessageService::getNewMessagesWithSuccess(result(fetched), failure(fetched));
    ASSERT_TRUE(runMainUntil([&] { return fetched->done(); }, 30));
    EXPECT_TRUE(fetched->ok);
    const auto& memory = MessageDataManager::sharedInstance().dataArray();
    ASSERT_EQ(memory.size(), 2u);
    // The back end lists the newest first; the memory list takes the list's last first.
    EXPECT_EQ(memory[0]["title"], Value("到账通知"));
    EXPECT_EQ(memory[1]["title"], Value("活动"));
    EXPECT_EQ(memory[0]["isRead"], Value("NO"));
    EXPECT_EQ(count()->number, 0u) << "fetched messages are no longer new";
    MessageDataManager::sharedInstance().synchronizeMemoryMessagesFromDatabase(account());
    EXPECT_EQ(MessageDataManager::sharedInstance().dataArray().size(), 2u) << "stored for the account";
}

TEST_F(MessageServiceTest, AMemberNeitherCountsNorFetchesNorTakesThePushesOfAnother)
{
    signInDemo();
    auto& store = apptest::appServer().store();
    const std::string other = "8800010000002001";
    ASSERT_FALSE(
        PushMessageRole::publish(store, other, { "别人的通知", "别人的正文", "1", "", "别人", "" }).isNull());
    // The signed-in member's client names another member's account number.
    auto& user = *UserCenter::defaultCenter().userInfoDTO();
    const std::string own = user.qavAccoutNO();
    user.setQavAccoutNO(other);
    auto counted = count();
    EXPECT_EQ(counted->failures, 1);
    EXPECT_EQ(counted->number, 0u);
    auto fetched = std::make_shared<Outcome>();
    MessageService::getNewMessagesWithSuccess(result(fetched), failure(fetched));
    ASSERT_TRUE(runMainUntil([&] { return fetched->done(); }, 30));
    EXPECT_EQ(fetched->failures, 1);
    EXPECT_TRUE(MessageDataManager::sharedInstance().dataArray().empty());
    auto bound = std::make_shared<Outcome>();
    MessageService::bindAccountWithToken("a1b2c3", result(bound), failure(bound));
    ASSERT_TRUE(runMainUntil([&] { return bound->done(); }, 30));
    user.setQavAccoutNO(own);
    for (const auto& binding : PushMessageRole::bindings(store))
        EXPECT_NE(binding["userid"], Value(other)) << "the other member's pushes stay off this device";
    EXPECT_EQ(store
                  .queryRow("SELECT COUNT(*) AS n FROM push_messages WHERE userid = ? AND fetched = 0",
                      { other })["n"]
                  .integerValue(),
        1)
        << "still new for its owner";
}

TEST_F(MessageServiceTest, RepliesThatAreNotSuccessGoToTheFailureWithTheirCode)
{
    signInDemo();
    struct Case {
        Value reply;
        long code;
    };
    for (const Case& c : { Case { Value::dictionary({ { "responseCode", "0000" }, { "number", -1 },
                                      { "responseMsg", "坏数" } }),
                               0 },
             Case {
                 Value::dictionary({ { "responseCode", "2001" }, { "responseMsg", "无此会员" } }), 2001 } }) {
        sandboxtest::overrideHandler(apptest::appServer(), sandbox::HostRole::BackEnd, "POST",
            PushMessageRole::kCountPath,
            [reply = c.reply](const sandbox::SandboxRequest&) { return sandbox::SandboxReply::json(reply); });
        auto outcome = count();
        EXPECT_EQ(outcome->failures, 1);
        EXPECT_EQ(outcome->code, c.code);
        EXPECT_EQ(outcome->message, c.reply["responseMsg"].string());
    }
    // A list reply without a list adds nothing and says so.
    sandboxtest::overrideHandler(apptest::appServer(), sandbox::HostRole::BackEnd, "POST",
        PushMessageRole::kListPath, [](const sandbox::SandboxRequest&) {
            return sandbox::SandboxReply::json(
                Value::dictionary({ { "responseCode", "0000" }, { "responseMsg", "无" } }));
        });
    auto fetched = std::make_shared<Outcome>();
    MessageService::getNewMessagesWithSuccess(result(fetched), failure(fetched));
    ASSERT_TRUE(runMainUntil([&] { return fetched->done(); }, 30));
    EXPECT_EQ(fetched->successes, 1);
    EXPECT_FALSE(fetched->ok);
    EXPECT_EQ(fetched->message, "无");
    EXPECT_TRUE(MessageDataManager::sharedInstance().dataArray().empty());
}

} // namespace
