#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/KVHttpClient/KVSessionTimeoutReplay.h"

#include "KVCommonLibs/KVCommon/KVNetwork/KVNetworkNotifications.h"
#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "KVHttpClientTestSupport.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/UserDefaults.h"
#include "PlumoraCommonLibs/Crypto/KVPBEUtil.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

using platform::Value;
using sandbox::HostRole;
using sandbox::SandboxReply;
using sandbox::SandboxRequest;

namespace kvhttptest {
namespace {

// Holds the sandbox's answer to the first request of an operation until the test lets it go, so a
// time-out reply can be made to arrive after a sign-in has finished.
struct LateAnswerGate {
    std::mutex mutex;
    std::condition_variable changed;
    bool arrived = false;
    bool released = false;
    std::atomic<int> calls { 0 };

    // On the server's thread. The wait is bounded so a failing test cannot hang the program.
    void holdFirst()
    {
        if (calls.fetch_add(1) != 0)
            return;
        std::unique_lock lock(mutex);
        arrived = true;
        // Wakes the waiting main loop so the test sees the arrival.
        platform::RunLoop::main().post([] {});
        changed.wait_for(lock, std::chrono::seconds(20), [this] { return released; });
    }
    bool hasArrived()
    {
        std::lock_guard lock(mutex);
        return arrived;
    }
    void release()
    {
        {
            std::lock_guard lock(mutex);
            released = true;
        }
        changed.notify_all();
    }
};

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

TEST_F(SessionTimeoutTest, ALateTimeOutFromBeforeTheSignInIsReplayedWithoutASecondSignIn)
{
    constexpr const char* kLate = "/ridozaze/test/late.do";
    auto gate = std::make_shared<LateAnswerGate>();
    // The session key is read when the request arrives; the answer leaves only when the gate opens.
    server().handle(HostRole::BackEnd, "", kLate, [gate](const SandboxRequest& request) {
        auto fields = envelope().openData(request);
        gate->holdFirst();
        if (!fields)
            return sandbox::BackendEnvelope::sessionTimeout();
        return SandboxReply::json(Value::dictionary({ { "responseCode", "0000" }, { "fields", *fields } }));
    });
    installReplay();
    envelope().forgetSessionKey("");
    auto early = send("early");
    auto late = send("late", url(HostRole::BackEnd, kLate));
    ASSERT_TRUE(runUntil([&] { return relogins_ == 1 && gate->hasArrived(); }));
    finishLogin(true);
    ASSERT_TRUE(runUntil([&] { return early->done(); }));
    EXPECT_EQ(early->successes, 1);

    // The old session's time-out arrives now, after the sign-in that renewed it.
    gate->release();
    ASSERT_TRUE(runUntil([&] { return late->done(); }));
    settle();
    EXPECT_EQ(relogins_, 1) << "the late time-out must not start another sign-in";
    EXPECT_EQ(late->successes, 1);
    EXPECT_EQ(late->failures, 0);
    EXPECT_EQ(late->reply["fields"]["marker"], Value("late"));
    EXPECT_EQ(gate->calls.load(), 2) << "sent once more, under the renewed session";
    EXPECT_EQ(loginOKInfo_.size(), 1u);
    EXPECT_FALSE(replay_->isReloginRunning());
}

// A sign-in outside any round (the one when the network comes back, the login page's) renews the
// session as a round does: a request that left before it and is answered "session timed out" after it
// goes out again at once, while one sent after it still takes a sign-in of its own. Without this, the
// order in which the sign-in's reply and the time-out arrive decides whether a second sign-in runs.
TEST_F(SessionTimeoutTest, ASignInOutsideARoundRenewsTheSessionOfRequestsSentBeforeIt)
{
    struct Case {
        const char* name;
        bool sentBeforeTheSignIn;
        int relogins;
        int resends;
    };
    const Case cases[] = {
        { "sent before the sign-in", true, 0, 1 },
        { "sent after the sign-in", false, 1, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        replay_.reset();
        relogins_ = 0;
        installReplay();
        const std::uint64_t before = KVSavedRequest::currentSession();
        platform::NotificationCenter::defaultCenter().post(KVSessionTimeoutReplay::kLoginOKMessage, nullptr,
            Value::dictionary({ { "LoginSuccessType", 3 } }));
        EXPECT_EQ(KVSavedRequest::currentSession(), before + 1);
        auto request = std::make_shared<KVSavedRequest>();
        request->url = url(HostRole::BackEnd, kEcho);
        request->session = c.sentBeforeTheSignIn ? before : KVSavedRequest::currentSession();
        auto outcome = std::make_shared<Outcome>();
        request->failure = onFailure(outcome);
        int resends = 0;
        bool asReplay = false;
        replay_->addTimedOutRequest(request, [&](const KVSavedRequest& again) {
            ++resends;
            asReplay = again.isReplay;
        });
        EXPECT_EQ(relogins_, c.relogins);
        EXPECT_EQ(resends, c.resends);
        EXPECT_EQ(asReplay, c.resends > 0);
        if (c.relogins > 0) {
            finishLogin(true);
            runMainUntilIdle();
            EXPECT_EQ(resends, 1) << "replayed once the round's sign-in succeeded";
            EXPECT_EQ(KVSavedRequest::currentSession(), before + 2) << "one end per sign-in";
        }
    }
}

// A request handed over by another client, by the session it went out under and what runs meanwhile.
TEST_F(SessionTimeoutTest, HandedOverTimeOutsAreJudgedByTheSessionTheyWereSentUnder)
{
    installReplay();
    struct Sent {
        std::shared_ptr<KVSavedRequest> request = std::make_shared<KVSavedRequest>();
        int resends = 0;
        bool resentAsReplay = false;
        std::shared_ptr<Outcome> outcome = std::make_shared<Outcome>();
    };
    auto handOver = [this](Sent& sent, std::uint64_t session) {
        sent.request->url = url(HostRole::BackEnd, kEcho);
        sent.request->session = session;
        sent.request->failure = onFailure(sent.outcome);
        replay_->addTimedOutRequest(sent.request, [&sent](const KVSavedRequest& again) {
            ++sent.resends;
            sent.resentAsReplay = again.isReplay;
        });
    };

    Sent first;
    handOver(first, KVSavedRequest::currentSession());
    EXPECT_EQ(relogins_, 1);
    const std::uint64_t before = KVSavedRequest::currentSession();
    finishLogin(true);
    runMainUntilIdle();
    EXPECT_EQ(KVSavedRequest::currentSession(), before + 1) << "the round ends the session";
    EXPECT_EQ(first.resends, 1);

    // Sent before the sign-in: replayed at once, no sign-in.
    Sent stale;
    handOver(stale, before);
    EXPECT_EQ(relogins_, 1);
    EXPECT_EQ(stale.resends, 1);
    EXPECT_TRUE(stale.resentAsReplay);
    EXPECT_EQ(replay_->pendingCount(), 0u);

    // Sent under the renewed session: that one expired too, so it takes a sign-in of its own.
    Sent current;
    handOver(current, KVSavedRequest::currentSession());
    EXPECT_EQ(relogins_, 2);
    EXPECT_EQ(current.resends, 0);
    // An old one arriving while that sign-in runs waits for it rather than going out under a session
    // being renewed.
    Sent older;
    handOver(older, before);
    EXPECT_EQ(older.resends, 0);
    EXPECT_EQ(replay_->pendingCount(), 2u);
    const std::uint64_t failedRound = KVSavedRequest::currentSession();
    finishLogin(false, false);
    runMainUntilIdle();
    EXPECT_EQ(current.outcome->code, 5015);
    EXPECT_EQ(older.outcome->code, 5015);
    EXPECT_EQ(older.resends, 0);
    EXPECT_EQ(KVSavedRequest::currentSession(), failedRound + 1) << "a failed round ends the session too";

    // A late one of the session the failed round dealt with fails like the others did, without
    // another round: the login page is already up.
    Sent lateAfterFailure;
    handOver(lateAfterFailure, failedRound);
    runMainUntilIdle();
    EXPECT_EQ(relogins_, 2);
    EXPECT_EQ(lateAfterFailure.resends, 0);
    EXPECT_EQ(lateAfterFailure.outcome->failures, 1);
    EXPECT_EQ(lateAfterFailure.outcome->code, 5015);
    EXPECT_EQ(loginPages_, 1);

    // After another round that renewed the session, with the fix flag off, a stale time-out is not
    // replayed, but still answers once.
    Sent fresh;
    handOver(fresh, KVSavedRequest::currentSession());
    EXPECT_EQ(relogins_, 3);
    const std::uint64_t renewedRound = KVSavedRequest::currentSession();
    finishLogin(true);
    runMainUntilIdle();
    EXPECT_EQ(fresh.resends, 1);
    platform::UserDefaults::standard().setBool(false, KVSessionTimeoutReplay::kFixFlagKey);
    Sent unfixed;
    handOver(unfixed, renewedRound);
    runMainUntilIdle();
    EXPECT_EQ(relogins_, 3);
    EXPECT_EQ(unfixed.resends, 0);
    EXPECT_EQ(unfixed.outcome->failures, 1);
    EXPECT_EQ(unfixed.outcome->code, 5015);
}

} // namespace
} // namespace kvhttptest
