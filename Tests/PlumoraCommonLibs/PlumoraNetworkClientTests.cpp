#include "PlumoraCommonLibs/Network/PlumoraNetworkClient.h"

#include "KVCommonLibs/KVCommon/KVNetwork/KVNetworkClient.h"
#include "KVCommonLibs/KVCommon/KVNetwork/KVNetworkRequestDefaults.h"
#include "KVCommonLibs/KVCommon/KVNetwork/KVNetworkSettings.h"
#include "KVCommonLibs/KVCommon/Protocols/KVLoginProtocol.h"
#include "KVCommonLibs/KVCommon/Protocols/KVUserInfoProtocol.h"
#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "Platform/Foundation/Logger.h"
#include "Platform/Injection/Injector.h"
#include "Platform/Net/HTTPCookie.h"
#include "Platform/Net/HTTPCookieStorage.h"
#include "Platform/Net/URLSession.h"
#include "Platform/Net/URLSessionConfiguration.h"
#include "Platform/Net/URLSessionDelegate.h"
#include "Platform/Net/URLSessionTask.h"
#include "Platform/Testing/PlatformTest.h"
#include "PlumoraCommonLibs/Config/Config.h"
#include "PlumoraCommonLibs/Crypto/KVPBEUtil.h"
#include "PlumoraCommonLibs/Environment/KVRemoteAPIEnvObject.h"
#include "Sandbox/Backend/BackendEnvelope.h"
#include "Sandbox/Backend/Passport/PassportLoginPage.h"
#include "Sandbox/SandboxServer.h"

#include <gtest/gtest.h>

#include <atomic>

using platform::Value;
using platform::net::HTTPHeaderFields;
using sandbox::HostRole;
using sandbox::SandboxReply;
using sandbox::SandboxRequest;
using sandbox::SandboxServer;

