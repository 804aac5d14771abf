#include "Platform/Net/HTTPTransport.h"

#include "NetTestSupport.h"
#include "Platform/Net/HTTPCookieStorage.h"
#include "Platform/Net/HTTPURLResponse.h"
#include "Platform/Net/Reachability.h"
#include "Platform/Net/URLProtocol.h"
#include "Platform/Testing/PlatformTest.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <thread>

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

TEST_F(HTTPTransportTest, ALoadResumedOnAnyThreadIsAnsweredOnTheMainLoop)
{
    // The transport is served by the main loop: a load resumed on another thread is handed to it, and
    // the transfer's end (where a reply is prepared) runs on the main thread, whichever thread resumed
    // it. A transport that called curl from the resuming thread, or answered from a thread of its
    // own, fails here.
    struct Case {
        const char* name;
        bool resumeOnAnotherThread;
    };
    for (const Case& c : { Case { "main thread", false }, Case { "another thread", true } }) {
        SCOPED_TRACE(c.name);
        std::atomic<int> preparedOnMain { 0 };
        std::atomic<int> preparedElsewhere { 0 };
        bool done = false;
        long status = 0;
        auto task = session_->preparedDataTask(hello(),
            [&](Data, const std::shared_ptr<const URLResponse>& response,
                const URLError* error) -> std::function<void()> {
                ++(RunLoop::main().isCurrent() ? preparedOnMain : preparedElsewhere);
                auto http = std::dynamic_pointer_cast<const HTTPURLResponse>(response);
                const long code = error || !http ? -1 : http->statusCode();
                return [&done, &status, code] {
                    status = code;
                    done = true;
                };
            });
        if (c.resumeOnAnotherThread)
            std::thread([task] { task->resume(); }).join();
        else
            task->resume();
        ASSERT_TRUE(runMainUntil([&] { return done; }));
        EXPECT_EQ(status, 200);
        EXPECT_EQ(preparedOnMain.load(), 1);
        EXPECT_EQ(preparedElsewhere.load(), 0);
    }
    EXPECT_EQ(HTTPTransport::shared().activeTransferCount(), 0u);
}

TEST_F(HTTPTransportTest, APreparedTaskKeepsItsReplyHeadItsWholeBodyAndItsCounts)
{
    // A prepared task keeps the reply's head and pieces for its completion without telling anyone
    // else: the body must come whole, in order, however many pieces it arrives in, and the task must
    // still answer for its response and its counts afterwards.
    struct Case {
        const char* name;
        std::size_t size;
    };
    for (const Case& c : { Case { "empty", 0 }, Case { "one piece", 40 }, Case { "many pieces", 700000 } }) {
        SCOPED_TRACE(c.name);
        std::string body(c.size, '\0');
        for (std::size_t i = 0; i < body.size(); ++i)
            body[i] = static_cast<char>('a' + (i * 7 + i / 251) % 26);
        const std::string path = "/prepared-" + std::to_string(c.size);
        nettest::server().handle(HostRole::BackEnd, "", path,
            [body](const SandboxRequest&) { return SandboxReply::text(body, "application/octet-stream"); });
        auto request = nettest::request(nettest::url(HostRole::BackEnd, path));
        bool done = false;
        Data kept;
        long status = 0;
        auto task = session_->preparedDataTask(request,
            [&](Data data, const std::shared_ptr<const URLResponse>& response,
                const URLError* error) -> std::function<void()> {
                auto http = std::dynamic_pointer_cast<const HTTPURLResponse>(response);
                status = error || !http ? -1 : http->statusCode();
                kept = std::move(data);
                return [&done] { done = true; };
            });
        task->resume();
        ASSERT_TRUE(runMainUntil([&] { return done; }));
        EXPECT_EQ(status, 200);
        ASSERT_EQ(kept.size(), body.size());
        EXPECT_TRUE(std::equal(kept.begin(), kept.end(), body.begin())) << "the body came whole and in order";
        EXPECT_EQ(task->countOfBytesReceived(), static_cast<std::int64_t>(c.size));
        auto response = std::dynamic_pointer_cast<const HTTPURLResponse>(task->response());
        ASSERT_TRUE(response);
        EXPECT_EQ(response->statusCode(), 200);
        EXPECT_EQ(task->countOfBytesExpectedToReceive(), response->expectedContentLength());
        EXPECT_EQ(task->state(), URLSessionTask::State::Completed);
    }
}

