/*
 * Checks the process-wide environment object, which turns an environment number into a wallet key
 * and a set of host addresses, and KVNetworkSettings, which reads and changes the hosts of the
 * environment in use. Every test works on the same shared instance, so the fixture resets it
 * afterwards. The tests switch the number, replace keys, hosts or the key source, then read the
 * results back through both classes.
 */
#include "PlumoraCommonLibs/Environment/KVRemoteAPIEnvObject.h"

#include "Platform/Foundation/DataEncoding.h"

#include <gtest/gtest.h>

namespace {

class KVRemoteAPIEnvObjectTest : public ::testing::Test {
protected:
    void TearDown() override { KVRemoteAPIEnvObject::shareInstance().reset(); }
};

TEST_F(KVRemoteAPIEnvObjectTest, StartsInEnvironmentZeroWithTheTestKey)
{
    auto& env = KVRemoteAPIEnvObject::shareInstance();
    EXPECT_EQ(&env, &KVRemoteAPIEnvObject::shareInstance());
    EXPECT_EQ(env.remoteAPIEnv(), 0);
    EXPECT_FALSE(env.isProduction());
    EXPECT_EQ(env.walletPublicKey(), env.testPublicKey());
    EXPECT_NE(env.productionPublicKey(), env.testPublicKey());
}

TEST_F(KVRemoteAPIEnvObjectTest, BuiltInKeysAreBase64OfA2048BitKey)
{
    auto& env = KVRemoteAPIEnvObject::shareInstance();
    for (const auto& key : { env.productionPublicKey(), env.testPublicKey() }) {
        // Base64 turns 3 bytes into 4 characters: 294 / 3 = 98 groups, and 98 * 4 = 392
        // characters, so a whole key has no padding.
        EXPECT_EQ(key.size(), 392u);
        auto der = platform::DataEncoding::dataFromBase64(key);
        ASSERT_TRUE(der);
        EXPECT_EQ(der->size(), 294u); // SubjectPublicKeyInfo of a 2048-bit RSA key
    }
}

TEST_F(KVRemoteAPIEnvObjectTest, EnvironmentPicksKeyAndHosts)
{
    auto& env = KVRemoteAPIEnvObject::shareInstance();
    env.setProductionPublicKey("PROD");
    env.setTestPublicKey("TEST");
    env.setAddressesOfEnvironment(3, { "https://b3", "https://p3", "https://e3", "https://s3" });
    env.setAddressesOfEnvironment(1, { "https://b1", "https://p1", "https://e1", "https://s1" });
    struct Case {
        long number;
        const char* key;
        const char* backEnd;
    };
    const Case cases[] = {
        { 3, "PROD", "https://b3" },
        { 1, "TEST", "https://b1" },
        { 7, "TEST", env.addressesOfEnvironment(0).backEndBaseURL.c_str() },
        { -1, "TEST", env.addressesOfEnvironment(0).backEndBaseURL.c_str() },
    };
    const std::string zeroBackEnd = env.addressesOfEnvironment(0).backEndBaseURL;
    for (const auto& c : cases) {
        // 7 and -1 have no hosts of their own. They fall back to the test key and to the hosts of
        // environment 0, while remoteAPIEnv() still reports the number that was set.
        env.setRemoteAPIEnv(c.number);
        EXPECT_EQ(env.remoteAPIEnv(), c.number);
        EXPECT_EQ(env.isProduction(), c.number == 3);
        EXPECT_EQ(env.walletPublicKey(), c.key) << c.number;
        const std::string expected = c.number == 3 ? "https://b3"
            : c.number == 1                        ? "https://b1"
                                                   : zeroBackEnd;
        EXPECT_EQ(KVNetworkSettings::backEndBaseURL(), expected) << c.number;
    }
    // 0 and back to 3: the same hosts as before.
    env.setRemoteAPIEnv(0);
    env.setRemoteAPIEnv(3);
    EXPECT_EQ(
        env.addresses(), (KVServerAddresses { "https://b3", "https://p3", "https://e3", "https://s3" }));
}

TEST_F(KVRemoteAPIEnvObjectTest, AWalletKeySourceAnswersEveryEnvironmentAtEachUse)
{
    auto& env = KVRemoteAPIEnvObject::shareInstance();
    int asked = 0;
    // The counter makes each call visible: made1 and then made2 show that the key is asked for
    // again at each use and not kept.
    env.setWalletPublicKeySource([&asked] { return "made" + std::to_string(++asked); });
    EXPECT_EQ(asked, 0) << "handing the source over asks it nothing";
    env.setRemoteAPIEnv(KVNetworkSettings::kProductionEnvironment);
    EXPECT_EQ(env.walletPublicKey(), "made1");
    EXPECT_EQ(env.walletPublicKeyForEnvironment(0), "made2");
    // A null source brings back the stored keys, so environment 3 answers with the production key
    // again.
    env.setWalletPublicKeySource(nullptr);
    EXPECT_EQ(env.walletPublicKey(), env.productionPublicKey());
    env.setWalletPublicKeySource([] { return std::string("made"); });
    env.reset();
    EXPECT_EQ(env.walletPublicKey(), env.testPublicKey()) << "a reset forgets the source";
}

TEST_F(KVRemoteAPIEnvObjectTest, SettingOneHostChangesOnlyTheEnvironmentInUse)
{
    auto& env = KVRemoteAPIEnvObject::shareInstance();
    const auto before = env.addressesOfEnvironment(0);
    env.setRemoteAPIEnv(3);
    // The setter writes into the environment selected at that moment, here 3, which is why the
    // hosts of environment 0 stay as they were.
    KVNetworkSettings::setStaticBaseURL("https://127.0.0.1:9");
    EXPECT_EQ(env.addresses().staticBaseURL, "https://127.0.0.1:9");
    EXPECT_EQ(env.addressesOfEnvironment(0), before);
    env.setAddressesOfEnvironment(9, { "x", "x", "x", "x" }); // no such environment: ignored
    // Reading an unknown number gives the hosts of environment 0, so this also shows that the
    // write above did not land there.
    EXPECT_EQ(env.addressesOfEnvironment(9), before);
}

TEST_F(KVRemoteAPIEnvObjectTest, LoginAddressesMatchWithoutTheirQuery)
{
    KVNetworkSettings::setLoginAddresses({ "https://e/login.html", "https://e/autoLogin.html" });
    EXPECT_TRUE(KVNetworkSettings::isLoginAddress("https://e/login.html"));
    EXPECT_TRUE(KVNetworkSettings::isLoginAddress("https://e/autoLogin.html?a=1"));
    // The address must match as a whole once the query is cut off; beginning with a listed address
    // is not enough.
    EXPECT_FALSE(KVNetworkSettings::isLoginAddress("https://e/login.html.evil"));
    EXPECT_FALSE(KVNetworkSettings::isLoginAddress("https://e/other.html"));
    KVNetworkSettings::setLoginAddresses({});
    EXPECT_FALSE(KVNetworkSettings::isLoginAddress("https://e/login.html"));
}

} // namespace
