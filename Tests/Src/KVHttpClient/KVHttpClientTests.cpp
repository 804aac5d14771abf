#include "Src/KVHttpClient/KVHttpClient.h"

#include "KVCommonLibs/KVCommon/KVNetwork/KVNetworkNotifications.h"
#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "KVHttpClientTestSupport.h"
#include "Platform/Foundation/Logger.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/Regex.h"
#include "Platform/Net/HTTPSessionManager.h"
#include "Platform/Net/Reachability.h"
#include "Platform/Net/RequestSerializer.h"
#include "PlumoraCommonLibs/Crypto/KVPBEUtil.h"
#include "Src/KVHttpClient/KVAFNNetworkClient.h"

using platform::Value;
using sandbox::HostRole;
using sandbox::SandboxReply;
using sandbox::SandboxRequest;
using sandbox::SandboxServer;

namespace kvhttptest {
namespace {

Value envelopeOf(const Value& fields, bool encryptReply)
{
    auto data = KVPBEUtil::pbeEncodeString(queryStringNoEncodeFromDictionary(fields));
    Value parameters = Value::dictionary({ { "service", "test_echo" }, { "data", data.value_or("") } });
    if (encryptReply)
        parameters.set("encryptReply", "1");
    return parameters;
}

std::shared_ptr<Outcome> send(
    const std::string& address, const std::string& method, const std::optional<Value>& parameters)
{
    auto outcome = std::make_shared<Outcome>();
    KVHttpClient::sendRequest(address, method, parameters, KVHttpClientTest::onSuccess(outcome),
        KVHttpClientTest::onFailure(outcome));
    EXPECT_FALSE(outcome->done()) << "callbacks never run inside the call";
    return outcome;
}

class KVHttpClientRoundTripTest : public KVHttpClientTest {
protected:
    std::shared_ptr<Outcome> roundTrip(
        const std::string& address, const std::string& method, const std::optional<Value>& parameters)
    {
        auto outcome = send(address, method, parameters);
        EXPECT_TRUE(runUntil([&] { return outcome->done(); }));
        settle();
        EXPECT_EQ(outcome->successes + outcome->failures, 1);
        return outcome;
    }
};

TEST_F(KVHttpClientRoundTripTest, EncryptedEnvelopeThereAndBackWithTheAppHeaders)
{
    envelope().installEchoOperation(server(), HostRole::BackEnd, kEcho);
    Value fields = Value::dictionary({ { "partner", "KV_IPHONE" }, { "amount", 100 } });
    auto outcome = roundTrip(url(HostRole::BackEnd, kEcho), "POST", envelopeOf(fields, true));
    ASSERT_EQ(outcome->successes, 1) << outcome->message;
    EXPECT_EQ(outcome->reply["responseCode"], Value("0000")) << outcome->reply.toJSON();
    EXPECT_EQ(
        outcome->reply["fields"], Value::dictionary({ { "partner", "KV_IPHONE" }, { "amount", "100" } }));
    EXPECT_FALSE(outcome->reply.contains("encryptFalg")) << "the opened reply replaces the outer one";

    auto request = server().lastRequest(HostRole::BackEnd, kEcho);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, "POST");
    EXPECT_TRUE(request->query.empty());
    EXPECT_EQ(request->formFields["service"], Value("test_echo"));
    EXPECT_EQ(request->header("terminal"), "12");
    EXPECT_EQ(request->header("terminalType"), "QAV_IOS");
    EXPECT_EQ(request->header("User-Agent"), request->header("qavUserAgent"));
    EXPECT_TRUE(platform::Regex::matches(request->header("User-Agent"),
        "^[^/]*/[^ ]* \\([^;]*; iPhone iOS [^;]*; Scale/[0-9]+\\.[0-9]{2}\\)$"))
        << request->header("User-Agent");
}

TEST_F(KVHttpClientRoundTripTest, GetPutsTheFormInTheQuery)
{
    envelope().installEchoOperation(server(), HostRole::BackEnd, kEcho);
    auto outcome = roundTrip(
        url(HostRole::BackEnd, kEcho), "GET", envelopeOf(Value::dictionary({ { "a", "1" } }), false));
    ASSERT_EQ(outcome->successes, 1) << outcome->message;
    EXPECT_EQ(outcome->reply["fields"], Value::dictionary({ { "a", "1" } }));
    auto request = server().lastRequest(HostRole::BackEnd, kEcho);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, "GET");
    EXPECT_EQ(request->queryFields["service"], Value("test_echo"));
    EXPECT_TRUE(request->body.empty());
}

