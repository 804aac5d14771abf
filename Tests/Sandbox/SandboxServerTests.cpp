/*
 * Drives SandboxServer through real connections on the local machine, as a client would: requests
 * go out through a URLSession, or a raw OpenSSL client where the handshake itself is examined, and
 * the main run loop turns until the answer is in. The first group of tests shares a fixture with a
 * started server and covers routing, parsing, logging, holding, faults, TLS and body limits. The
 * later ones build their own servers, because they need other options or test starting and
 * stopping. Files that tests create lie in temporary folders named with the process id.
 */
#include "Sandbox/SandboxServer.h"

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Net/HTTPURLResponse.h"
#include "Platform/Net/URLSession.h"
#include "Sandbox/TestCertificates.h"

#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;
using namespace platform::net;
using namespace sandbox;

namespace {

// Gives each test a server already started with default options and a client session of its own.
// Handlers, faults, holds and log entries therefore do not carry over between tests.
class SandboxServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(server_.start(&error)) << error;
    }

    // What the client saw. Status stays 0 when no HTTP response arrived, and error stays 0 when
    // the transfer did not fail, so a lost connection can be told from an error status.
    struct Reply {
        int status = 0;
        std::string body;
        std::string contentType;
        long error = 0;
    };
    // Makes the asynchronous request look synchronous. The callback writes to locals by reference,
    // so the function stays in the run loop until done is set; after 10 seconds the wait gives up
    // and the expectation fails.
    Reply send(URLRequest request)
    {
        Reply reply;
        bool done = false;
        auto task = session_->dataTask(std::move(request),
            [&](const Data& data, const std::shared_ptr<const URLResponse>& response, const URLError* error) {
                // The cast yields null for a missing response too, so a failed transfer skips this
                // block.
                if (auto http = std::dynamic_pointer_cast<const HTTPURLResponse>(response)) {
                    reply.status = http->statusCode();
                    reply.contentType = http->mimeType();
                }
                reply.body = stringFromData(data);
                reply.error = error ? error->code() : 0;
                done = true;
            });
        task->resume();
        EXPECT_TRUE(RunLoop::main().runUntil([&] { return done; }, 10.0));
        return reply;
    }
    URLRequest request(HostRole role, const std::string& path, bool secure = false)
    {
        // The path follows the base URL directly and so has to begin with a slash. The parsed URL
        // is used without a check, which requires a running server and a well-formed path.
        return URLRequest(*URL::parse(server_.baseURL(role, secure) + path));
    }

    SandboxServer server_;
    // Runs while the fixture is constructed, before SetUp starts the server. A test that needs
    // other settings, such as a trusted authority, replaces the session with a new one.
    std::shared_ptr<URLSession> session_ = [this] {
        auto configuration = URLSessionConfiguration::defaultSessionConfiguration();
        return URLSession::create(configuration);
    }();
};

TEST_F(SandboxServerTest, EveryRoleHasItsOwnPortsAndHandlersAreKeptApart)
{
    // A set drops duplicates, so a size of twice the number of roles proves that no two listeners,
    // plain or TLS, share a port.
    std::set<int> ports;
    for (HostRole role : kAllHostRoles) {
        ports.insert(server_.port(role, false));
        ports.insert(server_.port(role, true));
        // The name of a role has to lead back to the same role, which fails if two roles share a
        // name.
        EXPECT_EQ(hostRoleNamed(hostRoleName(role)), role);
    }
    EXPECT_EQ(ports.size(), kAllHostRoles.size() * 2);
    EXPECT_FALSE(ports.count(0));

    // An empty method accepts any method, as the GET here and the POSTs of other tests show. The
    // same path is registered for two roles with different bodies to show that the role is part of
    // the lookup.
    server_.handle(
        HostRole::BackEnd, "", "/same", [](const SandboxRequest&) { return SandboxReply::text("backend"); });
    server_.handle(HostRole::Passport, "", "/same",
        [](const SandboxRequest&) { return SandboxReply::text("passport"); });
    // The star matches the rest of the path, slashes included. The prefix /files/ is 7 characters
    // long, so substr(7) of /files/a/b.zip is a/b.zip.
    server_.handle(HostRole::StaticResources, "GET", "/files/*",
        [](const SandboxRequest& r) { return SandboxReply::text(r.path.substr(7)); });
    EXPECT_EQ(send(request(HostRole::BackEnd, "/same")).body, "backend");
    EXPECT_EQ(send(request(HostRole::Passport, "/same")).body, "passport");
    EXPECT_EQ(send(request(HostRole::StaticResources, "/files/a/b.zip")).body, "a/b.zip");
    // Two other roles do handle this path, so the 404 shows that a lookup does not fall back to
    // another role's handlers.
    auto missing = send(request(HostRole::ContentHost, "/same"));
    EXPECT_EQ(missing.status, 404);
    auto post = request(HostRole::StaticResources, "/files/a");
    post.setHTTPMethod("POST");
    EXPECT_EQ(send(post).status, 404) << "a handler for GET does not take POST";
}

