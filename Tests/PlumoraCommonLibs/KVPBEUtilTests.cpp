/*
 * Checks password-based encryption at two levels: KVPBEUtil, which takes the key from the bound
 * user and the salt from KVCryptoSettings, and CryptoUtil, which is given both. Text is encrypted
 * to uppercase hex and decrypted back, with nullopt standing for failure or missing input. The
 * user binding and the salt are shared through static accessors, so a test that changes either has
 * to put it back. Fixed cipher texts pin the format, and a threaded test changes the key while
 * calls are running.
 */
#include "PlumoraCommonLibs/Crypto/CryptoUtil.h"
#include "PlumoraCommonLibs/Crypto/KVPBEUtil.h"

#include "KVCommonLibs/KVCommon/KVCryptoSettings.h"
#include "KVCommonLibs/KVCommon/Protocols/KVUserInfoProtocol.h"
#include "KVCommonLibs/KVFoundation/Crypto/KVSymmetricCipher.h"
#include "Platform/Injection/Injector.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

// Has no lock, so it suits only the single-threaded tests; the public field lets a test swap the
// key directly after binding.
class FakeUser : public KVUserInfoProtocol {
public:
    std::string key;
    std::string getRandomString() override { return key; }
    void setRandomString(const std::string& randomString) override { key = randomString; }
};

// Binds a fresh user with a known key before each test and unbinds it afterwards, so that no user
// stays in the default injector for later tests. The fixture keeps its own pointer in order to
// change the key or bind the same user again.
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
// The 28 bytes of kPlain are padded to 32, which gives 64 hex digits. The value holds only for the
// fixture's key together with the default salt.
constexpr const char* kCipher = "6873B1347FD41B74E6B7D68B16C3654ABBA4585167D1D1ACBD889C44234A2AFD";

TEST_F(KVPBEUtilTest, KnownVectorWithTheSessionKeyAndTheSalt)
{
    // Checked first because the fixed cipher texts depend on this default.
    EXPECT_EQ(KVCryptoSettings::pbeSalt(), "qd731648");
    EXPECT_EQ(KVPBEUtil::pbeEncodeString(std::string(kPlain)), kCipher);
    EXPECT_EQ(KVPBEUtil::pbeDecryptString(std::string(kCipher)), kPlain);
    // Encoding writes uppercase digits, but decoding has to accept lowercase ones too.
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
    // Both results are dereferenced below, so an empty one must end the test here.
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    EXPECT_EQ(KVPBEUtil::pbeDecryptString(first), std::nullopt)
        << "the old text does not open with the new key";
    EXPECT_EQ(KVPBEUtil::pbeDecryptString(second), kPlain);
}

// Signed out, the session key is the empty text: the envelope is still encrypted, with the key
// derived from the salt alone (worked out independently: MD5 applied 50 times to "qd731648").
TEST_F(KVPBEUtilTest, SignedOutTheKeyComesFromTheSaltAlone)
{
    constexpr const char* kSignedOutCipher
        = "BD731C62079EB5A06EBD8B4C0A4BA6923FDEB93F7CB822A2A0BC78F8033BD65A";
    user_->key = "";
    EXPECT_EQ(KVPBEUtil::pbeEncodeString(std::string(kPlain)), kSignedOutCipher);
    EXPECT_EQ(KVPBEUtil::pbeDecryptString(std::string(kSignedOutCipher)), kPlain);
    // The same result through CryptoUtil shows that an empty password is valid input, unlike a
    // null one.
    EXPECT_EQ(CryptoUtil::encryptString(std::string(kPlain), std::string(), KVCryptoSettings::pbeSalt()),
        kSignedOutCipher);
    EXPECT_EQ(KVPBEUtil::pbeDecryptString(std::string(kCipher)), std::nullopt)
        << "a signed-in text does not open";
    EXPECT_EQ(KVPBEUtil::pbeEncodeString(std::string()), "A57C4C28588FDC28") << "one block of padding";

    // Signing in again must bring back the original cipher text, so nothing derived from the empty
    // key may linger.
    user_->key = "0123456789ABCDEF";
    EXPECT_EQ(KVPBEUtil::pbeDecryptString(std::string(kSignedOutCipher)), std::nullopt);
    EXPECT_EQ(KVPBEUtil::pbeEncodeString(std::string(kPlain)), kCipher);
}

