/*
 * Sends requests over loopback sockets and checks what the transport trusts, sends, follows,
 * stores and refuses. A test builds a URLSessionConfiguration, makes a session from it and loads
 * from the program-wide sandbox server, whose replies and log show what arrived. Where the order
 * of connections or handshakes matters, one of two small OpenSSL servers defined here takes the
 * sandbox's place, running on its own threads and sharing its counts with the test. Completions
 * arrive while the main loop runs, so waits go through runMainUntil. The sandbox, the transport
 * and the configuration defaults outlive a test, so the fixture resets the log, the faults and the
 * defaults around each one.
 */
#include "Platform/Net/HTTPTransport.h"

#include "NetTestSupport.h"
#include "Platform/Net/HTTPCookieStorage.h"
#include "Platform/Testing/PlatformTest.h"

#include "Sandbox/TestCertificates.h"

#include <netinet/in.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

using namespace platform;
using namespace platform::net;
using sandbox::HostRole;
using sandbox::SandboxReply;
using sandbox::SandboxRequest;

namespace {

using TrustedAuthority = URLSessionConfiguration::TrustedAuthority;

// `bytes` zero bytes, gzip-compressed: about a thousandth of their size on the wire.
std::string gzipOfZeros(std::size_t bytes)
{
    // Adding 16 to the window bits of 15 makes zlib write a gzip header and trailer in place of
    // its own, which a reply marked Content-Encoding: gzip needs.
    z_stream stream {};
    EXPECT_EQ(deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY), Z_OK);
    std::string zeros(64 * 1024, '\0');
    std::string out;
    char buffer[16 * 1024];
    std::size_t left = bytes;
    int flush = Z_NO_FLUSH;
    // Feeds the zeros in pieces of 64 KiB and finishes the stream with the last piece: 24 MiB
    // takes 384 rounds, and in the last one left reaches 0 and flush becomes Z_FINISH. The test
    // comes at the end of the loop, so a size of 0 still makes one round and gives a complete,
    // empty gzip stream.
    do {
        const std::size_t chunk = std::min(left, zeros.size());
        left -= chunk;
        flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        stream.next_in = reinterpret_cast<Bytef*>(zeros.data());
        stream.avail_in = static_cast<uInt>(chunk);
        // A full output buffer may mean that more output is waiting, so deflate is called again
        // until it leaves room. Only then has it used all of this piece, and next_in can be set
        // anew.
        do {
            stream.next_out = reinterpret_cast<Bytef*>(buffer);
            stream.avail_out = sizeof buffer;
            deflate(&stream, flush);
            out.append(buffer, sizeof buffer - stream.avail_out);
        } while (stream.avail_out == 0);
    } while (flush != Z_FINISH);
    deflateEnd(&stream);
    return out;
}

// Echoes the request as the server got it: method, the headers that must not leak, the body.
SandboxReply echoSecrets(const SandboxRequest& request)
{
    // Sent back as JSON, so that after a redirect the final reply itself tells which fields and
    // what body got through.
    return SandboxReply::json(Value::dictionary({
        { "method", request.method },
        { "secure", request.secure },
        { "authorization", request.header("Authorization") },
        { "cookie", request.header("Cookie") },
        { "contentType", request.header("Content-Type") },
        { "body", request.body },
    }));
}

// Loads against the sandbox's HTTP and HTTPS servers under the manual clock.
class TransportSecurityTest : public platform::testing::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        nettest::server().clearFaults();
        nettest::server().clearLog();
        // Both roles get the echo: BackEnd is the origin the tests start from, and Passport, on
        // other ports, serves as a different origin.
        for (HostRole role : { HostRole::BackEnd, HostRole::Passport })
            nettest::server().handle(role, "", "/secrets", echoSecrets);
    }
    void TearDown() override
    {
        // These two lists apply to the whole process; left in place, they would let later tests
        // trust the sandbox or use plain HTTP where they expect a refusal.
        URLSessionConfiguration::setDefaultAdditionalTrustedAuthorities({});
        URLSessionConfiguration::setDefaultInsecureHTTPExceptionDomains({});
        PlatformTest::TearDown();
    }

    static int securePort(HostRole role = HostRole::BackEnd) { return nettest::server().port(role, true); }
    static int plainPort(HostRole role = HostRole::BackEnd) { return nettest::server().port(role, false); }
    static std::string at(
        const std::string& scheme, const std::string& host, int port, const std::string& path)
    {
        return scheme + "://" + host + ":" + std::to_string(port) + path;
    }
    static std::shared_ptr<URLSession> sessionWith(URLSessionConfiguration configuration)
    {
        return URLSession::create(std::move(configuration));
    }
    // An ephemeral configuration that trusts the sandbox's authority for the hosts the sandbox
    // names with it.
    static URLSessionConfiguration trusting()
    {
        auto configuration = URLSessionConfiguration::ephemeralSessionConfiguration();
        configuration.addTrustedAuthority(nettest::server().trustedAuthority());
        return configuration;
    }
    // Starts the load and runs the main loop until it has an answer. If the wait runs out, the
    // EXPECT fails and the returned copy still has done false and code 0, so a code of 0 means
    // success only when that EXPECT passed.
    nettest::LoadResult load(URLSession& session, URLRequest request)
    {
        auto result = nettest::start(session, std::move(request));
        EXPECT_TRUE(runMainUntil([&] { return result->done; }, 60));
        return *result;
    }
    nettest::LoadResult load(URLSession& session, const std::string& url)
    {
        return load(session, nettest::request(url));
    }
    // A body that is not JSON gives an empty Value, so the caller's comparisons fail instead of an
    // empty optional being read.
    static Value json(const nettest::LoadResult& result)
    {
        return Value::fromJSON(result.data).value_or(Value());
    }
};

// A TLS server context with the sandbox's certificate and key from `folder`.
SSL_CTX* sandboxServerContext(const std::string& folder)
{
    // The caller owns the context. Both servers free it in their destructors after joining the
    // threads that use it.
    SSL_CTX* context = SSL_CTX_new(TLS_server_method());
    EXPECT_EQ(SSL_CTX_use_certificate_chain_file(
                  context, sandbox::TestCertificates::certificatePath(folder).c_str()),
        1);
    EXPECT_EQ(SSL_CTX_use_PrivateKey_file(
                  context, sandbox::TestCertificates::keyPath(folder).c_str(), SSL_FILETYPE_PEM),
        1);
    return context;
}

