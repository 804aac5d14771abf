/*
 * Loads from a local sandbox server through URLSession and checks both ends: what the caller is
 * told and what the server received. A test usually starts a task, runs the main loop until the
 * completion has come, and then compares; the /echo handler sends the request back as JSON, so a
 * header or body can be followed the whole way round. The server, the cookie storage, the
 * reachability status and the transport are shared by the tests, so the fixtures reset faults and
 * other state around them. Most tests use real time, while the failure fixture has a manual clock
 * that moves time-outs forward on demand.
 */
#include "Platform/Net/URLSession.h"

#include "NetTestSupport.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Net/HTTPCookieStorage.h"
#include "Platform/Net/HTTPTransport.h"
#include "Platform/Net/Reachability.h"
#include "Platform/Testing/PlatformTest.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>

using namespace platform;
using namespace platform::net;
using sandbox::HostRole;
using sandbox::SandboxReply;
using sandbox::SandboxRequest;
using sandbox::SandboxServer;

namespace {

// Echoes what arrived, so a test sees the request as the server got it.
SandboxReply echo(const SandboxRequest& request)
{
    Value headers = Value::dictionary();
    for (const auto& [name, value] : request.headers)
        headers.set(name, Value(value));
    // The raw body goes back next to the parsed form fields, so a test can compare the exact text
    // that was sent and not just its decoded meaning.
    return SandboxReply::json(Value::dictionary({
        { "method", request.method },
        { "path", request.path },
        { "query", request.queryFields },
        { "form", request.formFields },
        { "headers", headers },
        { "body", request.body },
    }));
}

class URLSessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        nettest::server().clearFaults();
        nettest::server().clearLog();
        nettest::server().handle(HostRole::BackEnd, "", "/echo", echo);
        // The storage is shared by the sessions, so a cookie left by an earlier test would
        // otherwise show up in the headers that these tests inspect.
        HTTPCookieStorage::shared().deleteAllCookies();
    }
    // Takes back a status that a test has set. Doing it here covers a test that ended early, which
    // would otherwise leave the following ones offline.
    void TearDown() override { Reachability::shared().setStatus(std::nullopt); }
    // A new session for every test, as the fixture object is built anew each time. The transport
    // beneath is shared, so connections can still be left over from earlier loads.
    std::shared_ptr<URLSession> session_
        = URLSession::create(URLSessionConfiguration::defaultSessionConfiguration());
};

TEST_F(URLSessionTest, GetCarriesQueryAndHeadersAndAnswersOnTheMainLoop)
{
    // The escaped bytes E4 B8 AD are the UTF-8 form of one Chinese character. They travel escaped,
    // and the server's decoded query must show that character.
    auto request = nettest::request(nettest::url(HostRole::BackEnd, "/echo?a=1&b=%E4%B8%AD"));
    request.setValueForHTTPHeaderField("yes", "X-Test");
    auto result = nettest::start(*session_, request);
    // The completion waits for a later turn of the main loop, so a caller can finish its own
    // set-up after resume() without being called back in the middle of it.
    EXPECT_FALSE(result->done) << "completion must not run inside resume()";
    ASSERT_TRUE(nettest::runUntil([&] { return result->done; }));
    EXPECT_EQ(result->calls, 1);
    ASSERT_FALSE(result->error) << result->error->message();
    EXPECT_EQ(result->status(), 200);
    auto reply = Value::fromJSON(result->data).value_or(Value());
    EXPECT_EQ(reply["method"].string(), "GET");
    EXPECT_EQ(reply["query"]["b"].string(), "中");
    EXPECT_EQ(reply["headers"]["X-Test"].string(), "yes");
    auto http = std::dynamic_pointer_cast<const HTTPURLResponse>(result->response);
    ASSERT_TRUE(http);
    // The header "application/json;charset=UTF-8" is split for these two: the type without its
    // parameter, and the charset in lower case. The lookup further down ignores the case of the
    // name but returns the value exactly as it was sent.
    EXPECT_EQ(http->mimeType(), "application/json");
    EXPECT_EQ(http->textEncodingName().value_or(""), "utf-8");
    EXPECT_EQ(http->valueForHTTPHeaderField("content-TYPE").value_or(""), "application/json;charset=UTF-8");
}

