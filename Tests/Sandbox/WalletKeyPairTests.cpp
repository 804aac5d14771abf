#include "Sandbox/Backend/Keys/WalletKeyPair.h"

#include "Platform/Foundation/DataEncoding.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Testing/TestEnvironment.h"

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

} // namespace