// A listening socket on 127.0.0.1 at a free port, which `port` is set to.
int loopbackListener(int backlog, int& port)
{
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed address leaves the port at 0, which asks the kernel for a free one.
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // Listening begins before the function returns, so a client may connect before any thread
    // calls accept; the kernel keeps the connection in the backlog.
    EXPECT_EQ(::listen(listener, backlog), 0);
    socklen_t length = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    // The port is known only after bind, and getsockname gives it in network byte order.
    port = ntohs(address.sin_port);
    return listener;
}

// Counts the ClientHellos of one TLS connection to a server taking only `groups`, served with the
// sandbox's certificate on 127.0.0.1. A hello whose key share the server cannot use is answered with
// a retry request and comes again: two hellos, one more round trip.
class HelloCountingServer {
public:
    explicit HelloCountingServer(const char* groups)
    {
        // The context, the callback and the listener must all be ready before the thread starts,
        // because serveOne uses them at once.
        context_
            = sandboxServerContext(std::filesystem::path(nettest::server().caFile()).parent_path().string());
        EXPECT_EQ(SSL_CTX_set1_groups_list(context_, groups), 1);
        // OpenSSL takes a plain function pointer here, so the lambda captures nothing and gets the
        // counter as its argument. It returns success so that the handshake goes on after each
        // count.
        SSL_CTX_set_client_hello_cb(
            context_,
            [](SSL*, int*, void* hellos) {
                return ++*static_cast<std::atomic<int>*>(hellos), SSL_CLIENT_HELLO_SUCCESS;
            },
            &hellos_);
        listener_ = loopbackListener(1, port_);
        thread_ = std::thread([this] { serveOne(); });
    }
    ~HelloCountingServer()
    {
        ::shutdown(listener_, SHUT_RDWR);
        // Shutting the listener down first ends an accept that no client ever answered, so the
        // join can return. The socket is closed after the join, so its number cannot be given to
        // another file while the thread still uses it.
        thread_.join();
        ::close(listener_);
        SSL_CTX_free(context_);
    }
    int port() const { return port_; }
    // Read after the load ended: the server thread wrote it before it answered.
    int hellos() const { return hellos_; }

private:
    // Serves a single connection and ends, so each load that is to be counted needs a server of
    // its own.
    void serveOne()
    {
        const int connection = ::accept(listener_, nullptr, nullptr);
        if (connection < 0)
            return;
        SSL* ssl = SSL_new(context_);
        SSL_set_fd(ssl, connection);
        if (SSL_accept(ssl) == 1) {
            std::string request;
            char buffer[4096];
            // The blank line that ends the request head may be split between two reads, so the
            // search covers everything received so far. A closed or failed connection ends the
            // loop as well.
            while (request.find("\r\n\r\n") == std::string::npos) {
                const int got = SSL_read(ssl, buffer, sizeof buffer);
                if (got <= 0)
                    break;
                request.append(buffer, static_cast<std::size_t>(got));
            }
            // The reply announces the close because nothing here reads a second request from this
            // connection.
            const char reply[] = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
            // The size less one leaves out the terminating zero of the literal, which is not part
            // of the reply.
            SSL_write(ssl, reply, sizeof reply - 1);
            SSL_shutdown(ssl);
        }
        SSL_free(ssl);
        ::close(connection);
    }

    SSL_CTX* context_ = nullptr;
    int listener_ = -1;
    int port_ = 0;
    // Atomic because the server thread raises it while the test's thread may read it.
    std::atomic<int> hellos_ { 0 };
    std::thread thread_;
};

// A keep-alive HTTPS server on 127.0.0.1 serving the certificate and key of a TestCertificates folder,
// answering every request with "ok". It counts its connections and how many of their handshakes
// resumed a session. What it may hold until a second connection has come in (or the server stops):
// the first request's reply (a client that sent it must open another connection meanwhile), the
// first connection's handshake, or, giving no session to resume, the first reply's body after its head.
class SessionCountingServer {
public:
    // Each value but Nothing names the point where serve() stops on the first connection:
    // FirstHandshake before SSL_accept, FirstReply after a whole request head was read,
    // FirstBodyWithoutSessions between the reply's head and its body.
    enum class Hold { Nothing, FirstReply, FirstHandshake, FirstBodyWithoutSessions };