TEST_F(KVHttpClientRoundTripTest, TheSharedSessionIsConfiguredOnce)
{
    auto& manager = KVAFNNetworkClient::shareAFNNetworkClient().manager();
    EXPECT_EQ(manager, KVAFNNetworkClient::shareAFNNetworkClient().manager());
    EXPECT_EQ(manager->requestSerializer().timeoutInterval(), 28.0);
    auto request
        = manager->requestSerializer().requestWithMethod("GET", url(HostRole::BackEnd, kEcho), Value());
    ASSERT_TRUE(request);
    EXPECT_EQ(request->timeoutInterval(), 28.0);
    EXPECT_EQ(request->cachePolicy(), platform::net::URLRequest::CachePolicy::ReloadIgnoringLocalCacheData);
    EXPECT_EQ(KVAFNNetworkClient::protocolClassNames(),
        (std::vector<std::string> { "KVURLProtocol", "NQSessionProtocol" }));
    EXPECT_FALSE(manager->baseURL());
}

TEST_F(KVHttpClientRoundTripTest, NullsAreRemovedFromDictionariesAndArrays)
{
    server().handle(HostRole::BackEnd, "", "/ridozaze/test/array.do",
        [](const SandboxRequest&) { return SandboxReply::text(R"([1,null,{"a":null}])", "text/plain"); });
    server().handle(HostRole::BackEnd, "", "/ridozaze/test/dict.do", [](const SandboxRequest&) {
        return SandboxReply::text(
            R"({"gone":null,"kept":"null","deep":{"x":null,"y":[null,1]}})", "text/html");
    });
    auto array = roundTrip(url(HostRole::BackEnd, "/ridozaze/test/array.do"), "GET", std::nullopt);
    EXPECT_EQ(array->reply, Value::array({ 1, Value::dictionary() }));
    auto dict = roundTrip(url(HostRole::BackEnd, "/ridozaze/test/dict.do"), "POST", Value::dictionary());
    EXPECT_EQ(dict->reply,
        Value::dictionary(
            { { "kept", "null" }, { "deep", Value::dictionary({ { "y", Value::array({ 1 }) } }) } }));
}

TEST_F(KVHttpClientRoundTripTest, TheEncryptFlagsPresenceDecides)
{
    std::string cipher
        = sandbox::BackendEnvelope::encrypt(R"({"responseCode":"0000","v":null})", kSessionKey).value();
    server().handle(HostRole::BackEnd, "", "/ridozaze/test/flag0.do", [cipher](const SandboxRequest&) {
        return SandboxReply::json(
            Value::dictionary({ { "encryptFalg", "0" }, { "responseContent", cipher } }));
    });
    server().handle(HostRole::BackEnd, "", "/ridozaze/test/broken.do", [](const SandboxRequest&) {
        return SandboxReply::json(
            Value::dictionary({ { "encryptFalg", "1" }, { "responseContent", "ABCDEF" } }));
    });
    auto flagged = roundTrip(url(HostRole::BackEnd, "/ridozaze/test/flag0.do"), "GET", std::nullopt);
    EXPECT_EQ(flagged->reply, Value::dictionary({ { "responseCode", "0000" } }));
    auto broken = roundTrip(url(HostRole::BackEnd, "/ridozaze/test/broken.do"), "GET", std::nullopt);
    EXPECT_EQ(broken->successes, 1);
    EXPECT_EQ(broken->reply, Value::dictionary());
}