TEST_F(KVPBEUtilTest, NoUserGivesNothing)
{
    // Having no user bound differs from a user with an empty key: the first gives nullopt, the
    // second still encrypts.
    platform::Injector::defaultInjector().unbind<KVUserInfoProtocol>();
    EXPECT_EQ(KVPBEUtil::pbeEncodeString(std::string(kPlain)), std::nullopt);
    EXPECT_EQ(KVPBEUtil::pbeDecryptString(std::string(kCipher)), std::nullopt);
    // With the user back, the nullopt results below can only come from the null text.
    platform::Injector::defaultInjector().bind<KVUserInfoProtocol>(user_);
    EXPECT_EQ(KVPBEUtil::pbeEncodeString(std::nullopt), std::nullopt);
    EXPECT_EQ(KVPBEUtil::pbeDecryptString(std::nullopt), std::nullopt);
}

TEST_F(KVPBEUtilTest, AChangedSaltDerivesAnew)
{
    auto before = KVPBEUtil::pbeEncodeString(std::string(kPlain));
    // The salt is a shared setting. Without the reset() below, the fixed cipher texts in later
    // tests would no longer match.
    KVCryptoSettings::setPBESalt("other123");
    auto after = KVPBEUtil::pbeEncodeString(std::string(kPlain));
    EXPECT_EQ(after, CryptoUtil::encryptString(std::string(kPlain), user_->key, std::string("other123")));
    // Text made under the old salt does not open under the new one, and opens again once the salt
    // is restored.
    EXPECT_EQ(KVPBEUtil::pbeDecryptString(before), std::nullopt);
    KVCryptoSettings::reset();
    EXPECT_EQ(KVPBEUtil::pbeEncodeString(std::string(kPlain)), kCipher);
    EXPECT_EQ(KVPBEUtil::pbeDecryptString(before), kPlain);
}

TEST_F(KVPBEUtilTest, FailedDecryptionsLeaveTheNextOneWhole)
{
    std::string damaged = kCipher;
    // Picks a digit that is sure to differ; here the final D becomes 0. The change falls in the
    // last block, the one that carries the padding.
    damaged.back() = damaged.back() == '0' ? '1' : '0';
    // The cases are a damaged block, empty text, a single byte that is less than a block, and text
    // that is not hex. The good decryption afterwards shows that no failed call leaves state
    // behind.
    for (const std::string& bad : { damaged, std::string(), std::string("00"), std::string("zz") })
        EXPECT_EQ(KVPBEUtil::pbeDecryptString(bad), std::nullopt) << bad;
    EXPECT_EQ(KVPBEUtil::pbeDecryptString(std::string(kCipher)), kPlain);
}

// The user object hands out its key under a lock, as the session does.
class SwitchingUser : public KVUserInfoProtocol {
public:
    std::string getRandomString() override
    {
        // The returned copy is made before the lock is released, so a caller never sees a
        // half-written key.
        std::lock_guard lock(mutex_);
        return key_;
    }
    void setRandomString(const std::string& randomString) override
    {
        std::lock_guard lock(mutex_);
        key_ = randomString;
    }

private:
    std::mutex mutex_;
    // Equals the first entry of the test's key list, so results are already among the expected
    // ones before the first switch.
    std::string key_ = "0123456789ABCDEF";
};

