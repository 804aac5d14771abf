/*
 * Checks the digest, encoding and cipher helpers against published results, against each other and
 * by round trips. Digests and hex text are compared with fixed values, while ciphers are mostly
 * judged by decrypting what they encrypted. The initialization vector is a process-wide setting,
 * so the test that changes it also resets it.
 */
#include "KVCommonLibs/KVCommon/KVCryptoSettings.h"
#include "KVCommonLibs/KVFoundation/Additions/NSData+KVAdditions.h"
#include "KVCommonLibs/KVFoundation/Additions/NSString+DES.h"
#include "KVCommonLibs/KVFoundation/Additions/NSString+MD5.h"
#include "KVCommonLibs/KVFoundation/Crypto/KVSymmetricCipher.h"
#include "Platform/Foundation/DataEncoding.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(DigestTest, KnownDigestsInTheirForms)
{
    EXPECT_EQ(md5HexDigest("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(md5Hash("abc"), md5HexDigest("abc"));
    EXPECT_EQ(MD5EncodedString("abc"), "900150983CD24FB0D6963F7D28E17F72");
    // The lower-case forms stop at a zero byte; the upper-case one digests every byte.
    EXPECT_EQ(md5HexDigest(std::string("abc\0def", 7)), md5HexDigest("abc"));
    EXPECT_NE(MD5EncodedString(std::string("abc\0def", 7)), MD5EncodedString("abc"));
    EXPECT_EQ(MD5EncodedString(platform::dataFromString("abc")), "900150983CD24FB0D6963F7D28E17F72");

    EXPECT_EQ(sha1("abc"), "A9993E364706816ABA3E25717850C26C9CD0D89D");
    EXPECT_EQ(sha1_base64("abc"), "qZk+NkcGgWq6PiVxeFDCbJzQ2J0=");
    // A SHA-1 digest is 20 bytes whatever the text, and base64 writes each started group of 3
    // bytes as 4 characters: 7 groups, 28 characters.
    EXPECT_EQ(sha1_base64("中文").size(), 28u);
    EXPECT_NE(sha1_base64("中文"), sha1_base64("中"));

    // The MAC comes back as raw bytes, so it is turned into hex before the comparison.
    auto mac = HMACSHA1EncodedDataWithKey("The quick brown fox jumps over the lazy dog", "key");
    EXPECT_EQ(platform::DataEncoding::hexString(mac, platform::DataEncoding::HexCase::Lower),
        "de7c9b85b8b78aa6bc8a7a36f70a90701c9db4d9");
    EXPECT_EQ(base64EncodedString("abc"), "YWJj");
    EXPECT_EQ(dataWithBase64EncodedString("YWJj"), platform::dataFromString("abc"));
}

TEST(DigestTest, HexTextBothWays)
{
    EXPECT_EQ(hexStringOfData(platform::Data { 0x00, 0xFF }), "00FF");
    EXPECT_EQ(dataOfHexString(std::string("00ff")), (platform::Data { 0x00, 0xFF }));
    EXPECT_EQ(dataOfHexString(std::string("0A1b")), (platform::Data { 0x0A, 0x1B }));
    // An odd last digit fills the high half of its byte: "ab" gives 0xAB and the lone "c" gives
    // 0xC0.
    EXPECT_EQ(dataOfHexString(std::string("abc")), (platform::Data { 0xAB, 0xC0 }));
    // Digits that are not hex give a zero byte rather than a failure, so the result alone does not
    // show that the text was bad.
    EXPECT_EQ(dataOfHexString(std::string("zz")), (platform::Data { 0x00 }));
    EXPECT_EQ(dataOfHexString(std::string("")), platform::Data {});
    // No input gives no output, which is kept apart from the empty text above, whose result is
    // empty data.
    EXPECT_EQ(hexStringOfData(std::nullopt), std::nullopt);
    EXPECT_EQ(dataOfHexString(std::nullopt), std::nullopt);
}

TEST(DigestTest, GuidsAreNewEachTime)
{
    std::set<std::string> seen;
    for (int i = 0; i < 20; ++i) {
        auto guid = generateGuid();
        // 32 hex digits and 4 dashes, the first dash at index 8.
        EXPECT_EQ(guid.size(), 36u);
        EXPECT_EQ(guid[8], '-');
        // insert() reports false for a value already in the set, so a repeated guid fails here.
        EXPECT_TRUE(seen.insert(guid).second);
    }
}

TEST(DESCipherTest, LegacyProviderIsLoaded)
{
    std::string error;
    EXPECT_TRUE(KVSymmetricCipher::providersReady(&error)) << error;
}

TEST(DESCipherTest, RoundTripAndKeyRules)
{
    // Eight bytes fill one DES block exactly, so padding adds a second block. The 16 bytes then
    // become 24 characters of base64.
    auto cipher = encryptUseDES("12345678", "k");
    ASSERT_TRUE(cipher);
    EXPECT_EQ(cipher->size(), 24u) << "16 bytes: the whole block of padding is added";
    EXPECT_EQ(decryptUseDES(*cipher, "k"), "12345678");

    // A longer key acts as its first 8 bytes; a shorter one as itself with zero bytes.
    EXPECT_EQ(encryptUseDES("中文 text", "abcdefghXYZ"), encryptUseDES("中文 text", "abcdefgh"));
    // The length is given because a plain literal would end at its first zero byte and leave just
    // "ab".
    EXPECT_EQ(encryptUseDES("x", "ab"), encryptUseDES("x", std::string("ab\0\0\0\0\0\0", 8)));
    // DES ignores the lowest bit of each key byte, so the keys differ in more than parity.
    EXPECT_NE(encryptUseDES("x", "ab"), encryptUseDES("x", "ax"));

    // A wrong key may give no value or some other text, and the check accepts both.
    EXPECT_NE(decryptUseDES(*cipher, "other"), "12345678");
    EXPECT_EQ(decryptUseDES("not base64!", "k"), std::nullopt);
}

TEST(DESCipherTest, TheVectorIsASetting)
{
    auto before = encryptUseDES("same text", "key");
    KVCryptoSettings::setDESInitializationVector({ 9, 9, 9, 9, 9, 9, 9, 9 });
    auto changed = encryptUseDES("same text", "key");
    // Reset before the checks, so the default is back for the last comparison and for later tests.
    KVCryptoSettings::reset();
    EXPECT_NE(before, changed);
    EXPECT_EQ(encryptUseDES("same text", "key"), before);
}

} // namespace

namespace {

// Each row encrypts and decrypts with the same key, options and vector. The text is 19 bytes, no
// multiple of 8 or 16, so the block ciphers need the padding option; RC4 is a stream cipher and
// takes none.
TEST(SymmetricCipherTest, LegacyAndModernCiphersRoundTrip)
{
    const platform::Data text = platform::dataFromString("the quick brown fox");
    struct Case {
        std::uint32_t algorithm;
        // In bytes. AES128 appears with 16 and with 32, so that name does not fix the key length.
        std::size_t keyLength;
        std::uint32_t options;
    };
    const Case cases[] = {
        { KVSymmetricCipher::AES128, 16, KVSymmetricCipher::PKCS7Padding },
        { KVSymmetricCipher::AES128, 32, KVSymmetricCipher::PKCS7Padding | KVSymmetricCipher::ECBMode },
        { KVSymmetricCipher::DES, 8, KVSymmetricCipher::PKCS7Padding },
        { KVSymmetricCipher::TripleDES, 24, KVSymmetricCipher::PKCS7Padding },
        { KVSymmetricCipher::CAST, 16, KVSymmetricCipher::PKCS7Padding },
        { KVSymmetricCipher::RC4, 7, 0 },
    };
    for (const auto& c : cases) {
        platform::Data key(c.keyLength, 0x5A);
        // Sixteen bytes is a full AES block, and the same vector is passed to every cipher in the
        // table.
        platform::Data vector(16, 0x01);
        auto cipher = KVSymmetricCipher::run(true, c.algorithm, c.options, key, vector, text);
        ASSERT_TRUE(cipher) << c.algorithm;
        EXPECT_NE(*cipher, text);
        EXPECT_EQ(KVSymmetricCipher::run(false, c.algorithm, c.options, key, vector, *cipher), text)
            << c.algorithm;
    }
    // An unknown algorithm number and a key length AES does not have both give no value.
    EXPECT_EQ(KVSymmetricCipher::run(true, 99, 0, platform::Data(8), {}, text), std::nullopt);
    EXPECT_EQ(KVSymmetricCipher::run(true, KVSymmetricCipher::AES128, 0, platform::Data(15), {}, text),
        std::nullopt);
}

} // namespace
