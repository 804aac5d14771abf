#include "Sandbox/SandboxServer.h"

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Net/HTTPURLResponse.h"
#include "Platform/Net/URLSession.h"
#include "Sandbox/TestCertificates.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

using namespace platform;
using namespace platform::net;
using namespace sandbox;

namespace {

class SandboxServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(server_.start(&error)) << error;
    }

    struct Reply {
        int status = 0;
        std::string body;
        std::string contentType;
        long error = 0;
    };
    Reply send(URLRequest request)
    {
        Reply reply;
        bool done = false;
        auto task = session_->dataTask(std::move(request),
            [&](const Data& data, const std::shared_ptr<const URLResponse>& response, const URLError* error) {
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
        return URLRequest(*URL::parse(server_.baseURL(role, secure) + path));
    }

    SandboxServer server_;
    std::shared_ptr<URLSession> session_ = [this] {
        auto configuration = URLSessionConfiguration::defaultSessionConfiguration();
        return URLSession::create(configuration);
    }();
};

TEST_F(SandboxServerTest, EveryRoleHasItsOwnPortsAndHandlersAreKeptApart)
{
    std::set<int> ports;
    for (HostRole role : kAllHostRoles) {
        ports.insert(server_.port(role, false));
        ports.insert(server_.port(role, true));
        EXPECT_EQ(hostRoleNamed(hostRoleName(role)), role);
    }
    EXPECT_EQ(ports.size(), kAllHostRoles.size() * 2);
    EXPECT_FALSE(ports.count(0));

    server_.handle(
        HostRole::BackEnd, "", "/same", [](const SandboxRequest&) { return SandboxReply::text("backend"); });
    server_.handle(HostRole::Passport, "", "/same",
        [](const SandboxRequest&) { return SandboxReply::text("passport"); });
    server_.handle(HostRole::StaticResources, "GET", "/files/*",
        [](const SandboxRequest& r) { return SandboxReply::text(r.path.substr(7)); });
    EXPECT_EQ(send(request(HostRole::BackEnd, "/same")).body, "backend");
    EXPECT_EQ(send(request(HostRole::Passport, "/same")).body, "passport");
    EXPECT_EQ(send(request(HostRole::StaticResources, "/files/a/b.zip")).body, "a/b.zip");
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
    auto form = request(HostRole::BackEnd, "/p?q=%E4%B8%AD&flag");
    form.setHTTPMethod("POST");
    form.setValueForHTTPHeaderField("application/x-www-form-urlencoded; charset=utf-8", "Content-Type");
    form.setValueForHTTPHeaderField("V", "X-Custom");
    form.setHTTPBody(dataFromString("service=a.b&data=x%2By+z"));
    send(form);
    auto json = request(HostRole::BackEnd, "/p");
    json.setHTTPMethod("POST");
    json.setValueForHTTPHeaderField("application/json", "Content-Type");
    json.setHTTPBody(dataFromString(R"({"k":[1,2]})"));
    send(json);

    auto logged = server_.receivedRequests(HostRole::BackEnd, "/p");
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(logged[0].method, "POST");
    EXPECT_EQ(logged[0].queryFields["q"].string(), "中");
    EXPECT_TRUE(logged[0].queryFields.contains("flag"));
    EXPECT_EQ(logged[0].formFields["service"].string(), "a.b");
    EXPECT_EQ(logged[0].formFields["data"].string(), "x+y z");
    EXPECT_EQ(logged[0].field("data"), "x+y z");
    EXPECT_EQ(logged[0].header("x-custom"), "V");
    EXPECT_EQ(logged[1].json["k"][1].intValue(), 2);
    EXPECT_EQ(server_.lastRequest(HostRole::BackEnd, "/p")->body, R"({"k":[1,2]})");
    server_.clearLog();
    EXPECT_EQ(server_.requestCount(), 0u);
}

TEST_F(SandboxServerTest, FaultsHitTheirPathForTheirCount)
{
    server_.handle(HostRole::BackEnd, "", "/f", [](const SandboxRequest&) {
        return SandboxReply::json(Value::dictionary({ { "ok", 1 } }));
    });
    using Kind = SandboxServer::Fault::Kind;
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
    server_.clearFaults();
    EXPECT_EQ(send(request(HostRole::BackEnd, "/f")).body, R"({"ok":1})");
}

TEST_F(SandboxServerTest, HTTPSIsServedWithTheTestCAAndReusesItsFiles)
{
    server_.handle(HostRole::PaymentServer, "", "/s",
        [](const SandboxRequest& r) { return SandboxReply::text(r.secure ? "tls" : "plain"); });
    auto configuration = URLSessionConfiguration::defaultSessionConfiguration();
    configuration.addTrustedAuthority(server_.trustedAuthority());
    session_ = URLSession::create(configuration);
    EXPECT_EQ(send(request(HostRole::PaymentServer, "/s", true)).body, "tls");
    EXPECT_EQ(send(request(HostRole::PaymentServer, "/s", false)).body, "plain");

    std::string folder = ::testing::TempDir() + "/sandbox-certs-" + std::to_string(::getpid());
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(TestCertificates::ensure(folder));
    auto written = std::filesystem::last_write_time(TestCertificates::caPath(folder));
    ASSERT_TRUE(TestCertificates::ensure(folder));
    EXPECT_EQ(std::filesystem::last_write_time(TestCertificates::caPath(folder)), written)
        << "valid files are kept";
    auto perms = std::filesystem::status(TestCertificates::keyPath(folder)).permissions();
    EXPECT_EQ(perms & std::filesystem::perms::others_read, std::filesystem::perms::none);
}

// start() returns once every server accepts, so a stop right after it always reaches them (a server
// stopped before its accept loop ran would keep its thread, and stop() would never return).
TEST(SandboxServerLifeTest, StopRightAfterStartEndsEveryServerAndAStartAgainServes)
{
    SandboxServer::Options options;
    options.https = false;
    SandboxServer server(options);
    for (int round = 0; round < 5; ++round) {
        std::string error;
        ASSERT_TRUE(server.start(&error)) << error;
        EXPECT_TRUE(server.isRunning());
        for (HostRole role : kAllHostRoles)
            EXPECT_GT(server.port(role), 0);
        server.stop();
        EXPECT_FALSE(server.isRunning());
        EXPECT_EQ(server.port(HostRole::BackEnd), 0);
    }
    std::string error;
    ASSERT_TRUE(server.start(&error)) << error;
    server.handle(
        HostRole::BackEnd, "", "/up", [](const SandboxRequest&) { return SandboxReply::text("up"); });
    bool done = false;
    std::string body;
    auto session = URLSession::create(URLSessionConfiguration::defaultSessionConfiguration());
    session
        ->dataTask(URLRequest(*URL::parse(server.baseURL(HostRole::BackEnd) + "/up")),
            [&](const Data& data, const std::shared_ptr<const URLResponse>&, const URLError*) {
                body = stringFromData(data);
                done = true;
            })
        ->resume();
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return done; }, 10.0));
    EXPECT_EQ(body, "up");
}

} // namespace
