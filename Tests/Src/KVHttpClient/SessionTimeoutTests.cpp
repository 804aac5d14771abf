#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/KVHttpClient/KVSessionTimeoutReplay.h"

#include "KVCommonLibs/KVCommon/KVNetwork/KVNetworkNotifications.h"
#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "KVHttpClientTestSupport.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/UserDefaults.h"
#include "PlumoraCommonLibs/Crypto/KVPBEUtil.h"

using platform::Value;
using sandbox::HostRole;
using sandbox::SandboxReply;
using sandbox::SandboxRequest;

namespace kvhttptest {
namespace {

class SessionTimeoutTest : public KVHttpClientTest {
protected:
    void SetUp() override
    {
        KVHttpClientTest::SetUp();
        platform::UserDefaults::resetStandard();
        envelope().installEchoOperation(server(), HostRole::BackEnd, kEcho);
        timeouts_ = platform::NotificationCenter::defaultCenter().addObserver(
            LoginSessionTimeoutNotification, nullptr, [this](const platform::Notification& notification) {
                posted_.push_back(std::static_pointer_cast<KVSavedRequest>(notification.object));
            });
        loginOK_ = platform::NotificationCenter::defaultCenter().addObserver(
            KVSessionTimeoutReplay::kLoginOKMessage, nullptr,
            [this](const platform::Notification& notification) {
                loginOKInfo_.push_back(notification.userInfo);
            });
    }
    void TearDown() override
    {
        platform::NotificationCenter::defaultCenter().removeObserver(timeouts_);
        platform::NotificationCenter::defaultCenter().removeObserver(loginOK_);
        replay_.reset();
        KVHttpClientTest::TearDown();
    }

    Value envelopeOf(const std::string& marker)
    {
        auto data = KVPBEUtil::pbeEncodeString(
            queryStringNoEncodeFromDictionary(Value::dictionary({ { "marker", marker } })));
        return Value::dictionary({ { "service", "test_echo" }, { "data", data.value_or("") } });
    }
    std::shared_ptr<Outcome> send(const std::string& marker, const std::string& address = {})
    {
        auto outcome = std::make_shared<Outcome>();
        KVHttpClient::sendRequest(address.empty() ? url(HostRole::BackEnd, kEcho) : address, "POST",
            envelopeOf(marker), onSuccess(outcome), onFailure(outcome));
        return outcome;
    }
    std::size_t echoRequests() const { return server().receivedRequests(HostRole::BackEnd, kEcho).size(); }

    // The sign-in is held until the test finishes it, so several time-outs can meet one run.
    void installReplay()
    {
        replay_ = KVSessionTimeoutReplay::create(
            [this](std::function<void(bool)> completion) {
                ++relogins_;
                pendingLogin_ = std::move(completion);
            },
            [this] { ++loginPages_; });
        replay_->start();
    }
    void finishLogin(bool succeeded, bool serverKnowsKey = true)
    {
        ASSERT_TRUE(pendingLogin_);
        if (serverKnowsKey)
            envelope().registerSessionKey("", kSessionKey);
        auto completion = std::move(pendingLogin_);
        pendingLogin_ = nullptr;
        completion(succeeded);
    }