namespace {

constexpr const char* kPlumoraEcho = "/ridozaze/test/echo.do";
// Client and server must hold the same key for an envelope to open. Tests bring about a session
// time-out by registering a different key on the server side.
constexpr const char* kPlumoraKey = "0123456789ABCDEF";

// Starts the server on the first call and keeps it for the rest of the process, so handlers,
// faults and the request log outlive a test unless they are cleared. A failed start is reported as
// a test failure, but the instance is returned all the same.
sandbox::SandboxServer& plumoraServer()
{
    static std::unique_ptr<sandbox::SandboxServer> instance = [] {
        auto made = std::make_unique<sandbox::SandboxServer>();
        std::string error;
        if (!made->start(&error))
            ADD_FAILURE() << "sandbox did not start: " << error;
        return made;
    }();
    return *instance;
}

// Shared like the server. The keys registered here carry over between tests, so SetUp clears them
// and registers the usual one again.
sandbox::BackendEnvelope& plumoraEnvelope()
{
    static sandbox::BackendEnvelope instance;
    return instance;
}

// Keeps the session key in memory. It is bound as KVUserInfoProtocol, and its key has to equal the
// one registered with the envelope for a normal exchange to work.
class PlumoraUser : public KVUserInfoProtocol {
public:
    std::string key;
    std::string getRandomString() override { return key; }
    void setRandomString(const std::string& randomString) override { key = randomString; }
};

// Only stores the request and neither signs in nor runs a callback, so the test itself decides
// when, and whether, the request is replayed.
class RecordingLogin : public KVLoginProtocol {
public:
    std::vector<std::shared_ptr<KVSavedRequest>> saved;
    void loginForSessionTimeout(const std::shared_ptr<KVSavedRequest>& request) override
    {
        saved.push_back(request);
    }
};

// Counts callbacks instead of setting a flag, so that a second one shows up as a total of 2.
// done() turns true at the first callback of either kind.
struct PlumoraOutcome {
    int successes = 0;
    int failures = 0;
    Value reply;
    long code = 0;
    std::string message;
    bool done() const { return successes + failures > 0; }
};

// Every request goes to the sandbox over HTTPS, trusting only its test CA, so certificates are
// verified for real.
class PlumoraNetworkClientTest : public platform::testing::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        // The server and the envelope are shared, so what an earlier test left in them has to go
        // before this one starts.
        plumoraServer().clearFaults();
        plumoraServer().clearLog();
        plumoraEnvelope().clear();
        plumoraEnvelope().registerSessionKey("", kPlumoraKey);
        // The host setters below write into the environment in use, so the reset to environment 0
        // comes first. A test that switches the environment later has to set its hosts again.
        KVRemoteAPIEnvObject::shareInstance().reset();
        KVNetworkSettings::setBackEndBaseURL(base(HostRole::BackEnd));
        KVNetworkSettings::setPassportBaseURL(base(HostRole::Passport));
        KVNetworkSettings::setPayPassportBaseURL(base(HostRole::PaymentServer));
        platform::net::URLSessionConfiguration::setDefaultAdditionalTrustedAuthorities(
            { plumoraServer().trustedAuthority() });
        // The user gets the same key that was registered with the envelope above; the two must
        // change together.
        user_ = std::make_shared<PlumoraUser>();
        user_->key = kPlumoraKey;
        platform::Injector::defaultInjector().bind<KVUserInfoProtocol>(user_);
        login_ = std::make_shared<RecordingLogin>();
        platform::Injector::defaultInjector().bind<KVLoginProtocol>(login_);
        plumoraEnvelope().installEchoOperation(plumoraServer(), HostRole::BackEnd, kPlumoraEcho);
        platform::net::HTTPCookieStorage::shared().deleteAllCookies();
    }
    // The injector, the trusted authorities, the cookie storage and the environment belong to the
    // process, not to the fixture, so each is put back here. The handlers go too, the echo
    // operation among them, which SetUp installs anew. The base class is torn down last, in
    // reverse of SetUp.
    void TearDown() override
    {
        platform::Injector::defaultInjector().unbind<KVUserInfoProtocol>();
        platform::Injector::defaultInjector().unbind<KVLoginProtocol>();
        plumoraServer().removeHandlers();
        platform::net::URLSessionConfiguration::setDefaultAdditionalTrustedAuthorities({});
        platform::net::HTTPCookieStorage::shared().deleteAllCookies();
        KVRemoteAPIEnvObject::shareInstance().reset();
        PlatformTest::TearDown();
    }

    static std::string base(HostRole role) { return plumoraServer().baseURL(role, true); }
    static std::string url(HostRole role, const std::string& path) { return base(role) + path; }

    // Builds the parameters the echo operation expects: the fields are joined to a plain query
    // string, encrypted and put under "data". For example, { amount: 100 } becomes amount=100
    // before encryption. The "encryptReply" entry is present only when an encrypted reply is
    // wanted.
    static Value echoEnvelope(const Value& fields, bool encryptReply)
    {
        auto data = KVPBEUtil::pbeEncodeString(queryStringNoEncodeFromDictionary(fields));
        Value parameters = Value::dictionary({ { "service", "test_echo" }, { "data", data.value_or("") } });
        if (encryptReply)
            parameters.set("encryptReply", "1");
        return parameters;
    }

    std::shared_ptr<PlumoraOutcome> send(
        const std::string& address, const std::string& method, const std::optional<Value>& parameters)
    {
        // Both callbacks share ownership of the outcome, so it stays valid for as long as either
        // of them is held, even after the test has let go of it.
        auto outcome = std::make_shared<PlumoraOutcome>();
        PlumoraNetworkClient::sendRequest(
            address, method, parameters, successInto(outcome), failureInto(outcome));
        EXPECT_FALSE(outcome->done()) << "callbacks never run inside the call";
        return outcome;
    }
    // Waits for every transfer, then moves the clock past the time-out, so a late second callback
    // would show.
    void settle()
    {
        runMainUntilIdle();
        advance(KVNetworkRequestDefaults::kTimeoutInterval + 1);
        runMainUntilIdle();
    }
    // For requests that must end in a callback. A session time-out handed to the login control
    // ends in none, so tests of that case use send() and wait for something else.
    std::shared_ptr<PlumoraOutcome> roundTrip(
        const std::string& address, const std::string& method, const std::optional<Value>& parameters)
    {
        auto outcome = send(address, method, parameters);
        EXPECT_TRUE(runMainUntil([&] { return outcome->done(); }));
        settle();
        // Checked after settle(), because the count right after the first callback could not
        // reveal a second one.
        EXPECT_EQ(outcome->successes + outcome->failures, 1);
        return outcome;
    }

    // The callback owns a share of the outcome, so it may run after the caller has returned.
    static PlumoraNetworkClient::Success successInto(const std::shared_ptr<PlumoraOutcome>& outcome)
    {
        return [outcome](const Value& reply) {
            outcome->successes++;
            outcome->reply = reply;
        };
    }
    static PlumoraNetworkClient::Failure failureInto(const std::shared_ptr<PlumoraOutcome>& outcome)
    {
        return [outcome](long code, const std::string& message) {
            outcome->failures++;
            outcome->code = code;
            outcome->message = message;
        };
    }

    std::shared_ptr<PlumoraUser> user_;
    std::shared_ptr<RecordingLogin> login_;
};