TEST_F(URLSessionTest, MethodsAndBodiesReachTheServer)
{
    struct Case {
        std::string method;
        std::string body;
    };
    // A method without a body after a POST, in either order of the transport's kept handles: the
    // POST's body must not go again.
    for (const Case& c : { Case { "POST", "a=1&b=two+words" }, Case { "DELETE", "" }, Case { "POST", "q=1" },
             Case { "PUT", "x=y" }, Case { "DELETE", "" }, Case { "OPTIONS", "" }, Case { "POST", "" } }) {
        auto request = nettest::request(nettest::url(HostRole::BackEnd, "/echo"));
        request.setHTTPMethod(c.method);
        // Set for the empty cases too, so those requests carry a body of zero length and the
        // server must see nothing.
        request.setHTTPBody(dataFromString(c.body));
        request.setValueForHTTPHeaderField("application/x-www-form-urlencoded", "Content-Type");
        auto result = nettest::load(*session_, request);
        ASSERT_FALSE(result.error) << c.method << ": " << result.error->message();
        auto reply = Value::fromJSON(result.data).value_or(Value());
        EXPECT_EQ(reply["method"].string(), c.method);
        // A body left over from an earlier case would show here: DELETE follows "a=1&b=two+words"
        // and must echo an empty string.
        EXPECT_EQ(reply["body"].string(), c.body) << c.method;
    }
    auto logged = nettest::server().lastRequest(HostRole::BackEnd, "/echo");
    ASSERT_TRUE(logged);
    // Entry 0 is the first case, the POST with "b=two+words"; form decoding turns the plus sign
    // into a space.
    EXPECT_EQ(nettest::server().receivedRequests(HostRole::BackEnd, "/echo")[0].formFields["b"].string(),
        "two words");
}

// What a finished load leaves behind (the task, its completion block and what the block holds) is let
// go after the completion, once the main loop waits again, not kept.
TEST_F(URLSessionTest, AFinishedTaskAndWhatItsCompletionHeldAreLetGoOnceTheLoopWaitsAgain)
{
    auto held = std::make_shared<int>(1);
    std::weak_ptr<int> heldWatch = held;
    std::weak_ptr<URLSessionTask> taskWatch;
    bool answered = false;
    {
        // The block runs first and returns a second function, and answered is set when that one
        // runs. Both capture held, so both have to be destroyed before its count can fall to zero.
        auto task = session_->preparedDataTask(nettest::request(nettest::url(HostRole::BackEnd, "/echo")),
            [held, &answered](Data, const std::shared_ptr<const URLResponse>&, const URLError* error)
                -> std::function<void()> {
                EXPECT_EQ(error, nullptr);
                return [held, &answered] { answered = true; };
            });
        ASSERT_TRUE(task);
        taskWatch = task;
        task->resume();
    }
    // From here the test has no strong reference left: task went with its scope and held is reset.
    // Whatever still keeps either object alive belongs to the session or the transport.
    held.reset();
    // When answered turns true, the function that set it may still exist with its captures, so the
    // weak pointers are looked at after one more turn.
    ASSERT_TRUE(nettest::runUntil([&] { return answered; }));
    // The loop's next turn of the main context, which has nothing else to do.
    nettest::settle();
    EXPECT_TRUE(heldWatch.expired());
    EXPECT_TRUE(taskWatch.expired());
}

TEST_F(URLSessionTest, ConfigurationHeadersFillOnlyWhatTheRequestLeavesOpen)
{
    auto configuration = URLSessionConfiguration::defaultSessionConfiguration();
    // One field that the request lacks and one that it sets itself: "terminal" must be added,
    // while "X-Over" must give way.
    configuration.setHTTPAdditionalHeaders({ { "terminal", "12" }, { "X-Over", "session" } });
    auto session = URLSession::create(configuration);
    auto request = nettest::request(nettest::url(HostRole::BackEnd, "/echo"));
    // Written in another case than the session's field on purpose. If names were compared by exact
    // case, both lines would go out.
    request.setValueForHTTPHeaderField("request", "x-over");
    auto result = nettest::load(*session, request);
    auto reply = Value::fromJSON(result.data).value_or(Value());
    EXPECT_EQ(reply["headers"]["terminal"].string(), "12");
    auto logged = nettest::server().lastRequest(HostRole::BackEnd, "/echo");
    ASSERT_TRUE(logged);
    EXPECT_EQ(logged->header("X-Over"), "request");
}