    platform::ObserverToken timeouts_;
    platform::ObserverToken loginOK_;
    std::vector<std::shared_ptr<KVSavedRequest>> posted_;
    std::vector<Value> loginOKInfo_;
    std::shared_ptr<KVSessionTimeoutReplay> replay_;
    std::function<void(bool)> pendingLogin_;
    int relogins_ = 0;
    int loginPages_ = 0;
};

TEST_F(SessionTimeoutTest, A5015IsPostedWithTheSavedRequestAndAnswersNeitherCallback)
{
    envelope().forgetSessionKey("");
    auto outcome = send("one");
    ASSERT_TRUE(runUntil([&] { return !posted_.empty(); }));
    settle();
    EXPECT_FALSE(outcome->done());
    ASSERT_EQ(posted_.size(), 1u);
    EXPECT_EQ(posted_[0]->url, url(HostRole::BackEnd, kEcho));
    EXPECT_EQ(posted_[0]->requestMethod, "POST");
    ASSERT_TRUE(posted_[0]->parameters);
    EXPECT_EQ((*posted_[0]->parameters)["service"], Value("test_echo"));
    EXPECT_TRUE(posted_[0]->success && posted_[0]->failure);
}

TEST_F(SessionTimeoutTest, The5015OfThePayPassportLoginDoesNothing)
{
    server().handle(HostRole::PaymentServer, "", "/login",
        [](const SandboxRequest&) { return sandbox::BackendEnvelope::sessionTimeout(); });
    server().handle(HostRole::PaymentServer, "", "/other",
        [](const SandboxRequest&) { return sandbox::BackendEnvelope::sessionTimeout(); });
    auto login = send("x", url(HostRole::PaymentServer, "/login"));
    ASSERT_TRUE(
        runUntil([&] { return server().receivedRequests(HostRole::PaymentServer, "/login").size() == 1; }));
    settle();
    EXPECT_FALSE(login->done());
    EXPECT_TRUE(posted_.empty());

    send("y", url(HostRole::PaymentServer, "/other"));
    EXPECT_TRUE(runUntil([&] { return posted_.size() == 1; })) << "only the login address is exempt";
}

TEST_F(SessionTimeoutTest, ASilentSignInReplaysTheRequestWithItsCallbacks)
{
    installReplay();
    EXPECT_TRUE(platform::UserDefaults::standard().boolForKey("isOpen5015fix"));
    envelope().forgetSessionKey("");
    auto outcome = send("replayed");
    ASSERT_TRUE(runUntil([&] { return relogins_ == 1; }));
    EXPECT_FALSE(outcome->done());
    finishLogin(true);
    ASSERT_TRUE(runUntil([&] { return outcome->done(); }));
    settle();
    EXPECT_EQ(outcome->successes, 1);
    EXPECT_EQ(outcome->failures, 0);
    EXPECT_EQ(outcome->reply["fields"]["marker"], Value("replayed"));
    EXPECT_EQ(echoRequests(), 2u);
    ASSERT_EQ(loginOKInfo_.size(), 1u);
    EXPECT_EQ(loginOKInfo_[0], Value::dictionary({ { "LoginSuccessType", 4 } }));
}

TEST_F(SessionTimeoutTest, TimeOutsDuringOneSignInWaitAndAreEachReplayedOnce)
{
    installReplay();
    envelope().forgetSessionKey("");
    std::vector<std::shared_ptr<Outcome>> outcomes { send("a"), send("b"), send("c") };
    ASSERT_TRUE(runUntil([&] { return replay_->pendingCount() == 3; }));
    EXPECT_EQ(relogins_, 1) << "one sign-in serves them all";
    EXPECT_TRUE(replay_->isReloginRunning());
    finishLogin(true);
    ASSERT_TRUE(runUntil([&] {
        for (auto& outcome : outcomes) {
            if (!outcome->done())
                return false;
        }
        return true;
    }));
    settle();
    std::set<std::string> markers;
    for (auto& outcome : outcomes) {
        EXPECT_EQ(outcome->successes, 1);
        EXPECT_EQ(outcome->failures, 0);
        markers.insert(outcome->reply["fields"]["marker"].string());
    }
    EXPECT_EQ(markers, (std::set<std::string> { "a", "b", "c" }));
    EXPECT_EQ(echoRequests(), 6u);
    EXPECT_EQ(replay_->pendingCount(), 0u);
}

TEST_F(SessionTimeoutTest, AFailedSignInShowsTheLoginPageAndFailsEveryPendingRequestOnce)
{
    KVHttpClientSettings::setLoginExpiredMessage("会话已过期");
    installReplay();
    envelope().forgetSessionKey("");
    std::vector<std::shared_ptr<Outcome>> outcomes { send("a"), send("b") };
    ASSERT_TRUE(runUntil([&] { return replay_->pendingCount() == 2; }));
    finishLogin(false, false);
    ASSERT_TRUE(runUntil([&] { return outcomes[0]->done() && outcomes[1]->done(); }));
    settle();
    EXPECT_EQ(loginPages_, 1);
    EXPECT_TRUE(loginOKInfo_.empty());
    for (auto& outcome : outcomes) {
        EXPECT_EQ(outcome->failures, 1);
        EXPECT_EQ(outcome->successes, 0);
        EXPECT_EQ(outcome->code, 5015);
        EXPECT_EQ(outcome->message, "会话已过期");
    }
    EXPECT_EQ(echoRequests(), 2u) << "nothing is replayed";
}

TEST_F(SessionTimeoutTest, AReplayThatTimesOutAgainEndsInItsFailure)
{
    installReplay();
    envelope().forgetSessionKey("");
    auto outcome = send("again");
    ASSERT_TRUE(runUntil([&] { return relogins_ == 1; }));
    finishLogin(true, false);
    ASSERT_TRUE(runUntil([&] { return outcome->done(); }));
    settle();
    EXPECT_EQ(outcome->failures, 1);
    EXPECT_EQ(outcome->code, 5015);
    EXPECT_EQ(outcome->message, KVHttpClientSettings::loginExpiredMessage());
    EXPECT_EQ(relogins_, 1) << "no second round";
    EXPECT_EQ(echoRequests(), 2u);
}

TEST_F(SessionTimeoutTest, WithTheFixFlagOffNothingIsReplayedButEveryRequestStillAnswers)
{
    installReplay();
    platform::UserDefaults::standard().setBool(false, KVSessionTimeoutReplay::kFixFlagKey);
    envelope().forgetSessionKey("");
    auto outcome = send("flag");
    ASSERT_TRUE(runUntil([&] { return relogins_ == 1; }));
    finishLogin(true);
    ASSERT_TRUE(runUntil([&] { return outcome->done(); }));
    EXPECT_EQ(outcome->failures, 1);
    EXPECT_EQ(outcome->code, 5015);
    EXPECT_EQ(echoRequests(), 1u);
}

TEST_F(SessionTimeoutTest, RequestsStillWaitingWhenTheReplayGoesAwayFailOnceWithTheCancelCode)
{
    installReplay();
    envelope().forgetSessionKey("");
    std::vector<std::shared_ptr<Outcome>> outcomes { send("a"), send("b") };
    ASSERT_TRUE(runUntil([&] { return replay_->pendingCount() == 2; }));
    replay_.reset();
    for (auto& outcome : outcomes)
        EXPECT_FALSE(outcome->done()) << "answered on the main queue, not inside the destructor";
    ASSERT_TRUE(runUntil([&] { return outcomes[0]->done() && outcomes[1]->done(); }));
    // The sign-in that was running reports late: nothing may answer twice.
    finishLogin(true);
    settle();
    for (auto& outcome : outcomes) {
        EXPECT_EQ(outcome->failures, 1);
        EXPECT_EQ(outcome->successes, 0);
        EXPECT_EQ(outcome->code, 999);
        EXPECT_EQ(outcome->message, KVHttpClient::messageForError(-999, "f"));
    }
}

} // namespace
} // namespace kvhttptest
