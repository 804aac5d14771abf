/*
 * Runs a LoopbackProxy on the main loop and drives it from client threads, checking what the proxy
 * passes on, refuses, streams and closes. Clients are either curl, through throughProxy(), or raw
 * sockets for requests curl would not write. The proxy needs the main loop to serve, so a blocking
 * client goes on a thread of its own while the main loop runs until a flag is set. Replies come
 * from the sandbox server or from URLProtocol classes registered for the length of a test. The
 * fixture starts a fresh proxy for each test, so its counts begin anew.
 */
#include "Platform/Net/LoopbackProxy.h"

#include "NetTestSupport.h"
#include "Platform/Net/HTTPCookieStorage.h"
#include "Platform/Net/HTTPTransport.h"
#include "Platform/Net/URLProtocol.h"
#include "Platform/Net/URLResponse.h"
#include "Platform/Testing/PlatformTest.h"

#include <curl/curl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <future>
#include <thread>

using namespace platform;
using namespace platform::net;
using sandbox::HostRole;
using sandbox::SandboxReply;
using sandbox::SandboxRequest;

namespace {

// Answers one made-up host from memory, as the packaged pages' protocol answers its files.
class ProxyPackagedProtocol final : public URLProtocol {
public:
    using URLProtocol::URLProtocol;
    // Claims the host by exact match. Names under "invalid" are reserved and never resolve, so
    // without this class no server could answer for it.
    static bool canInitWithRequest(const URLRequest& request)
    {
        return request.url().host() == "package.invalid";
    }
    void startLoading() override
    {
        // A plain response, not an HTTP one, as a packaged file's.
        auto response = std::make_shared<URLResponse>(request().url(), "text/html", -1, "utf-8");
        // The order is the protocol's contract with its client: the response first, then the data,
        // then the end. A load of /index.html gets the body "packaged /index.html".
        client()->didReceiveResponse(*this, response, URLProtocolClient::CacheStoragePolicy::NotAllowed);
        client()->didLoadData(*this, dataFromString("packaged " + request().url().path()));
        client()->didFinishLoading(*this);
    }
    void stopLoading() override { }
};

// Answers another made-up host with its body's first piece at once and the rest only when the test
// lets it go, as a slow server would.
class ProxyHeldProtocol final : public URLProtocol {
public:
    using URLProtocol::URLProtocol;
    static bool canInitWithRequest(const URLRequest& request)
    {
        return request.url().host() == "held.invalid";
    }
    // Sends the head and one piece, then returns with the load still open. The pointer left in
    // started() is how the test reaches this instance later to end it.
    void startLoading() override
    {
        // The length of -1 announces no size, so the end of the body is known only from
        // didFinishLoading.
        auto response = std::make_shared<URLResponse>(request().url(), "text/plain", -1, "utf-8");
        client()->didReceiveResponse(*this, response, URLProtocolClient::CacheStoragePolicy::NotAllowed);
        client()->didLoadData(*this, dataFromString("first piece;"));
        started() = this;
    }
    // Clears the pointer so that a finish posted after the load was stopped finds null instead of
    // a protocol that is gone.
    void stopLoading() override { started() = nullptr; }
    // On the thread the protocol runs on.
    void finish()
    {
        client()->didLoadData(*this, dataFromString("the rest"));
        client()->didFinishLoading(*this);
        started() = nullptr;
    }
    // Holds the one load now running, without owning it. A second held load started meanwhile
    // would replace the first, so the tests run them one after another.
    static std::atomic<ProxyHeldProtocol*>& started()
    {
        static std::atomic<ProxyHeldProtocol*> running { nullptr };
        return running;
    }
};

// What one curl call brought back. When no reply came, status stays 0 and curlCode tells why.
struct ClientReply {
    long status = 0;
    long curlCode = 0;
    // Connections the client opened for this call (0: it reused one it kept).
    long newConnections = 0;
    // Header lines in order of arrival, without their line ends. Status lines are among them, and
    // over https so is the head of the proxy's answer to CONNECT.
    std::vector<std::string> headers;
    std::string body;

