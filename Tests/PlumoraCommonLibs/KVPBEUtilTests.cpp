#include "PlumoraCommonLibs/Crypto/CryptoUtil.h"
#include "PlumoraCommonLibs/Crypto/KVPBEUtil.h"

#include "KVCommonLibs/KVCommon/KVCryptoSettings.h"
#include "KVCommonLibs/KVCommon/Protocols/KVUserInfoProtocol.h"
#include "KVCommonLibs/KVFoundation/Crypto/KVSymmetricCipher.h"
#include "Platform/Injection/Injector.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>

namespace {

class FakeUser : public KVUserInfoProtocol {
public:
    std::string key;
    std::string getRandomString() override { return key; }
    void setRandomString(const std::string& randomString) override { key = randomString; }
};

class KVPBEUtilTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        user_ = std::make_shared<FakeUser>();
        user_->key = "0123456789ABCDEF";
        platform::Injector::defaultInjector().bind<KVUserInfoProtocol>(user_);
    }
    void TearDown() override { platform::Injector::defaultInjector().unbind<KVUserInfoProtocol>(); }
    std::shared_ptr<FakeUser> user_;
};

constexpr const char* kPlain = "partner=KV_IPHONE&amount=100";
constexpr const char* kCipher = "6873B1347FD41B74E6B7D68B16C3654ABBA4585167D1D1ACBD889C44234A2AFD";