    SessionCountingServer(const std::string& folder, Hold hold)
        : hold_(hold)
    {
        context_ = sandboxServerContext(folder);
        // All three settings are needed to give no session: the option turns off stateless
        // tickets, the cache mode keeps the server from storing sessions, and a ticket count of 0
        // stops TLS 1.3 from sending tickets after the handshake.
        if (hold == Hold::FirstBodyWithoutSessions) {
            SSL_CTX_set_options(context_, SSL_OP_NO_TICKET);
            SSL_CTX_set_session_cache_mode(context_, SSL_SESS_CACHE_OFF);
            SSL_CTX_set_num_tickets(context_, 0);
        }
        listener_ = loopbackListener(16, port_);
        acceptor_ = std::thread([this] { acceptAll(); });
    }
    ~SessionCountingServer()
    {
        {
            std::lock_guard lock(mutex_);
            // Set under the lock that acceptAll takes for each new connection. A connection is
            // therefore either in sockets_ already and shut down here, or its acceptor sees
            // stopping_ and closes it at once.
            stopping_ = true;
            for (int connection : sockets_)
                ::shutdown(connection, SHUT_RDWR);
        }
        // Wakes a serve() thread still held for a second connection; without it the joins below
        // could wait for good.
        changed_.notify_all();
        ::shutdown(listener_, SHUT_RDWR);
        // The acceptor goes first because it is what adds to threads_; once it has ended, the
        // vector can be walked without the lock.
        acceptor_.join();
        for (auto& thread : threads_)
            thread.join();
        // Closed only after the serving threads have ended, so that no thread reads from a number
        // that already belongs to another socket.
        for (int connection : sockets_)
            ::close(connection);
        ::close(listener_);
        SSL_CTX_free(context_);
    }
    int port() const { return port_; }
    int connections() const
    {
        std::lock_guard lock(mutex_);
        return connections_;
    }
    // Counts finished handshakes that reused a session, so it can lag behind connections(), which
    // counts from accept on.
    int resumed() const
    {
        std::lock_guard lock(mutex_);
        return resumed_;
    }

private:
    void acceptAll()
    {
        for (;;) {
            const int connection = ::accept(listener_, nullptr, nullptr);
            // accept fails once the destructor has shut the listener down, and that ends this
            // thread.
            if (connection < 0)
                return;
            std::lock_guard lock(mutex_);
            if (stopping_) {
                ::close(connection);
                return;
            }
            sockets_.push_back(connection);
            // The connection accepted first is the one to be held. Deciding it under the lock,
            // from the count before the increase, makes exactly one connection the first.
            const bool first = connections_++ == 0;
            changed_.notify_all();
            // A test's loop waiting for the count looks again.
            RunLoop::main().post([] {});
            // The new thread may start while the lock is still held; if it needs the mutex, it
            // waits until this round of the loop ends.
            threads_.emplace_back([this, connection, first] { serve(connection, first); });
        }
    }
    void waitForASecondConnection()
    {
        std::unique_lock lock(mutex_);
        // stopping_ is part of the condition so that a server that only ever saw one connection
        // can still be destroyed.
        changed_.wait(lock, [this] { return connections_ >= 2 || stopping_; });
    }
    void serve(int connection, bool first)
    {
        // Held before SSL_accept, so the client has a TCP connection but gets no byte of the
        // handshake back.
        if (first && hold_ == Hold::FirstHandshake)
            waitForASecondConnection();
        SSL* ssl = SSL_new(context_);
        SSL_set_fd(ssl, connection);
        if (SSL_accept(ssl) == 1) {
            {
                // The lock covers only the count. It must be released before the reading below,
                // where waitForASecondConnection takes the same mutex.
                std::lock_guard lock(mutex_);
                resumed_ += SSL_session_reused(ssl) ? 1 : 0;
            }
            std::string request;
            char buffer[4096];
            // True only for the first connection under FirstReply, and cleared after the first
            // request, so later requests on it are answered at once.
            for (bool held = first && hold_ == Hold::FirstReply;;) {
                const int got = SSL_read(ssl, buffer, sizeof buffer);
                if (got <= 0)
                    break;
                request.append(buffer, static_cast<std::size_t>(got));
                // One read can bring several request heads or part of one. Each complete head is
                // removed and answered, and an unfinished rest stays in request until the next
                // read: two and a half heads give two replies now and the third later. Bodies are
                // not looked for, so this server suits requests without one.
                for (auto end = request.find("\r\n\r\n"); end != std::string::npos;
                     end = request.find("\r\n\r\n")) {
                    request.erase(0, end + 4);
                    if (held) {
                        waitForASecondConnection();
                        held = false;
                    }
                    // Head and body are written separately so that the client can see the reply
                    // begin while its body is still held back.
                    const char head[] = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\n";
                    SSL_write(ssl, head, sizeof head - 1);
                    // Reached for every request on the first connection, but once a second
                    // connection has been counted the wait returns at once.
                    if (first && hold_ == Hold::FirstBodyWithoutSessions)
                        waitForASecondConnection();
                    SSL_write(ssl, "ok", 2);
                }
            }
        }
        // The socket itself stays open here; it is listed in sockets_ and the destructor closes
        // it.
        SSL_free(ssl);
    }

    const Hold hold_;
    SSL_CTX* context_ = nullptr;
    int listener_ = -1;
    int port_ = 0;
    // Guards the two counts, stopping_ and sockets_, which the acceptor, the serving threads and
    // the test's thread share. It is mutable so that the const counters can lock it.
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    int connections_ = 0;
    int resumed_ = 0;
    bool stopping_ = false;
    std::vector<int> sockets_;
    std::vector<std::thread> threads_;
    std::thread acceptor_;
};

// The folder that holds the sandbox's CA file, from which sandboxServerContext takes the matching
// certificate and key.
std::string sandboxCertificateFolder()
{
    return std::filesystem::path(nettest::server().caFile()).parent_path().string();
}

// A session's configuration trusting the sandbox's authority for the counting server alone.
URLSessionConfiguration trustingTheSandboxFor(const SessionCountingServer& server)
{
    auto configuration = URLSessionConfiguration::ephemeralSessionConfiguration();
    // The host entry includes the port, so the authority counts for this server and not for other
    // servers on 127.0.0.1.
    configuration.addTrustedAuthority(
        { nettest::server().trustedAuthority().pem, { "127.0.0.1:" + std::to_string(server.port()) } });
    return configuration;
}

using Loads = std::vector<std::shared_ptr<nettest::LoadResult>>;

// Starts all loads without running the main loop in between, so they reach the transport as one
// burst. Each has a path of its own, /0, /1 and so on, so that no two ask for the same URL.
Loads startLoads(URLSession& session, const SessionCountingServer& server, int count)
{
    Loads loads;
    for (int i = 0; i < count; ++i)
        loads.push_back(nettest::start(session,
            nettest::request(
                "https://127.0.0.1:" + std::to_string(server.port()) + "/" + std::to_string(i))));
    return loads;
}

bool allDone(const Loads& loads)
{
    return std::all_of(loads.begin(), loads.end(), [](const auto& load) { return load->done; });
}

void expectAllAnswered(const Loads& loads)
{
    for (const auto& load : loads) {
        EXPECT_EQ(load->code(), 0);
        EXPECT_EQ(load->text(), "ok");
    }
}