    // Values of each line with this name, compared without regard to case; repeated fields stay
    // separate. The colon test keeps a longer name from matching. It counts on one space after the
    // colon: for "Set-Cookie: a=1" the name has 10 characters, line[10] is the colon and the value
    // starts at 12.
    std::vector<std::string> fields(const std::string& name) const
    {
        std::vector<std::string> out;
        for (const auto& line : headers) {
            if (line.size() > name.size() && strncasecmp(line.c_str(), name.c_str(), name.size()) == 0
                && line[name.size()] == ':')
                out.push_back(line.substr(name.size() + 2));
        }
        return out;
    }
};

// An aggregate, filled in member order by the tests: a lone address makes a GET without a body.
struct ClientCall {
    std::string url;
    std::string method = "GET";
    std::string body {};
    std::vector<std::string> headers {};
    bool chunked = false;
    // Told when the reply's first bytes of body arrive.
    std::atomic<bool>* bodyBegun = nullptr;
};

// What the write callback is given. Both pointers are borrowed for the length of one
// curl_easy_perform, and begun may be null.
struct Collected {
    std::string* body;
    std::atomic<bool>* begun;
};

// Curl's write callback, run on the client's thread once for each piece of body. It must return
// the full byte count, since curl takes a different number as a failed write and aborts the
// transfer.
std::size_t proxyTestCollect(char* data, std::size_t size, std::size_t count, void* into)
{
    auto* collected = static_cast<Collected*>(into);
    collected->body->append(data, size * count);
    if (collected->begun && size * count > 0) {
        collected->begun->store(true);
        // An empty task wakes the main loop so that it looks again at the flag it waits for. The
        // flag is stored first, or the loop could wake, find it unset and sleep on.
        RunLoop::main().post([] {});
    }
    return size * count;
}

// Curl's header callback, called once for each header line. The blank line that ends a head is
// empty once its line end is stripped, and is left out.
std::size_t proxyTestHeader(char* data, std::size_t size, std::size_t count, void* into)
{
    std::string line(data, size * count);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    if (!line.empty())
        static_cast<std::vector<std::string>*>(into)->push_back(line);
    return size * count;
}

// A client with a network stack of its own, as the engine is: curl through the proxy, trusting only
// the proxy's authority, verifying the host's name.
ClientReply throughProxy(const LoopbackProxy& proxy, const ClientCall& call, CURL* kept = nullptr)
{
    // Blocks until the transfer ends, so it must not run on the main thread: the proxy is served
    // there and could not answer.
    ClientReply reply;
    // A handle passed in stays the caller's and keeps its open connections for the next call,
    // which is what lets newConnections be 0. A handle made here is cleaned up before returning.
    CURL* curl = kept ? kept : curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_URL, call.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROXY, proxy.address().c_str());
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "");
    // Curl takes its own copy of the certificate, so the blob need not outlive this function, even
    // with a kept handle.
    curl_blob authority { const_cast<char*>(proxy.authorityPEM().data()), proxy.authorityPEM().size(),
        CURL_BLOB_COPY };
    curl_easy_setopt(curl, CURLOPT_CAINFO_BLOB, &authority);
    // Replaces just the method's word in the request line; whether a body is sent depends on
    // CURLOPT_POSTFIELDS. Setting it on each call also overwrites the method a kept handle used
    // before.
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, call.method.c_str());
    curl_slist* list = nullptr;
    for (const auto& header : call.headers)
        list = curl_slist_append(list, header.c_str());
    if (call.chunked)
        list = curl_slist_append(list, "Transfer-Encoding: chunked");
    if (!call.body.empty()) {
        // Curl keeps this pointer without copying the bytes, so the call must stay alive until the
        // transfer is over.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, call.body.c_str());
        // A chunked body is sent without a Content-Length. Curl then measures it up to the first
        // NUL byte, so such a body must not contain one.
        if (!call.chunked)
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, long(call.body.size()));
    }
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, proxyTestCollect);
    Collected collected { &reply.body, call.bodyBegun };
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &collected);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, proxyTestHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &reply.headers);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 60L);
    reply.curlCode = curl_easy_perform(curl);
    // The code of the last reply received. The proxy's answer to CONNECT is not counted here, so a
    // tunnel that opens and then fails leaves 0.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
    curl_easy_getinfo(curl, CURLINFO_NUM_CONNECTS, &reply.newConnections);
    // A kept handle would otherwise go on pointing at the list freed on the next line.
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
    curl_slist_free_all(list);
    if (!kept)
        curl_easy_cleanup(curl);
    return reply;
}