TEST_F(KVHttpClientRoundTripTest, AReplyThatParsesIsDeliveredWhateverItsStatus)
{
    server().handle(HostRole::BackEnd, "", "/ridozaze/test/busy.do", [](const SandboxRequest&) {
        return SandboxReply::json(
            Value::dictionary({ { "responseCode", "9999" }, { "responseMsg", "忙" } }), 500);
    });
    auto outcome = roundTrip(url(HostRole::BackEnd, "/ridozaze/test/busy.do"), "POST", Value::dictionary());
    EXPECT_EQ(outcome->successes, 1) << outcome->message;
    EXPECT_EQ(outcome->reply["responseCode"], Value("9999"));
}

TEST_F(KVHttpClientRoundTripTest, AnEmptyReplyIs601)
{
    envelope().installEchoOperation(server(), HostRole::BackEnd, kEcho);
    server().setFault(
        HostRole::BackEnd, kEcho, SandboxServer::Fault { SandboxServer::Fault::Kind::EmptyBody });
    auto outcome = roundTrip(url(HostRole::BackEnd, kEcho), "POST", envelopeOf(Value::dictionary(), false));
    EXPECT_EQ(outcome->failures, 1);
    EXPECT_EQ(outcome->code, 601);
    EXPECT_EQ(outcome->message, "系统繁忙，请稍后再试(N601)");
}

TEST_F(KVHttpClientRoundTripTest, TransportFailuresCarryTheCodeAndTheHostTag)
{
    envelope().installEchoOperation(server(), HostRole::BackEnd, kEcho);
    server().setFault(
        HostRole::BackEnd, kEcho, SandboxServer::Fault { SandboxServer::Fault::Kind::DropConnection });
    auto dropped = roundTrip(url(HostRole::BackEnd, kEcho), "POST", envelopeOf(Value::dictionary(), false));
    EXPECT_EQ(dropped->failures, 1);
    EXPECT_GT(dropped->code, 0) << "the callback gets the absolute value";
    EXPECT_EQ(dropped->message, KVHttpClient::messageForError(-dropped->code, "f"));
    EXPECT_NE(dropped->message.find("f), "), std::string::npos) << dropped->message;

    server().setFault(
        HostRole::BackEnd, kEcho, SandboxServer::Fault { SandboxServer::Fault::Kind::NonJSONBody });
    auto garbled = roundTrip(url(HostRole::BackEnd, kEcho), "POST", envelopeOf(Value::dictionary(), false));
    EXPECT_EQ(garbled->failures, 1);
    EXPECT_EQ(garbled->message.rfind("系统繁忙, 请稍后再试(", 0), 0u) << garbled->message;
    EXPECT_NE(garbled->message.find("f)"), std::string::npos);
}

TEST_F(KVHttpClientRoundTripTest, ATimeOutOnThePassportHostIsTaggedE)
{
    auto& serializer = KVAFNNetworkClient::shareAFNNetworkClient().manager()->requestSerializer();
    serializer.setTimeoutInterval(5);
    server().handle(HostRole::Passport, "", "/login",
        [](const SandboxRequest&) { return SandboxReply::json(Value::dictionary()); });
    server().handle(HostRole::Chat, "", "/slow",
        [](const SandboxRequest&) { return SandboxReply::json(Value::dictionary()); });
    SandboxServer::Fault delay { SandboxServer::Fault::Kind::Delay };
    delay.delaySeconds = 2.0;
    server().setFault(HostRole::Passport, "/login", delay);
    server().setFault(HostRole::Chat, "/slow", delay);
    auto passport = send(url(HostRole::Passport, "/login"), "POST", Value::dictionary());
    auto untagged = send(url(HostRole::Chat, "/slow"), "GET", std::nullopt);
    serializer.setTimeoutInterval(KVAFNNetworkClient::kTimeoutInterval);
    // Past both time-outs on the clock, long before the server answers in real time.
    clock().advance(6);
    ASSERT_TRUE(runUntil([&] { return passport->done() && untagged->done(); }, 1));
    settle();
    EXPECT_EQ(passport->failures, 1);
    EXPECT_EQ(untagged->failures, 1);
    EXPECT_EQ(passport->code, 1001);
    EXPECT_EQ(passport->message, "连接服务器超时(-1001e), 请检查你的网络或稍后重试");
    EXPECT_EQ(untagged->code, 1001);
    EXPECT_EQ(untagged->message, "连接服务器超时(-1001), 请检查你的网络或稍后重试");
}