TEST_F(PlumoraNetworkClientTest, EncryptedEchoOverHTTPSWithThePlatformHeaders)
{
    auto outcome = roundTrip(url(HostRole::BackEnd, kPlumoraEcho), "POST",
        echoEnvelope(Value::dictionary({ { "amount", 100 } }), true));
    ASSERT_EQ(outcome->successes, 1) << outcome->message;
    EXPECT_EQ(outcome->reply["responseCode"], Value("0000")) << outcome->reply.toJSON();
    EXPECT_EQ(outcome->reply["fields"], Value::dictionary({ { "amount", "100" } }));
    // The envelope's marker is gone: the callback receives the opened content, not the encrypted
    // wrapper around it.
    EXPECT_FALSE(outcome->reply.contains("encryptFalg"));

    auto request = plumoraServer().lastRequest(HostRole::BackEnd, kPlumoraEcho);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->header("terminal"), "12");
    EXPECT_EQ(request->header("terminalType"), "QAV_IOS");
    EXPECT_EQ(request->header("qavVersion"), KVNetworkRequestDefaults::shortVersion());
    EXPECT_EQ(request->header("User-Agent"), KVNetworkRequestDefaults::userAgent());
    EXPECT_EQ(request->header("qavUserAgent"), KVNetworkRequestDefaults::userAgent());
    // An empty list shows that the exchange was not taken for a session time-out.
    EXPECT_TRUE(login_->saved.empty());
}

TEST_F(PlumoraNetworkClientTest, ACallersUserAgentWinsForOneRequestOnly)
{
    // The body is valid JSON under a content type the client does not accept by default, so
    // success depends on the list the caller passes.
    plumoraServer().handle(HostRole::BackEnd, "", "/ridozaze/test/plain.do",
        [](const SandboxRequest&) { return SandboxReply::text("{\"ok\":1}", "application/x-custom"); });
    struct Sent {
        int successes = 0;
        int failures = 0;
        long code = 0;
    };
    // Calls KVNetworkClient directly, since headers and accepted content types are given there for
    // each request. Both are optional, and std::nullopt leaves the defaults in force.
    auto sendOne
        = [&](std::optional<HTTPHeaderFields> headers, std::optional<std::vector<std::string>> types) {
              auto sent = std::make_shared<Sent>();
              auto task = KVNetworkClient::sendRequest(
                  url(HostRole::BackEnd, "/ridozaze/test/plain.do"), "GET", headers, types, false,
                  std::nullopt, [sent](const Value&, const HTTPHeaderFields&) { sent->successes++; },
                  [sent](long code, const std::string&, const std::optional<HTTPHeaderFields>&) {
                      sent->failures++;
                      sent->code = code;
                  });
              EXPECT_TRUE(task);
              EXPECT_TRUE(runMainUntil([&] { return sent->successes + sent->failures > 0; }));
              return sent;
          };
    auto custom = sendOne(
        HTTPHeaderFields { { "User-Agent", "X" } }, std::vector<std::string> { "application/x-custom" });
    EXPECT_EQ(custom->successes, 1) << custom->code;
    auto first = plumoraServer().lastRequest(HostRole::BackEnd, "/ridozaze/test/plain.do");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->header("User-Agent"), "X");
    // Replacing User-Agent leaves qavUserAgent alone, so the server still sees the client's own
    // text there.
    EXPECT_EQ(first->header("qavUserAgent"), KVNetworkRequestDefaults::userAgent());

    // A new session: neither the header nor the extra content type of the first request remains.
    auto plain = sendOne(std::nullopt, std::nullopt);
    EXPECT_EQ(plain->failures, 1);
    EXPECT_EQ(plain->code, -1016) << "application/x-custom is not accepted without the caller's list";
    // The second request did reach the server: what is refused is the content type of the reply,
    // after the exchange.
    auto second = plumoraServer().lastRequest(HostRole::BackEnd, "/ridozaze/test/plain.do");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->header("User-Agent"), KVNetworkRequestDefaults::userAgent());
    settle();
}