TEST_F(SandboxServerTest, ParsesQueryFormAndJSONAndLogsWhatArrived)
{
    server_.handle(HostRole::BackEnd, "", "/p",
        [](const SandboxRequest&) { return SandboxReply::json(Value::dictionary()); });
    // The query holds a percent-encoded UTF-8 character and a name without a value. The second
    // must still be present among the fields, which is why it is checked with contains().
    auto form = request(HostRole::BackEnd, "/p?q=%E4%B8%AD&flag");
    form.setHTTPMethod("POST");
    form.setValueForHTTPHeaderField("application/x-www-form-urlencoded; charset=utf-8", "Content-Type");
    form.setValueForHTTPHeaderField("V", "X-Custom");
    // Form encoding writes a plus sign as %2B and a space as a plus, so x%2By+z has to arrive as
    // "x+y z". Decoding in the wrong order would give two spaces.
    form.setHTTPBody(dataFromString("service=a.b&data=x%2By+z"));
    send(form);
    auto json = request(HostRole::BackEnd, "/p");
    json.setHTTPMethod("POST");
    json.setValueForHTTPHeaderField("application/json", "Content-Type");
    json.setHTTPBody(dataFromString(R"({"k":[1,2]})"));
    send(json);

    // send() waits for each answer before the next request leaves, so the log's order is fixed:
    // the form first, the JSON second.
    auto logged = server_.receivedRequests(HostRole::BackEnd, "/p");
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(logged[0].method, "POST");
    EXPECT_EQ(logged[0].queryFields["q"].string(), "中");
    EXPECT_TRUE(logged[0].queryFields.contains("flag"));
    EXPECT_EQ(logged[0].formFields["service"].string(), "a.b");
    EXPECT_EQ(logged[0].formFields["data"].string(), "x+y z");
    EXPECT_EQ(logged[0].field("data"), "x+y z");
    // The header was sent as X-Custom; the lookup ignores case.
    EXPECT_EQ(logged[0].header("x-custom"), "V");
    EXPECT_EQ(logged[1].json["k"][1].intValue(), 2);
    EXPECT_EQ(server_.lastRequest(HostRole::BackEnd, "/p")->body, R"({"k":[1,2]})");
    server_.clearLog();
    EXPECT_EQ(server_.requestCount(), 0u);
}

// A request that comes while requests are held waits until they are released, and is answered by a
// handler installed meanwhile, as if it had come after.
TEST_F(SandboxServerTest, AHeldRequestIsAnsweredByWhatIsInstalledBeforeTheRelease)
{
    // Has to come before the request is sent, or the request could be answered at once with a 404,
    // there being no handler yet.
    server_.holdRequests();
    bool arrived = false;
    // The flag is set by a block posted to the main loop, so the main thread alone touches it,
    // whichever thread calls the observer.
    server_.setRequestObserver([&arrived] { RunLoop::main().post([&arrived] { arrived = true; }); });
    Reply reply;
    bool done = false;
    auto task = session_->dataTask(request(HostRole::BackEnd, "/held"),
        [&](const Data& data, const std::shared_ptr<const URLResponse>& response, const URLError*) {
            if (auto http = std::dynamic_pointer_cast<const HTTPURLResponse>(response))
                reply.status = http->statusCode();
            reply.body = stringFromData(data);
            done = true;
        });
    task->resume();
    // Waiting for the arrival, not for a length of time, makes sure the request is at the server
    // before the handler is installed.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return arrived; }, 10.0));
    EXPECT_FALSE(done);
    // Atomic because the handler reads it on whichever thread serves the request while this thread
    // sets it.
    std::atomic<bool> released { false };
    server_.handle(HostRole::BackEnd, "", "/held", [&released](const SandboxRequest&) {
        return SandboxReply::text(released ? "after the release" : "before the release", "text/plain");
    });
    // Set before the release. If the server ran the handler while the request was still held, the
    // body would most likely read "before the release" and the test would fail.
    released = true;
    server_.releaseRequests();
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return done; }, 10.0));
    // The observer refers to a local of this test, so it is removed before that local goes away.
    server_.setRequestObserver(nullptr);
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, "after the release");
    // Being held and then released must not log the request twice.
    EXPECT_EQ(server_.receivedRequests(HostRole::BackEnd, "/held").size(), 1u);
    EXPECT_EQ(send(request(HostRole::BackEnd, "/held")).body, "after the release") << "no longer held";
}