TEST_F(KVPBEUtilTest, KnownVectorWithTheSessionKeyAndTheSalt)
{
    EXPECT_EQ(KVCryptoSettings::pbeSalt(), "qd731648");
    EXPECT_EQ(KVPBEUtil::pbeEncodeString(std::string(kPlain)), kCipher);
    EXPECT_EQ(KVPBEUtil::pbeDecryptString(std::string(kCipher)), kPlain);
    std::string lower = kCipher;
    for (auto& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(KVPBEUtil::pbeDecryptString(lower), kPlain);
}

TEST_F(KVPBEUtilTest, TheKeyIsReadAtEveryCall)
{
    auto first = KVPBEUtil::pbeEncodeString(std::string(kPlain));
    user_->key = "ZYXWVUTSRQPONMLK";
    auto second = KVPBEUtil::pbeEncodeString(std::string(kPlain));
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    EXPECT_EQ(KVPBEUtil::pbeDecryptString(first), std::nullopt) << "the old text does not open with the new key";
    EXPECT_EQ(KVPBEUtil::pbeDecryptString(second), kPlain);
}

TEST_F(KVPBEUtilTest, NoUserOrNoKeyGivesNothing)
{
    user_->key = "";
    EXPECT_EQ(KVPBEUtil::pbeEncodeString(std::string(kPlain)), std::nullopt);
    platform::Injector::defaultInjector().unbind<KVUserInfoProtocol>();
    EXPECT_EQ(KVPBEUtil::pbeEncodeString(std::string(kPlain)), std::nullopt);
    EXPECT_EQ(KVPBEUtil::pbeDecryptString(std::string(kCipher)), std::nullopt);
    EXPECT_EQ(KVPBEUtil::pbeEncodeString(std::nullopt), std::nullopt);
}

TEST(CryptoUtilTest, CipherLengthsFollowThePadding)
{
    for (std::size_t n : { 0u, 1u, 7u, 8u, 9u, 16u, 31u }) {
        auto hex = CryptoUtil::encryptString(std::string(n, 'x'), std::string("pw"), std::string("salt1234"));
        ASSERT_TRUE(hex);
        EXPECT_EQ(hex->size(), 16 * (n / 8 + 1)) << n;
        EXPECT_EQ(CryptoUtil::decryptString(hex, std::string("pw"), std::string("salt1234")), std::string(n, 'x'));
        EXPECT_EQ(*hex, CryptoUtil::encryptString(std::string(n, 'x'), std::string("pw"), std::string("salt1234")))
            << "the vector is derived, not random";
    }
    EXPECT_EQ(CryptoUtil::encryptString(std::string("a"), std::nullopt, std::string("s")), std::nullopt);
    EXPECT_EQ(CryptoUtil::decryptString(std::string("00"), std::string("p"), std::nullopt), std::nullopt);
}

TEST(CryptoUtilTest, WrongPasswordOrDamagedTextGivesNothing)
{
    auto hex = CryptoUtil::encryptString(std::string("some plain text"), std::string("right"), std::string("qd731648"));
    ASSERT_TRUE(hex);
    int opened = 0;
    for (const char* password : { "wrong", "right2", "Right", "" }) {
        auto plain = CryptoUtil::decryptString(hex, std::string(password), std::string("qd731648"));
        opened += plain == std::optional<std::string>("some plain text") ? 1 : 0;
    }
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(CryptoUtil::decryptString(hex->substr(0, hex->size() - 2), std::string("right"), std::string("qd731648")),
        std::nullopt);
}

TEST(CryptoUtilTest, KeyLengthRules)
{
    platform::Data data(32, 0x41);
    platform::Data key20(20, 0x11);
    platform::Data key24 = key20;
    key24.resize(24, 0);
    platform::Data vector(16, 0x22);
    auto a = CryptoUtil::encryptedUsingAlgorithm(KVSymmetricCipher::AES128, data, key20, vector, KVSymmetricCipher::PKCS7Padding);
    auto b = CryptoUtil::encryptedUsingAlgorithm(KVSymmetricCipher::AES128, data, key24, vector, KVSymmetricCipher::PKCS7Padding);
    ASSERT_TRUE(a);
    EXPECT_EQ(a, b) << "a 20-byte AES key is used as 24 bytes with zeros appended";

    platform::Data longKey = platform::dataFromString("abcdefghijklmnop");
    auto des = CryptoUtil::encryptedUsingAlgorithm(KVSymmetricCipher::DES, data, longKey, {}, KVSymmetricCipher::PKCS7Padding);
    auto desShort = CryptoUtil::encryptedUsingAlgorithm(KVSymmetricCipher::DES, data, platform::dataFromString("abcdefgh"),
        {}, KVSymmetricCipher::PKCS7Padding);
    EXPECT_EQ(des, desShort);
    auto back = CryptoUtil::decryptedDataUsingAlgorithm(KVSymmetricCipher::DES, *des, longKey, {}, KVSymmetricCipher::PKCS7Padding);
    EXPECT_EQ(back, data);

    auto ecb = CryptoUtil::encryptedUsingAlgorithm(KVSymmetricCipher::TripleDES, data, longKey, vector,
        KVSymmetricCipher::PKCS7Padding | KVSymmetricCipher::ECBMode);
    ASSERT_TRUE(ecb);
    EXPECT_EQ(platform::Data(ecb->begin(), ecb->begin() + 8), platform::Data(ecb->begin() + 8, ecb->begin() + 16))
        << "ECB: equal blocks give equal cipher blocks";
}

TEST(CryptoUtilTest, HexConversion)
{
    EXPECT_EQ(CryptoUtil::hexStringForData(platform::Data { 0xAB, 0x01 }), "AB01");
    EXPECT_EQ(CryptoUtil::hexStringForData(platform::Data {}), "");
    EXPECT_EQ(CryptoUtil::dataForHexString(std::string("abc")), (platform::Data { 0xAB, 0xC0 }));
    EXPECT_EQ(CryptoUtil::dataForHexString(std::string("")), platform::Data {});
    EXPECT_EQ(CryptoUtil::hexStringForData(std::nullopt), std::nullopt);
}

TEST(CryptoUtilTest, RandomKeysAreSixteenDistinctLettersAndDigits)
{
    std::set<std::string> keys;
    for (int i = 0; i < 200; ++i) {
        std::string key = CryptoUtil::generateRandomKey();
        ASSERT_EQ(key.size(), 16u);
        EXPECT_EQ(std::set<char>(key.begin(), key.end()).size(), 16u) << key;
        for (char c : key)
            EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << key;
        keys.insert(key);
    }
    EXPECT_EQ(keys.size(), 200u);
}

} // namespace