class LoopbackProxyTest : public platform::testing::PlatformTest {
protected:
    // The proxy's own loads go to the sandbox over TLS, so the sandbox's authority is made trusted
    // for the default configuration, a setting shared by the whole process that TearDown takes
    // back.
    void SetUp() override
    {
        PlatformTest::SetUp();
        nettest::server().clearFaults();
        nettest::server().clearLog();
        URLSessionConfiguration::setDefaultAdditionalTrustedAuthorities(
            { nettest::server().trustedAuthority() });
        std::string error;
        proxy_ = LoopbackProxy::start(&error);
        ASSERT_TRUE(proxy_) << error;
    }
    void TearDown() override
    {
        // TearDown runs even when SetUp failed to start the proxy, and then there is none to stop.
        if (proxy_)
            proxy_->stop();
        URLSessionConfiguration::setDefaultAdditionalTrustedAuthorities({});
        PlatformTest::TearDown();
    }
    // The client runs on a thread of its own, as the engine's network process would; the main loop
    // runs meanwhile, where the URL loading starts its loads.
    ClientReply call(const ClientCall& what, CURL* kept = nullptr)
    {
        auto done = std::make_shared<std::atomic<bool>>(false);
        // The lambda borrows the arguments and the proxy by reference. That holds because
        // reply.get() below waits for the thread before this method returns, even when the wait on
        // the loop has timed out.
        auto reply = std::async(std::launch::async, [&, done] {
            ClientReply got = throughProxy(*proxy_, what, kept);
            done->store(true);
            RunLoop::main().post([] {});
            return got;
        });
        EXPECT_TRUE(RunLoop::main().runUntilOnRealTime([&] { return done->load(); }, 60));
        return reply.get();
    }
    // A raw client socket, connected to the proxy.
    int connectRaw() const
    {
        // The caller owns the descriptor and closes it. A failed connect is reported with EXPECT
        // because GoogleTest's ASSERT macros work only in functions returning void.
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(std::uint16_t(proxy_->port()));
        EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        return fd;
    }
    // Everything the proxy sends on `fd` until it closes it, read on a thread of its own while the
    // main loop (where the proxy serves) runs.
    static std::string readToEnd(int fd)
    {
        auto done = std::make_shared<std::atomic<bool>>(false);
        auto answer = std::async(std::launch::async, [fd, done] {
            std::string got;
            char buffer[512];
            ssize_t n;
            // The loop ends at 0, an orderly close, and at -1, an error such as a reset, so
            // whatever came before either is returned.
            while ((n = ::recv(fd, buffer, sizeof buffer, 0)) > 0)
                got.append(buffer, std::size_t(n));
            done->store(true);
            RunLoop::main().post([] {});
            return got;
        });
        EXPECT_TRUE(RunLoop::main().runUntilOnRealTime([&] { return done->load(); }, 60));
        return answer.get();
    }
    static std::string secure(HostRole role, const std::string& path)
    {
        // The last argument asks for the https form of the address, which curl reaches through a
        // CONNECT tunnel.
        return nettest::url(role, path, true);
    }

    std::shared_ptr<LoopbackProxy> proxy_;
};