TEST_F(PlumoraNetworkClientTest, InvalidCertificatesAreNeverAllowed)
{
    struct Refusal {
        int failures = 0;
        long code = 0;
    };
    auto refusal = std::make_shared<Refusal>();
    // The argument true asks for invalid certificates to be allowed. The client refuses that
    // request before sending it: it returns no task, reports the failure later from the main loop,
    // and the server's log stays empty.
    auto task = KVNetworkClient::sendRequest(
        url(HostRole::BackEnd, kPlumoraEcho), "POST", std::nullopt, std::nullopt, true, Value::dictionary(),
        [](const Value&, const HTTPHeaderFields&) { ADD_FAILURE() << "no success for a refused request"; },
        [refusal](long code, const std::string&, const std::optional<HTTPHeaderFields>&) {
            refusal->failures++;
            refusal->code = code;
        });
    EXPECT_FALSE(task);
    EXPECT_EQ(refusal->failures, 0) << "not inside the call";
    settle();
    EXPECT_EQ(refusal->failures, 1);
    // -1202 is the URL loading system's code for an untrusted server certificate, so the refusal
    // looks to the caller like a failed verification.
    EXPECT_EQ(refusal->code, -1202);
    EXPECT_EQ(plumoraServer().requestCount(), 0u);

    // Without the sandbox's CA its certificate does not verify, in every environment.
    platform::net::URLSessionConfiguration::setDefaultAdditionalTrustedAuthorities({});
    for (long environment : { 0L, 3L }) {
        KVRemoteAPIEnvObject::shareInstance().setRemoteAPIEnv(environment);
        // Each environment has its own hosts, so the sandbox address is set again after the
        // switch.
        KVNetworkSettings::setBackEndBaseURL(base(HostRole::BackEnd));
        auto outcome = roundTrip(url(HostRole::BackEnd, kPlumoraEcho), "POST", Value::dictionary());
        EXPECT_EQ(outcome->failures, 1) << environment;
        // The URL loading codes from -1206 to -1200 cover failures of the secure connection. Which
        // of them appears is left open; the test only needs the handshake to be what failed.
        EXPECT_LE(outcome->code, -1200) << environment;
        EXPECT_GE(outcome->code, -1206) << environment;
        // The message ends its code with a letter for the host, "f" for the back end here and "e"
        // for the passport in the login flag test.
        EXPECT_NE(outcome->message.find("f)"), std::string::npos) << outcome->message;
    }
}

// Counts the sessions made and those that became invalid, through the delegate every session gets.
struct PlumoraSessionCount {
    // Atomic, so that a delegate may count from another thread while the test reads.
    std::atomic<int> made { 0 };
    std::atomic<int> invalidated { 0 };
};

// Counts the end of a session. It shares ownership of the counters because a session may still
// report to it after the test has dropped its own reference.
class PlumoraCountingDelegate : public platform::net::URLSessionDelegate {
public:
    explicit PlumoraCountingDelegate(std::shared_ptr<PlumoraSessionCount> count)
        : count_(std::move(count))
    {
    }
    void didBecomeInvalidWithError(platform::net::URLSession&, const platform::net::URLError*) override
    {
        count_->invalidated++;
    }

private:
    std::shared_ptr<PlumoraSessionCount> count_;
};

TEST_F(PlumoraNetworkClientTest, EachRequestHasASessionInvalidatedAfterItsTask)
{
    auto count = std::make_shared<PlumoraSessionCount>();
    // The wrapper is called once for each new session, which makes it the place to count them. A
    // session that brings its own delegate keeps it and would not be counted when it ends; the
    // final count of 2 therefore also relies on these sessions having none.
    platform::net::URLSession::setDelegateWrapper(
        [count](std::shared_ptr<platform::net::URLSessionDelegate> inner)
            -> std::shared_ptr<platform::net::URLSessionDelegate> {
            count->made++;
            return inner ? inner : std::make_shared<PlumoraCountingDelegate>(count);
        });
    auto first = send(url(HostRole::BackEnd, kPlumoraEcho), "POST", echoEnvelope(Value::dictionary(), false));
    auto second
        = send(url(HostRole::BackEnd, kPlumoraEcho), "POST", echoEnvelope(Value::dictionary(), false));
    // Two requests give two sessions, so none is reused or shared.
    EXPECT_EQ(count->made.load(), 2);
    EXPECT_EQ(count->invalidated.load(), 0) << "a session lets its task end first";
    ASSERT_TRUE(runMainUntil([&] { return first->done() && second->done(); }));
    // Invalidation may be reported after the callbacks have run, so the loop is run until idle
    // before the second count is read.
    settle();
    // The wrapper is global; left in place, it would go on counting the sessions of later tests.
    platform::net::URLSession::setDelegateWrapper(nullptr);
    EXPECT_EQ(first->successes + second->successes, 2);
    EXPECT_EQ(count->invalidated.load(), 2);
}