TEST_F(KVHttpClientRoundTripTest, OfflineFailsTheSandboxsHostsWhenAsked)
{
    envelope().installEchoOperation(server(), HostRole::BackEnd, kEcho);
    platform::net::Reachability::shared().setStatus(platform::net::Reachability::Status::NotReachable);
    platform::net::Reachability::shared().setOfflineAppliesToLoopback(true);
    auto offline = roundTrip(url(HostRole::BackEnd, kEcho), "POST", envelopeOf(Value::dictionary(), false));
    platform::net::Reachability::shared().setOfflineAppliesToLoopback(false);
    platform::net::Reachability::shared().setStatus(std::nullopt);
    EXPECT_EQ(offline->failures, 1);
    EXPECT_EQ(offline->code, 1009);
    EXPECT_EQ(offline->message, "无法连接到服务器(-1009f), 请检查你的网络或稍后重试");
    EXPECT_TRUE(server().receivedRequests(HostRole::BackEnd, kEcho).empty()) << "nothing left the client";
}

TEST_F(KVHttpClientRoundTripTest, ARequestThatCannotBeBuiltFailsOnTheMainQueue)
{
    auto outcome = std::make_shared<Outcome>();
    auto task = KVHttpClient::sendRequest(
        "not an address", "GET", std::nullopt, onSuccess(outcome), onFailure(outcome));
    EXPECT_EQ(task, nullptr);
    EXPECT_FALSE(outcome->done());
    runUntil([&] { return outcome->done(); }, 1.0);
    EXPECT_EQ(outcome->failures, 1);
    EXPECT_EQ(outcome->code, 1000);
}