// stop() ends a held request's wait: the server stops instead of waiting for a release.
TEST_F(SandboxServerTest, StopEndsTheWaitOfAHeldRequest)
{
    server_.handle(HostRole::BackEnd, "", "/held",
        [](const SandboxRequest&) { return SandboxReply::text("answered", "text/plain"); });
    server_.holdRequests();
    bool arrived = false;
    server_.setRequestObserver([&arrived] { RunLoop::main().post([&arrived] { arrived = true; }); });
    bool done = false;
    // The callback accepts a reply or an error alike: what matters is that the client's request
    // ends, not how.
    auto task = session_->dataTask(request(HostRole::BackEnd, "/held"),
        [&](const Data&, const std::shared_ptr<const URLResponse>&, const URLError*) { done = true; });
    task->resume();
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return arrived; }, 10.0));
    // This call returning is itself the check. No release follows, so a stop that waited for one
    // would hang here.
    server_.stop();
    EXPECT_FALSE(server_.isRunning());
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return done; }, 10.0));
    server_.setRequestObserver(nullptr);
}

TEST_F(SandboxServerTest, FaultsHitTheirPathForTheirCount)
{
    server_.handle(HostRole::BackEnd, "", "/f", [](const SandboxRequest&) {
        return SandboxReply::json(Value::dictionary({ { "ok", 1 } }));
    });
    using Kind = SandboxServer::Fault::Kind;
    // Here 503 is the status to answer and the final 1 is how many requests the fault applies to,
    // so the second request gets the handler's own 200 again.
    server_.setFault(HostRole::BackEnd, "/f", { Kind::Status, 0, 503, 1 });
    auto first = send(request(HostRole::BackEnd, "/f"));
    EXPECT_EQ(first.status, 503);
    EXPECT_EQ(first.body, R"({"ok":1})") << "a status fault keeps the handler's body";
    EXPECT_EQ(send(request(HostRole::BackEnd, "/f")).status, 200) << "the fault was for one request";

    struct Case {
        Kind kind;
        std::string contentType;
        std::string body;
    };
    // The HTML row has an empty expected body because its page is not compared, only its content
    // type. The empty-body row looks the same but does mean an empty body, hence the extra
    // condition on the kind below.
    for (const Case& c : { Case { Kind::HTMLBody, "text/html", "" },
             Case { Kind::NonJSONBody, "application/json", "this is not JSON {" },
             Case { Kind::EmptyBody, "application/json", "" } }) {
        server_.setFault(HostRole::BackEnd, "/f", { c.kind });
        auto reply = send(request(HostRole::BackEnd, "/f"));
        EXPECT_EQ(reply.contentType, c.contentType);
        if (!c.body.empty() || c.kind == Kind::EmptyBody) {
            EXPECT_EQ(reply.body, c.body);
        }
    }
    // Removes whatever fault the last row may have left, so the final request shows the handler's
    // own body again.
    server_.clearFaults();
    EXPECT_EQ(send(request(HostRole::BackEnd, "/f")).body, R"({"ok":1})");
}

TEST_F(SandboxServerTest, HTTPSIsServedWithTheTestCAAndReusesItsFiles)
{
    // The body tells which listener took the request, so the two requests below cannot both pass
    // on the same one.
    server_.handle(HostRole::PaymentServer, "", "/s",
        [](const SandboxRequest& r) { return SandboxReply::text(r.secure ? "tls" : "plain"); });
    auto configuration = URLSessionConfiguration::defaultSessionConfiguration();
    // The fixture's session was not given this authority. It is added to the configuration before
    // a new session is created from it.
    configuration.addTrustedAuthority(server_.trustedAuthority());
    session_ = URLSession::create(configuration);
    EXPECT_EQ(send(request(HostRole::PaymentServer, "/s", true)).body, "tls");
    EXPECT_EQ(send(request(HostRole::PaymentServer, "/s", false)).body, "plain");

    std::string folder = ::testing::TempDir() + "/sandbox-certs-" + std::to_string(::getpid());
    // Clears what an earlier process with the same id may have left, so the first ensure() has to
    // create the files.
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(TestCertificates::ensure(folder));
    // The modification time shows whether the second ensure() wrote the file again; a rewritten CA
    // would no longer match what clients already trust.
    auto written = std::filesystem::last_write_time(TestCertificates::caPath(folder));
    ASSERT_TRUE(TestCertificates::ensure(folder));
    EXPECT_EQ(std::filesystem::last_write_time(TestCertificates::caPath(folder)), written)
        << "valid files are kept";
    auto perms = std::filesystem::status(TestCertificates::keyPath(folder)).permissions();
    // The private key must not be readable by other users of the machine.
    EXPECT_EQ(perms & std::filesystem::perms::others_read, std::filesystem::perms::none);
}