TEST_F(PlumoraNetworkClientTest, EmptyRepliesAndTransportFailures)
{
    plumoraServer().setFault(
        HostRole::BackEnd, kPlumoraEcho, SandboxServer::Fault { SandboxServer::Fault::Kind::EmptyBody });
    auto empty = roundTrip(url(HostRole::BackEnd, kPlumoraEcho), "POST", Value::dictionary());
    EXPECT_EQ(empty->failures, 1);
    // An empty body counts as a failure with a code of its own, even though the transfer itself
    // worked.
    EXPECT_EQ(empty->code, 601);
    EXPECT_EQ(empty->message, "系统繁忙，请稍后再试(N601)");

    SandboxServer::Fault delay { SandboxServer::Fault::Kind::Delay };
    delay.delaySeconds = 2.0;
    plumoraServer().setFault(HostRole::BackEnd, kPlumoraEcho, delay);
    auto late = send(url(HostRole::BackEnd, kPlumoraEcho), "POST", Value::dictionary());
    // Moves the test clock, not real time, past the time-out while the server is still holding
    // back its reply, so the time-out is what ends the request.
    clock().advance(KVNetworkRequestDefaults::kTimeoutInterval + 1);
    ASSERT_TRUE(runMainUntil([&] { return late->done(); }, 1));
    settle();
    EXPECT_EQ(late->failures, 1);
    EXPECT_EQ(late->code, -1001) << "negative, unlike the app's client";
    EXPECT_EQ(late->message, "连接服务器超时(-1001f), 请检查你的网络或稍后重试");
}

TEST_F(PlumoraNetworkClientTest, ThePassportsLoginFlagOnFailures)
{
    sandbox::PassportLoginPage page;
    page.install(plumoraServer());
    struct Case {
        std::optional<std::string> flag;
        bool json;
        bool demandsLogin;
    };
    // Each row gives the header's text, whether the body is JSON, and whether a login is demanded.
    // The header counts only when the body fails to parse: "true" with HTML demands a login, while
    // "true" with JSON is a plain success.
    const Case cases[] = {
        { std::string("true"), false, true }, { std::string(" +0Yes"), false, true },
        { std::string("1"), false, true }, { std::string("false"), false, false },
        { std::string("0"), false, false }, { std::nullopt, false, false },
        { std::string("true"), true, false }, // JSON reaches success whatever the header
    };
    for (const auto& c : cases) {
        page.setLoginFlag(c.flag);
        page.setJSONReply(c.json ? std::optional<Value>(Value::dictionary({ { "ok", "1" } })) : std::nullopt);
        // Cookie and token are put back for each row, since a row that demands a login removes
        // them and the next one could not show a loss.
        platform::net::HTTPCookieStorage::shared().setCookie(
            platform::net::HTTPCookie("JSESSIONID", "s", "127.0.0.1"));
        Config::currentConfig().setHasAutoLoginToken(true);
        // What the failure callback sees: the side effects come before it.
        bool cookiesGoneAtFailure = false;
        bool tokenOffAtFailure = false;
        auto outcome = std::make_shared<PlumoraOutcome>();
        // Uses a failure callback of its own, because the cookies and the token must be looked at
        // while the callback runs. Checking afterwards could not tell whether they were cleared
        // before or after it.
        PlumoraNetworkClient::sendRequest(url(HostRole::Passport, sandbox::PassportLoginPage::kPath), "POST",
            Value::dictionary(), successInto(outcome), [&, outcome](long code, const std::string& message) {
                cookiesGoneAtFailure = platform::net::HTTPCookieStorage::shared().cookies().empty();
                tokenOffAtFailure = !Config::currentConfig().hasAutoLoginToken();
                failureInto(outcome)(code, message);
            });
        ASSERT_TRUE(runMainUntil([&] { return outcome->done(); }));
        settle();
        const std::string label = c.flag.value_or("(none)") + (c.json ? " json" : " html");
        if (c.json) {
            EXPECT_EQ(outcome->successes, 1) << label;
            EXPECT_EQ(outcome->reply, Value::dictionary({ { "ok", "1" } })) << label;
        } else {
            ASSERT_EQ(outcome->failures, 1) << label;
            EXPECT_EQ(outcome->code == 5015888, c.demandsLogin) << label << " " << outcome->code;
            // Without a demand the caller gets the parse error; with one, the login code takes its
            // place.
            EXPECT_EQ(outcome->code, c.demandsLogin ? 5015888 : 3840)
                << label << (c.demandsLogin ? ": the login demand" : ": the HTML does not parse as JSON");
            EXPECT_NE(outcome->message.find("e)"), std::string::npos) << outcome->message;
            EXPECT_EQ(cookiesGoneAtFailure, c.demandsLogin) << label;
            EXPECT_EQ(tokenOffAtFailure, c.demandsLogin) << label;
        }
        // Looked at again once the loop is idle, and for the JSON row too, so that a late or
        // needless clearing would show.
        EXPECT_EQ(platform::net::HTTPCookieStorage::shared().cookies().empty(), c.demandsLogin) << label;
        EXPECT_EQ(Config::currentConfig().hasAutoLoginToken(), !c.demandsLogin) << label;
    }
}