TEST_F(HTTPTransportTest, AReplysPreparationMayStartTheNextLoad)
{
    // A preparation runs once the transport's step is over, with the transport's lock let go: a load
    // it starts goes out from there, and what that load's own start hands on runs after it, in order.
    auto next = std::make_shared<std::shared_ptr<URLSessionTask>>();
    long firstStatus = 0;
    long nextStatus = 0;
    *next = session_->preparedDataTask(hello(),
        [&](Data, const std::shared_ptr<const URLResponse>& response,
            const URLError* error) -> std::function<void()> {
            auto http = std::dynamic_pointer_cast<const HTTPURLResponse>(response);
            nextStatus = error || !http ? -1 : http->statusCode();
            return nullptr;
        });
    auto first = session_->preparedDataTask(hello(),
        [&](Data, const std::shared_ptr<const URLResponse>& response,
            const URLError* error) -> std::function<void()> {
            auto http = std::dynamic_pointer_cast<const HTTPURLResponse>(response);
            firstStatus = error || !http ? -1 : http->statusCode();
            (*next)->resume();
            return nullptr;
        });
    first->resume();
    ASSERT_TRUE(runMainUntil([&] { return nextStatus != 0; }));
    EXPECT_EQ(firstStatus, 200);
    EXPECT_EQ(nextStatus, 200);
    EXPECT_EQ(HTTPTransport::shared().activeTransferCount(), 0u);
    // The second task's completion is still posted: it lands before the test's loop is reset, so the
    // task and its session let each other go.
    nettest::settle();
    EXPECT_EQ((*next)->state(), URLSessionTask::State::Completed);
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
    // protocol queue, the main loop, behind a task that holds it; the clock passes the time-out
    // before the loop gets to the load, and then the clock and the load's own start time alone
    // decide: it times out, unsent.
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

TEST_F(HTTPTransportTest, ARequestOnAKeptConnectionWakesTheTransportAFewTimes)
{
    // The first request may open the connection; the others ride on it.
    auto first = nettest::start(*session_, hello());
    ASSERT_TRUE(runMainUntil([&] { return first->done; }));
    ASSERT_FALSE(first->error);
    constexpr int kRequests = 10;
    const auto before = HTTPTransport::shared().wakeCount();
    for (int i = 0; i < kRequests; ++i) {
        auto result = nettest::start(*session_, hello());
        ASSERT_TRUE(runMainUntil([&] { return result->done; }));
        ASSERT_FALSE(result->error) << result->error->message();
        EXPECT_EQ(result->status(), 200);
    }
    const auto wakes = HTTPTransport::shared().wakeCount() - before;
    // At most: the request handed over, the socket writable, the reply's head and its body; a
    // transport that polled its sockets or its deadlines would wake far more often.
    EXPECT_LE(wakes, static_cast<std::uint64_t>(4 * kRequests));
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

// A one-thread HTTP/1.1 server on loopback that answers the first request of its first connection
// and then drops that connection with a reset when the next request comes, as a server whose idle
// time-out fires just as a kept connection is used again; later connections are answered.
class DroppingServer {
public:
    explicit DroppingServer(bool dropFirstRequestOfNewConnection)
        : dropFresh_(dropFirstRequestOfNewConnection)
    {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 4);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~DroppingServer()
    {
        ::shutdown(listener_, SHUT_RDWR);
        // The client keeps its last connection: the thread reading it is ended too.
        if (const int open = current_.load(); open >= 0)
            ::shutdown(open, SHUT_RDWR);
        thread_.join();
        ::close(listener_);
    }
    std::string url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int connections() const { return connections_.load(); }
    int requestsSeen() const { return requests_.load(); }

private:
    // Reads a head and, unless only the head is wanted, the body it announces.
    static bool readRequest(int socket, bool headOnly)
    {
        std::string head;
        char byte;
        while (head.find("\r\n\r\n") == std::string::npos) {
            if (::recv(socket, &byte, 1, 0) != 1)
                return false;
            head.push_back(byte);
        }
        const auto at = head.find("Content-Length: ");
        std::size_t body = at == std::string::npos || headOnly ? 0 : std::stoul(head.substr(at + 16));
        char buffer[65536];
        while (body > 0) {
            const auto got = ::recv(socket, buffer, std::min(body, sizeof buffer), 0);
            if (got <= 0)
                return false;
            body -= static_cast<std::size_t>(got);
        }
        return true;
    }
    static void reset(int socket)
    {
        linger hard { 1, 0 };
        ::setsockopt(socket, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
        ::close(socket);
    }
    void serve()
    {
        for (;;) {
            const int socket = ::accept(listener_, nullptr, nullptr);
            if (socket < 0)
                return;
            current_ = socket;
            const int number = ++connections_;
            for (int onThisConnection = 0;; ++onThisConnection) {
                const bool drop
                    = number == 1 && (onThisConnection == 1 || (dropFresh_ && onThisConnection == 0));
                // The dropped request's body is left unread: the client is still sending it.
                if (!readRequest(socket, drop))
                    break;
                ++requests_;
                if (drop)
                    break;
                const std::string body = "answer " + std::to_string(requests_.load());
                const std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size())
                    + "\r\nContent-Type: text/plain\r\n\r\n" + body;
                ::send(socket, reply.data(), reply.size(), MSG_NOSIGNAL);
            }
            current_ = -1;
            reset(socket);
        }
    }

    bool dropFresh_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<int> connections_ { 0 };
    std::atomic<int> requests_ { 0 };
    std::atomic<int> current_ { -1 };
    std::thread thread_;
};

TEST_F(HTTPTransportTest, ARequestOnAKeptConnectionTheServerDroppedGoesOnceMoreOnANewOne)
{
    // A short request is written whole before the reset comes back; a long body is still going out
    // when it comes, so the send itself fails.
    struct Case {
        const char* method;
        std::size_t bodyBytes;
    };
    for (const Case& item : { Case { "GET", 0 }, Case { "POST", 3 }, Case { "POST", 16u << 20 } }) {
        SCOPED_TRACE(std::string(item.method) + " " + std::to_string(item.bodyBytes));
        DroppingServer server(false);
        auto first = nettest::load(*session_, nettest::request(server.url("/first")), 30);
        ASSERT_FALSE(first.error) << first.error->message();
        auto again = nettest::request(server.url("/again"));
        again.setHTTPMethod(item.method);
        if (item.bodyBytes > 0)
            again.setHTTPBody(platform::Data(item.bodyBytes, 'a'));
        auto second = nettest::load(*session_, again, 30);
        ASSERT_FALSE(second.error) << second.error->code() << " " << second.error->message();
        EXPECT_EQ(second.text(), "answer 3") << "answered on the new connection";
        EXPECT_EQ(server.connections(), 2);
    }
}

TEST_F(HTTPTransportTest, ANewConnectionDroppedWithoutAnAnswerIsTheCallersErrorAndIsNotSentAgain)
{
    DroppingServer server(true);
    auto result = nettest::load(*session_, nettest::request(server.url("/first")), 30);
    ASSERT_TRUE(result.error);
    EXPECT_EQ(result.code(), URLError::NetworkConnectionLost);
    EXPECT_EQ(server.requestsSeen(), 1);
    EXPECT_EQ(server.connections(), 1);
}

TEST_F(HTTPTransportTest, AKeptHandleAndHeaderListCarryNothingOfTheTransferBefore)
{
    // Each transfer takes the handle and the header list the one before it left: every request of
    // this sequence must still arrive with its own method, body, fields and cookie.
    nettest::server().handle(HostRole::BackEnd, "", "/mirror", [](const SandboxRequest&) {
        return SandboxReply::json(Value::dictionary({ { "ok", true } }));
    });
    auto& cookies = *HTTPCookieStorage::sharedPointer();
    const HTTPCookie cookie("road", "one", "127.0.0.1");
    struct Step {
        std::string method;
        std::string body;
        std::string mark;
        bool withCookie;
    };
    const Step steps[] = {
        { "POST", "a=1", "first", false },
        { "GET", "", "first", false },
        { "HEAD", "", "first", false },
        { "GET", "", "second", false },
        { "PUT", "b=2", "second", false },
        { "POST", "", "second", false },
        { "POST", "", "second", true },
        { "GET", "", "first", true },
        { "GET", "", "first", false },
        { "DELETE", "", "first", false },
        { "POST", "c=3", "first", false },
    };
    for (const Step& step : steps) {
        if (step.withCookie)
            cookies.setCookie(cookie);
        else
            cookies.deleteCookie(cookie);
        auto request = nettest::request(nettest::url(HostRole::BackEnd, "/mirror"));
        request.setHTTPMethod(step.method);
        request.setHTTPBody(dataFromString(step.body));
        request.setValueForHTTPHeaderField(step.mark, "X-Mark");
        request.setTimeoutInterval(30);
        auto result = nettest::start(*session_, request);
        ASSERT_TRUE(runMainUntil([&] { return result->done; })) << step.method;
        ASSERT_FALSE(result->error) << step.method << ": " << result->error->message();
        EXPECT_EQ(result->status(), 200) << step.method;
        auto logged = nettest::server().lastRequest(HostRole::BackEnd, "/mirror");
        ASSERT_TRUE(logged) << step.method;
        EXPECT_EQ(logged->method, step.method);
        EXPECT_EQ(logged->body, step.body) << step.method;
        EXPECT_EQ(logged->header("X-Mark"), step.mark) << step.method;
        EXPECT_EQ(logged->cookie("road"), step.withCookie ? "one" : "") << step.method;
        EXPECT_EQ(result->data.empty(), step.method == "HEAD") << step.method;
        nettest::server().clearLog();
    }
    cookies.deleteCookie(cookie);
}

} // namespace