// The sandbox echoes what it received as JSON, so each case compares what the client sent with
// what came out on the far side of the proxy. The cases cover a plain GET, a form, a chunked body
// of 100000 bytes and an unencrypted request.
TEST_F(LoopbackProxyTest, RequestsGoThroughTheURLLoadingWithTheClientsOwnCookiesAndBody)
{
    nettest::server().handle(HostRole::BackEnd, "", "/proxied", [](const SandboxRequest& request) {
        SandboxReply reply = SandboxReply::json(
            Value::dictionary({ { "method", request.method }, { "cookie", request.header("Cookie") },
                { "body", request.body }, { "agent", request.header("User-Agent") } }));
        reply.setCookies = { "a=1; Path=/; Expires=Wed, 21 Oct 2037 07:28:00 GMT", "b=2; Path=/; HttpOnly" };
        return reply;
    });
    struct Case {
        ClientCall call;
        std::string method;
        std::string body;
    };
    const std::vector<Case> cases {
        { { secure(HostRole::BackEnd, "/proxied"), "GET", "",
              { "Cookie: kept=yes", "User-Agent: engine/1" } },
            "GET", "" },
        { { secure(HostRole::BackEnd, "/proxied"), "POST", "name=%E7%8E%8B&x=1",
              { "Cookie: kept=yes", "User-Agent: engine/1",
                  "Content-Type: application/x-www-form-urlencoded" } },
            "POST", "name=%E7%8E%8B&x=1" },
        { { secure(HostRole::BackEnd, "/proxied"), "POST", std::string(100000, 'z'),
              { "Cookie: kept=yes", "User-Agent: engine/1", "Content-Type: text/plain" }, true },
            "POST", std::string(100000, 'z') },
        { { nettest::url(HostRole::BackEnd, "/proxied"), "GET", "",
              { "Cookie: kept=yes", "User-Agent: engine/1" } },
            "GET", "" },
    };
    const std::size_t storedBefore = HTTPCookieStorage::shared().cookies().size();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call.url + " " + c.call.method);
        ClientReply reply = call(c.call);
        ASSERT_EQ(reply.curlCode, CURLE_OK);
        EXPECT_EQ(reply.status, 200);
        // A reply that is not JSON becomes an empty Value, so the comparisons below fail with a
        // message instead of reading an empty optional.
        Value echoed = Value::fromJSON(dataFromString(reply.body)).value_or(Value());
        EXPECT_EQ(echoed["method"].string(), c.method);
        EXPECT_EQ(echoed["cookie"].string(), "kept=yes") << "the client's cookies, not the shared storage's";
        EXPECT_EQ(echoed["agent"].string(), "engine/1");
        EXPECT_EQ(echoed["body"].string(), c.body);
        EXPECT_EQ(reply.fields("Set-Cookie"),
            (std::vector<std::string> {
                "a=1; Path=/; Expires=Wed, 21 Oct 2037 07:28:00 GMT", "b=2; Path=/; HttpOnly" }))
            << "each cookie on a line of its own, the expiry's comma kept";
    }
    EXPECT_EQ(HTTPCookieStorage::shared().cookies().size(), storedBefore)
        << "the reply's cookies are the client's";
    // Four cases make four requests: a tunnelled request counts once, and its CONNECT adds
    // nothing.
    EXPECT_EQ(proxy_->requestCount(), cases.size());
}

// throughProxy() does not ask curl to follow redirects, so a 302 can reach the test only if the
// proxy hands it back as it came. The empty log for the target shows the proxy did not fetch it
// either.
TEST_F(LoopbackProxyTest, ARedirectGoesBackToTheClientUnfollowed)
{
    nettest::server().handle(HostRole::BackEnd, "", "/proxy-moved",
        [](const SandboxRequest&) { return SandboxReply::redirect("/proxy-elsewhere", 302); });
    ClientReply reply = call({ secure(HostRole::BackEnd, "/proxy-moved") });
    ASSERT_EQ(reply.curlCode, CURLE_OK);
    EXPECT_EQ(reply.status, 302);
    EXPECT_EQ(reply.fields("Location"), std::vector<std::string> { "/proxy-elsewhere" });
    EXPECT_TRUE(nettest::server().receivedRequests(HostRole::BackEnd, "/proxy-elsewhere").empty());
}