// The main thread and the transport thread encrypt and decrypt at once while the key changes (a
// sign-in): every result is the text under one of the two keys, never a mix or a failure.
TEST(KVPBEUtilThreadTest, ConcurrentCallsWhileTheKeyChanges)
{
    auto user = std::make_shared<SwitchingUser>();
    platform::Injector::defaultInjector().bind<KVUserInfoProtocol>(user);
    const std::string keys[] = { "0123456789ABCDEF", "" };
    // Computed from explicit keys before any thread starts, so these do not depend on which key is
    // current.
    std::string expected[2];
    for (int k = 0; k < 2; ++k)
        expected[k] = *CryptoUtil::encryptString(std::string(kPlain), keys[k], KVCryptoSettings::pbeSalt());

    // Atomic because all four workers may add to it at once.
    std::atomic<int> wrong { 0 };
    std::atomic<bool> stop { false };
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 2000; ++i) {
                auto cipher = KVPBEUtil::pbeEncodeString(std::string(kPlain));
                // An empty optional differs from both strings, so a failed encryption is counted
                // as wrong too.
                if (cipher != expected[0] && cipher != expected[1])
                    ++wrong;
                // Whichever key is current, exactly one of the two texts opens.
                auto first = KVPBEUtil::pbeDecryptString(expected[0]);
                // nullopt is accepted here, since the other key may be current at that moment;
                // only opening to a different text is an error.
                if (first && *first != kPlain)
                    ++wrong;
            }
        });
    }
    std::thread switcher([&] {
        for (int i = 0; !stop; ++i)
            user->setRandomString(keys[i % 2]);
    });
    // The workers must finish first so that the key keeps changing during all their rounds. The
    // switcher loops until stop is set, so joining it any earlier would hang.
    for (auto& thread : threads)
        thread.join();
    stop = true;
    switcher.join();
    EXPECT_EQ(wrong, 0);
    // This test has no fixture to unbind the user, so it does so itself.
    platform::Injector::defaultInjector().unbind<KVUserInfoProtocol>();
}

TEST(CryptoUtilTest, CipherLengthsFollowThePadding)
{
    // The lengths lie on both sides of the 8-byte block boundary. A full block still gains a block
    // of padding: 7 bytes give 16 hex digits, 8 give 32 and 31 give 64.
    for (std::size_t n : { 0u, 1u, 7u, 8u, 9u, 16u, 31u }) {
        auto hex = CryptoUtil::encryptString(std::string(n, 'x'), std::string("pw"), std::string("salt1234"));
        ASSERT_TRUE(hex);
        EXPECT_EQ(hex->size(), 16 * (n / 8 + 1)) << n;
        EXPECT_EQ(
            CryptoUtil::decryptString(hex, std::string("pw"), std::string("salt1234")), std::string(n, 'x'));
        EXPECT_EQ(
            *hex, CryptoUtil::encryptString(std::string(n, 'x'), std::string("pw"), std::string("salt1234")))
            << "the vector is derived, not random";
    }
    // A null password or salt gives nullopt, while an empty password is accepted.
    EXPECT_EQ(CryptoUtil::encryptString(std::string("a"), std::nullopt, std::string("s")), std::nullopt);
    EXPECT_EQ(CryptoUtil::decryptString(std::string("00"), std::string("p"), std::nullopt), std::nullopt);
}

TEST(CryptoUtilTest, WrongPasswordOrDamagedTextGivesNothing)
{
    auto hex = CryptoUtil::encryptString(
        std::string("some plain text"), std::string("right"), std::string("qd731648"));
    ASSERT_TRUE(hex);
    int opened = 0;
    for (const char* password : { "wrong", "right2", "Right", "" }) {
        auto plain = CryptoUtil::decryptString(hex, std::string(password), std::string("qd731648"));
        // Counts only a return of the original text. With a wrong password the padding can look
        // valid by chance, so other text coming out is not counted.
        opened += plain == std::optional<std::string>("some plain text") ? 1 : 0;
    }
    EXPECT_EQ(opened, 0);
    // Cutting two hex digits removes one byte, leaving 15 of 16, which is no longer a whole number
    // of blocks.
    EXPECT_EQ(CryptoUtil::decryptString(
                  hex->substr(0, hex->size() - 2), std::string("right"), std::string("qd731648")),
        std::nullopt);
}