TEST_F(PlumoraNetworkClientTest, TrueFlagTexts)
{
    // The cases fit one rule: skip leading blanks, then at most one sign, then zeros, and look at
    // the next character. Y, T or a digit from 1 to 9 means true, and the rest of the text is
    // ignored. "  007" comes down to 7 and "+0y" to y, both true; "+-1" stops at the second sign,
    // and "0" and "  " leave nothing, so they are false.
    const std::pair<const char*, bool> cases[] = { { "true", true }, { "T", true }, { "yes", true },
        { "Y", true }, { "  007", true }, { "-9", true }, { "+0y", true }, { "false", false },
        { "no", false }, { "0", false }, { "", false }, { "  ", false }, { "+-1", false }, { "x", false } };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(PlumoraNetworkClient::isTrueFlag(text), expected) << '"' << text << '"';
}

TEST_F(PlumoraNetworkClientTest, ASessionTimeOutGoesToTheLoginControlAndIsReplayed)
{
    plumoraEnvelope().registerSessionKey("", "FEDCBA9876543210"); // the session the server knew is gone
    // Kept in a variable so that it can be compared with the saved request, which must carry the
    // parameters unchanged.
    const Value parameters = echoEnvelope(Value::dictionary({ { "a", "1" } }), false);
    auto outcome = send(url(HostRole::BackEnd, kPlumoraEcho), "POST", parameters);
    // Waits for the login control instead of a callback, since no callback is due at this point.
    ASSERT_TRUE(runMainUntil([&] { return !login_->saved.empty(); }));
    settle();
    EXPECT_FALSE(outcome->done()) << "neither callback runs on a session time-out";
    ASSERT_EQ(login_->saved.size(), 1u);
    const auto saved = login_->saved.front();
    EXPECT_EQ(saved->url, url(HostRole::BackEnd, kPlumoraEcho));
    EXPECT_EQ(saved->requestMethod, "POST");
    EXPECT_EQ(saved->parameters, parameters);

    // The sign-in renewed the session; the replay answers the original callbacks.
    plumoraEnvelope().registerSessionKey("", kPlumoraKey);
    // The overload for a saved request takes the callbacks from it, which is why the first
    // outcome, still empty until now, gets the answer.
    PlumoraNetworkClient::sendRequest(*saved);
    ASSERT_TRUE(runMainUntil([&] { return outcome->done(); }));
    settle();
    EXPECT_EQ(outcome->successes, 1);
    EXPECT_EQ(outcome->reply["fields"], Value::dictionary({ { "a", "1" } }));
}