TEST_F(LoopbackProxyTest, ARegisteredURLProtocolAnswersWithNothingSentOut)
{
    URLProtocol::defineClass<ProxyPackagedProtocol>("ProxyPackagedProtocol");
    ASSERT_TRUE(URLProtocol::registerClass("ProxyPackagedProtocol"));
    ClientReply reply = call({ "https://package.invalid/index.html" });
    // Unregistered before the assertions, since a failing ASSERT leaves the test at once and the
    // class would stay registered for later tests.
    URLProtocol::unregisterClass("ProxyPackagedProtocol");
    ASSERT_EQ(reply.curlCode, CURLE_OK)
        << "the proxy's certificate names the host and chains to its authority";
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, "packaged /index.html");
    EXPECT_EQ(reply.fields("Content-Type"), std::vector<std::string> { "text/html; charset=utf-8" });
}

TEST_F(LoopbackProxyTest, ALoadTheURLLoadingRefusesEndsTheConnectionAndKeepsItsError)
{
    // The sandbox's authority is not trusted now: the URL loading refuses its certificate.
    URLSessionConfiguration::setDefaultAdditionalTrustedAuthorities({});
    const std::string address = secure(HostRole::BackEnd, "/proxied");
    ClientReply reply = call({ address });
    EXPECT_NE(reply.curlCode, CURLE_OK) << "no reply stands in for the failure";
    // The error is stored under the address without its fragment, so a lookup with one still finds
    // it. Taking it removes it, and the second lookup comes back empty.
    auto error = proxy_->takeErrorFor(address + "#fragment");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), URLError::ServerCertificateUntrusted);
    EXPECT_FALSE(proxy_->takeErrorFor(address)) << "an error is taken once";
    EXPECT_TRUE(nettest::server().receivedRequests(HostRole::BackEnd, "/proxied").empty());
}

// Requests the proxy refuses before anything is loaded, written straight to its socket.
TEST_F(LoopbackProxyTest, MalformedOrOversizedRequestsAreRefusedUnsent)
{
    struct Case {
        // A std::string and not a C string, because one case carries a NUL byte that has to be
        // sent like the rest.
        std::string request;
        std::string statusLine;
    };
    const std::string self = "127.0.0.1:" + std::to_string(proxy_->port());
    const std::vector<Case> cases {
        // A request for the proxy itself, in either form, would come back to it. (A target without a
        // scheme is read as the address its Host names, as a server reads it.)
        { "GET /relative HTTP/1.1\r\nHost: " + self + "\r\n\r\n", "HTTP/1.1 400" },
        { "GET http://" + self + "/ HTTP/1.1\r\nHost: " + self + "\r\n\r\n", "HTTP/1.1 400" },
        { "GET /relative HTTP/1.1\r\n\r\n", "HTTP/1.1 400" },
        { "GET ftp://127.0.0.1/ HTTP/1.1\r\n\r\n", "HTTP/1.1 400" },
        { "GET http://127.0.0.1/ HTTP/2\r\n\r\n", "HTTP/1.1 400" },
        { "CONNECT nowhere:notaport HTTP/1.1\r\n\r\n", "HTTP/1.1 400" },
        // Heads whose body cannot be read.
        { "POST http://127.0.0.1/ HTTP/1.1\r\nContent-Length: many\r\n\r\n", "HTTP/1.1 400" },
        { "POST http://127.0.0.1/ HTTP/1.1\r\nTransfer-Encoding: gzip\r\n\r\n", "HTTP/1.1 501" },
        { std::string("GET http://127.0.0.1/ HTTP/1.1\r\nX-Nul: a") + '\0' + "b\r\n\r\n", "HTTP/1.1 400" },
        // A body past the limit is refused before it is read.
        { "POST http://127.0.0.1/ HTTP/1.1\r\nContent-Length: 99999999999\r\n\r\n", "HTTP/1.1 413" },
        // A head past the server's 64 KB ends the connection unanswered.
        { "GET http://127.0.0.1/ HTTP/1.1\r\nX-Big: " + std::string(70 * 1024, 'a') + "\r\n\r\n", "" },
        { "GET http://127.0.0.1/ HTTP/1.1\r\nUpgrade: websocket\r\n\r\n", "HTTP/1.1 501" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request.substr(0, 60));
        int fd = connectRaw();
        ASSERT_EQ(::send(fd, c.request.data(), c.request.size(), MSG_NOSIGNAL), ssize_t(c.request.size()));
        std::string answer = readToEnd(fd);
        ::close(fd);
        // The refusal's code; a request line that cannot be read is answered as HTTP/1.0.
        if (!c.statusLine.empty() && answer.rfind("HTTP/1.0 ", 0) == 0)
            answer.replace(0, 8, "HTTP/1.1");
        // Compares only the start of the answer, up to the code: "HTTP/1.1 400" is 12 characters,
        // and the reason phrase after it is free to vary.
        EXPECT_EQ(answer.substr(0, c.statusLine.size()), c.statusLine) << answer;
        // An expected line of no characters matches the start of whatever came, so silence needs a
        // comparison of the whole answer.
        if (c.statusLine.empty()) {
            EXPECT_EQ(answer, "");
        }
    }
    // The count covers requests handed on to be loaded; a refused one leaves it at 0.
    EXPECT_EQ(proxy_->requestCount(), 0u);
}

