#include "Platform/Net/HTTPTransport.h"

#include "NetTestSupport.h"
#include "Platform/Net/Reachability.h"
#include "Platform/Net/URLProtocol.h"
#include "Platform/Testing/PlatformTest.h"

#include <condition_variable>
#include <csignal>
#include <mutex>

using namespace platform;
using namespace platform::net;
using sandbox::HostRole;
using sandbox::SandboxReply;
using sandbox::SandboxRequest;
using sandbox::SandboxServer;

namespace {

// The transport under the manual clock, as UI and feature tests use it.
class HTTPTransportTest : public platform::testing::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        nettest::server().clearFaults();
        nettest::server().clearLog();
        nettest::server().handle(HostRole::BackEnd, "", "/hello", [](const SandboxRequest&) {
            return SandboxReply::json(Value::dictionary({ { "ok", true } }));
        });
    }
    void TearDown() override
    {
        Reachability::shared().setStatus(std::nullopt);
        Reachability::shared().setOfflineAppliesToLoopback(false);
        nettest::server().clearFaults();
        PlatformTest::TearDown();
    }
    URLRequest hello(double timeout = 30) const
    {
        auto request = nettest::request(nettest::url(HostRole::BackEnd, "/hello"));
        request.setTimeoutInterval(timeout);
        return request;
    }
    std::shared_ptr<URLSession> session_
        = URLSession::create(URLSessionConfiguration::defaultSessionConfiguration());
};

TEST_F(HTTPTransportTest, TheLoopWaitsForATransferInFlightInsteadOfMovingTheClock)
{
    // The reply takes real time; the request's time-out is far shorter than the wait's bound. If the
    // clock jumped to the bound while the transfer runs, the request would time out.
    nettest::server().setFault(HostRole::BackEnd, "/hello", { SandboxServer::Fault::Kind::Delay, 0.2 });
    auto result = nettest::start(*session_, hello(5));
    const double start = clock().monotonic();
    ASSERT_TRUE(runMainUntil([&] { return result->done; }, 60));
    EXPECT_FALSE(result->error) << result->error->message();
    EXPECT_EQ(result->status(), 200);
    EXPECT_DOUBLE_EQ(clock().monotonic(), start) << "virtual time never raced the real reply";
}

TEST_F(HTTPTransportTest, ATimeOutFiresWhenTheManualClockPassesIt)
{
    nettest::server().setFault(HostRole::BackEnd, "/hello", { SandboxServer::Fault::Kind::Delay, 30.0 });
    auto result = nettest::start(*session_, hello(10));
    clock().advance(9);
    clock().advance(2); // past the time-out, long before the server would answer
    ASSERT_TRUE(runMainUntil([&] { return result->done; }, 1));
    EXPECT_EQ(result->code(), URLError::TimedOut);
    EXPECT_EQ(result->calls, 1);
    nettest::server().clearFaults();
}

TEST_F(HTTPTransportTest, ALoadWhoseTimeOutPassedBeforeTheTransportGotToItIsNotSent)
{
    // A protocol class of the chain (one that passes on every request) makes the load start on the
    // protocol queue, the transport thread. That thread is held while the clock passes the
    // time-out; when it gets to the load, the clock and the load's own start time alone decide: it
    // times out, unsent.
    struct PassingClass final : URLProtocolClass {
        std::string name() const override { return "PassingClass"; }
        bool canInitWithRequest(const URLRequest&) const override { return false; }
        std::shared_ptr<URLProtocol> create(
            const URLRequest&, std::shared_ptr<URLProtocolClient>) const override
        {
            return nullptr;
        }
    };
    auto configuration = URLSessionConfiguration::defaultSessionConfiguration();
    configuration.setProtocolClasses({ std::make_shared<PassingClass>() });
    auto session = URLSession::create(configuration);
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    HTTPTransport::shared().post([&] {
        std::unique_lock lock(mutex);
        released.wait(lock, [&] { return release; });
    });
    // A path of its own, so a late request of an earlier test cannot count here.
    auto request = nettest::request(nettest::url(HostRole::BackEnd, "/never-sent"));
    request.setTimeoutInterval(10);
    auto result = nettest::start(*session, request);
    clock().advance(11);
    {
        std::lock_guard lock(mutex);
        release = true;
    }
    released.notify_all();
    ASSERT_TRUE(runMainUntil([&] { return result->done; }, 1));
    EXPECT_EQ(result->code(), URLError::TimedOut);
    EXPECT_EQ(result->calls, 1);
    EXPECT_EQ(nettest::server().receivedRequests(HostRole::BackEnd, "/never-sent").size(), 0u);
}