namespace {

// What a TLS handshake with 127.0.0.1:`port` shows, checked against `caFile`: the certificate (empty
// when the handshake fails) and the key exchange's group. The client offers `groups`, in its order.
struct SandboxTestHandshake {
    // Owns its reference to the certificate, so it stays valid after the connection that delivered
    // it has been freed.
    std::unique_ptr<X509, decltype(&X509_free)> certificate { nullptr, &X509_free };
    int group = 0;
};

// A bare OpenSSL client stands in for URLSession here because the test has to choose the offered
// groups and read the negotiated one. Any failure on the way returns the empty result, so callers
// check the certificate before using the rest.
SandboxTestHandshake sandboxTestHandshake(int port, const std::string& caFile, const char* groups)
{
    SandboxTestHandshake result;
    std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> context(
        SSL_CTX_new(TLS_client_method()), &SSL_CTX_free);
    // These OpenSSL calls report success as 1. An unknown group name fails here, before a
    // connection is made.
    if (!context || SSL_CTX_load_verify_locations(context.get(), caFile.c_str(), nullptr) != 1
        || SSL_CTX_set1_groups_list(context.get(), groups) != 1)
        return result;
    // With peer verification on, a chain that does not lead to caFile makes SSL_connect itself
    // fail.
    SSL_CTX_set_verify(context.get(), SSL_VERIFY_PEER, nullptr);
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(socket);
        return result;
    }
    SSL* tls = SSL_new(context.get());
    // The connection uses the socket but does not own it: SSL_free leaves it open, so it is closed
    // separately at the end.
    SSL_set_fd(tls, socket);
    // Makes verification check the certificate's name against this address as well, not just its
    // chain.
    SSL_set1_host(tls, "127.0.0.1");
    if (SSL_connect(tls) == 1 && SSL_get_verify_result(tls) == X509_V_OK) {
        // This getter hands over a reference of its own, which the result then frees.
        result.certificate.reset(SSL_get1_peer_certificate(tls));
        result.group = SSL_get_negotiated_group(tls);
    }
    SSL_shutdown(tls);
    SSL_free(tls);
    ::close(socket);
    return result;
}

} // namespace

// The TLS listeners share the certificate and key read once at start: each one, of every role, still
// completes a verified handshake and presents the certificate on file, also after a stop and a start.
// Its key exchange is one that is fast to compute, also for a client that offers P-384 first (this
// machine's OpenSSL default), and a client of P-256 only is still served.
TEST_F(SandboxServerTest, EveryTLSListenerPresentsTheCertificateOnFileWithAFastKeyExchange)
{
    struct Offer {
        const char* groups;
        int expected;
    };
    // The first offer names X25519 last and still expects it, which shows that the server's
    // preference decides and not the client's order. The last offer leaves no choice, and P-256
    // must then be accepted.
    const Offer offers[] = { { "P-384:P-521:P-256:X25519", NID_X25519 }, { "X25519:P-256", NID_X25519 },
        { "P-256", NID_X9_62_prime256v1 } };
    // The second round repeats everything after a stop and a start, with the certificate read from
    // disk again and compared afresh.
    for (int round = 0; round < 2; ++round) {
        std::unique_ptr<X509, decltype(&X509_free)> onFile(nullptr, &X509_free);
        // The server exposes the path of its CA file, and the certificate is looked up in the same
        // folder.
        const std::string certificatePath = TestCertificates::certificatePath(
            std::filesystem::path(server_.caFile()).parent_path().string());
        if (std::FILE* file = std::fopen(certificatePath.c_str(), "rb")) {
            onFile.reset(PEM_read_X509(file, nullptr, nullptr, nullptr));
            std::fclose(file);
        }
        ASSERT_TRUE(onFile) << certificatePath;
        for (HostRole role : kAllHostRoles) {
            const int port = server_.port(role, true);
            ASSERT_GT(port, 0);
            for (const Offer& offer : offers) {
                auto shown = sandboxTestHandshake(port, server_.caFile(), offer.groups);
                // No certificate means that the handshake or the verification failed, so the
                // comparisons below would have nothing to work on.
                ASSERT_TRUE(shown.certificate)
                    << "port " << port << ", round " << round << ", " << offer.groups;
                // Zero means the same certificate. A listener that made one of its own would fail
                // here even if the same CA had signed it.
                EXPECT_EQ(X509_cmp(shown.certificate.get(), onFile.get()), 0) << "port " << port;
                EXPECT_EQ(shown.group, offer.expected) << "port " << port << ", " << offer.groups;
            }
        }
        server_.stop();
        std::string error;
        ASSERT_TRUE(server_.start(&error)) << error;
    }
}