TEST_F(LoopbackProxyTest, ConnectionsPastTheBoundWaitUnreadForOneToEnd)
{
    // Connections that have sent half a request, each held by the proxy.
    std::vector<int> held;
    for (std::size_t i = 0; i < LoopbackProxy::kMaximumConnections; ++i) {
        held.push_back(connectRaw());
        // 32 bytes are the whole request line with its line end. The blank line that would end the
        // head is missing, so the proxy goes on waiting.
        ASSERT_GT(::send(held.back(), "GET http://127.0.0.1/ HTTP/1.1\r\n", 32, MSG_NOSIGNAL), 0);
        // Waits for each connection to be taken before opening the next, so that exactly
        // kMaximumConnections are held when the extra one comes.
        ASSERT_TRUE(
            RunLoop::main().runUntilOnRealTime([&] { return proxy_->connectionCount() == held.size(); }, 60));
    }
    // One more, with a whole request the proxy refuses at once when it reads it.
    int extra = connectRaw();
    const std::string request = "GET /relative HTTP/1.1\r\n\r\n";
    ASSERT_EQ(::send(extra, request.data(), request.size(), MSG_NOSIGNAL), ssize_t(request.size()));
    // Gives the proxy its chance to take the extra connection; without it the count below would
    // hold merely because the loop had not run.
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(proxy_->connectionCount(), LoopbackProxy::kMaximumConnections);
    char byte;
    // A read that does not wait gives -1 while the connection is open and silent, and 0 once it is
    // closed, so a result below 0 rules out both an answer and a close.
    EXPECT_LT(::recv(extra, &byte, 1, MSG_DONTWAIT), 0) << "the waiting connection is not read yet";
    // One held connection ends: the waiting one is served in its place.
    ::close(held.back());
    held.pop_back();
    std::string answer = readToEnd(extra);
    ::close(extra);
    EXPECT_EQ(answer.substr(0, 12), "HTTP/1.1 400") << answer;
    for (int fd : held)
        ::close(fd);
    EXPECT_TRUE(RunLoop::main().runUntilOnRealTime([&] { return proxy_->connectionCount() == 0; }, 60));
}