TEST_F(URLSessionTest, EachRequestSendsItsOwnFieldsWhateverWentBeforeOrAlongside)
{
    // The transport keeps the last list of header lines for the next request with the same fields:
    // every request, one after another and two at once, must still send exactly its own.
    using Fields = std::vector<std::pair<std::string, std::string>>;
    // Starts a load without waiting for it, so that the caller can have two under way at once.
    auto send = [&](const Fields& fields) {
        auto request = nettest::request(nettest::url(HostRole::BackEnd, "/echo"));
        for (const auto& [name, value] : fields)
            request.setValueForHTTPHeaderField(value, name);
        return nettest::start(*session_, request);
    };
    // An ASSERT inside this lambda leaves the lambda and not the test, so the steps that follow
    // still run.
    auto check = [](const nettest::LoadResult& result, const Fields& fields, const Fields& absent,
                     const std::string& what) {
        ASSERT_FALSE(result.error) << what << ": " << result.error->message();
        auto headers = Value::fromJSON(result.data).value_or(Value())["headers"];
        for (const auto& [name, value] : fields)
            EXPECT_EQ(headers[name].string(), value) << what << ": " << name;
        // The names alone matter here; the value of an absent field is ignored, which is why the
        // lists give it as an empty string.
        for (const auto& [name, value] : absent)
            EXPECT_FALSE(headers.contains(name)) << what << ": " << name;
    };
    // The lists differ in small ways: b has the names of a with one other value, c is the
    // beginning of a, and d is a with one more field. A kept list matched by names, by length or
    // by its first entries alone would be reused wrongly for one of them.
    const Fields a { { "X-One", "1" }, { "X-Two", "2" } };
    const Fields b { { "X-One", "1" }, { "X-Two", "changed" } };
    const Fields c { { "X-One", "1" } };
    const Fields d { { "X-One", "1" }, { "X-Two", "2" }, { "X-Three", "3" } };
    const struct {
        const char* what;
        const Fields& fields;
        // The lists written in place below live as long as the array does, because the braces bind
        // them directly to these reference members.
        const Fields& absent;
    } sequence[] = { { "first", a, {} }, { "same again", a, {} }, { "a value changed", b, {} },
        { "back to the first", a, {} }, { "a field fewer", c, Fields { { "X-Two", "" } } },
        { "a field more", d, {} }, { "back to the first again", a, Fields { { "X-Three", "" } } } };
    // The steps run one after another, each finished before the next, and return to a after every
    // kind of change. The lists in absent name the fields that a stale set of header lines would
    // bring along.
    for (const auto& step : sequence) {
        auto result = send(step.fields);
        ASSERT_TRUE(nettest::runUntil([&] { return result->done; })) << step.what;
        check(*result, step.fields, step.absent, step.what);
    }
    // Two at once with the same fields, then two at once with different ones.
    for (const auto& [first, second] : { std::pair { &a, &a }, std::pair { &a, &b } }) {
        // Both loads are started before either is waited for, so the second finds the first still
        // under way and must not disturb its header lines.
        auto one = send(*first);
        auto two = send(*second);
        ASSERT_TRUE(nettest::runUntil([&] { return one->done && two->done; }));
        check(*one, *first, {}, "the first of two at once");
        check(*two, *second, {}, "the second of two at once");
    }
}

TEST_F(URLSessionTest, UploadTaskSendsItsBodyAndReportsProgressToTheDelegate)
{
    // Keeps the newest running total instead of counting reports, as the number and size of the
    // pieces are up to the transport.
    struct Progress : URLSessionDelegate {
        std::int64_t lastTotal = 0;
        void didSendBodyData(URLSession&, const std::shared_ptr<URLSessionTask>&, std::int64_t,
            std::int64_t total, std::int64_t) override
        {
            lastTotal = total;
        }
    };
    auto delegate = std::make_shared<Progress>();
    auto session = URLSession::create(URLSessionConfiguration::defaultSessionConfiguration(), delegate);
    std::string payload(200000, 'z');
    auto request = nettest::request(nettest::url(HostRole::BackEnd, "/echo"));
    request.setHTTPMethod("POST");
    request.setValueForHTTPHeaderField("application/octet-stream", "Content-Type");
    bool done = false;
    Data reply;
    // The body is handed to the task and not set on the request. The test then checks its size as
    // the server received it, as the delegate was told, and as the task counted it.
    auto task = session->uploadTask(request, dataFromString(payload),
        [&](const Data& data, const std::shared_ptr<const URLResponse>&, const URLError* error) {
            EXPECT_EQ(error, nullptr);
            reply = data;
            done = true;
        });
    task->resume();
    ASSERT_TRUE(nettest::runUntil([&] { return done; }));
    // The letter z needs no escaping in JSON, so the echoed text has to be as long as the payload,
    // 200000 bytes.
    EXPECT_EQ(Value::fromJSON(reply).value_or(Value())["body"].string().size(), payload.size());
    EXPECT_EQ(delegate->lastTotal, static_cast<std::int64_t>(payload.size()));
    EXPECT_EQ(task->countOfBytesSent(), static_cast<std::int64_t>(payload.size()));
}