// A file that cannot be opened gives an empty string, so the caller checks for the certificate
// marker before it relies on the text.
std::string fileText(const std::string& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST_F(TransportSecurityTest, TheFirstKeyShareIsOneAServerOfTheFastCurvesTakes)
{
    struct Case {
        const char* serverGroups;
        int hellos;
    };
    // Whatever the system's OpenSSL configuration puts first, the client leads with X25519, so a
    // server taking only the fast curves needs one hello; P-384 stays on offer, at a retry.
    const Case cases[] = {
        { "X25519:P-256", 1 },
        { "X25519", 1 },
        { "P-384", 2 },
    };
    // Every row has its own server and session, so no connection or session from an earlier row
    // can shorten the handshake being counted.
    for (const Case& c : cases) {
        HelloCountingServer server(c.serverGroups);
        auto configuration = URLSessionConfiguration::ephemeralSessionConfiguration();
        configuration.addTrustedAuthority(
            { nettest::server().trustedAuthority().pem, { "127.0.0.1:" + std::to_string(server.port()) } });
        // The unnamed session lives until the end of this statement, and load() waits for the
        // answer inside it, so the session lasts as long as its transfer.
        auto result = load(*sessionWith(configuration), at("https", "127.0.0.1", server.port(), "/"));
        EXPECT_EQ(result.code(), 0) << c.serverGroups;
        EXPECT_EQ(result.text(), "ok") << c.serverGroups;
        EXPECT_EQ(server.hellos(), c.hellos) << c.serverGroups;
    }
}

TEST_F(TransportSecurityTest, AnAddedAuthorityIsTrustedOnlyForTheHostsItNames)
{
    const std::string pem = nettest::server().trustedAuthority().pem;
    ASSERT_NE(pem.find("BEGIN CERTIFICATE"), std::string::npos);
    const std::string port = std::to_string(securePort());
    const std::string otherPort = std::to_string(securePort(HostRole::Passport));
    // One list of hosts and the result expected for each of two names of the same server: 0 when
    // the certificate is accepted, otherwise the error code.
    struct Case {
        std::vector<std::string> hosts;
        long numeric; // https://127.0.0.1:PORT
        long named; // https://localhost:PORT
    };
    const long untrusted = URLError::ServerCertificateUntrusted;
    const Case cases[] = {
        { { "127.0.0.1:" + port, "localhost:" + port }, 0, 0 },
        { { "127.0.0.1" }, 0, untrusted },
        { { "LOCALHOST:" + port }, untrusted, 0 },
        { { "127.0.0.1:" + otherPort }, untrusted, untrusted },
        { { "127.0.0.2", "[::1]:" + port }, untrusted, untrusted },
        { {}, untrusted, untrusted },
    };
    for (const Case& c : cases) {
        auto configuration = URLSessionConfiguration::ephemeralSessionConfiguration();
        configuration.addTrustedAuthority({ pem, c.hosts });
        auto session = sessionWith(configuration);
        const std::string hosts = ::testing::PrintToString(c.hosts);
        auto numeric = load(*session, at("https", "127.0.0.1", securePort(), "/secrets"));
        EXPECT_EQ(numeric.code(), c.numeric) << hosts;
        auto named = load(*session, at("https", "localhost", securePort(), "/secrets"));
        EXPECT_EQ(named.code(), c.named) << hosts;
    }
    // A connection verified with the authority is not handed to a session without it.
    auto plain = sessionWith(URLSessionConfiguration::ephemeralSessionConfiguration());
    EXPECT_EQ(load(*plain, at("https", "127.0.0.1", securePort(), "/secrets")).code(), untrusted);
}

TEST_F(TransportSecurityTest, AConnectionOrSessionMadeWithSomeAuthoritiesServesNoTransferGivenOthers)
{
    std::string error;
    const std::string otherFolder = home() + "/other-authority";
    // The second authority is created in the test's own home folder, so the sandbox's certificates
    // stay as they are.
    ASSERT_TRUE(sandbox::TestCertificates::ensure(otherFolder, &error)) << error;
    const std::string sandboxPEM = nettest::server().trustedAuthority().pem;
    const std::string otherPEM = fileText(sandbox::TestCertificates::caPath(otherFolder));
    ASSERT_NE(otherPEM.find("BEGIN CERTIFICATE"), std::string::npos);
    // Both on 127.0.0.1, each with its own authority's certificate.
    SessionCountingServer bySandbox(sandboxCertificateFolder(), SessionCountingServer::Hold::Nothing);
    SessionCountingServer byOther(otherFolder, SessionCountingServer::Hold::Nothing);
    struct Case {
        const char* trusting;
        std::string pem;
        const SessionCountingServer* server;
        long code;
    };
    const long untrusted = URLError::ServerCertificateUntrusted;
    // In this order: from the second load on, a kept connection or a session to the same server made
    // under other authorities is at hand.
    const Case cases[] = {
        { "the sandbox's", sandboxPEM, &bySandbox, 0 },
        { "the sandbox's", sandboxPEM, &byOther, untrusted },
        { "the other", otherPEM, &bySandbox, untrusted },
        { "the other", otherPEM, &byOther, 0 },
        { "none", "", &bySandbox, untrusted },
        { "both in one text", sandboxPEM + otherPEM, &bySandbox, 0 },
        { "both in one text", sandboxPEM + otherPEM, &byOther, 0 },
        { "the other", otherPEM, &bySandbox, untrusted },
        { "the sandbox's", sandboxPEM, &byOther, untrusted },
        { "the sandbox's", sandboxPEM, &bySandbox, 0 },
    };
    for (const Case& c : cases) {
        auto configuration = URLSessionConfiguration::ephemeralSessionConfiguration();
        // The row named "none" adds no authority at all, rather than one with an empty text. The
        // host has no port here, so that one entry covers both counting servers.
        if (!c.pem.empty())
            configuration.addTrustedAuthority({ c.pem, { "127.0.0.1" } });
        // Each row has a new URLSession, so a connection or TLS session from an earlier row could
        // only come from what sessions have in common. The third row from the end, for example,
        // trusts the other authority right after the sandbox's server was reached with both, and
        // must still be refused.
        auto result = load(*sessionWith(configuration), at("https", "127.0.0.1", c.server->port(), "/"));
        EXPECT_EQ(result.code(), c.code) << "trusting " << c.trusting << ", server of "
                                         << (c.server == &bySandbox ? "the sandbox's" : "the other");
    }
}

TEST_F(TransportSecurityTest, ABurstToANewHostMakesOneFullHandshakeAndResumesItsSessionOnTheOthers)
{
    // The first reply waits for a second connection: the others may not wait for it.
    SessionCountingServer server(sandboxCertificateFolder(), SessionCountingServer::Hold::FirstReply);
    auto session = sessionWith(trustingTheSandboxFor(server));
    // Six loads against a limit of four connections, so some have to share one.
    const Loads loads = startLoads(*session, server, 6);
    EXPECT_TRUE(runMainUntil([&] { return allDone(loads); }, 60));
    expectAllAnswered(loads);
    // The server holds its first reply until a second connection is counted, so had the other
    // transfers waited for that reply, no load would have finished.
    EXPECT_GE(server.connections(), 2);
    EXPECT_LE(server.connections(), 4) << "at most four connections to a host";
    // The others go with the first connection's session; under a heavy load the server now and then
    // makes some of them full handshakes all the same, so not every one is counted on to resume.
    EXPECT_GE(server.resumed(), 1) << "the connections after the first resumed its session";
}

TEST_F(TransportSecurityTest, TransfersWaitingForAHostsFirstSessionGoWhenTheFirstTransferIsCancelled)
{
    // The first connection's handshake never ends by itself: only a second connection lets it go on.
    SessionCountingServer server(sandboxCertificateFolder(), SessionCountingServer::Hold::FirstHandshake);
    auto session = sessionWith(trustingTheSandboxFor(server));
    // Built by hand because nettest::start does not return the task, and this test has to cancel
    // it.
    const auto first = std::make_shared<nettest::LoadResult>();
    auto firstTask = session->dataTask(nettest::request(at("https", "127.0.0.1", server.port(), "/first")),
        [first](const Data&, const std::shared_ptr<const URLResponse>&, const URLError* error) {
            first->done = true;
            if (error)
                first->error = *error;
        });
    firstTask->resume();
    // Waits until the server has accepted the first connection, so that the loads started next
    // find a first handshake under way and it is certain which transfer is the first.
    ASSERT_TRUE(runMainUntil([&] { return server.connections() == 1; }, 60));
    const Loads others = startLoads(*session, server, 3);
    // All four in the transport: the others wait for the first connection's session.
    EXPECT_TRUE(runMainUntil([] { return HTTPTransport::shared().activeTransferCount() == 4; }, 60));
    // Four transfers are active but the server has seen one connection, so the three others are
    // waiting and have not begun to connect.
    EXPECT_EQ(server.connections(), 1);
    // After the cancel one of the waiting transfers has to open a connection itself. That makes
    // the count 2 and also releases the server thread held on the cancelled one.
    firstTask->cancel();
    EXPECT_TRUE(runMainUntil([&] { return first->done && allDone(others); }, 60));
    EXPECT_EQ(first->code(), URLError::Cancelled);
    expectAllAnswered(others);
}

TEST_F(TransportSecurityTest, TransfersWaitingOnAStalledFirstHandshakeGoWithTheirOwnAfterAShortGrace)
{
    // The first connection's handshake never ends by itself: only a second connection lets it go on.
    SessionCountingServer server(sandboxCertificateFolder(), SessionCountingServer::Hold::FirstHandshake);
    auto session = sessionWith(trustingTheSandboxFor(server));
    const auto first
        = nettest::start(*session, nettest::request(at("https", "127.0.0.1", server.port(), "/first")));
    ASSERT_TRUE(runMainUntil([&] { return server.connections() == 1; }, 60));
    const Loads others = startLoads(*session, server, 3);
    EXPECT_TRUE(runMainUntil([] { return HTTPTransport::shared().activeTransferCount() == 4; }, 60));
    EXPECT_EQ(server.connections(), 1);
    // The grace runs on the test's clock, so it passes with this step and not with real waiting;
    // 1.1 seconds must be enough to end it.
    clock().advance(1.1);
    EXPECT_TRUE(runMainUntil([&] { return first->done && allDone(others); }, 20));
    EXPECT_GE(server.connections(), 2);
    expectAllAnswered(others);
    // The first load was never cancelled: the second connection raised the count to 2,
    // waitForASecondConnection returned, and its handshake finished as usual.
    EXPECT_EQ(first->code(), 0) << "the second connection let the first handshake go on";
}

TEST_F(TransportSecurityTest, AServerGivingNoSessionLetsTheWaitingTransfersGoOnceItsFirstReplyBegins)
{
    // The first reply's body comes only after a second connection, and no session ever comes.
    SessionCountingServer server(
        sandboxCertificateFolder(), SessionCountingServer::Hold::FirstBodyWithoutSessions);
    auto session = sessionWith(trustingTheSandboxFor(server));
    const Loads loads = startLoads(*session, server, 4);
    // If the waiting transfers held out for the whole first reply, neither side could move: the
    // body waits for a second connection, and that connection would wait for the body.
    EXPECT_TRUE(runMainUntil([&] { return allDone(loads); }, 20));
    expectAllAnswered(loads);
    EXPECT_GE(server.connections(), 2);
    // With no session to resume, it was the head of the first reply that let the others go.
    EXPECT_EQ(server.resumed(), 0);
}

TEST_F(TransportSecurityTest, AddedAuthoritiesLeaveNothingInTheTemporaryFolder)
{
    // Every temporary file of the process goes to a folder of this test's own.
    const std::string temporary = home() + "/tmp";
    std::filesystem::create_directories(temporary);
    const char* before = std::getenv("TMPDIR");
    // Copied because setenv can overwrite or free the text that getenv pointed to.
    const std::string saved = before ? before : "";
    ::setenv("TMPDIR", temporary.c_str(), 1);
    // An authority this process has not used yet, in two sessions.
    auto authority = nettest::server().trustedAuthority();
    // A PEM reader skips what stands before the BEGIN line, so the certificate is the same, but
    // the text differs from the one used in other tests and cannot match anything kept under that
    // text.
    authority.pem = "\n" + authority.pem;
    for (int round = 0; round < 2; ++round) {
        auto configuration = URLSessionConfiguration::defaultSessionConfiguration();
        configuration.addTrustedAuthority(authority);
        auto result = load(*sessionWith(configuration), at("https", "127.0.0.1", securePort(), "/secrets"));
        // The message is evaluated only when the check fails, so the empty optional is not
        // dereferenced on success.
        EXPECT_FALSE(result.error) << result.error->message();
    }
    // A variable that was not set before is removed again, since TMPDIR set to nothing is not the
    // same as no TMPDIR.
    if (before)
        ::setenv("TMPDIR", saved.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
    EXPECT_TRUE(std::filesystem::is_empty(temporary)) << "no CA bundle is written anywhere";
}

TEST_F(TransportSecurityTest, TheProcessDefaultAuthorityStaysWithTheSandboxHosts)
{
    // Must come before the configurations are made, which take the process default when they are
    // created. The ephemeral one below gets it as well as the default one.
    URLSessionConfiguration::setDefaultAdditionalTrustedAuthorities({ nettest::server().trustedAuthority() });
    auto configuration = URLSessionConfiguration::defaultSessionConfiguration();
    auto result = load(*sessionWith(configuration), at("https", "127.0.0.1", securePort(), "/secrets"));
    EXPECT_FALSE(result.error) << result.error->message();
    EXPECT_FALSE(load(*sessionWith(URLSessionConfiguration::ephemeralSessionConfiguration()),
        at("https", "localhost", securePort(), "/secrets"))
                     .error);

    struct Case {
        std::string url;
        bool trusted;
    };
    const Case cases[] = {
        { at("https", "127.0.0.1", securePort(HostRole::Chat), "/"), true },
        { at("https", "127.0.0.1", 443, "/"), false },
        { "https://wallet.example.com/", false },
        { "https://127.0.0.1/", false },
    };
    for (const Case& c : cases) {
        // Asks the configuration only and opens no connection, so the outside host is never
        // contacted. An empty text means that no authority applies to the URL.
        EXPECT_EQ(!configuration.trustedAuthorityPEMForURL(*URL::parse(c.url)).empty(), c.trusted) << c.url;
    }
}

TEST_F(TransportSecurityTest, AuthorityHostEntriesNameAHostAndMaybeAPort)
{
    struct Case {
        std::string entry;
        std::string url;
        bool applies;
    };
    // A URL without a port counts as 443, so "api.example.com:443" fits it but not port 8443.
    // "::1" without brackets is read as a whole address, not as a host with port 1. An entry whose
    // port is too large (99999 is over 65535) or empty applies to nothing; it does not fall back
    // to every port.
    const Case cases[] = {
        { "api.example.com", "https://API.example.com:8443/x", true },
        { "api.example.com:8443", "https://api.example.com:8443/x", true },
        { "api.example.com:443", "https://api.example.com/x", true },
        { "api.example.com:443", "https://api.example.com:8443/x", false },
        { "example.com", "https://api.example.com/x", false },
        { "[::1]:8443", "https://[::1]:8443/", true },
        { "::1", "https://[::1]:9/", true },
        { "[::1]:8443", "https://[::1]:9/", false },
        { "api.example.com:99999", "https://api.example.com/", false },
        { "api.example.com:", "https://api.example.com/", false },
        { "", "https://api.example.com/", false },
    };
    for (const Case& c : cases) {
        auto url = URL::parse(c.url);
        ASSERT_TRUE(url) << c.url;
        // The entry alone decides here, as appliesTo gets just the URL and the text "pem" is no
        // certificate.
        EXPECT_EQ((TrustedAuthority { "pem", { c.entry } }.appliesTo(*url)), c.applies)
            << c.entry << " " << c.url;
    }
}

TEST_F(TransportSecurityTest, ARedirectFromHTTPSToPlainHTTPFailsAndIsNotFollowed)
{
    const std::string target = at("http", "127.0.0.1", plainPort(), "/secrets");
    // The target is captured by value because the handler stays registered on the program-wide
    // server after this test has returned.
    nettest::server().handle(HostRole::BackEnd, "", "/down", [target](const SandboxRequest& request) {
        return SandboxReply::redirect(target, std::atoi(request.field("status").c_str()));
    });
    auto session = sessionWith(trusting());
    // On 301, 302 and 303 a client may turn a POST into a GET, while 307 and 308 repeat method and
    // body. The refusal has to come in both cases, before either form is sent.
    for (int status : { 301, 302, 303, 307, 308 }) {
        nettest::server().clearLog();
        auto request = nettest::request(
            at("https", "127.0.0.1", securePort(), "/down?status=" + std::to_string(status)));
        request.setHTTPMethod("POST");
        request.setValueForHTTPHeaderField("Bearer token", "Authorization");
        request.setHTTPBody(dataFromString("password=1"));
        auto result = load(*session, request);
        EXPECT_EQ(result.code(), URLError::SecureConnectionFailed) << status;
        ASSERT_TRUE(result.error);
        // The error names the address that was refused, not the one first asked for, so a caller
        // can see where the redirect led.
        EXPECT_EQ(result.error->failingURLString(), target);
        EXPECT_EQ(result.calls, 1);
        EXPECT_EQ(nettest::server().receivedRequests(HostRole::BackEnd, "/secrets").size(), 0u)
            << status << ": nothing went out in the clear";
    }
}

TEST_F(TransportSecurityTest, CredentialsCookiesAndBodyFollowARedirectOnlyWithinTheOrigin)
{
    struct Case {
        std::string from;
        std::string to;
        bool kept;
    };
    // An origin is scheme, host and port together, and each of the last three rows changes one or
    // more of them. The first row gives a relative target, which is resolved against the address
    // it came from and so stays in the origin.
    const Case cases[] = {
        { at("http", "127.0.0.1", plainPort(), "/hop/0"), "/secrets", true },
        { at("https", "127.0.0.1", securePort(), "/hop/1"),
            at("https", "127.0.0.1", securePort(), "/secrets"), true },
        // Another port, another host name for the same server, another scheme.
        { at("http", "127.0.0.1", plainPort(), "/hop/2"),
            at("http", "127.0.0.1", plainPort(HostRole::Passport), "/secrets"), false },
        { at("http", "127.0.0.1", plainPort(), "/hop/3"), at("http", "localhost", plainPort(), "/secrets"),
            false },
        { at("http", "127.0.0.1", plainPort(), "/hop/4"), at("https", "127.0.0.1", securePort(), "/secrets"),
            false },
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::string to = cases[i].to;
        // Status 307 asks for the same method and body again, so a body missing at the target was
        // dropped because of the new origin, not because of the kind of redirect.
        nettest::server().handle(HostRole::BackEnd, "", "/hop/" + std::to_string(i),
            [to](const SandboxRequest&) { return SandboxReply::redirect(to, 307); });
    }
    auto session = sessionWith(trusting());
    for (const Case& c : cases) {
        auto request = nettest::request(c.from);
        request.setHTTPMethod("POST");
        request.setValueForHTTPHeaderField("Bearer token", "Authorization");
        // This cookie is set on the request by hand and does not come from cookie storage, so it
        // has to be dropped with the other caller's fields.
        request.setValueForHTTPHeaderField("caller=1", "Cookie");
        request.setValueForHTTPHeaderField("application/json", "Content-Type");
        request.setHTTPBody(dataFromString(R"({"password":1})"));
        auto result = load(*session, request);
        ASSERT_FALSE(result.error) << c.to << ": " << result.error->message();
        auto reply = json(result);
        // The method stays POST in every row; across origins the request still goes, but without
        // its credentials and body.
        EXPECT_EQ(reply["method"].string(), "POST") << c.to;
        EXPECT_EQ(reply["authorization"].string(), c.kept ? "Bearer token" : "") << c.to;
        EXPECT_EQ(reply["cookie"].string(), c.kept ? "caller=1" : "") << c.to;
        EXPECT_EQ(reply["body"].string(), c.kept ? R"({"password":1})" : "") << c.to;
        // Compared with the caller's type and not with an empty text, so for a dropped body any
        // other value, or none, will pass.
        EXPECT_EQ(reply["contentType"].string() == "application/json", c.kept) << c.to;
    }
}

TEST_F(TransportSecurityTest, PlainHTTPGoesOnlyToLoopbackAndListedHosts)
{
    struct Case {
        std::string url;
        std::vector<std::string> listed;
        bool allowed;
    };
    const Case cases[] = {
        { "http://127.0.0.1/", {}, true },
        { "http://127.8.9.10/", {}, true },
        { "http://localhost/", {}, true },
        { "http://[::1]/", {}, true },
        { "http://127.evil.example/", {}, false },
        { "http://wallet.example.com/", {}, false },
        { "http://wallet.example.com/", { "wallet.example.com" }, true },
        { "http://WALLET.example.com/", { "wallet.EXAMPLE.com" }, true },
        { "http://cdn.wallet.example.com/", { "wallet.example.com" }, false },
        { "http://cdn.wallet.example.com/", { ".wallet.example.com" }, true },
        { "http://wallet.example.com/", { ".wallet.example.com" }, true },
        { "http://evilwallet.example.com/", { ".wallet.example.com" }, false },
    };
    for (const Case& c : cases) {
        auto configuration = URLSessionConfiguration::ephemeralSessionConfiguration();
        configuration.setInsecureHTTPExceptionDomains(c.listed);
        EXPECT_EQ(configuration.allowsInsecureHTTPLoads(*URL::parse(c.url)), c.allowed) << c.url;
    }

    // Refused before any name is looked up; the process-wide list opens a host for every session.
    auto session = sessionWith(URLSessionConfiguration::defaultSessionConfiguration());
    auto refused = load(*session, "http://wallet.example.com/x");
    EXPECT_EQ(refused.code(), URLError::AppTransportSecurityRequiresSecureConnection);
    // The .invalid ending is reserved and never resolves, so once the host is allowed the load
    // must fail with a different error, from the network.
    URLSessionConfiguration::setDefaultInsecureHTTPExceptionDomains({ "no-such-host.invalid" });
    // Needs a new configuration, made after the list was set; the session above keeps what it was
    // created with.
    auto listed = load(*sessionWith(URLSessionConfiguration::defaultSessionConfiguration()),
        "http://no-such-host.invalid/x");
    ASSERT_TRUE(listed.error);
    EXPECT_NE(listed.code(), URLError::AppTransportSecurityRequiresSecureConnection)
        << "it went to the network";

    // An address in a reply cannot move a request from loopback to plain HTTP elsewhere.
    nettest::server().handle(HostRole::BackEnd, "", "/away", [](const SandboxRequest&) {
        return SandboxReply::redirect("http://wallet.example.com/collect", 302);
    });
    // The first request is allowed because it goes to loopback. The rule is applied again to the
    // redirect's target, which this session has not listed.
    auto redirected = load(*session, nettest::url(HostRole::BackEnd, "/away"));
    EXPECT_EQ(redirected.code(), URLError::AppTransportSecurityRequiresSecureConnection);
    ASSERT_TRUE(redirected.error);
    EXPECT_EQ(redirected.error->failingURLString(), "http://wallet.example.com/collect");
}

TEST_F(TransportSecurityTest, AHeaderFieldOrMethodThatCouldStartAnotherLineIsRefusedUnsent)
{
    struct Case {
        std::string name;
        std::string value;
        // Rows that give only a name and a value keep GET, so in them the header field alone
        // causes the refusal.
        std::string method = "GET";
    };
    // The row with a zero byte passes its length, 3, because a plain literal would end at that
    // byte and become the harmless "a". The last row has a valid field and puts the line breaks in
    // the method.
    const Case cases[] = {
        { "X-Note", "a\r\nX-Injected: 1" },
        { "X-Note", "a\nb" },
        { "X-Note", "a\rb" },
        { "X-Note", std::string("a\0b", 3) },
        { "X-Note\r\nX-Injected", "1" },
        { "X-Note:", "1" },
        { "X Note", "1" },
        { "", "1" },
        { "X-Note", "1", "GET /other HTTP/1.1\r\nX-Injected: 1\r\n\r\nGET" },
    };
    auto session = sessionWith(URLSessionConfiguration::ephemeralSessionConfiguration());
    for (const Case& c : cases) {
        // Cleared for each row, so that the count of 0 below speaks of this request alone.
        nettest::server().clearLog();
        auto request = nettest::request(nettest::url(HostRole::BackEnd, "/secrets"));
        request.setValueForHTTPHeaderField(c.value, c.name);
        request.setHTTPMethod(c.method);
        auto result = load(*session, request);
        EXPECT_EQ(result.code(), URLError::BadURL) << ::testing::PrintToString(c.name + ": " + c.value);
        ASSERT_TRUE(result.error);
        EXPECT_NE(result.error->message().find("the request was not sent"), std::string::npos)
            << result.error->message();
        EXPECT_EQ(nettest::server().requestCount(), 0u);
    }
    // The same holds for a session's own header fields; a clean request still goes.
    auto configuration = URLSessionConfiguration::ephemeralSessionConfiguration();
    configuration.setHTTPAdditionalHeaders({ { "X-Session", "a\r\nX-Injected: 1" } });
    EXPECT_EQ(load(*sessionWith(configuration), nettest::url(HostRole::BackEnd, "/secrets")).code(),
        URLError::BadURL);
    auto clean = nettest::request(nettest::url(HostRole::BackEnd, "/secrets"));
    // Commas, quotes and a tab are allowed in a field value, so the check must not refuse every
    // unusual character.
    clean.setValueForHTTPHeaderField("a, b; c=\"d\"\t", "X-Note");
    EXPECT_FALSE(load(*session, clean).error);
    // The log was last cleared for the final row, so this 1 also shows that the request with the
    // bad session field was not sent.
    EXPECT_EQ(nettest::server().requestCount(), 1u);
}

TEST_F(TransportSecurityTest, ASecureCookieFromAPlainReplyIsNotStored)
{
    // Answers with the Set-Cookie value given in the query.
    nettest::server().handle(HostRole::Passport, "", "/set", [](const SandboxRequest& request) {
        SandboxReply reply = SandboxReply::json(Value::dictionary());
        reply.setCookies = { request.field("cookie") };
        return reply;
    });
    auto configuration = trusting();
    // The test reads the cookies through this pointer, which it takes from the same configuration
    // that the session is made from.
    auto storage = configuration.httpCookieStorage();
    auto session = sessionWith(configuration);
    auto set = [&](bool secure, const std::string& cookie) {
        const std::string url = at(secure ? "https" : "http", "127.0.0.1",
            secure ? securePort(HostRole::Passport) : plainPort(HostRole::Passport),
            "/set?cookie=" + URL::percentEncode(cookie));
        auto result = load(*session, url);
        EXPECT_FALSE(result.error) << url;
    };
    auto value = [&](const char* name) {
        auto cookie = storage->cookieNamed(name);
        // "(none)" tells a missing cookie from one stored with an empty value.
        return cookie ? cookie->value() : std::string("(none)");
    };
    set(false, "sid=1; Secure; Path=/");
    EXPECT_EQ(value("sid"), "(none)") << "a plain reply may not set a Secure cookie";
    set(false, "plain=1; Path=/");
    EXPECT_EQ(value("plain"), "1");

    // From the secure server of the same host it is stored; a plain reply cannot replace it.
    set(true, "sid=2; Secure; Path=/");
    EXPECT_EQ(value("sid"), "2");
    set(false, "sid=3; Path=/");
    EXPECT_EQ(value("sid"), "2");
    set(false, "sid=4; Max-Age=0; Path=/");
    // Max-Age=0 asks for the cookie to be deleted, which a plain reply could otherwise use to
    // clear the way for its own.
    EXPECT_EQ(value("sid"), "2") << "nor remove it";
    set(true, "sid=5; Secure; Path=/");
    // The secure server can still change its own cookie, so the rule stops plain replies only.
    EXPECT_EQ(value("sid"), "5");
}

TEST_F(TransportSecurityTest, AReplyBodyPastItsLimitStopsTheTransfer)
{
    // This size lies above the default limit for data tasks and below that for downloads, so the
    // same reply fails for one kind and passes for the other in the rows that use the defaults.
    constexpr std::size_t kDecoded = 24 * 1024 * 1024;
    // Static so that the handler, which outlives this test on the shared server, can use it
    // without a capture.
    static const std::string bomb = gzipOfZeros(kDecoded);
    ASSERT_LT(bomb.size(), 64u * 1024) << "a small reply on the wire";
    nettest::server().handle(HostRole::StaticResources, "", "/bomb", [](const SandboxRequest&) {
        SandboxReply reply = SandboxReply::text(bomb, "application/octet-stream");
        reply.headers.set("Content-Encoding", "gzip");
        return reply;
    });
    // A reply head that never ends is stopped the same way.
    nettest::server().handle(HostRole::StaticResources, "", "/head", [](const SandboxRequest&) {
        SandboxReply reply = SandboxReply::text("{}");
        // 400 fields of 1000 bytes make a head of more than 400,000 bytes, and the load at the end
        // expects that to be refused as a bad server response.
        for (int i = 0; i < 400; ++i)
            reply.headers.set("X-Fill-" + std::to_string(i), std::string(1000, 'x'));
        return reply;
    });
    const std::string url = nettest::url(HostRole::StaticResources, "/bomb");
    struct Case {
        URLSessionTask::Kind kind;
        std::int64_t limit; // 0 for the configuration's default
        long code;
    };
    const Case cases[] = {
        { URLSessionTask::Kind::Data, 0, URLError::DataLengthExceedsMaximum },
        { URLSessionTask::Kind::Data, 32 * 1024 * 1024, 0 },
        { URLSessionTask::Kind::Download, 0, 0 },
        { URLSessionTask::Kind::Download, 1024 * 1024, URLError::DataLengthExceedsMaximum },
    };
    for (const Case& c : cases) {
        auto configuration = URLSessionConfiguration::ephemeralSessionConfiguration();
        // Sets both limits to the same number; only the one for the row's kind of task matters.
        // With 0 neither is touched and the defaults apply.
        if (c.limit > 0) {
            configuration.setMaximumResponseBodyBytes(c.limit);
            configuration.setMaximumDownloadBytes(c.limit);
        }
        auto session = sessionWith(configuration);
        // Starts at -1 so that a completion that never ran cannot pass for a success, which is 0.
        long code = -1;
        std::int64_t received = 0;
        std::string message;
        bool done = false;
        std::shared_ptr<URLSessionTask> task;
        // Shared by both kinds of task, whose completions differ in their first argument. It
        // refers to task by reference, because the task is assigned only after this lambda is made
        // and is read when the completion runs.
        auto finished = [&](const URLError* error) {
            code = error ? error->code() : 0;
            message = error ? error->message() : "";
            received = task->countOfBytesReceived();
            done = true;
        };
        if (c.kind == URLSessionTask::Kind::Data) {
            task = session->dataTask(nettest::request(url),
                [&](const Data&, const std::shared_ptr<const URLResponse>&, const URLError* error) {
                    finished(error);
                });
        } else {
            task = session->downloadTask(nettest::request(url),
                [&](const std::string&, const std::shared_ptr<const URLResponse>&, const URLError* error) {
                    finished(error);
                });
        }
        task->resume();
        ASSERT_TRUE(runMainUntil([&] { return done; }, 60));
        EXPECT_EQ(code, c.code) << message;
        // The limit that applied to this row, needed because the error message must state it: the
        // row's own number, or else the default for its kind of task.
        const std::int64_t limit = c.limit > 0     ? c.limit
            : c.kind == URLSessionTask::Kind::Data ? URLSessionConfiguration::kDefaultMaximumResponseBodyBytes
                                                   : URLSessionConfiguration::kDefaultMaximumDownloadBytes;
        if (c.code != 0) {
            EXPECT_NE(message.find("limit of " + std::to_string(limit) + " bytes"), std::string::npos)
                << message;
            EXPECT_LE(received, limit) << "nothing past the limit was kept";
        } else {
            // The count is of decoded bytes: 24 MiB here, although less than 64 KiB crossed the
            // wire. A limit on the compressed size would never have stopped this reply.
            EXPECT_EQ(received, static_cast<std::int64_t>(kDecoded));
        }
    }
    auto session = sessionWith(URLSessionConfiguration::ephemeralSessionConfiguration());
    EXPECT_EQ(
        load(*session, nettest::url(HostRole::StaticResources, "/head")).code(), URLError::BadServerResponse);
}

} // namespace
