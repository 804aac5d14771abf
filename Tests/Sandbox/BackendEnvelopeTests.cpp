// The back end's envelope against the client's encryption (KVPBEUtil), in both directions, signed in
// and signed out.
#include "Sandbox/Backend/BackendEnvelope.h"

#include "KVCommonLibs/KVCommon/Protocols/KVUserInfoProtocol.h"
#include "Platform/Injection/Injector.h"
#include "PlumoraCommonLibs/Crypto/KVPBEUtil.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;
using sandbox::BackendEnvelope;
using sandbox::SandboxRequest;

constexpr const char* kSessionKey = "0123456789ABCDEF";
constexpr const char* kFields = "partner=KV_IPHONE&amount=100&memo=中文";

class ClientUser : public KVUserInfoProtocol {
public:
    std::string key;
    std::string getRandomString() override { return key; }
    void setRandomString(const std::string& randomString) override { key = randomString; }
};

class BackendEnvelopeTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Injector::defaultInjector().bind<KVUserInfoProtocol>(user_); }
    void TearDown() override { platform::Injector::defaultInjector().unbind<KVUserInfoProtocol>(); }

    // The request a service builds: `data` encrypted by the client as it stands.
    SandboxRequest requestFromClient(const std::string& caller = {})
    {
        SandboxRequest request;
        request.formFields.set("service", "test_echo");
        request.formFields.set("data", KVPBEUtil::pbeEncodeString(std::string(kFields)).value_or(""));
        if (!caller.empty())
            request.headers.set("Cookie", "JSESSIONID=" + caller);
        return request;
    }

    // What the client reads from an encrypted reply.
    std::optional<Value> openedByClient(const sandbox::SandboxReply& reply)
    {
        auto body = Value::fromJSON(reply.body);
        if (!body || (*body)["encryptFalg"] != Value("1"))
            return std::nullopt;
        auto plain = KVPBEUtil::pbeDecryptString((*body)["responseContent"].string());
        if (!plain)
            return std::nullopt;
        return Value::fromJSON(*plain);
    }

    std::shared_ptr<ClientUser> user_ = std::make_shared<ClientUser>();
    BackendEnvelope envelope_;
};

const Value kContent = Value::dictionary({ { "responseCode", "0000" }, { "responseMsg", "成功" } });

TEST_F(BackendEnvelopeTest, SignedOutRequestsAndRepliesOpenWithTheSaltAloneKey)
{
    user_->key = "";
    SandboxRequest request = requestFromClient();
    ASSERT_FALSE(request.field("data").empty()) << "signed out, the client still encrypts";
    EXPECT_EQ(envelope_.envelopeKey(request), "");
    auto fields = envelope_.openData(request);
    ASSERT_TRUE(fields);
    EXPECT_EQ((*fields)["partner"], Value("KV_IPHONE"));
    EXPECT_EQ((*fields)["memo"], Value("中文"));
    EXPECT_EQ(BackendEnvelope::decrypt(request.field("data"), ""), kFields);

    auto reply = envelope_.encryptedReply(request, kContent);
    EXPECT_EQ(openedByClient(reply), kContent);
}

TEST_F(BackendEnvelopeTest, SignedInRequestsAndRepliesUseTheCallersSessionKey)
{
    user_->key = kSessionKey;
    envelope_.registerSessionKey("abc", kSessionKey);
    SandboxRequest request = requestFromClient("abc");
    auto fields = envelope_.openData(request);
    ASSERT_TRUE(fields);
    EXPECT_EQ((*fields)["amount"], Value("100"));
    EXPECT_EQ(openedByClient(envelope_.encryptedReply(request, kContent)), kContent);

    // Another caller without a session cannot open it.
    SandboxRequest stranger = request;
    stranger.headers.set("Cookie", "JSESSIONID=other");
    EXPECT_EQ(envelope_.openData(stranger), std::nullopt);
}

TEST_F(BackendEnvelopeTest, KeysThatDoNotMatchDoNotOpen)
{
    // The client holds a key the back end has forgotten (an expired session): the answer is 5015.
    user_->key = kSessionKey;
    EXPECT_EQ(envelope_.openData(requestFromClient()), std::nullopt);

    // The client signed out while the back end still knows its old key.
    envelope_.registerSessionKey("", kSessionKey);
    user_->key = "";
    EXPECT_EQ(envelope_.openData(requestFromClient()), std::nullopt);

    // A reply under the session key does not open for a signed-out client.
    user_->key = kSessionKey;
    auto reply = envelope_.encryptedReply(requestFromClient(), kContent);
    user_->key = "";
    EXPECT_EQ(openedByClient(reply), std::nullopt);
}

TEST_F(BackendEnvelopeTest, BothSidesProduceTheSameCipherText)
{
    for (const char* key : { "", kSessionKey, "ZYXWVUTSRQPONMLK" }) {
        user_->key = key;
        EXPECT_EQ(KVPBEUtil::pbeEncodeString(std::string(kFields)), BackendEnvelope::encrypt(kFields, key))
            << key;
    }
}

} // namespace