TEST_F(SandboxServerTest, ABodyPastThePayloadLimitNeverReachesAHandler)
{
    int calls = 0;
    server_.handle(HostRole::BackEnd, "", "/upload", [&calls](const SandboxRequest& r) {
        ++calls;
        return SandboxReply::text(std::to_string(r.body.size()));
    });
    // Sends a body of the given number of bytes. The handler answers with the size it received, so
    // a body that arrives short would show.
    auto post = [this](std::size_t bytes) {
        auto upload = request(HostRole::BackEnd, "/upload");
        upload.setHTTPMethod("POST");
        upload.setValueForHTTPHeaderField("application/octet-stream", "Content-Type");
        upload.setHTTPBody(Data(bytes, 'x'));
        return send(upload);
    };
    // One MiB, 1048576 bytes, has to pass; without this the refusal below might come from a limit
    // set far too low.
    EXPECT_EQ(post(1024 * 1024).body, std::to_string(1024 * 1024));
    EXPECT_EQ(calls, 1);
    // Taken from the default options so that the test follows a changed default, while the next
    // check keeps that default from growing past 8 MiB.
    const auto limit = SandboxServer::Options {}.payloadMaxBytes;
    EXPECT_LE(limit, 8u * 1024 * 1024);
    // One byte over, the smallest body that has to be refused.
    auto refused = post(limit + 1);
    // The server answers 413 as soon as it has read the head; the client may lose the connection
    // while it still sends the body.
    EXPECT_TRUE(refused.status == 413 || refused.error == URLError::NetworkConnectionLost)
        << refused.status << " " << refused.error;
    EXPECT_EQ(calls, 1) << "the handler never saw the large body";
}

// Sends one request through `session` on the system clock, answering the status and body.
std::pair<int, std::string> sandboxLogTestSend(URLSession& session, URLRequest request)
{
    // A status of 0 means that no HTTP response came.
    std::pair<int, std::string> answer { 0, "" };
    bool done = false;
    session
        .dataTask(std::move(request),
            [&](const Data& data, const std::shared_ptr<const URLResponse>& response, const URLError*) {
                if (auto http = std::dynamic_pointer_cast<const HTTPURLResponse>(response))
                    answer.first = http->statusCode();
                answer.second = stringFromData(data);
                done = true;
            })
        ->resume();
    // The callback refers to the locals above, so the function waits for it before returning them.
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return done; }, 10.0));
    return answer;
}

TEST(SandboxServerLogTest, TheLogKeepsTheNewestRequestsWithLargePartsCutShort)
{
    SandboxServer::Options options;
    // The log does not depend on TLS, so this server runs without certificates.
    options.https = false;
    // Small on purpose: seven requests against room for three, and bodies of up to 18 bytes
    // against 8, make both limits take effect.
    options.logCapacity = 3;
    options.loggedBodyBytes = 8;
    SandboxServer server(options);
    std::string error;
    ASSERT_TRUE(server.start(&error)) << error;
    // The star covers /r0 to /r4 and /rj, so one handler serves every request of the test.
    server.handle(HostRole::BackEnd, "", "/r*", [](const SandboxRequest& r) {
        return SandboxReply::text(std::to_string(r.body.size()) + " " + r.formFields["a"].string());
    });
    auto session = URLSession::create(URLSessionConfiguration::ephemeralSessionConfiguration());
    const std::string value = "0123456789abcdef";
    for (int i = 0; i < 5; ++i) {
        URLRequest form(*URL::parse(server.baseURL(HostRole::BackEnd) + "/r" + std::to_string(i)));
        form.setHTTPMethod("POST");
        form.setValueForHTTPHeaderField("application/x-www-form-urlencoded", "Content-Type");
        form.setHTTPBody(dataFromString("a=" + value));
        // The 18 is 2 characters of "a=" plus 16 of the value. It shows that the cut applies to
        // the logged copy and not to what the handler receives.
        EXPECT_EQ(sandboxLogTestSend(*session, form).second, "18 " + value) << "the handler sees it all";
    }
    URLRequest json(*URL::parse(server.baseURL(HostRole::BackEnd) + "/rj"));
    json.setHTTPMethod("POST");
    json.setValueForHTTPHeaderField("application/json", "Content-Type");
    json.setHTTPBody(dataFromString(R"({"k":"0123456789"})"));
    sandboxLogTestSend(*session, json);
    // At 7 bytes this body fits within the 8, so it is logged whole and its JSON is kept.
    json.setHTTPBody(dataFromString(R"({"k":1})"));
    sandboxLogTestSend(*session, json);

    auto logged = server.receivedRequests();
    // Of /r0 to /r4 and the two JSON requests, the last three remain: /r4 and both JSON ones. The
    // count is that of the kept entries, not of all seven that came.
    ASSERT_EQ(logged.size(), 3u);
    EXPECT_EQ(server.requestCount(), 3u);
    EXPECT_EQ(logged[0].path, "/r4") << "the oldest went first";
    // The body and the field are cut separately. The first 8 bytes of the body hold just 6 of the
    // value, while the logged field has 8, so it was cut from the full value and not parsed from
    // the cut body.
    EXPECT_EQ(logged[0].body, "a=012345");
    EXPECT_EQ(logged[0].formFields["a"].string(), "01234567");
    EXPECT_EQ(logged[1].body, R"({"k":"01)");
    EXPECT_TRUE(logged[1].json.isNull()) << "no JSON is kept of a cut body";
    EXPECT_EQ(logged[2].json["k"].intValue(), 1);
}