TEST_F(URLSessionTest, UploadFromAMissingFileFailsWithoutSending)
{
    bool done = false;
    long code = 0;
    // A missing file does not stop the task from being made. The error comes through the block
    // after resume(), as a network failure would, so callers have one place to handle both.
    auto task = session_->uploadTaskFromFile(nettest::request(nettest::url(HostRole::BackEnd, "/echo")),
        "/nonexistent/file",
        [&](const Data&, const std::shared_ptr<const URLResponse>&, const URLError* error) {
            // Zero stands for "no error" here, so an upload that wrongly succeeded would fail the
            // comparison below.
            code = error ? error->code() : 0;
            done = true;
        });
    task->resume();
    ASSERT_TRUE(nettest::runUntil([&] { return done; }));
    EXPECT_EQ(code, URLError::FileDoesNotExist);
    EXPECT_EQ(nettest::server().requestCount(), 0u);
}

TEST_F(URLSessionTest, DownloadWritesTheBodyToAFileThatLastsUntilTheBlockReturns)
{
    std::string big(300000, 'q');
    // The handler takes its own copy of the text, as the server can keep the handler longer than
    // this test's local variables live.
    nettest::server().handle(HostRole::StaticResources, "GET", "/pkg.zip",
        [big](const SandboxRequest&) { return SandboxReply::text(big, "application/zip"); });
    bool done = false;
    std::string location;
    std::string contents;
    auto task = session_->downloadTask(nettest::request(nettest::url(HostRole::StaticResources, "/pkg.zip")),
        [&](const std::string& path, const std::shared_ptr<const URLResponse>& response,
            const URLError* error) {
            EXPECT_EQ(error, nullptr);
            EXPECT_TRUE(response);
            location = path;
            // The file has to be read inside the block, because it is deleted once the block
            // returns. The path is kept just to check that deletion afterwards.
            contents = stringFromData(FileManager::contentsAtPath(path).value_or(Data()));
            done = true;
        });
    task->resume();
    ASSERT_TRUE(nettest::runUntil([&] { return done; }));
    EXPECT_EQ(contents.size(), big.size());
    EXPECT_EQ(contents, big);
    EXPECT_FALSE(std::filesystem::exists(location)) << "the temporary file is removed after the block";
    EXPECT_EQ(task->state(), URLSessionTask::State::Completed);
}

TEST_F(URLSessionTest, CancelledDownloadEndsOnceWithTheCancelCode)
{
    nettest::server().handle(HostRole::StaticResources, "GET", "/slow.zip",
        [](const SandboxRequest&) { return SandboxReply::text("late", "application/zip"); });
    // The reply is held back for 3 seconds, which leaves time to cancel while the load is still
    // waiting for it.
    nettest::server().setFault(
        HostRole::StaticResources, "/slow.zip", { SandboxServer::Fault::Kind::Delay, 3.0 });
    int calls = 0;
    long code = 0;
    // Starts with a value that the block would not pass, so the empty string at the end proves
    // that the block ran and was given no file.
    std::string location = "unset";
    auto task = session_->downloadTask(nettest::request(nettest::url(HostRole::StaticResources, "/slow.zip")),
        [&](const std::string& path, const std::shared_ptr<const URLResponse>&, const URLError* error) {
            ++calls;
            code = error ? error->code() : 0;
            location = path;
        });
    task->resume();
    // Waits until the server has the request, so the cancel meets a load in progress and not one
    // that has yet to start.
    ASSERT_TRUE(nettest::runUntil([&] { return nettest::server().requestCount() > 0; }));
    task->cancel();
    // A second cancel must change nothing: the block still runs once, with the same code.
    task->cancel();
    ASSERT_TRUE(nettest::runUntil([&] { return calls > 0; }));
    // Gives a wrong second completion the chance to arrive before the calls are counted.
    nettest::settle();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(code, URLError::Cancelled);
    EXPECT_EQ(location, "");
}