TEST_F(PlumoraNetworkClientTest, ASessionTimeOutThatCannotBeRenewedFailsAtOnce)
{
    plumoraEnvelope().registerSessionKey("", "FEDCBA9876543210");
    const std::string loginAddress = url(HostRole::BackEnd, kPlumoraEcho);
    // Sets the text that the three cases below must deliver, so the expected message comes from
    // the settings.
    KVNetworkSettings::setLoginExpiredMessage("登录已过期，请重新登录");
    struct Case {
        const char* label;
        std::function<void()> arrange;
        std::function<std::shared_ptr<PlumoraOutcome>()> act;
    };
    // Builds a saved request by hand and sends it through the replay overload. The login control
    // is bound in this case, yet it must not be asked again, or a key that stays wrong would lead
    // to endless sign-ins.
    auto replay = [&] {
        auto outcome = std::make_shared<PlumoraOutcome>();
        KVSavedRequest saved;
        saved.url = loginAddress;
        saved.requestMethod = "POST";
        saved.parameters = echoEnvelope(Value::dictionary(), false);
        saved.success = successInto(outcome);
        saved.failure = failureInto(outcome);
        PlumoraNetworkClient::sendRequest(saved);
        return outcome;
    };
    // The query is there for the login address case: the listed address has none, so the request
    // is recognised only if the query is left out of the comparison.
    auto fresh
        = [&] { return send(loginAddress + "?from=app", "POST", echoEnvelope(Value::dictionary(), false)); };
    const Case cases[] = {
        { "no login control", [] { platform::Injector::defaultInjector().unbind<KVLoginProtocol>(); },
            fresh },
        { "the login request itself",
            [&] {
                // The matching address comes second, so a check that looked at the first entry
                // alone would miss it.
                KVNetworkSettings::setLoginAddresses({ "https://elsewhere/x", loginAddress });
            },
            fresh },
        { "a replay that times out again", [] {}, replay },
    };
    for (const auto& c : cases) {
        // Undoes the previous row, which may have unbound the login control or listed the address.
        // arrange() then changes just the one condition under test.
        platform::Injector::defaultInjector().bind<KVLoginProtocol>(login_);
        KVNetworkSettings::setLoginAddresses({});
        c.arrange();
        auto outcome = c.act();
        ASSERT_TRUE(runMainUntil([&] { return outcome->done(); })) << c.label;
        settle();
        EXPECT_EQ(outcome->failures, 1) << c.label;
        EXPECT_EQ(outcome->code, 5015) << c.label;
        EXPECT_EQ(outcome->message, "登录已过期，请重新登录") << c.label;
        // The login control was not asked in any of the cases, not even where it was bound.
        EXPECT_TRUE(login_->saved.empty()) << c.label;
    }
}

TEST_F(PlumoraNetworkClientTest, ArraysLoseTheirNullsAndAreNeverOpened)
{
    plumoraServer().handle(HostRole::BackEnd, "", "/ridozaze/test/array.do", [](const SandboxRequest&) {
        // The array holds a null element and, inside its dictionary, a null member. Both are
        // dropped: two elements become one, and three members become two. The encryption marker
        // inside an array has no effect, so "AB" arrives as it was sent.
        return SandboxReply::text(
            R"([null,{"encryptFalg":"1","responseContent":"AB","x":null}])", "text/plain");
    });
    // A dictionary at the top level with the same marker is opened, but this content cannot be
    // decrypted.
    plumoraServer().handle(HostRole::BackEnd, "", "/ridozaze/test/broken.do", [](const SandboxRequest&) {
        return SandboxReply::json(
            Value::dictionary({ { "encryptFalg", "1" }, { "responseContent", "ABCDEF" } }));
    });
    auto array = roundTrip(url(HostRole::BackEnd, "/ridozaze/test/array.do"), "GET", std::nullopt);
    EXPECT_EQ(array->reply,
        Value::array({ Value::dictionary({ { "encryptFalg", "1" }, { "responseContent", "AB" } }) }));
    auto broken = roundTrip(url(HostRole::BackEnd, "/ridozaze/test/broken.do"), "GET", std::nullopt);
    // Content that cannot be opened does not lead to the failure callback: the caller gets a
    // success with an empty dictionary and must be ready for the missing fields.
    EXPECT_EQ(broken->successes, 1);
    EXPECT_EQ(broken->reply, Value::dictionary());
}

