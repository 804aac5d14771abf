/*
 * Sends loads through a chain of protocol classes and compares what the session hands back with
 * what the network would give. One class answers a single made-up host by itself; the other sends
 * a marked copy of the request through an inner session and relays that session's callbacks to its
 * own client. The suite defines both classes by name once, and a test then brings them in through
 * the process-wide registry or through the list of one configuration. The sandbox server's request
 * count tells whether, and how often, a load reached the network.
 */
#include "Platform/Net/URLProtocol.h"

#include "NetTestSupport.h"
#include "Platform/Net/HTTPCookieStorage.h"

#include <atomic>

using namespace platform;
using namespace platform::net;
using sandbox::HostRole;
using sandbox::SandboxReply;
using sandbox::SandboxRequest;

namespace {

// Answers requests to the host "stub.invalid" itself, without the network.
class StubProtocol final : public URLProtocol {
public:
    using URLProtocol::URLProtocol;
    static bool canInitWithRequest(const URLRequest& request)
    {
        // The host must match exactly; for other hosts the answer is false, and the chain goes on
        // to the next class and at last to the network.
        return request.url().host() == "stub.invalid";
    }
    void startLoading() override
    {
        // The client hears response, data and finish in this order, all before startLoading
        // returns. The body goes out in two pieces, so the session has to join them: a path of
        // "/page" must arrive as "from the stub /page".
        auto response = std::make_shared<HTTPURLResponse>(request().url(), 200, "HTTP/1.1",
            HTTPHeaderFields { { "Content-Type", "text/plain; charset=utf-8" } });
        client()->didReceiveResponse(*this, response, URLProtocolClient::CacheStoragePolicy::NotAllowed);
        client()->didLoadData(*this, dataFromString("from the stub "));
        client()->didLoadData(*this, dataFromString(request().url().path()));
        client()->didFinishLoading(*this);
    }
    void stopLoading() override
    {
        // Raised before the post below, so the loop turn which that post causes already sees the
        // new count.
        stopped++;
        // The waiting test runs the main loop: a post makes it look at the count again.
        platform::RunLoop::main().post([] {});
    }
    static inline std::atomic<int> stopped { 0 };
};

// Passes every request on through a session of its own, marked so that the chain skips this class
// for the copy, and reports what comes back unchanged, as a capture protocol does.
class PassOnProtocol final : public URLProtocol {
public:
    // setProperty and propertyForKey must agree on this key and on the value stored under it. If
    // they differed, a copy would be taken up again and passed on without end wherever the class
    // is registered for all sessions.
    static constexpr const char* kMark = "URLProtocolHandledKey";
    using URLProtocol::URLProtocol;

    static bool canInitWithRequest(const URLRequest& request)
    {
        // Tested before the scheme, because the marked copy is an http or https request too and
        // would otherwise be accepted.
        if (URLProtocol::propertyForKey(kMark, request).string() == "URLProtocolHandledValue")
            return false;
        return request.url().scheme() == "http" || request.url().scheme() == "https";
    }