TEST_F(URLSessionTest, RedirectsAreFollowedAndAfterAPostContinueAsGet)
{
    nettest::server().handle(HostRole::BackEnd, "", "/moved",
        [](const SandboxRequest&) { return SandboxReply::redirect("/echo?from=moved", 302); });
    auto request = nettest::request(nettest::url(HostRole::BackEnd, "/moved"));
    request.setHTTPMethod("POST");
    request.setHTTPBody(dataFromString("a=1"));
    auto result = nettest::load(*session_, request);
    ASSERT_FALSE(result.error) << result.error->message();
    auto reply = Value::fromJSON(result.data).value_or(Value());
    EXPECT_EQ(reply["method"].string(), "GET");
    // The redirect names a path without a host, so it is resolved against the URL that was asked
    // for and stays on the same server.
    EXPECT_EQ(reply["query"]["from"].string(), "moved");
    // The response carries the URL that finally answered, not the one that was requested.
    EXPECT_EQ(result.response->url().path(), "/echo");
}

TEST_F(URLSessionTest, TheCurrentRequestIsTheOriginalUntilARedirectIsFollowed)
{
    nettest::server().handle(HostRole::BackEnd, "", "/moved",
        [](const SandboxRequest&) { return SandboxReply::redirect("/echo?from=moved", 302); });
    auto configuration = URLSessionConfiguration::defaultSessionConfiguration();
    configuration.setHTTPAdditionalHeaders({ { "terminal", "12" } });
    // The request sets no time-out of its own, so the 17 seconds must come from the configuration
    // and appear in the task's requests.
    configuration.setTimeoutIntervalForRequest(17);
    auto session = URLSession::create(configuration);
    auto request = nettest::request(nettest::url(HostRole::BackEnd, "/moved"));
    request.setHTTPMethod("POST");
    request.setHTTPBody(dataFromString("a=1"));
    bool done = false;
    auto task = session->dataTask(request,
        [&](const Data&, const std::shared_ptr<const URLResponse>&, const URLError*) { done = true; });
    // Before it runs, the current request is the original one with the session's fields and time-out.
    for (const URLRequest& current : { task->currentRequest(), task->originalRequest() }) {
        EXPECT_EQ(current.url().path(), "/moved");
        EXPECT_EQ(current.httpMethod(), "POST");
        EXPECT_EQ(current.valueForHTTPHeaderField("terminal").value_or(""), "12");
        EXPECT_DOUBLE_EQ(current.timeoutInterval(), 17);
    }
    task->resume();
    ASSERT_TRUE(nettest::runUntil([&] { return done; }));
    // Following the redirect replaces the current request with the GET for the new address, while
    // the original stays the POST to /moved, so a caller can still tell what was asked for.
    EXPECT_EQ(task->currentRequest().url().path(), "/echo");
    EXPECT_EQ(task->currentRequest().httpMethod(), "GET");
    EXPECT_EQ(task->originalRequest().url().path(), "/moved");
    EXPECT_EQ(task->originalRequest().httpMethod(), "POST");
}

TEST_F(URLSessionTest, ARedirectLoopStopsAtTheLimit)
{
    nettest::server().handle(HostRole::BackEnd, "", "/loop",
        [](const SandboxRequest&) { return SandboxReply::redirect("/loop", 301); });
    auto configuration = URLSessionConfiguration::defaultSessionConfiguration();
    configuration.setHTTPMaximumRedirects(3);
    auto session = URLSession::create(configuration);
    auto result = nettest::load(*session, nettest::request(nettest::url(HostRole::BackEnd, "/loop")));
    EXPECT_EQ(result.code(), URLError::HTTPTooManyRedirects);
    // The first request and the three redirects allowed make four. The redirect in the fourth
    // reply would be one too many, so the load ends with the error and no fifth request is sent.
    EXPECT_EQ(nettest::server().receivedRequests(HostRole::BackEnd, "/loop").size(), 4u);
}

