#include "Sandbox/Backend/Keys/WalletKeyPair.h"

#include "Platform/Foundation/DataEncoding.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Testing/TestEnvironment.h"
#include "Sandbox/Backend/Keys/SandboxKeys.h"
#include "Sandbox/PaymentServer/PaymentServer.h"
#include "Sandbox/SandboxServer.h"

#include <gtest/gtest.h>

namespace {

TEST(SandboxWalletKeyPairTest, KeptInItsFolderAcrossStarts)
{
    platform::testing::TestEnvironment environment;
    const std::string folder = environment.home() + "/sandbox";
    std::string error;
    auto first = sandbox::WalletKeyPair::ensure(folder, &error);
    ASSERT_TRUE(first) << error;
    auto again = sandbox::WalletKeyPair::ensure(folder, &error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(first->publicKeyBase64(), again->publicKeyBase64());
    auto attributes
        = platform::FileManager::attributesOfItem(folder + "/" + sandbox::WalletKeyPair::kFileName);
    ASSERT_TRUE(attributes);
    EXPECT_EQ(attributes->posixPermissions & 0777, 0600u);

    // A spoiled file is replaced by a new pair.
    ASSERT_TRUE(platform::FileManager::writeAtomically(
        folder + "/" + sandbox::WalletKeyPair::kFileName, std::string_view("junk"), 0600));
    auto fresh = sandbox::WalletKeyPair::ensure(folder, &error);
    ASSERT_TRUE(fresh) << error;
    EXPECT_NE(fresh->publicKeyBase64(), first->publicKeyBase64());
}

TEST(SandboxWalletKeyPairTest, PrivateHalfOpensSignsAndEncryptsBlockWise)
{
    auto keys = sandbox::WalletKeyPair::generate();
    ASSERT_TRUE(keys);
    EXPECT_EQ(keys->publicKeyBase64().size(), 392u);
    EXPECT_FALSE(keys->decrypt({}));
    auto produced = keys->encryptWithPrivateKey(platform::Data(246, 'x'));
    ASSERT_TRUE(produced);
    EXPECT_EQ(produced->size(), 512u);
    auto signature = keys->signSHA1("text");
    ASSERT_TRUE(signature);
    EXPECT_EQ(platform::DataEncoding::dataFromBase64(*signature)->size(), 256u);
    EXPECT_FALSE(keys->decryptBase64("not base64"));
}

TEST(SandboxWalletKeyPairTest, APairKeptForItsUseIsMadeAndStoredOnlyThen)
{
    platform::testing::TestEnvironment environment;
    const std::string folder = environment.home() + "/waiting";
    const std::string file = folder + "/" + sandbox::WalletKeyPair::kFileName;
    auto waiting = sandbox::WalletKeyPair::ensureWhenUsed(folder);
    ASSERT_TRUE(waiting);
    EXPECT_FALSE(waiting->isMade());
    EXPECT_FALSE(platform::FileManager::fileExists(file)) << "nothing is made before the first use";

    // The first use makes the pair and stores it owner-only; the private half works on it.
    const std::string publicKey = waiting->publicKeyBase64();
    EXPECT_EQ(publicKey.size(), 392u);
    EXPECT_TRUE(waiting->isMade());
    auto attributes = platform::FileManager::attributesOfItem(file);
    ASSERT_TRUE(attributes);
    EXPECT_EQ(attributes->posixPermissions & 0777, 0600u);
    auto signature = waiting->signSHA1("text");
    ASSERT_TRUE(signature);

    // Read back, by either road, as the same pair; the stored file is not made again.
    const auto stored = platform::FileManager::contentsAtPath(file);
    auto again = sandbox::WalletKeyPair::ensureWhenUsed(folder);
    EXPECT_FALSE(again->isMade()) << "a stored pair is read at its first use too";
    EXPECT_EQ(again->publicKeyBase64(), publicKey);
    EXPECT_TRUE(again->isMade());
    EXPECT_EQ(platform::FileManager::contentsAtPath(file), stored);
    EXPECT_EQ(again->signSHA1("text"), signature) << "PKCS #1 v1.5 signatures are deterministic";
    EXPECT_EQ(sandbox::WalletKeyPair::ensure(folder)->publicKeyBase64(), publicKey);
}

TEST(SandboxKeysTest, ANewHomeMakesEachPairAtItsFirstUse)
{
    platform::testing::TestEnvironment environment;
    const auto before = sandbox::PaymentServer::keys();
    const std::string home = environment.home() + "/new";
    sandbox::SandboxServer::Options options;
    options.certificateFolder = home;
    sandbox::SandboxServer server(options);
    std::string error;
    ASSERT_TRUE(sandbox::SandboxKeys::keepIn(server, home, &error)) << error;
    auto stored = [&home](const std::string& folder) {
        return platform::FileManager::fileExists(home + folder + sandbox::WalletKeyPair::kFileName);
    };
    EXPECT_FALSE(stored("/"));
    EXPECT_FALSE(stored("/PaymentKey/"));
    ASSERT_TRUE(server.walletKeys()->signSHA1("patch"));
    EXPECT_TRUE(stored("/"));
    EXPECT_FALSE(stored("/PaymentKey/")) << "one pair's use makes no other";
    EXPECT_FALSE(sandbox::PaymentServer::keys()->isMade());
    EXPECT_EQ(sandbox::PaymentServer::publicKeyBase64().size(), 392u);
    EXPECT_TRUE(stored("/PaymentKey/"));
    sandbox::PaymentServer::setKeys(before);
}

TEST(SandboxKeysTest, AHomeKeepsItsThreePairsAcrossRestartsAndAnotherHomeGetsItsOwn)
{
    platform::testing::TestEnvironment environment;
    // The payment server's pair is the process's; this test puts back the one it found.
    const auto before = sandbox::PaymentServer::keys();
    struct Pairs {
        std::string wallet, login, payment;
    };
    auto start = [](const std::string& folder) {
        sandbox::SandboxServer::Options options;
        options.certificateFolder = folder;
        sandbox::SandboxServer server(options);
        std::string error;
        EXPECT_TRUE(sandbox::SandboxKeys::keepIn(server, folder, &error)) << error;
        auto login = sandbox::WalletKeyPair::ensure(folder + "/" + sandbox::SandboxKeys::kLoginKeyFolder);
        auto wallet = server.walletKeys();
        return Pairs { wallet ? wallet->publicKeyBase64() : "", login ? login->publicKeyBase64() : "",
            sandbox::PaymentServer::publicKeyBase64() };
    };
    const std::string home = environment.home() + "/first";
    const Pairs first = start(home);
    ASSERT_EQ(first.payment.size(), 392u);
    EXPECT_NE(first.wallet, first.payment);
    EXPECT_NE(first.login, first.payment);
    for (const char* file : { "/", "/LoginKey/", "/PaymentKey/" }) {
        auto attributes
            = platform::FileManager::attributesOfItem(home + file + sandbox::WalletKeyPair::kFileName);
        ASSERT_TRUE(attributes) << file;
        EXPECT_EQ(attributes->posixPermissions & 0777, 0600u) << file;
    }

    const Pairs again = start(home);
    EXPECT_EQ(again.wallet, first.wallet);
    EXPECT_EQ(again.login, first.login);
    EXPECT_EQ(again.payment, first.payment);

    const Pairs other = start(environment.home() + "/second");
    EXPECT_NE(other.wallet, first.wallet);
    EXPECT_NE(other.login, first.login);
    EXPECT_NE(other.payment, first.payment);
    sandbox::PaymentServer::setKeys(before);
}

} // namespace
