// The request encryption, the password rules and masks, and the chunked RSA of the first request.
#include "VAZUdoVAD/VAZUdoVAD/Share/Crypto/WQPasswdUtil.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Crypto/WQRSAWrapper.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Environment/WQEnvironment.h"
#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVAD.h"
#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVADSettings.h"

#include "Platform/Foundation/DataEncoding.h"
#include "Sandbox/Backend/Keys/WalletKeyPair.h"
#include "Sandbox/PaymentServer/PaymentServer.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Exercises WQPasswdUtil, which handles encryption, hex text, password rules, masks and random
// keys, and WQRSAWrapper, which encrypts with the public key of the selected environment. The RSA
// fixture places the sandbox server's public key in environment 0, so the server's own key pair
// can open what the wrapper produced. Settings and environment are shared by the whole process, so
// tests that change them reset them afterwards.
platform::Data wqBytes(std::string_view text)
{
    return platform::Data(text.begin(), text.end());
}

TEST(WQPasswdUtilTest, EncryptionIsBlockwiseUpperHexAndOpensOnlyWithItsKey)
{
    auto cipher = WQPasswdUtil::encryptData(wqBytes("abc"), std::string("k1k2k3k4"));
    ASSERT_TRUE(cipher);
    // Three bytes are padded to one block of 8, written as 16 hex digits. Input that already fills
    // a block gains another whole one, so the 8 bytes further down give 32 digits.
    EXPECT_EQ(cipher->size(), 16u);
    // Decoding and encoding again restores the text only if its letter case is the encoder's own,
    // so this pins the case as well as the digits.
    EXPECT_EQ(*cipher, platform::DataEncoding::hexString(*WQPasswdUtil::dataForHexString(*cipher)));
    auto bytes = WQPasswdUtil::dataForHexString(cipher);
    EXPECT_EQ(WQPasswdUtil::decryptData(bytes, std::string("k1k2k3k4")), std::optional<std::string>("abc"));
    auto wrong = WQPasswdUtil::decryptData(bytes, std::string("other123"));
    // Only inequality is checked, because a wrong key may give either no value or some other text.
    EXPECT_NE(wrong, std::optional<std::string>("abc"));
    EXPECT_EQ(WQPasswdUtil::encryptData(wqBytes("12345678"), std::string("k1k2k3k4"))->size(), 32u)
        << "a full block of padding";
    EXPECT_EQ(WQPasswdUtil::encryptData(std::nullopt, std::string("k")), std::nullopt);
    EXPECT_EQ(WQPasswdUtil::encryptData(wqBytes("abc"), std::nullopt), std::nullopt);
    // The component salt is the setting's: another salt gives another cipher.
    auto& settings = VAZUdoVADSettings::shared();
    // Bytes and key are the same as in the first call, so a different cipher can only come from
    // the salt. The reset below matters, since later encryption in this process would otherwise
    // use the changed salt.
    settings.setPayloadSalt("otherSlt");
    EXPECT_NE(WQPasswdUtil::encryptData(wqBytes("abc"), std::string("k1k2k3k4")), cipher);
    settings.reset();
}

TEST(WQPasswdUtilTest, HexTextReadsEitherCaseAndIsLenient)
{
    EXPECT_EQ(WQPasswdUtil::dataForHexString(std::string("ABff")),
        WQPasswdUtil::dataForHexString(std::string("abFF")));
    // A lone last digit fills the upper half of its byte, so "abc" gives ab and c0. Characters
    // that are not hex digits count as zero instead of failing the conversion.
    EXPECT_EQ(WQPasswdUtil::dataForHexString(std::string("abc")), (platform::Data { 0xab, 0xc0 }));
    EXPECT_EQ(WQPasswdUtil::dataForHexString(std::string("zz")), (platform::Data { 0x00 }));
    EXPECT_EQ(WQPasswdUtil::dataForHexString(std::nullopt), std::nullopt);
    // Empty data gives an empty text, whereas absent data gives no value.
    EXPECT_EQ(WQPasswdUtil::hexStringForData(platform::Data {}), std::optional<std::string>(""));
    EXPECT_EQ(WQPasswdUtil::hexStringForData(std::nullopt), std::nullopt);
}

TEST(WQPasswdUtilTest, LoginPasswordRules)
{
    // Accepted lengths run from 6 to 20. Twenty letters fail only for lacking a second kind of
    // character, as 19 letters and a digit pass at the same length; one more character makes 21
    // and fails. A space or a character outside ASCII is refused even beside letters and digits.
    const std::vector<std::pair<std::string, bool>> cases = {
        { "abc123", true },
        { "ab_c12", true },
        { "Ab1!xyz", true },
        { "abc12", false },
        { "123456", false },
        { "abcdef", false },
        { "!@#$%^", false },
        { "abc 123", false },
        { "abc123中", false },
        { std::string(20, 'a') + "", false },
        { std::string(19, 'a') + "1", true },
        { std::string(20, 'a') + "1", false },
    };
    for (const auto& [text, ok] : cases)
        EXPECT_EQ(WQPasswdUtil::verifyLoginPassword(text), ok) << text;
}