// Makes a CA and a server certificate it signed for `names` (a subject-alternative-name list), and
// writes them with the key as the sandbox's three files in `folder`.
bool sandboxTestWriteForeignFiles(const std::string& folder, const char* names)
{
    // One key serves both certificates. That is enough for a chain that verifies, and the key file
    // written below matches the server certificate.
    auto key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>(EVP_EC_gen("P-256"), &EVP_PKEY_free);
    // Builds either certificate. A null issuer makes it self-signed: it then names itself as
    // issuer, which is the form of a CA root.
    auto make = [&](bool isCA, X509* issuer) {
        X509* cert = X509_new();
        // The field counts from zero, so 2 means X.509 version 3, the version that allows
        // extensions.
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), isCA ? 1 : 2);
        // Starts an hour in the past and lasts 30 days, so the dates give no reason to reject the
        // files.
        X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert), 30L * 24 * 3600);
        X509_set_pubkey(cert, key.get());
        X509_NAME_add_entry_by_txt(X509_get_subject_name(cert), "CN", MBSTRING_ASC,
            reinterpret_cast<const unsigned char*>(isCA ? "Other CA" : "other"), -1, -1, 0);
        X509_set_issuer_name(cert, X509_get_subject_name(issuer ? issuer : cert));
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        X509V3_set_ctx(&context, issuer ? issuer : cert, cert, nullptr, nullptr, 0);
        auto extend = [&](int nid, const char* value) {
            X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
            // Adds a copy, so the extension made here still has to be freed.
            X509_add_ext(cert, extension, -1);
            X509_EXTENSION_free(extension);
        };
        extend(NID_basic_constraints, isCA ? "critical,CA:TRUE" : "critical,CA:FALSE");
        if (!isCA) {
            extend(NID_ext_key_usage, "serverAuth");
            extend(NID_subject_alt_name, names);
        }
        // Signing comes last because the signature covers everything set before it; a later change
        // would make the certificate invalid.
        X509_sign(cert, key.get(), EVP_sha256());
        return std::unique_ptr<X509, decltype(&X509_free)>(cert, &X509_free);
    };
    // The CA comes first, since the server certificate takes its issuer name from it.
    auto ca = make(true, nullptr);
    auto server = make(false, ca.get());
    auto write = [](const std::string& path, auto&& writer) {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (!file)
            return false;
        const bool ok = writer(file) == 1;
        // The file is closed in either case, and a failing close counts as a failed write, since
        // buffered data may reach the disk only then.
        return std::fclose(file) == 0 && ok;
    };
    // Stops at the first file that cannot be written and returns false, which ends the calling
    // test.
    return write(TestCertificates::caPath(folder), [&](std::FILE* f) { return PEM_write_X509(f, ca.get()); })
        && write(TestCertificates::certificatePath(folder),
            [&](std::FILE* f) { return PEM_write_X509(f, server.get()); })
        && write(TestCertificates::keyPath(folder), [&](std::FILE* f) {
               return PEM_write_PrivateKey(f, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
           });
}