TEST_F(PlumoraNetworkClientTest, LogLinesKeepQueryValuesAndSecretsOut)
{
    // Collects log messages in memory, so that the test can search every line written during the
    // two requests.
    auto sink = std::make_shared<platform::Logger::MemorySink>();
    platform::Logger::addSink(sink);
    plumoraServer().handle(HostRole::BackEnd, "", "/ridozaze/test/token.do", [](const SandboxRequest&) {
        return SandboxReply::json(
            Value::dictionary({ { "token", "T0K3N" }, { "name", "Zhang" }, { "message", "visible" } }));
    });
    roundTrip(url(HostRole::BackEnd, "/ridozaze/test/token.do?sid=S3CR3T&x=1"), "GET", std::nullopt);
    // A dropped connection produces the failure line, with one secret in the query and another in
    // the parameters.
    plumoraServer().setFault(
        HostRole::BackEnd, kPlumoraEcho, SandboxServer::Fault { SandboxServer::Fault::Kind::DropConnection });
    roundTrip(url(HostRole::BackEnd, kPlumoraEcho) + "?pin=123456", "POST",
        Value::dictionary({ { "loginPassword", "pw1" } }));
    // The sink is taken out before the checks, so the collected messages no longer change and
    // later tests do not write into it.
    platform::Logger::removeSink(sink);

    bool sawSuccess = false;
    bool sawFailure = false;
    for (const auto& message : sink->messages()) {
        // Searched for in every message, not just in the two lines examined below, since a secret
        // could slip out through another one.
        for (const char* secret : { "S3CR3T", "T0K3N", "123456", "pw1" })
            EXPECT_EQ(message.message.find(secret), std::string::npos) << message.message;
        if (message.message.find("GET SUCCESS: ") != std::string::npos) {
            sawSuccess = true;
            EXPECT_EQ(message.flag, 16u) << "reply bodies only at the verbose level";
            // The names in the query stay and the values are cut: ?sid=S3CR3T&x=1 is logged as
            // ?sid&x.
            EXPECT_NE(message.message.find("token.do?sid&x\n"), std::string::npos) << message.message;
            EXPECT_NE(message.message.find("visible"), std::string::npos) << "allowed keys keep their values";
            EXPECT_EQ(message.message.find("Zhang"), std::string::npos) << "a name is masked";
        }
        if (message.message.find("POST FAILED: ") != std::string::npos) {
            sawFailure = true;
            EXPECT_EQ(message.flag, 1u);
            EXPECT_NE(message.message.find("echo.do?pin\nERROR_CODE: "), std::string::npos)
                << message.message;
        }
    }
    // Without these two checks the loop would also pass if neither line had been logged.
    EXPECT_TRUE(sawSuccess);
    EXPECT_TRUE(sawFailure);
}

} // namespace

namespace {

TEST_F(PlumoraNetworkClientTest, UploadSendsOneFileThroughASessionOfItsOwn)
{
    // The handler answers with what it received, so the reply shows how the form was put together:
    // the number of files, the field sent along and the content of the first file. The content is
    // left out when no file arrived, because index 0 would not exist.
    plumoraServer().handle(
        HostRole::BackEnd, "POST", "/ridozaze/upload.do", [](const SandboxRequest& request) {
            Value reply = Value::dictionary({ { "files", static_cast<long>(request.files.size()) },
                { "user", request.field("userId") } });
            if (!request.files.empty())
                reply.set("content", request.files[0].content);
            return SandboxReply::json(reply);
        });
    auto outcome = std::make_shared<PlumoraOutcome>();
    KVNetworkClient::uploadFileTo(url(HostRole::BackEnd, "/ridozaze/upload.do"),
        Value::dictionary({ { "userId", "u1" } }), platform::dataFromString("PNGDATA"), "photo", "a.png",
        "image/png", successInto(outcome), failureInto(outcome));
    EXPECT_FALSE(outcome->done());
    ASSERT_TRUE(runMainUntil([&] { return outcome->done(); }));
    ASSERT_EQ(outcome->successes, 1) << outcome->message;
    // Exactly one file arrives, and the userId is a form field beside it, not counted as a file.
    EXPECT_EQ(outcome->reply["files"], Value(1));
    EXPECT_EQ(outcome->reply["user"], Value("u1"));
    EXPECT_EQ(outcome->reply["content"], Value("PNGDATA"));

    // The same address now drops the connection, to show that a failed upload reports once and
    // through the failure callback.
    plumoraServer().setFault(HostRole::BackEnd, "/ridozaze/upload.do",
        SandboxServer::Fault { SandboxServer::Fault::Kind::DropConnection });
    auto failed = std::make_shared<PlumoraOutcome>();
    KVNetworkClient::uploadFileTo(url(HostRole::BackEnd, "/ridozaze/upload.do"), Value::dictionary(),
        platform::Data { 1 }, "f", "f.bin", "application/octet-stream", successInto(failed),
        failureInto(failed));
    ASSERT_TRUE(runMainUntil([&] { return failed->done(); }));
    settle();
    EXPECT_EQ(failed->failures, 1);
    // Transport errors keep their negative codes here as well, which sets them apart from positive
    // ones such as 601.
    EXPECT_LT(failed->code, 0);
    // Requests sent to the same host through PlumoraNetworkClient do carry the letter, as in
    // (-1001f); an upload reports its code without it.
    EXPECT_EQ(failed->message.find('f'), std::string::npos)
        << "upload messages carry no host tag: " << failed->message;
}

} // namespace