TEST_F(LoopbackProxyTest, EachRequestHasAConnectionOfItsOwnThatEndsWithItsReply)
{
    URLProtocol::defineClass<ProxyPackagedProtocol>("ProxyPackagedProtocol");
    ASSERT_TRUE(URLProtocol::registerClass("ProxyPackagedProtocol"));
    for (const std::string scheme : { "http", "https" }) {
        SCOPED_TRACE(scheme);
        // A client that would keep its connection (and tunnel) for the next request.
        CURL* kept = curl_easy_init();
        std::vector<long> opened;
        for (const std::string page : { "/one.html", "/two.html" }) {
            ClientReply reply = call({ scheme + "://package.invalid" + page }, kept);
            // EXPECT and not ASSERT inside the loop, so a failure still reaches the handle's
            // clean-up and the unregistering at the end.
            EXPECT_EQ(reply.curlCode, CURLE_OK);
            EXPECT_EQ(reply.body, "packaged " + page);
            // Exactly one value: over https the headers include the answer to CONNECT, so that
            // answer must carry no Connection field of its own.
            EXPECT_EQ(reply.fields("Connection"), std::vector<std::string> { "close" });
            opened.push_back(reply.newConnections);
            // Nothing of the connection is left in the proxy once the reply is out.
            EXPECT_TRUE(
                RunLoop::main().runUntilOnRealTime([&] { return proxy_->connectionCount() == 0; }, 20));
        }
        curl_easy_cleanup(kept);
        // One new connection for each of the two pages. Had the client been able to reuse the
        // first, the second call would have counted 0 and the list would be 1, 0.
        EXPECT_EQ(opened, (std::vector<long> { 1, 1 }));
    }
    URLProtocol::unregisterClass("ProxyPackagedProtocol");
}

TEST_F(LoopbackProxyTest, AReplysBodyReachesTheClientAsItComes)
{
    URLProtocol::defineClass<ProxyHeldProtocol>("ProxyHeldProtocol");
    ASSERT_TRUE(URLProtocol::registerClass("ProxyHeldProtocol"));
    for (const std::string scheme : { "http", "https" }) {
        SCOPED_TRACE(scheme);
        std::atomic<bool> begun { false };
        auto done = std::make_shared<std::atomic<bool>>(false);
        ClientCall what { scheme + "://held.invalid/slow" };
        what.bodyBegun = &begun;
        // call() would not return before the whole reply was in, and the test has to act in the
        // middle of it, so the client thread is started here directly.
        auto reply = std::async(std::launch::async, [&, done] {
            ClientReply got = throughProxy(*proxy_, what);
            done->store(true);
            RunLoop::main().post([] {});
            return got;
        });
        // The load has not ended: only its first piece has come.
        EXPECT_TRUE(RunLoop::main().runUntilOnRealTime([&] { return begun.load(); }, 20))
            << "the first piece is sent on before the reply is whole";
        EXPECT_FALSE(done->load());
        // finish() has to run on the protocol's own thread, so it is posted there. The pointer is
        // read when the task runs, and is null if the load was stopped in the meantime.
        HTTPTransport::shared().post([] {
            if (auto* running = ProxyHeldProtocol::started().load())
                running->finish();
        });
        EXPECT_TRUE(RunLoop::main().runUntilOnRealTime([&] { return done->load(); }, 60));
        ClientReply got = reply.get();
        EXPECT_EQ(got.curlCode, CURLE_OK);
        EXPECT_EQ(got.body, "first piece;the rest");
    }
    URLProtocol::unregisterClass("ProxyHeldProtocol");
}