TEST_F(URLSessionTest, TLSIsVerifiedAgainstTheAddedCA)
{
    // The last argument of url() asks for the https address. This session accepts the sandbox's
    // certificate, which shows that the refusal further down is about trust and not about a broken
    // connection.
    auto trusted = nettest::load(
        *nettest::sessionTrustingSandbox(), nettest::request(nettest::url(HostRole::BackEnd, "/echo", true)));
    ASSERT_FALSE(trusted.error) << trusted.error->message();
    EXPECT_EQ(trusted.status(), 200);
    EXPECT_TRUE(nettest::server().lastRequest(HostRole::BackEnd, "/echo")->secure);

    // The same server, but a session that does not know the test CA: the certificate is refused,
    // even though a connection to it was just made and verified by the other session.
    auto refused = nettest::load(*session_, nettest::request(nettest::url(HostRole::BackEnd, "/echo", true)));
    EXPECT_EQ(refused.code(), URLError::ServerCertificateUntrusted)
        << (refused.error ? refused.error->message() : "");
}

TEST_F(URLSessionTest, OnTheSystemClockATimeOutSetWhileTheTransportSleepsStillFires)
{
    // The load starts while the transport sleeps with nothing to do (no socket watched, no deadline);
    // its time-out must end the main loop's wait in time, long before the server would answer.
    // A first load leaves a kept connection, so the next one sets no deadline of curl's own.
    auto warm = nettest::load(*session_, nettest::request(nettest::url(HostRole::BackEnd, "/echo")));
    ASSERT_FALSE(warm.error);
    nettest::server().setFault(HostRole::BackEnd, "/echo", { SandboxServer::Fault::Kind::Delay, 5.0 });
    // Usually asleep at once; if it still waits on a deadline of its own, the load must time out
    // all the same.
    [[maybe_unused]] const bool asleep = HTTPTransport::shared().waitUntilAsleep(2);
    auto request = nettest::request(nettest::url(HostRole::BackEnd, "/echo"));
    // The numbers keep the outcomes apart: the time-out is due after 0.2 seconds, the test waits
    // up to 4, and the server answers after 5. A load that ends within the wait cannot have ended
    // with the reply.
    request.setTimeoutInterval(0.2);
    auto result = nettest::start(*session_, request);
    ASSERT_TRUE(nettest::runUntil([&] { return result->done; }, 4))
        << "the time-out never woke the transport";
    EXPECT_EQ(result->code(), URLError::TimedOut);
    // Takes the delay off the shared server at once, so it does not slow down a later test that
    // loads /echo.
    nettest::server().clearFaults();
}

// Failures on the manual clock: a time-out fires only when the clock passes it, so a slow machine
// cannot turn a lost connection into a time-out, nor a time-out into anything else.
class URLSessionFailureTest : public platform::testing::PlatformTest {
protected:
    void SetUp() override
    {
        // The base goes first here and last in TearDown, so the server's faults are cleared while
        // the platform set-up is in place.
        PlatformTest::SetUp();
        nettest::server().clearFaults();
    }
    void TearDown() override
    {
        nettest::server().clearFaults();
        PlatformTest::TearDown();
    }
    std::shared_ptr<URLSession> session_
        = URLSession::create(URLSessionConfiguration::defaultSessionConfiguration());
};

