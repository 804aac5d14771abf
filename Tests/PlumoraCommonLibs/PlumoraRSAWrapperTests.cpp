/*
 * Checks that an RSA wrapper and a sandbox server holding the matching private key understand each
 * other's output. The fixture starts the server, installs an echo operation for its key pair and
 * makes that pair's public key the test environment's key. A test then encrypts through the shared
 * wrapper, posts the cipher text over HTTP and compares the JSON reply with the original text.
 * Environment and wrapper are process-wide singletons and the wrapper holds on to its first key,
 * so both are reset around a test. The key file the wrapper writes is checked for content, layout
 * and permissions.
 */
#include "PlumoraCommonLibs/RSA/PlumoraRSAWrapper.h"

#include "KVCommonLibs/KVFoundation/RSA/KVRSACryptor.h"
#include "KVCommonLibs/KVFoundation/RSA/KVRSAKeyPaths.h"
#include "Platform/Foundation/DataEncoding.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Net/HTTPURLResponse.h"
#include "Platform/Net/URL.h"
#include "Platform/Net/URLSession.h"
#include "Platform/Net/URLSessionConfiguration.h"
#include "Platform/Testing/PlatformTest.h"
#include "PlumoraCommonLibs/Environment/KVRemoteAPIEnvObject.h"
#include "Sandbox/Backend/Keys/WalletKeyPair.h"
#include "Sandbox/SandboxServer.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using platform::Value;

// Used both to install the operation and to build the request URL, so the two cannot drift apart.
constexpr const char* kRSAEchoPath = "/ridozaze/rsaEcho.do";

class PlumoraRSAWrapperTest : public platform::testing::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        std::string error;
        // A fatal failure here ends SetUp, and googletest then skips the test body.
        ASSERT_TRUE(server_.start(&error)) << error;
        keys_ = server_.walletKeys();
        ASSERT_TRUE(keys_);
        sandbox::WalletKeyPair::installEchoOperation(
            keys_, server_, sandbox::HostRole::BackEnd, kRSAEchoPath);
        // The sandbox's key is the test environment's key.
        KVRemoteAPIEnvObject::shareInstance().reset();
        KVRemoteAPIEnvObject::shareInstance().setTestPublicKey(keys_->publicKeyBase64());
        // Drops a key picked by earlier use, so that the test's first call picks the sandbox key
        // set just above.
        PlumoraRSAWrapper::shareInstance().reset();
    }
    void TearDown() override
    {
        // The singletons outlive the fixture; without these resets the next user in the process
        // would inherit this server's key.
        PlumoraRSAWrapper::shareInstance().reset();
        KVRemoteAPIEnvObject::shareInstance().reset();
        server_.stop();
        PlatformTest::TearDown();
    }

    // Posts the cipher text to the sandbox and answers its JSON reply.
    Value postToSandbox(const std::string& cipherText)
    {
        auto configuration = platform::net::URLSessionConfiguration::defaultSessionConfiguration();
        configuration.addTrustedAuthority(server_.trustedAuthority());
        auto session = platform::net::URLSession::create(configuration);
        platform::net::URLRequest request(
            *platform::net::URL::parse(server_.baseURL(sandbox::HostRole::BackEnd, true) + kRSAEchoPath));
        request.setHTTPMethod("POST");
        request.setValueForHTTPHeaderField("application/x-www-form-urlencoded", "Content-Type");
        // Base64 text can contain '+', '/' and '='. Unencoded in a form body, a '+' would be read
        // as a space and the cipher text would no longer decode.
        request.setHTTPBody(
            platform::dataFromString("data=" + platform::net::URL::percentEncode(cipherText)));
        Value reply;
        bool done = false;
        auto task = session->dataTask(std::move(request),
            [&](const platform::Data& data, const std::shared_ptr<const platform::net::URLResponse>&,
                const platform::net::URLError* error) {
                EXPECT_EQ(error, nullptr);
                // A body that is not JSON becomes an empty Value, so the caller's checks on the
                // reply fail instead of this callback.
                reply = Value::fromJSON(data).value_or(Value());
                done = true;
            });
        task->resume();
        // The callback writes to locals by reference, so the function has to wait for it before
        // returning. If the wait runs out, the expectation fails and the still empty reply is
        // returned.
        EXPECT_TRUE(runMainUntil([&] { return done; }, 30));
        session->invalidateAndCancel();
        return reply;
    }

    static std::vector<std::string> keyFileLines()
    {
        // A file that cannot be read gives no lines, which the caller's count check reports.
        auto contents = platform::FileManager::contentsAtPath(KVRSAKeyDirectoryPath() + "/sec_qav_root.pub");
        std::vector<std::string> lines;
        std::istringstream stream(contents ? platform::stringFromData(*contents) : std::string());
        for (std::string line; std::getline(stream, line);)
            lines.push_back(line);
        return lines;
    }

    sandbox::SandboxServer server_;
    std::shared_ptr<const sandbox::WalletKeyPair> keys_;
};