// Time moves on the manual clock, so the idle limit passes without a real wait. The three cases
// stop at different points; the last announces 10 bytes of body and sends 3.
TEST_F(LoopbackProxyTest, AConnectionThatSendsNoWholeRequestInTheIdleTimeIsEnded)
{
    struct Case {
        std::string what;
        std::string sent;
    };
    const std::vector<Case> cases {
        { "nothing sent", "" },
        { "half a head", "GET http://127.0.0.1/ HTTP/1.1\r\nHost: 127.0.0.1\r\n" },
        { "half a body", "POST http://127.0.0.1/ HTTP/1.1\r\nContent-Length: 10\r\n\r\nabc" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int fd = connectRaw();
        if (!c.sent.empty()) {
            ASSERT_EQ(::send(fd, c.sent.data(), c.sent.size(), MSG_NOSIGNAL), ssize_t(c.sent.size()));
        }
        // The proxy must have taken the connection before the clock moves, or its idle time would
        // be counted from a later moment.
        ASSERT_TRUE(RunLoop::main().runUntilOnRealTime([&] { return proxy_->connectionCount() == 1; }, 60));
        // One second short of the limit the connection must still be open; the single second added
        // below reaches the limit exactly.
        advance(LoopbackProxy::kIdleSeconds - 1);
        char byte;
        EXPECT_LT(::recv(fd, &byte, 1, MSG_DONTWAIT), 0) << "still open, nothing sent";
        EXPECT_EQ(proxy_->connectionCount(), 1u);
        advance(1);
        EXPECT_EQ(readToEnd(fd), "") << "ended with nothing sent";
        ::close(fd);
        EXPECT_TRUE(RunLoop::main().runUntilOnRealTime([&] { return proxy_->connectionCount() == 0; }, 60));
    }
    EXPECT_EQ(proxy_->requestCount(), 0u);
}

TEST_F(LoopbackProxyTest, ARequestThatComesBackToTheProxyIsRefused)
{
    // A host the app lets load over plain HTTP whose name is the loopback's (names under "localhost."
    // are, to the URL loading), not a name the proxy takes for its own: the load goes out to the proxy
    // again, which refuses it by the mark the first hop put on it.
    URLSessionConfiguration::setDefaultInsecureHTTPExceptionDomains({ "proxy-loop.localhost" });
    ClientReply reply = call({ "http://proxy-loop.localhost:" + std::to_string(proxy_->port()) + "/looped" });
    // Put back before the assertions, which may leave the test early, because the exception is a
    // default shared by later tests.
    URLSessionConfiguration::setDefaultInsecureHTTPExceptionDomains({});
    ASSERT_EQ(reply.curlCode, CURLE_OK);
    // The second hop's refusal is an ordinary reply to the first hop, which passes it back to the
    // client. Curl therefore reports success with status 400.
    EXPECT_EQ(reply.status, 400);
    EXPECT_EQ(proxy_->requestCount(), 1u) << "the first hop only";
}

TEST_F(LoopbackProxyTest, ATargetWithoutItsSchemeIsLoadedFromTheAddressItsHostNames)
{
    nettest::server().handle(HostRole::BackEnd, "", "/proxied-origin",
        [](const SandboxRequest& request) { return SandboxReply::text("origin " + request.method); });
    const std::string base = nettest::url(HostRole::BackEnd, "");
    const std::string host = base.substr(base.find("//") + 2);
    int fd = connectRaw();
    const std::string request
        = "GET /proxied-origin HTTP/1.1\r\nHost: " + host + "\r\nConnection: close\r\n\r\n";
    ASSERT_EQ(::send(fd, request.data(), request.size(), MSG_NOSIGNAL), ssize_t(request.size()));
    std::string answer = readToEnd(fd);
    ::close(fd);
    EXPECT_EQ(answer.substr(0, 12), "HTTP/1.1 200") << answer;
    EXPECT_NE(answer.find("origin GET"), std::string::npos) << answer;
    EXPECT_EQ(nettest::server().receivedRequests(HostRole::BackEnd, "/proxied-origin").size(), 1u);
}

// Calls stop() while a connection is in use. TearDown calls it again on the same proxy, so
// stopping twice has to be harmless.
TEST_F(LoopbackProxyTest, StopEndsKeptConnections)
{
    int fd = connectRaw();
    // Half a request: the proxy waits for the rest.
    ASSERT_GT(::send(fd, "GET http://127.0.0.1/ HTTP/1.1\r\n", 32, MSG_NOSIGNAL), 0);
    ASSERT_TRUE(RunLoop::main().runUntilOnRealTime([&] { return proxy_->connectionCount() == 1; }, 60));
    proxy_->stop();
    char byte;
    // The read blocks and the main loop is not running, so stop() itself must have closed the
    // connection. Both 0, a plain close, and -1, a reset, are accepted.
    EXPECT_LE(::recv(fd, &byte, 1, 0), 0) << "the connection is closed";
    ::close(fd);
    EXPECT_EQ(proxy_->connectionCount(), 0u);
}

} // namespace