    void startLoading() override
    {
        started++;
        // The mark goes on a copy, so the request that the client knows stays as it was.
        URLRequest copy = request();
        URLProtocol::setProperty(kMark, Value("URLProtocolHandledValue"), copy);
        auto forwarder = std::make_shared<Forwarder>();
        // The forwarder gets a weak pointer, so it does not keep the protocol alive, and a
        // callback that comes after the protocol is gone finds nobody to report to. The cast is
        // needed because shared_from_this() gives a pointer to the base class.
        forwarder->protocol = std::static_pointer_cast<PassOnProtocol>(shared_from_this());
        session_ = URLSession::create(URLSessionConfiguration::defaultSessionConfiguration(), forwarder);
        task_ = session_->dataTask(copy);
        task_->resume();
    }
    void stopLoading() override
    {
        // Both pointers are null until startLoading has run, so a stop that comes before it does
        // nothing.
        if (task_)
            task_->cancel();
        if (session_)
            session_->invalidateAndCancel();
    }
    static inline std::atomic<int> started { 0 };

private:
    // Delegate of the inner session. It does not override the redirect callback, so the inner
    // session follows redirects by itself and the outer client hears of the final response alone.
    struct Forwarder final : URLSessionDelegate {
        std::weak_ptr<PassOnProtocol> protocol;
        void didReceiveResponse(URLSession&, const std::shared_ptr<URLSessionTask>&,
            const std::shared_ptr<const URLResponse>& response, ResponseHandler completion) override
        {
            if (auto p = protocol.lock())
                p->client()->didReceiveResponse(
                    *p, response, URLProtocolClient::CacheStoragePolicy::NotAllowed);
            // Answered even when the protocol is gone: the inner task holds its data back until it
            // gets a disposition.
            completion(ResponseDisposition::Allow);
        }
        void didReceiveData(URLSession&, const std::shared_ptr<URLSessionTask>&, const Data& data) override
        {
            if (auto p = protocol.lock())
                p->client()->didLoadData(*p, data);
        }
        void didCompleteWithError(
            URLSession&, const std::shared_ptr<URLSessionTask>&, const URLError* error) override
        {
            // The locked pointer is kept to the end of the callback, so the protocol cannot be
            // destroyed while its client is being told.
            auto p = protocol.lock();
            if (!p)
                return;
            if (error)
                p->client()->didFailWithError(*p, *error);
            else
                p->client()->didFinishLoading(*p);
        }
    };
    std::shared_ptr<URLSession> session_;
    std::shared_ptr<URLSessionTask> task_;
};

class URLProtocolTest : public ::testing::Test {
protected:
    // Defining a class makes its name known to classNamed and to configuration lists, but does not
    // put it into the chain; registerClass does that.
    static void SetUpTestSuite()
    {
        URLProtocol::defineClass<StubProtocol>("StubProtocol");
        URLProtocol::defineClass<PassOnProtocol>("PassOnProtocol");
    }
    void SetUp() override
    {
        nettest::server().clearFaults();
        nettest::server().clearLog();
        // The reply repeats the cookie that came in and also sets it, so the body shows what was
        // sent with this request, not what this reply stores.
        nettest::server().handle(HostRole::BackEnd, "", "/reply", [](const SandboxRequest& request) {
            SandboxReply reply = SandboxReply::json(
                Value::dictionary({ { "q", request.field("q") }, { "cookie", request.cookie("sid") } }));
            reply.headers.set("X-Reply", "kept");
            reply.setCookies = { "sid=s1; Path=/" };
            return reply;
        });
        nettest::server().handle(HostRole::BackEnd, "", "/bounce",
            [](const SandboxRequest&) { return SandboxReply::redirect("/reply?q=bounced"); });
        HTTPCookieStorage::shared().deleteAllCookies();
        PassOnProtocol::started = 0;
    }
    void TearDown() override
    {
        // The registry outlives the test, so both names are taken out here, even after a failed
        // assertion. A test may have removed one already, or registered neither.
        URLProtocol::unregisterClass("StubProtocol");
        URLProtocol::unregisterClass("PassOnProtocol");
    }
};

TEST_F(URLProtocolTest, TheRegistryFindsClassesByNameAndAConfigurationListStopsAtAMissingOne)
{
    EXPECT_TRUE(URLProtocol::classNamed("StubProtocol"));
    EXPECT_FALSE(URLProtocol::classNamed("NoSuchProtocol"));
    auto configuration = URLSessionConfiguration::defaultSessionConfiguration();
    // The names are taken from the front up to the first unknown one: of the three, StubProtocol
    // counts, NoSuchProtocol ends the list, and PassOnProtocol is left out although it is defined.
    EXPECT_EQ(
        configuration.setProtocolClassNames({ "StubProtocol", "NoSuchProtocol", "PassOnProtocol" }), 1u);
    EXPECT_FALSE(URLProtocol::registerClass("NoSuchProtocol"));

    URLProtocol::registerClass("StubProtocol");
    URLProtocol::registerClass("PassOnProtocol");
    auto listed = URLProtocol::registeredClasses();
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0]->name(), "PassOnProtocol") << "the newest registration is asked first";
    // Registering a class again moves it to the front without a second entry: the order goes from
    // PassOn, Stub to Stub, PassOn, and one removal leaves a single class.
    URLProtocol::registerClass("StubProtocol");
    EXPECT_EQ(URLProtocol::registeredClasses()[0]->name(), "StubProtocol");
    URLProtocol::unregisterClass("StubProtocol");
    EXPECT_EQ(URLProtocol::registeredClasses().size(), 1u);
}

TEST_F(URLProtocolTest, ARegisteredProtocolAnswersWithoutTheNetwork)
{
    URLProtocol::registerClass("StubProtocol");
    auto session = URLSession::create(URLSessionConfiguration::defaultSessionConfiguration());
    // Names under .invalid never resolve, so a good reply can come from the stub alone.
    auto result = nettest::load(*session, nettest::request("http://stub.invalid/page"));
    ASSERT_FALSE(result.error) << result.error->message();
    EXPECT_EQ(result.text(), "from the stub /page");
    EXPECT_EQ(result.status(), 200);
    EXPECT_EQ(nettest::server().requestCount(), 0u);
    ASSERT_TRUE(nettest::runUntil([] { return StubProtocol::stopped > 0; }, 2.0))
        << "stopLoading follows the end of the load";

    // Other hosts go on down the chain to the network.
    auto network = nettest::load(*session, nettest::request(nettest::url(HostRole::BackEnd, "/reply?q=net")));
    EXPECT_EQ(Value::fromJSON(network.data).value_or(Value())["q"].string(), "net");
}