TEST(KVHttpClientMessagesTest, TheMessageTable)
{
    struct Case {
        long code;
        const char* expected;
    };
    const Case cases[] = {
        { -1001, "连接服务器超时(-1001f), 请检查你的网络或稍后重试" },
        { -1007, "太多HTTP重定向(-1007f), 请检查你的网络或稍后重试" },
        { -1009, "无法连接到服务器(-1009f), 请检查你的网络或稍后重试" },
        { -1004, "无法连接到服务器(-1004f), 请检查你的网络或稍后重试" },
        { -1203, "无法连接到服务器(-1203f), 请检查你的网络或稍后重试" },
        { -1011, "系统繁忙, 请稍后再试(-1011f)" },
        { -1008, "系统繁忙, 请稍后再试(-1008f)" },
        { -1010, "系统繁忙, 请稍后再试(-1010f)" },
        { -1199, "系统繁忙, 请稍后再试(-1199f)" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(KVHttpClient::messageForError(c.code, "f"), c.expected) << c.code;
    EXPECT_EQ(
        KVHttpClient::messageForError(-1001, "f", false), "连接服务器超时(-1001), 请检查你的网络或稍后重试");
}

TEST(KVHttpClientSettingsTest, AnAddressGoesToTheMessageServerWhenItStartsWithItsBase)
{
    struct Case {
        const char* base;
        const char* url;
        bool expected;
    };
    const Case cases[] = {
        { "https://im.example", "https://im.example/msg", true },
        { "https://im.example", "https://im.example", true },
        { "https://im.example", "https://other.example/msg", false },
        { "https://im.example", "http://im.example/msg", false },
        { "https://im.example", "", false },
        { "", "https://im.example/msg", false }, // no message server set
        { "", "", false },
    };
    for (const auto& c : cases) {
        KVHttpClientSettings::setMessageServerBaseURL(c.base);
        EXPECT_EQ(KVHttpClientSettings::isMessageServerURL(c.url), c.expected) << c.base << " " << c.url;
    }
    KVHttpClientSettings::reset();
    EXPECT_TRUE(KVHttpClientSettings::isMessageServerURL(KVHttpClientSettings::messageServerBaseURL() + "/x"))
        << "the built-in server counts after a reset";
}

TEST(KVHttpClientSettingsTest, AnOperationsAddressHasTheBackEndsRootExactlyOnce)
{
    struct Case {
        const char* base;
        const char* path;
        const char* expected;
    };
    const Case cases[] = {
        { "https://f.example", "user/a.do", "https://f.example/ridozaze/user/a.do" },
        { "https://f.example/", "user/a.do", "https://f.example/ridozaze/user/a.do" },
        { "https://f.example//", "user/a.do", "https://f.example/ridozaze/user/a.do" },
        { "https://f.example/ridozaze", "user/a.do", "https://f.example/ridozaze/user/a.do" },
        { "https://f.example/ridozaze/", "user/a.do", "https://f.example/ridozaze/user/a.do" },
        { "https://f.example:8443/api", "x.do", "https://f.example:8443/api/ridozaze/x.do" },
        { "https://f.example/ridozazex", "x.do", "https://f.example/ridozazex/ridozaze/x.do" },
        { "https://f.example", "", "https://f.example/ridozaze/" },
        { "", "x.do", "/ridozaze/x.do" },
    };
    for (const auto& c : cases) {
        KVHttpClientSettings::setBackEndBaseURL(c.base);
        EXPECT_EQ(KVHttpClientSettings::backEndOperationURL(c.path), c.expected) << c.base << " " << c.path;
    }
    KVHttpClientSettings::reset();
    EXPECT_EQ(KVHttpClientSettings::backEndOperationURL("y.do"),
        KVHttpClientSettings::backEndBaseURL() + "/ridozaze/y.do")
        << "the built-in base has no root of its own";
}

TEST_F(KVHttpClientRoundTripTest, LogLinesHideTheEnvelopeAndSecrets)
{
    auto sink = std::make_shared<platform::Logger::MemorySink>();
    platform::Logger::addSink(sink);
    envelope().installEchoOperation(server(), HostRole::BackEnd, kEcho);
    server().setFault(
        HostRole::BackEnd, kEcho, SandboxServer::Fault { SandboxServer::Fault::Kind::DropConnection });
    Value parameters = envelopeOf(Value::dictionary({ { "a", "1" } }), false);
    parameters.set("loginPassword", "secret-pw");
    roundTrip(url(HostRole::BackEnd, kEcho), "POST", parameters);
    server().handle(HostRole::BackEnd, "", "/ridozaze/test/array.do", [](const SandboxRequest&) {
        return SandboxReply::json(Value::array({ Value::dictionary({ { "token", "T0K3N" } }) }));
    });
    roundTrip(url(HostRole::BackEnd, "/ridozaze/test/array.do"), "GET", std::nullopt);
    platform::Logger::removeSink(sink);

    bool sawFailure = false;
    bool sawSuccess = false;
    for (const auto& message : sink->messages()) {
        EXPECT_EQ(message.message.find(parameters["data"].string()), std::string::npos) << message.message;
        EXPECT_EQ(message.message.find("secret-pw"), std::string::npos) << message.message;
        EXPECT_EQ(message.message.find("T0K3N"), std::string::npos) << message.message;
        if (message.message.find("POST FAILED: ") != std::string::npos) {
            sawFailure = true;
            EXPECT_EQ(message.flag, 1u);
            EXPECT_NE(message.message.find("service=test_echo"), std::string::npos);
        }
        if (message.message.find("GET SUCCESS: ") != std::string::npos) {
            sawSuccess = true;
            EXPECT_EQ(message.flag, 16u) << "reply bodies only at the verbose level";
        }
    }
    EXPECT_TRUE(sawFailure);
    EXPECT_TRUE(sawSuccess);
}

TEST_F(KVHttpClientRoundTripTest, UploadSendsAMultipartFormThroughItsOwnSession)
{
    server().handle(HostRole::BackEnd, "POST", "/ridozaze/upload.do", [](const SandboxRequest& request) {
        Value reply = Value::dictionary({ { "files", static_cast<long>(request.files.size()) },
            { "left", nullptr }, { "user", request.field("userId") } });
        if (!request.files.empty()) {
            reply.set("name", request.files[0].name);
            reply.set("fileName", request.files[0].fileName);
            reply.set("content", request.files[0].content);
        }
        return SandboxReply::json(reply);
    });
    auto outcome = std::make_shared<Outcome>();
    KVHttpClient::uploadFileTo(url(HostRole::BackEnd, "/ridozaze/upload.do"),
        Value::dictionary({ { "userId", "u1" } }), platform::dataFromString("PNGDATA"), "photo", "a.png",
        "image/png", onSuccess(outcome), onFailure(outcome));
    ASSERT_TRUE(runUntil([&] { return outcome->done(); }));
    ASSERT_EQ(outcome->successes, 1) << outcome->message;
    EXPECT_EQ(outcome->reply["files"], Value(1));
    EXPECT_EQ(outcome->reply["user"], Value("u1"));
    EXPECT_EQ(outcome->reply["name"], Value("photo"));
    EXPECT_EQ(outcome->reply["fileName"], Value("a.png"));
    EXPECT_EQ(outcome->reply["content"], Value("PNGDATA"));
    EXPECT_TRUE(outcome->reply.contains("left")) << "upload replies are passed on unchanged";
    auto request = server().lastRequest(HostRole::BackEnd, "/ridozaze/upload.do");
    ASSERT_TRUE(request);
    EXPECT_FALSE(request->headers.contains("terminalType")) << "none of the shared session's headers";

    server().setFault(HostRole::BackEnd, "/ridozaze/upload.do",
        SandboxServer::Fault { SandboxServer::Fault::Kind::DropConnection });
    auto failed = std::make_shared<Outcome>();
    KVHttpClient::uploadFileTo(url(HostRole::BackEnd, "/ridozaze/upload.do"), Value::dictionary(),
        platform::Data { 1 }, "f", "f.bin", "application/octet-stream", onSuccess(failed), onFailure(failed));
    ASSERT_TRUE(runUntil([&] { return failed->done(); }));
    EXPECT_EQ(failed->failures, 1);
    EXPECT_LT(failed->code, 0) << "uploads pass the code as reported";
    EXPECT_EQ(failed->message, KVHttpClient::messageForError(failed->code, {}, false));
}

// Last in this file: the Content-Type it sets stays on the shared serializer for the process.
TEST_F(KVHttpClientRoundTripTest, ARequestToTheMessageServerSwitchesTheContentTypeForGood)
{
    KVHttpClientSettings::setMessageServerBaseURL(server().baseURL(HostRole::Chat));
    server().handle(HostRole::Chat, "", "/msg",
        [](const SandboxRequest&) { return SandboxReply::json(Value::dictionary()); });
    envelope().installEchoOperation(server(), HostRole::BackEnd, kEcho);
    roundTrip(url(HostRole::Chat, "/msg"), "POST", Value::dictionary({ { "m", "hi" } }));
    auto later = roundTrip(
        url(HostRole::BackEnd, kEcho), "POST", envelopeOf(Value::dictionary({ { "a", "1" } }), false));
    EXPECT_EQ(later->successes, 1);
    auto request = server().lastRequest(HostRole::BackEnd, kEcho);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->header("Content-Type"), "application/x-www-form-urlencoded; charset=utf-8");
}

} // namespace
} // namespace kvhttptest

#include "Platform/Device/Device.h"

namespace kvhttptest {
namespace {

TEST(KVAFNNetworkClientTest, TheUserAgentIsASCIIEvenForANonLatinModel)
{
    auto& device = platform::device::Device::current();
    const std::string model = device.model();
    device.setModel("iPhone 中文");
    KVHttpClientSettings::setScreenScale(3.0);
    const std::string agent = KVAFNNetworkClient::userAgent();
    device.setModel(model);
    KVHttpClientSettings::reset();
    for (unsigned char c : agent)
        EXPECT_LT(c, 0x80) << agent;
    EXPECT_NE(agent.find("(iPhone zhong wen; iPhone iOS "), std::string::npos) << agent;
    EXPECT_NE(agent.find("; Scale/3.00)"), std::string::npos) << agent;
}

} // namespace
} // namespace kvhttptest
