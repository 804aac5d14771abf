// The sandbox's payment server on its own: the envelope it opens, the sessions it keeps in the store and
// the replies it answers, called directly without the network.
#include "KVCommonLibs/KVFoundation/RSA/KVRSACryptor.h"
#include "Platform/Foundation/DataEncoding.h"
#include "Sandbox/Backend/BackendEnvelope.h"
#include "Sandbox/Backend/Keys/WalletKeyPair.h"
#include "Sandbox/PaymentServer/PaymentServer.h"
#include "Sandbox/Store/SandboxStore.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;
using sandbox::PaymentServer;

class PaymentServerTest : public ::testing::Test {
protected:
    void SetUp() override { PaymentServer::defineTables(store_); }

    // A request as the sandbox parses it.
    static sandbox::SandboxRequest post(
        const std::string& path, const std::string& data, const std::string& session = {})
    {
        sandbox::SandboxRequest request;
        request.method = "POST";
        request.secure = true;
        request.path = std::string(PaymentServer::kBasePath) + "/" + path;
        request.formFields.set("data", data);
        if (!session.empty())
            request.headers.set("Cookie", std::string(PaymentServer::kSessionCookie) + "=" + session);
        return request;
    }

    // A text encrypted under the server's public key, as the client sends the description.
    static std::string rsa(const std::string& text)
    {
        auto key = KVRSACryptor::publicKeyWithBase64(PaymentServer::publicKeyBase64());
        auto cipher = KVRSACryptor::encryptWithPublicKey(
            *key, KVRSACryptor::kPKCS1Padding, platform::Data(text.begin(), text.end()));
        return platform::DataEncoding::base64(*cipher);
    }

    // The session id of a reply's cookie.
    static std::string sessionOf(const sandbox::SandboxReply& reply)
    {
        for (const auto& cookie : reply.setCookies) {
            const std::string prefix = std::string(PaymentServer::kSessionCookie) + "=";
            if (cookie.rfind(prefix, 0) == 0)
                return cookie.substr(prefix.size(), cookie.find(';') - prefix.size());
        }
        return {};
    }

    sandbox::SandboxStore store_;
};

TEST_F(PaymentServerTest, TheDescriptionOpensASessionWhoseKeyOpensTheFollowingRequests)
{
    const std::string description = R"({"clientKey":"Ab3dE6gH","authInfo":{}})";
    auto init = PaymentServer::handle(store_, post(PaymentServer::cashierInitPaths()[0], rsa(description)));
    const std::string session = sessionOf(init);
    ASSERT_FALSE(session.empty());
    ASSERT_EQ(init.setCookies.size(), 1u);
    EXPECT_NE(init.setCookies[0].find("Path=/sdkservice"), std::string::npos);
    EXPECT_NE(init.setCookies[0].find("HttpOnly"), std::string::npos);
    EXPECT_NE(init.setCookies[0].find("Secure"), std::string::npos);
    EXPECT_EQ(PaymentServer::sessionKey(store_, session), std::optional<std::string>("Ab3dE6gH"));
    EXPECT_EQ(PaymentServer::receivedTexts(store_, PaymentServer::cashierInitPaths()[0]),
        std::vector<std::string> { description });

    const std::string params = R"({"payOrderId":"P1"})";
    auto cipher = sandbox::BackendEnvelope::encrypt(params, "Ab3dE6gH", PaymentServer::kSalt);
    auto echo = PaymentServer::handle(store_, post(PaymentServer::kEchoPath, *cipher, session));
    auto body = Value::fromJSON(echo.body);
    ASSERT_TRUE(body);
    EXPECT_EQ((*body)["responseCode"], Value("0000"));
    auto record = sandbox::BackendEnvelope::decrypt(
        (*body)["responseData"].string(), "Ab3dE6gH", PaymentServer::kSalt);
    EXPECT_EQ(record, std::optional<std::string>(R"({"echo":{"payOrderId":"P1"}})"));
}

TEST_F(PaymentServerTest, DataThatDoesNotOpenIsRefusedInTheFormOfThePath)
{
    struct Case {
        std::string path;
        std::string data;
        std::string session;
        std::string field;
        std::string code;
    };
    auto init = PaymentServer::handle(
        store_, post("showCashier/showCashier.do", rsa(R"({"clientKey":"K1234567"})")));
    const std::string session = sessionOf(init);
    const std::string otherKey = *sandbox::BackendEnvelope::encrypt("{}", "Other123", PaymentServer::kSalt);
    const std::vector<Case> cases = {
        { "pays/submitPays.do", otherKey, session, "responseCode", "0013" },
        { "pays/submitPays.do", otherKey, "", "responseCode", "0013" },
        { "pays/submitPays.do", otherKey, "unknown", "responseCode", "0013" },
        { "user/cancelContract.do", otherKey, session, "errorCode", "0013" },
        { "pays/submitPays.do", "bm90IHJzYQ==", session, "responseCode", "9999" },
        { "showCashier/showCashier.do", "bm90IHJzYQ==", "", "errorCode", "9999" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + " " + c.session);
        auto body = Value::fromJSON(PaymentServer::handle(store_, post(c.path, c.data, c.session)).body);
        ASSERT_TRUE(body);
        EXPECT_EQ((*body)[c.field], Value(c.code));
    }
    EXPECT_TRUE(PaymentServer::receivedTexts(store_, "pays/submitPays.do").empty());
}

TEST_F(PaymentServerTest, StoredRepliesRawBodiesAndSessionEndHeaders)
{
    auto init = PaymentServer::handle(
        store_, post("showCashier/showCashier.do", rsa(R"({"clientKey":"K1234567"})")));
    const std::string session = sessionOf(init);
    const std::string cipher = *sandbox::BackendEnvelope::encrypt("{}", "K1234567", PaymentServer::kSalt);
    PaymentServer::setReply(store_, "user/cancelContract.do",
        Value::dictionary({ { "success", true }, { "data", Value::dictionary({ { "a", 1 } }) } }));
    PaymentServer::setSetting(store_, PaymentServer::kSessionTimeoutSetting, "true");
    auto reply = PaymentServer::handle(store_, post("user/cancelContract.do", cipher, session));
    auto body = Value::fromJSON(reply.body);
    ASSERT_TRUE(body);
    EXPECT_EQ(sandbox::BackendEnvelope::decrypt((*body)["data"].string(), "K1234567", PaymentServer::kSalt),
        std::optional<std::string>(R"({"a":1})"));
    EXPECT_EQ(reply.headers.value("sdk.session.timeout"), std::optional<std::string>("true"));
    PaymentServer::setSetting(store_, PaymentServer::kSessionTimeoutSetting, std::nullopt);
    PaymentServer::setRawReply(store_, "user/cancelContract.do", "[1]");
    reply = PaymentServer::handle(store_, post("user/cancelContract.do", cipher, session));
    EXPECT_EQ(reply.body, "[1]");
    EXPECT_FALSE(reply.headers.value("sdk.session.timeout"));
    // Without a stored reply a legacy path answers success and a 2.0 path "0000", both without record.
    auto legacy
        = Value::fromJSON(PaymentServer::handle(store_, post("showCashier/showCashier.do", rsa("{}"))).body);
    EXPECT_EQ((*legacy)["success"], Value(true));
    EXPECT_FALSE(legacy->contains("data"));
    auto v2 = Value::fromJSON(PaymentServer::handle(store_, post("pays/x.do", cipher, session)).body);
    EXPECT_EQ((*v2)["responseCode"], Value("0000"));
    EXPECT_FALSE(v2->contains("responseData"));
}

} // namespace