TEST(WQPasswdUtilTest, MasksOfPhonesAndAddresses)
{
    // A phone needs exactly 11 digits and keeps its first three and last two. An address keeps the
    // first two characters and the last one of its name, so abcde becomes ab***e, and a one-letter
    // name repeats its letter to give aa***a.
    const std::vector<std::pair<std::optional<std::string>, std::string>> cases = {
        { "13812345678", "138******78" },
        { "1381234567", "" },
        { "1381234567a", "" },
        { "a@x.com", "aa***a@x.com" },
        { "ab@x.com", "ab***b@x.com" },
        { "abcde@x.com", "ab***e@x.com" },
        { "", "" },
        { std::nullopt, "" },
        { "not an address", "" },
    };
    for (const auto& [account, masked] : cases)
        EXPECT_EQ(WQPasswdUtil::hideAccount(account), masked) << account.value_or("<nil>");
    // The specific masks do not fall back on each other: each answers an empty text for the other
    // kind of account.
    EXPECT_EQ(WQPasswdUtil::hideEmail("13812345678"), "");
    EXPECT_EQ(WQPasswdUtil::hidePhone("a@x.com"), "");
}

TEST(WQPasswdUtilTest, RandomKeysAreSixteenDistinctLettersAndDigits)
{
    std::set<std::string> keys;
    for (int i = 0; i < 20; ++i) {
        const std::string key = WQPasswdUtil::generateRandomKey();
        EXPECT_EQ(key.size(), 16u);
        EXPECT_EQ(std::set<char>(key.begin(), key.end()).size(), 16u) << key;
        keys.insert(key);
    }
    // The set drops duplicates, so 20 entries mean that all 20 keys differ.
    EXPECT_EQ(keys.size(), 20u);
}

class WQRSAWrapperTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The environment is copied, changed and stored again, because editing the copy alone
        // would not reach the settings.
        auto env = VAZUdoVADSettings::shared().environment(0);
        env.rsaPublicKey = sandbox::PaymentServer::publicKeyBase64();
        VAZUdoVADSettings::shared().setEnvironment(0, env);
        VAZUdoVAD::setSDKRemoteAPIEnv(0);
    }
    void TearDown() override
    {
        VAZUdoVADSettings::shared().reset();
        WQEnvironment::reset();
    }
};

TEST_F(WQRSAWrapperTest, ChunksOf245BytesBecomeBlocksOf256)
{
    auto& wrapper = WQRSAWrapper::sharedWrapper();
    // Lengths sit on both sides of the chunk limit: 245 fits one block and 246 needs two. For 2048
    // bytes, eight full chunks cover 1960 and the remaining 88 take a ninth block, giving 2304
    // bytes.
    for (auto [length, blocks] : std::vector<std::pair<size_t, size_t>> {
             { 1, 1 }, { 245, 1 }, { 246, 2 }, { 490, 2 }, { 2048, 9 } }) {
        const std::string text(length, 'x');
        auto cipher = wrapper.encryptForData(text);
        ASSERT_TRUE(cipher) << length;
        auto bytes = platform::DataEncoding::dataFromBase64(*cipher);
        ASSERT_TRUE(bytes);
        EXPECT_EQ(bytes->size(), blocks * 256) << length;
        EXPECT_EQ(sandbox::PaymentServer::keys()->decryptBase64(*cipher), std::optional<std::string>(text));
    }
    // Empty text has no chunk to encrypt and gives no value, not an empty cipher.
    EXPECT_EQ(wrapper.encryptForData(""), std::nullopt);
}

TEST_F(WQRSAWrapperTest, AKeyThatDoesNotLoadGivesNothingAndTheEnvironmentsKeyIsUsedAtOnce)
{
    auto env = VAZUdoVADSettings::shared().environment(1);
    env.rsaPublicKey = "AAAA";
    VAZUdoVADSettings::shared().setEnvironment(1, env);
    // The wrapper is a shared object, so it must follow the selected environment on each call. A
    // key kept from environment 1 would make the last check fail after switching back.
    VAZUdoVAD::setSDKRemoteAPIEnv(1);
    EXPECT_EQ(WQRSAWrapper::sharedWrapper().encryptForData("order"), std::nullopt);
    VAZUdoVAD::setSDKRemoteAPIEnv(0);
    EXPECT_TRUE(WQRSAWrapper::sharedWrapper().encryptForData("order"));
}

} // namespace