std::string sandboxTestReadFile(const std::string& path)
{
    // Binary mode and no parsing: the text is used just to tell whether a file changed.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(TestCertificatesTest, StoredFilesAreReusedOnlyWhileTheyMakeAServerTrustedThroughTheStoredCA)
{
    namespace fs = std::filesystem;
    const std::string root = ::testing::TempDir() + "/sandbox-reuse-" + std::to_string(::getpid());
    fs::remove_all(root);
    const std::string other = root + "/other";
    // A complete and valid set, but from a different CA. Copying parts of it over a good set gives
    // files that are each well formed and do not belong together.
    ASSERT_TRUE(TestCertificates::ensure(other));
    const std::string foreign = root + "/foreign";
    fs::create_directories(foreign);
    // The chain itself is sound here; the one thing wrong is that its name is not the host the
    // servers run on.
    ASSERT_TRUE(sandboxTestWriteForeignFiles(foreign, "DNS:example.com"));
    const std::string wide = root + "/wide";
    fs::create_directories(wide);
    // The names cover the loopback addresses and localhost, so these files would be good enough by
    // themselves. In the case that uses them, the folder's permissions are the reason to replace
    // them.
    ASSERT_TRUE(sandboxTestWriteForeignFiles(wide, "IP:127.0.0.1,IP:::1,DNS:localhost"));

    struct Case {
        const char* what;
        // Files copied over a good set: from which folder, which of them.
        std::string from;
        // Functions that turn a folder into the path of one file, so the same entry gives both the
        // source and the target of a copy.
        std::vector<std::string (*)(const std::string&)> files;
        bool openFolder = false;
    };
    const Case cases[] = {
        { "a server certificate of another CA", other,
            { &TestCertificates::certificatePath, &TestCertificates::keyPath } },
        { "another CA", other, { &TestCertificates::caPath } },
        { "another key", other, { &TestCertificates::keyPath } },
        { "a chain for another host", foreign,
            { &TestCertificates::caPath, &TestCertificates::certificatePath, &TestCertificates::keyPath } },
        { "a good chain in a folder others could write to", wide,
            { &TestCertificates::caPath, &TestCertificates::certificatePath, &TestCertificates::keyPath },
            true },
    };
    for (const Case& c : cases) {
        const std::string folder = root + "/case";
        fs::remove_all(folder);
        // Starts from a good set, so the copied files are all that differs from files that would
        // be reused.
        ASSERT_TRUE(TestCertificates::ensure(folder));
        for (auto path : c.files)
            fs::copy_file(path(c.from), path(folder), fs::copy_options::overwrite_existing);
        // Done after the first ensure() and the copies, so the folder is open when the second
        // ensure() looks at it.
        if (c.openFolder)
            ::chmod(folder.c_str(), 0777);
        // Read after copying. Where the CA was not among the copied files, this is the good set's
        // own CA, and even that has to be replaced: the set is renewed as a whole.
        const std::string planted = sandboxTestReadFile(TestCertificates::caPath(folder));

        ASSERT_TRUE(TestCertificates::ensure(folder)) << c.what;
        EXPECT_NE(sandboxTestReadFile(TestCertificates::caPath(folder)), planted) << c.what << ": new files";
        // Also covers the opened folder: ensure() has to take all rights of group and others away
        // again.
        EXPECT_EQ(fs::status(folder).permissions() & (fs::perms::group_all | fs::perms::others_all),
            fs::perms::none)
            << c.what;

        // What a client trusts is what the servers present.
        SandboxServer::Options options;
        options.certificateFolder = folder;
        SandboxServer server(options);
        std::string error;
        ASSERT_TRUE(server.start(&error)) << c.what << ": " << error;
        server.handle(
            HostRole::BackEnd, "", "/t", [](const SandboxRequest&) { return SandboxReply::text("tls"); });
        auto configuration = URLSessionConfiguration::ephemeralSessionConfiguration();
        configuration.addTrustedAuthority(server.trustedAuthority());
        auto session = URLSession::create(configuration);
        // The request succeeds only if the new files fit together: the client trusts the CA the
        // server names, and the listener must present a certificate which that CA signed for this
        // host.
        auto answer = sandboxLogTestSend(
            *session, URLRequest(*URL::parse(server.baseURL(HostRole::BackEnd, true) + "/t")));
        EXPECT_EQ(answer.second, "tls") << c.what;
    }
    fs::remove_all(root);
}

// A stop right after start() reaches every server although start() does not wait for the accept loops
// (a server stopped before its accept loop ran would keep its thread, and stop() would never return).
// The body of a GET of the address through a new session of the configuration, once answered (empty when
// no answer came within 10 s).
std::string bodyOf(const URLSessionConfiguration& configuration, const std::string& address)
{
    bool done = false;
    std::string body;
    auto session = URLSession::create(configuration);
    session
        ->dataTask(URLRequest(*URL::parse(address)),
            [&](const Data& data, const std::shared_ptr<const URLResponse>&, const URLError*) {
                body = stringFromData(data);
                done = true;
            })
        ->resume();
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return done; }, 10.0));
    return body;
}

TEST(SandboxServerLifeTest, StopRightAfterStartEndsEveryServerAndAStartAgainServes)
{
    SandboxServer::Options options;
    // Without TLS the start is shorter, so the stop follows sooner after the servers begin to run.
    options.https = false;
    SandboxServer server(options);
    // Repeated because the outcome depends on how the threads are timed; one round could pass by
    // luck.
    for (int round = 0; round < 5; ++round) {
        std::string error;
        ASSERT_TRUE(server.start(&error)) << error;
        EXPECT_TRUE(server.isRunning());
        for (HostRole role : kAllHostRoles)
            EXPECT_GT(server.port(role), 0);
        server.stop();
        EXPECT_FALSE(server.isRunning());
        // A stopped server reports port 0, so an old port number cannot be taken for a live one.
        EXPECT_EQ(server.port(HostRole::BackEnd), 0);
    }
    std::string error;
    // After all those rounds the same object has to start and answer a request, not merely report
    // that it runs.
    ASSERT_TRUE(server.start(&error)) << error;
    server.handle(
        HostRole::BackEnd, "", "/up", [](const SandboxRequest&) { return SandboxReply::text("up"); });
    EXPECT_EQ(bodyOf(URLSessionConfiguration::defaultSessionConfiguration(),
                  server.baseURL(HostRole::BackEnd) + "/up"),
        "up");
}