TEST_F(URLProtocolTest, AConfigurationListServesOnlyItsOwnSessions)
{
    auto configuration = URLSessionConfiguration::defaultSessionConfiguration();
    configuration.setProtocolClassNames({ "StubProtocol" });
    auto withList = URLSession::create(configuration);
    EXPECT_EQ(nettest::load(*withList, nettest::request("http://stub.invalid/x")).text(), "from the stub /x");
    auto without = URLSession::create(URLSessionConfiguration::defaultSessionConfiguration());
    auto result = nettest::load(*without, nettest::request("http://stub.invalid/x"));
    EXPECT_TRUE(result.error) << "without the class the request goes to the network";
}

TEST_F(URLProtocolTest, AProtocolThatPassesRequestsOnLeavesTheReplyAsItWouldBe)
{
    auto plain = URLSession::create(URLSessionConfiguration::defaultSessionConfiguration());
    auto configuration = URLSessionConfiguration::defaultSessionConfiguration();
    // StubProtocol is asked first and declines the server's host, so the request moves on to
    // PassOnProtocol.
    configuration.setProtocolClassNames({ "StubProtocol", "PassOnProtocol" });
    auto capturing = URLSession::create(configuration);

    for (const std::string path : { "/reply?q=1", "/bounce" }) {
        // Both paths start from an empty store and then fetch the cookie, so the direct and the
        // passed load send the same one and their bodies can be compared.
        HTTPCookieStorage::shared().deleteAllCookies();
        nettest::load(*plain, nettest::request(nettest::url(HostRole::BackEnd, "/reply"))); // sets the cookie
        auto direct = nettest::load(*plain, nettest::request(nettest::url(HostRole::BackEnd, path)));
        // Taken after the direct load, so the difference below counts the passed load's requests
        // alone.
        auto before = nettest::server().requestCount();
        auto passed = nettest::load(*capturing, nettest::request(nettest::url(HostRole::BackEnd, path)));
        ASSERT_FALSE(passed.error) << passed.error->message();
        EXPECT_EQ(passed.text(), direct.text()) << path;
        EXPECT_EQ(passed.status(), direct.status()) << path;
        EXPECT_EQ(Value::fromJSON(passed.data).value_or(Value())["cookie"].string(), "s1")
            << "cookies still go along";
        auto headers = std::dynamic_pointer_cast<const HTTPURLResponse>(passed.response)->allHeaderFields();
        EXPECT_EQ(headers.valueOr("X-Reply"), "kept");
        std::size_t hops = path == "/bounce" ? 2 : 1;
        EXPECT_EQ(nettest::server().requestCount() - before, hops)
            << "the marked copy is not passed on again";
    }
    // One start for each of the two paths: the hop from /bounce to /reply happens in the inner
    // session and does not start the protocol again.
    EXPECT_EQ(PassOnProtocol::started.load(), 2);

    // Failures pass through unchanged too.
    nettest::server().setFault(
        HostRole::BackEnd, "/reply", { sandbox::SandboxServer::Fault::Kind::DropConnection });
    auto failed = nettest::load(*capturing, nettest::request(nettest::url(HostRole::BackEnd, "/reply")));
    EXPECT_EQ(failed.code(), URLError::NetworkConnectionLost);
}

TEST_F(URLProtocolTest, RequestMarksAreCopiedWithTheRequest)
{
    URLRequest request = nettest::request("http://stub.invalid/");
    EXPECT_TRUE(URLProtocol::propertyForKey("k", request).isNull());
    URLRequest copy = request;
    // Properties belong to one request value: a copy takes along what was set before, but what is
    // set or removed on it later does not reach back to the request it came from.
    URLProtocol::setProperty("k", Value("v"), copy);
    EXPECT_EQ(URLProtocol::propertyForKey("k", copy).string(), "v");
    EXPECT_TRUE(URLProtocol::propertyForKey("k", request).isNull());
    URLProtocol::removePropertyForKey("k", copy);
    EXPECT_TRUE(URLProtocol::propertyForKey("k", copy).isNull());
}

} // namespace