TEST_F(URLSessionFailureTest, TransportFailuresCarryThePlatformCodesAndTheFailingURL)
{
    nettest::server().setFault(HostRole::BackEnd, "/slow", { SandboxServer::Fault::Kind::Delay, 3.0 });
    nettest::server().setFault(HostRole::BackEnd, "/drop", { SandboxServer::Fault::Kind::DropConnection });

    // A port that refuses: bound, then closed.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The address starts zeroed, so its port is 0 and bind lets the system choose a free one.
    // There is no listen, and the socket is closed before the loads begin, so a connection to that
    // port is refused.
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // getsockname reads this as the size of the buffer and writes back the size it used, so it has
    // to be filled in before the call.
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    // The port is stored in network byte order and must be converted before it goes into a URL as
    // a decimal number.
    int closedPort = ntohs(address.sin_port);
    ::close(fd);

    struct Case {
        std::string url;
        long code;
        // Clock moved right after the start (the server answers /slow only after 3 s of real time).
        double advance = 0;
    };
    // Each row is one way to fail and the code it must give. Just the first row moves the clock;
    // the others leave advance at 0 and have to fail for their own reason.
    const Case cases[] = {
        { nettest::url(HostRole::BackEnd, "/slow"), URLError::TimedOut, 0.6 },
        { nettest::url(HostRole::BackEnd, "/drop"), URLError::NetworkConnectionLost },
        { "http://127.0.0.1:" + std::to_string(closedPort) + "/x", URLError::CannotConnectToHost },
        { "https://no-such-host.invalid/x", URLError::CannotFindHost },
        { "ftp://127.0.0.1/x", URLError::UnsupportedURL },
    };
    for (const Case& c : cases) {
        auto request = nettest::request(c.url);
        request.setTimeoutInterval(0.5);
        auto result = nettest::start(*session_, request);
        // Moved after the start, because the time-out counts from there: 0.6 seconds on the clock
        // passes the limit of 0.5, although hardly any real time has gone by and the server is
        // still holding its reply.
        if (c.advance > 0)
            clock().advance(c.advance);
        ASSERT_TRUE(runMainUntil([&] { return result->done; }, 0.4)) << c.url;
        EXPECT_EQ(result->code(), c.code)
            << c.url << ": " << (result->error ? result->error->message() : "no error");
        ASSERT_TRUE(result->error);
        // The error names the URL as it was requested, also for the loads that never got a
        // connection, such as the ftp one.
        EXPECT_EQ(result->error->failingURLString(), c.url);
        EXPECT_EQ(result->error->domain(), URLError::kDomain);
        EXPECT_EQ(result->calls, 1);
    }
}

TEST_F(URLSessionTest, ASetOfflineStatusFailsRemoteHostsButNotLoopback)
{
    // Overrides what the system reports, so the test gives the same result on a machine with or
    // without a network.
    Reachability::shared().setStatus(Reachability::Status::NotReachable);
    auto remote = nettest::load(*session_, nettest::request("https://wallet.example.com/x"));
    // The code shows that the set status ended the load: a failed lookup would give CannotFindHost
    // instead.
    EXPECT_EQ(remote.code(), URLError::NotConnectedToInternet);
    // The sandbox server listens on the loopback address, which can be reached without any
    // network, so the offline status must not block it.
    auto local = nettest::load(*session_, nettest::request(nettest::url(HostRole::BackEnd, "/echo")));
    EXPECT_FALSE(local.error);
}

TEST_F(URLSessionTest, CookiesFromAReplyGoBackWithLaterRequests)
{
    nettest::server().handle(HostRole::Passport, "", "/login", [](const SandboxRequest&) {
        SandboxReply reply = SandboxReply::json(Value::dictionary({ { "ok", true } }));
        // Three cookies with three fates: SESSION is stored and sent back, "gone" has a Max-Age of
        // 0 and expires on arrival, and "other" is stored but limited to paths under /private.
        reply.setCookies
            = { "SESSION=abc123; Path=/; HttpOnly", "gone=1; Max-Age=0", "other=9; Path=/private" };
        return reply;
    });
    nettest::server().handle(HostRole::Passport, "", "/whoami", echo);
    auto first = nettest::load(*session_, nettest::request(nettest::url(HostRole::Passport, "/login")));
    ASSERT_FALSE(first.error);
    auto stored = HTTPCookieStorage::shared().cookieNamed("SESSION");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->value(), "abc123");
    EXPECT_TRUE(stored->isHTTPOnly());
    EXPECT_FALSE(HTTPCookieStorage::shared().cookieNamed("gone"));

    nettest::load(*session_, nettest::request(nettest::url(HostRole::Passport, "/whoami")));
    auto logged = nettest::server().lastRequest(HostRole::Passport, "/whoami");
    ASSERT_TRUE(logged);
    // Read from the server's log, so this proves that the cookie was really sent and not just
    // stored.
    EXPECT_EQ(logged->cookie("SESSION"), "abc123");
    EXPECT_EQ(logged->cookie("other"), "") << "a cookie for /private stays off other paths";

    // A session that does not send cookies, then one after they were deleted.
    auto configuration = URLSessionConfiguration::defaultSessionConfiguration();
    // SESSION is still in the shared storage at this point, so the missing Cookie header must come
    // from this setting.
    configuration.setHTTPShouldSetCookies(false);
    nettest::load(
        *URLSession::create(configuration), nettest::request(nettest::url(HostRole::Passport, "/whoami")));
    EXPECT_EQ(nettest::server().lastRequest(HostRole::Passport, "/whoami")->header("Cookie"), "");
    HTTPCookieStorage::shared().deleteAllCookies();
    // This session does send cookies, as it did above, so an empty header now shows that deleting
    // them took effect at once.
    nettest::load(*session_, nettest::request(nettest::url(HostRole::Passport, "/whoami")));
    EXPECT_EQ(nettest::server().lastRequest(HostRole::Passport, "/whoami")->header("Cookie"), "");
}