// A host goes on while the servers are made: once beginStart() returns, every role's ports and the
// authority's file are there, and requests sent then, plain and over TLS, wait in the backlog and are
// answered once the servers run.
TEST(SandboxServerLifeTest, BeginStartGivesThePortsAtOnceAndServesWhatWasSentBeforeTheServersWereMade)
{
    namespace fs = std::filesystem;
    const std::string folder = ::testing::TempDir() + "/sandbox-begin-" + std::to_string(::getpid());
    // An empty folder means that beginStart() has to make the certificate files itself, as the
    // check of the CA file below confirms.
    fs::remove_all(folder);
    SandboxServer::Options options;
    options.certificateFolder = folder;
    SandboxServer server(options);
    std::string error;
    ASSERT_TRUE(server.beginStart(&error)) << error;
    std::set<int> ports;
    for (HostRole role : kAllHostRoles) {
        ports.insert(server.port(role, false));
        ports.insert(server.port(role, true));
    }
    EXPECT_EQ(ports.size(), kAllHostRoles.size() * 2);
    EXPECT_FALSE(ports.count(0));
    EXPECT_TRUE(fs::exists(server.caFile()));

    struct Case {
        HostRole role;
        bool secure;
    };
    const Case cases[] = { { HostRole::BackEnd, false }, { HostRole::BackEnd, true },
        { HostRole::Passport, true }, { HostRole::PaymentServer, true }, { HostRole::ContentHost, false } };
    // The handlers are installed between beginStart() and finishStart(), before any request is
    // sent. The reply names its role and listener, so an answer from the wrong port would show.
    for (const auto& c : cases)
        server.handle(c.role, "", "/early", [](const SandboxRequest& r) {
            return SandboxReply::text(std::string(hostRoleName(r.role)) + (r.secure ? " tls" : " plain"));
        });
    auto configuration = URLSessionConfiguration::defaultSessionConfiguration();
    configuration.addTrustedAuthority(server.trustedAuthority());
    auto session = URLSession::create(configuration);
    // Sized in advance and never resized, because the callbacks write into their slots by index,
    // in whatever order the answers come.
    std::vector<std::string> bodies(std::size(cases));
    std::vector<long> errors(std::size(cases), 0);
    std::size_t answered = 0;
    // All requests are sent before finishStart(), which is the point of the test. The index is
    // captured by value, since the loop variable has moved on when a callback runs.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        session
            ->dataTask(URLRequest(*URL::parse(server.baseURL(cases[i].role, cases[i].secure) + "/early")),
                [&, i](const Data& data, const std::shared_ptr<const URLResponse>&, const URLError* failure) {
                    bodies[i] = stringFromData(data);
                    errors[i] = failure ? failure->code() : 0;
                    ++answered;
                })
            ->resume();
    }
    ASSERT_TRUE(server.finishStart(&error)) << error;
    // Answers are counted together with failures, so the wait ends even if a request fails; the
    // errors are then checked one by one.
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return answered == std::size(cases); }, 10.0));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(errors[i], 0) << i;
        EXPECT_EQ(
            bodies[i], std::string(hostRoleName(cases[i].role)) + (cases[i].secure ? " tls" : " plain"));
    }
    server.stop();
    fs::remove_all(folder);
}

// A stop while the servers of a beginStart() are still being made waits for them and ends every one,
// its sockets closed; a start again serves.
TEST(SandboxServerLifeTest, StopRightAfterBeginStartEndsTheServersBeingMade)
{
    // Default options, in contrast to the test of start(): the TLS port is the one examined here.
    SandboxServer server;
    for (int round = 0; round < 5; ++round) {
        std::string error;
        ASSERT_TRUE(server.beginStart(&error)) << error;
        EXPECT_TRUE(server.isRunning());
        // Noted before the stop, because port() answers 0 afterwards and the number is needed to
        // try a connection.
        const int port = server.port(HostRole::Passport, true);
        EXPECT_GT(port, 0);
        // finishStart() is never called in these rounds, so stop() alone has to wait for the
        // servers being made.
        server.stop();
        EXPECT_FALSE(server.isRunning());
        EXPECT_EQ(server.port(HostRole::Passport, true), 0);
        // Nothing listens there any more.
        const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // A listening socket left open would still accept this connection into its backlog, even
        // with no server behind it, so a refused connect shows that the socket is closed.
        EXPECT_NE(::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << round;
        ::close(socket);
    }
    std::string error;
    ASSERT_TRUE(server.start(&error)) << error;
    server.handle(
        HostRole::Passport, "", "/up", [](const SandboxRequest&) { return SandboxReply::text("up"); });
    auto configuration = URLSessionConfiguration::defaultSessionConfiguration();
    configuration.addTrustedAuthority(server.trustedAuthority());
    // A full request over TLS on the restarted server shows that the interrupted starts left it
    // usable.
    EXPECT_EQ(bodyOf(configuration, server.baseURL(HostRole::Passport, true) + "/up"), "up");
}

} // namespace