TEST(CryptoUtilTest, KeyLengthRules)
{
    platform::Data data(32, 0x41);
    platform::Data key20(20, 0x11);
    platform::Data key24 = key20;
    // Spells out by hand the zero padding that the 20-byte key is expected to receive.
    key24.resize(24, 0);
    platform::Data vector(16, 0x22);
    auto a = CryptoUtil::encryptedUsingAlgorithm(
        KVSymmetricCipher::AES128, data, key20, vector, KVSymmetricCipher::PKCS7Padding);
    auto b = CryptoUtil::encryptedUsingAlgorithm(
        KVSymmetricCipher::AES128, data, key24, vector, KVSymmetricCipher::PKCS7Padding);
    ASSERT_TRUE(a);
    EXPECT_EQ(a, b) << "a 20-byte AES key is used as 24 bytes with zeros appended";

    // DES takes 8 key bytes, so this 16-byte key must act like its first eight, "abcdefgh".
    platform::Data longKey = platform::dataFromString("abcdefghijklmnop");
    auto des = CryptoUtil::encryptedUsingAlgorithm(
        KVSymmetricCipher::DES, data, longKey, {}, KVSymmetricCipher::PKCS7Padding);
    auto desShort = CryptoUtil::encryptedUsingAlgorithm(KVSymmetricCipher::DES, data,
        platform::dataFromString("abcdefgh"), {}, KVSymmetricCipher::PKCS7Padding);
    EXPECT_EQ(des, desShort);
    auto back = CryptoUtil::decryptedDataUsingAlgorithm(
        KVSymmetricCipher::DES, *des, longKey, {}, KVSymmetricCipher::PKCS7Padding);
    EXPECT_EQ(back, data);

    // The data is 32 equal bytes, so its first two 8-byte blocks are identical. Chaining would
    // make their cipher blocks differ, so equal ones show that the ECB flag took effect.
    auto ecb = CryptoUtil::encryptedUsingAlgorithm(KVSymmetricCipher::TripleDES, data, longKey, vector,
        KVSymmetricCipher::PKCS7Padding | KVSymmetricCipher::ECBMode);
    ASSERT_TRUE(ecb);
    EXPECT_EQ(
        platform::Data(ecb->begin(), ecb->begin() + 8), platform::Data(ecb->begin() + 8, ecb->begin() + 16))
        << "ECB: equal blocks give equal cipher blocks";
}

TEST(CryptoUtilTest, HexConversion)
{
    EXPECT_EQ(CryptoUtil::hexStringForData(platform::Data { 0xAB, 0x01 }), "AB01");
    EXPECT_EQ(CryptoUtil::hexStringForData(platform::Data {}), "");
    // An odd digit count is filled with a zero on the right: "abc" reads as AB C0, not 0A BC.
    EXPECT_EQ(CryptoUtil::dataForHexString(std::string("abc")), (platform::Data { 0xAB, 0xC0 }));
    // Empty input gives empty data, whereas null input gives nullopt.
    EXPECT_EQ(CryptoUtil::dataForHexString(std::string("")), platform::Data {});
    EXPECT_EQ(CryptoUtil::hexStringForData(std::nullopt), std::nullopt);
}

TEST(CryptoUtilTest, RandomKeysAreSixteenDistinctLettersAndDigits)
{
    std::set<std::string> keys;
    for (int i = 0; i < 200; ++i) {
        std::string key = CryptoUtil::generateRandomKey();
        ASSERT_EQ(key.size(), 16u);
        // A set drops repeats, so a size of 16 means that no character occurs twice within the
        // key.
        EXPECT_EQ(std::set<char>(key.begin(), key.end()).size(), 16u) << key;
        for (char c : key)
            EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << key;
        keys.insert(key);
    }
    // Likewise, 200 entries mean that no two generated keys were equal.
    EXPECT_EQ(keys.size(), 200u);
}

} // namespace