TEST_F(URLSessionTest, DelegateHearsResponseDataAndCompletionInOrderAndCanRefuseARedirect)
{
    // Writes down the order of the callbacks as short words, so that a whole load can be compared
    // with one list.
    struct Recorder : URLSessionDelegate {
        std::vector<std::string> calls;
        std::string body;
        bool followRedirects = true;
        void didReceiveResponse(URLSession&, const std::shared_ptr<URLSessionTask>&,
            const std::shared_ptr<const URLResponse>&, ResponseHandler completion) override
        {
            calls.push_back("response");
            // Answering later, from another turn of the loop, must hold the data back until then.
            RunLoop::main().post([completion] { completion(ResponseDisposition::Allow); });
        }
        void didReceiveData(URLSession&, const std::shared_ptr<URLSessionTask>&, const Data& data) override
        {
            // A body may arrive in several pieces. Repeated data calls are folded into one entry,
            // so the expected list does not depend on how the transport cuts it up.
            if (calls.empty() || calls.back() != "data")
                calls.push_back("data");
            body += stringFromData(data);
        }
        void willPerformHTTPRedirection(URLSession&, const std::shared_ptr<URLSessionTask>&,
            const std::shared_ptr<const HTTPURLResponse>&, const URLRequest& next,
            RedirectHandler completion) override
        {
            calls.push_back("redirect");
            // Passing on the proposed request follows the redirect; passing no request refuses it,
            // and the redirect reply itself becomes the result.
            completion(followRedirects ? std::optional<URLRequest>(next) : std::nullopt);
        }
        void didCompleteWithError(
            URLSession&, const std::shared_ptr<URLSessionTask>&, const URLError* error) override
        {
            calls.push_back(error ? "error" : "complete");
        }
    };
    nettest::server().handle(
        HostRole::BackEnd, "", "/hop", [](const SandboxRequest&) { return SandboxReply::redirect("/echo"); });
    auto recorder = std::make_shared<Recorder>();
    auto session = URLSession::create(URLSessionConfiguration::defaultSessionConfiguration(), recorder);
    auto task = session->dataTask(nettest::request(nettest::url(HostRole::BackEnd, "/hop")));
    task->resume();
    ASSERT_TRUE(
        nettest::runUntil([&] { return !recorder->calls.empty() && recorder->calls.back() == "complete"; }));
    // A redirect that is followed is reported as a redirect and not as a response, so "response"
    // appears once, for /echo. Data comes after it, although the answer to the response is given a
    // loop turn later.
    EXPECT_EQ(recorder->calls, (std::vector<std::string> { "redirect", "response", "data", "complete" }));
    EXPECT_EQ(Value::fromJSON(recorder->body).value_or(Value())["path"].string(), "/echo");

    // The same recorder serves the second load. Without clearing, its last entry would still be
    // "complete" and the wait below would end before the load had run.
    recorder->calls.clear();
    recorder->followRedirects = false;
    auto stopped = session->dataTask(nettest::request(nettest::url(HostRole::BackEnd, "/hop")));
    stopped->resume();
    ASSERT_TRUE(
        nettest::runUntil([&] { return !recorder->calls.empty() && recorder->calls.back() == "complete"; }));
    auto http = std::dynamic_pointer_cast<const HTTPURLResponse>(stopped->response());
    ASSERT_TRUE(http);
    // Refusing a redirect is no failure: the load ends with "complete", and the task's response is
    // the 302 itself.
    EXPECT_EQ(http->statusCode(), 302);
    session->finishTasksAndInvalidate();
}

TEST_F(URLSessionTest, InvalidatedSessionCancelsNewTasks)
{
    auto session = URLSession::create(URLSessionConfiguration::defaultSessionConfiguration());
    // A task made after this still gets its completion, with the cancel code, so a caller that
    // waits for an answer is not left hanging.
    session->invalidateAndCancel();
    auto result = nettest::load(*session, nettest::request(nettest::url(HostRole::BackEnd, "/echo")));
    EXPECT_EQ(result.code(), URLError::Cancelled);
}

} // namespace