TEST_F(HTTPTransportTest, AnIdleHostDoesNotWakeOverAStretchOfTheClock)
{
    // What the app host does: a request answered, an interrupt handler on the main loop, then nothing.
    const int interrupt = RunLoop::main().registerSignal(SIGUSR2, [](int) {});
    auto result = nettest::start(*session_, hello());
    ASSERT_TRUE(runMainUntil([&] { return result->done; }));
    ASSERT_FALSE(result->error);
    runMainUntilIdle();
    EXPECT_EQ(HTTPTransport::shared().activeTransferCount(), 0u);
    // Count from the transport's sleep: it may still finish the transfer's clean-up after the reply.
    ASSERT_TRUE(HTTPTransport::shared().waitUntilAsleep(5));
    runMainUntilIdle();

    const auto transportWakes = HTTPTransport::shared().wakeCount();
    const auto mainWakes = RunLoop::main().wakeCount();
    for (int minute = 0; minute < 60; ++minute)
        advance(60);
    EXPECT_FALSE(runMainUntil([] { return false; }, 3600));
    EXPECT_EQ(HTTPTransport::shared().wakeCount(), transportWakes) << "the transport sleeps with no transfer";
    EXPECT_EQ(RunLoop::main().wakeCount(), mainWakes) << "no timer polls for the interrupt";
    RunLoop::unregisterSignal(interrupt);
}

TEST_F(HTTPTransportTest, ARequestOnAKeptConnectionChangesTheWatchedSocketsAboutTwice)
{
    // The first request may open the connection; the others ride on it.
    auto first = nettest::start(*session_, hello());
    ASSERT_TRUE(runMainUntil([&] { return first->done; }));
    ASSERT_FALSE(first->error);
    constexpr int kRequests = 10;
    const auto before = HTTPTransport::shared().watchChangeCount();
    for (int i = 0; i < kRequests; ++i) {
        auto result = nettest::start(*session_, hello());
        ASSERT_TRUE(runMainUntil([&] { return result->done; }));
        ASSERT_FALSE(result->error) << result->error->message();
        EXPECT_EQ(result->status(), 200);
    }
    const auto changes = HTTPTransport::shared().watchChangeCount() - before;
    // At most: watched when the transfer starts, dropped when it ends; nothing per event, per
    // direction or for a failed change first.
    EXPECT_LE(changes, static_cast<std::uint64_t>(2 * kRequests));
}

TEST_F(HTTPTransportTest, OfflineAppliesToTheSandboxOnlyWhenAsked)
{
    // A path of its own: a late request of an earlier test (a server thread still busy with it) must
    // not count here.
    nettest::server().handle(HostRole::BackEnd, "", "/offline-probe", [](const SandboxRequest&) {
        return SandboxReply::json(Value::dictionary({ { "ok", true } }));
    });
    auto probe = nettest::request(nettest::url(HostRole::BackEnd, "/offline-probe"));
    Reachability::shared().setStatus(Reachability::Status::NotReachable);
    struct Case {
        bool appliesToLoopback;
        long code;
        std::size_t requestsSeen;
    };
    const Case cases[] = {
        { false, 0, 1 },
        { true, URLError::NotConnectedToInternet, 0 },
    };
    for (const Case& c : cases) {
        nettest::server().clearLog();
        Reachability::shared().setOfflineAppliesToLoopback(c.appliesToLoopback);
        auto result = nettest::start(*session_, probe);
        ASSERT_TRUE(runMainUntil([&] { return result->done; }));
        EXPECT_EQ(result->code(), c.code) << c.appliesToLoopback;
        EXPECT_EQ(
            nettest::server().receivedRequests(HostRole::BackEnd, "/offline-probe").size(), c.requestsSeen)
            << "offline requests never leave";
    }
    Reachability::shared().setStatus(std::nullopt);
    auto online = nettest::start(*session_, hello());
    ASSERT_TRUE(runMainUntil([&] { return online->done; }));
    EXPECT_FALSE(online->error) << "back online, the same setting no longer fails anything";
}

} // namespace