TEST_F(PlumoraRSAWrapperTest, TheEnvironmentAtFirstUsePicksTheKey)
{
    auto& environment = KVRemoteAPIEnvObject::shareInstance();
    auto& wrapper = PlumoraRSAWrapper::shareInstance();
    // With equal keys the comparisons below would pass whichever key was picked.
    ASSERT_NE(environment.productionPublicKey(), environment.testPublicKey());
    struct Case {
        long number;
        bool production;
    } cases[] = { { 0, false }, { 1, false }, { 2, false }, { 3, true } };
    for (const auto& c : cases) {
        // Without the reset the key of the previous case would stay in use. For number 3 the
        // production key is picked, and it stays after the number goes back to 0.
        wrapper.reset();
        environment.setRemoteAPIEnv(c.number);
        EXPECT_EQ(wrapper.ftisPublicKey(),
            c.production ? environment.productionPublicKey() : environment.testPublicKey())
            << c.number;
        // A later change of the number does not change the key in use.
        environment.setRemoteAPIEnv(c.production ? 0 : 3);
        EXPECT_EQ(wrapper.ftisPublicKey(),
            c.production ? environment.productionPublicKey() : environment.testPublicKey())
            << c.number;
    }
}

TEST_F(PlumoraRSAWrapperTest, TheSandboxOpensTheCipherTextAndItsRepliesCheckOut)
{
    const std::string password = "Pa55word!登录";
    auto cipher = PlumoraRSAWrapper::shareInstance().encryptForData(password);
    ASSERT_TRUE(cipher);
    EXPECT_EQ(cipher->size(), 344u);
    const Value reply = postToSandbox(*cipher);
    ASSERT_TRUE(reply.isDictionary()) << reply.description();
    EXPECT_EQ(reply["plain"].string(), password);

    auto& wrapper = PlumoraRSAWrapper::shareInstance();
    EXPECT_TRUE(wrapper.verifyRSASign(password, reply["signature"].string()));
    EXPECT_FALSE(wrapper.verifyRSASign(password + " ", reply["signature"].string()));
    EXPECT_FALSE(wrapper.verifyRSASign(password, ""));
    // The reverse direction: this data was made with the private key, so the public key opens it.
    EXPECT_EQ(wrapper.decryptForDataUsingPublicKey(reply["privateData"].string()),
        platform::dataFromString(password));
    // Cipher text made with the public key opens only with the private one.
    EXPECT_FALSE(wrapper.decryptForDataUsingPublicKey(*cipher));

    // A text the sandbox did not make does not open, and a spoiled one fails as a whole.
    auto spoiled = *platform::DataEncoding::dataFromBase64(*cipher);
    // One flipped bit is enough to break the block's decryption.
    spoiled[5] ^= 0x01;
    EXPECT_EQ(
        postToSandbox(platform::DataEncoding::base64(spoiled))["error"].string(), "the data does not open");
}

TEST_F(PlumoraRSAWrapperTest, BlockCountsAndTheKeyFileLayout)
{
    auto& wrapper = PlumoraRSAWrapper::shareInstance();
    EXPECT_FALSE(wrapper.encryptForData(""));
    // A 256-byte RSA block loses 11 bytes to PKCS#1 padding, leaving 245 for text. So 245 bytes
    // fill one block, and its 256 bytes make 344 Base64 characters; one byte more needs a second
    // block, and 512 bytes make 684.
    struct Case {
        std::size_t bytes;
        std::size_t characters;
    } cases[] = { { 245, 344 }, { 246, 684 } };
    for (const auto& c : cases) {
        const std::string text(c.bytes, 'w');
        auto cipher = wrapper.encryptForData(text);
        ASSERT_TRUE(cipher);
        EXPECT_EQ(cipher->size(), c.characters);
        EXPECT_EQ(keys_->decryptBase64(*cipher), text);
    }
    // 392 characters wrap into six lines of 64 and one of 8, which with the two marker lines gives
    // the nine lines expected below.
    ASSERT_EQ(keys_->publicKeyBase64().size(), 392u);
    const auto lines = keyFileLines();
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines.front(), "-----BEGIN PUBLIC KEY-----");
    EXPECT_EQ(lines.back(), "-----END PUBLIC KEY-----");
    for (std::size_t i = 1; i <= 6; ++i)
        EXPECT_EQ(lines[i].size(), 64u) << i;
    EXPECT_EQ(lines[7].size(), 8u);
    auto attributes = platform::FileManager::attributesOfItem(KVRSAKeyDirectoryPath() + "/sec_qav_root.pub");
    ASSERT_TRUE(attributes);
    // The mask drops the file type bits; 0600 leaves read and write to the owner alone.
    EXPECT_EQ(attributes->posixPermissions & 0777, 0600u);
}

TEST_F(PlumoraRSAWrapperTest, AStaleKeyFileIsRewrittenWithTheConfiguredKey)
{
    // A file left by an earlier run with the production key.
    ASSERT_TRUE(KVRSACryptor::savePublicKeyBase64(
        KVRemoteAPIEnvObject::shareInstance().productionPublicKey(), "sec_qav_root.pub"));
    auto cipher = PlumoraRSAWrapper::shareInstance().encryptForData("pay password");
    ASSERT_TRUE(cipher);
    EXPECT_EQ(KVRSACryptor::base64OfKeyFile("sec_qav_root.pub"), keys_->publicKeyBase64());
    // The sandbox can open this only if the encryption used its own key and not the production key
    // from the stale file.
    EXPECT_EQ(postToSandbox(*cipher)["plain"].string(), "pay password");
}

} // namespace
