/*
 * Checks the string encryption helpers against a second computation made directly with the
 * platform's Cipher. The helpers get the raw key, while encryptionReference gets one already at
 * full size, so equal output shows how the helpers fit a key to length. Other tests decode the
 * base64 output to compare single blocks, and hand wrong keys or altered cipher text to the
 * decrypting side, which must answer with an empty optional.
 */
#include "KVCommonLibs/KVFoundation/Additions/NSString+Encryption.h"
#include "Platform/Foundation/Cipher.h"
#include "Platform/Foundation/DataEncoding.h"

#include <gtest/gtest.h>

namespace {

using platform::Cipher;

// Nothing is padded here, so keyBytes must already be 16 or 32 bytes long, and that length decides
// between AES-128 and AES-256. The 16 zero bytes are the vector for CBC. A failed run gives an
// empty text, which shows up as a mismatch with real cipher text.
std::string encryptionReference(Cipher::Mode mode, const std::string& keyBytes, const std::string& plain)
{
    auto cipher = Cipher::run(Cipher::Direction::Encrypt, Cipher::Algorithm::AES, mode, true,
        platform::dataFromString(keyBytes), platform::Data(16, 0), platform::dataFromString(plain));
    return cipher ? platform::DataEncoding::base64(*cipher) : std::string();
}

TEST(EncryptionTest, ShortKeysArePaddedWithZeroBytesAndLongOnesCut)
{
    // 15 ASCII bytes and two characters of 3 bytes each make 21 bytes, so the text spans two
    // blocks once padded to 32.
    const std::string plain = "device handler 设备";
    struct Case {
        std::string key;
        std::string bytes16; // what AES-128 keys with
        std::string bytes32; // what AES-256 keys with
    } cases[] = {
        { "abc", std::string("abc") + std::string(13, '\0'), std::string("abc") + std::string(29, '\0') },
        { "", std::string(16, '\0'), std::string(32, '\0') },
        { "0123456789abcdefXYZ", "0123456789abcdef",
            std::string("0123456789abcdefXYZ") + std::string(13, '\0') },
        { std::string(40, 'k'), std::string(16, 'k'), std::string(32, 'k') },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AES128Encrypt(plain, c.key), encryptionReference(Cipher::Mode::ECB, c.bytes16, plain))
            << c.key;
        EXPECT_EQ(AES128Encrypt(plain, c.key), AES128Encrypt(plain, c.bytes16)) << c.key;
        EXPECT_EQ(
            AES256EncryptWithKey("", plain, c.key), encryptionReference(Cipher::Mode::CBC, c.bytes32, plain))
            << c.key;
        EXPECT_EQ(AES128Decrypt(*AES128Encrypt(plain, c.key), c.key), plain) << c.key;
        EXPECT_EQ(AES256DecryptWithKey("", *AES256EncryptWithKey("", plain, c.key), c.key), plain) << c.key;
    }
}

TEST(EncryptionTest, AES128IsECBAndAES256HasAZeroVector)
{
    // ECB: equal texts and equal blocks give equal cipher; the output is the input plus one padding block.
    const std::string block = "0123456789ABCDEF";
    auto twice = AES128Encrypt(block + block, "key");
    ASSERT_TRUE(twice);
    auto bytes = *platform::DataEncoding::dataFromBase64(*twice);
    // An assertion, because the next line reads the first 32 bytes.
    ASSERT_EQ(bytes.size(), 48u);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.begin() + 16, bytes.begin() + 16));
    EXPECT_EQ(AES128Encrypt("same", "key"), AES128Encrypt("same", "key"));
    EXPECT_NE(AES128Encrypt("same", "key"), AES128Encrypt("same", "kez"));

    // CBC with a zero vector: equal blocks differ in the cipher, and the receiver plays no part.
    auto chained = *platform::DataEncoding::dataFromBase64(*AES256EncryptWithKey("", block + block, "key"));
    EXPECT_FALSE(std::equal(chained.begin(), chained.begin() + 16, chained.begin() + 16));
    EXPECT_EQ(AES256EncryptWithKey("one", "x", "key"), AES256EncryptWithKey("two", "x", "key"));
    // One block is 16 bytes, and base64 writes 4 characters for each 3 bytes begun: 6 * 4 = 24.
    EXPECT_EQ(AES256EncryptWithKey("", "", "key")->size(), 24u); // one padding block
}

TEST(EncryptionTest, WrongKeyOrDamagedInputGivesNothing)
{
    const std::string cipher128 = *AES128Encrypt("a secret text", "right");
    const std::string cipher256 = *AES256EncryptWithKey("", "a secret text", "right");
    EXPECT_FALSE(AES128Decrypt(cipher128, "wrong"));
    EXPECT_FALSE(AES256DecryptWithKey("", cipher256, "wrong"));
    EXPECT_FALSE(AES128Decrypt("not base64!", "right"));
    // 12 base64 characters decode to 9 bytes, short of the 16 of a block.
    EXPECT_FALSE(AES128Decrypt(cipher128.substr(0, 12), "right")); // not a whole block
    EXPECT_FALSE(AES128Decrypt("", "right"));
    auto spoiled = *platform::DataEncoding::dataFromBase64(cipher256);
    // The 13-byte text fills a single block, so changing its last cipher byte garbles the whole
    // decrypted block, padding included.
    spoiled.back() ^= 0x5A;
    EXPECT_FALSE(AES256DecryptWithKey("", platform::DataEncoding::base64(spoiled), "right"));

    // Bytes that decrypt fine but are no UTF-8 text give no text.
    auto raw = Cipher::run(Cipher::Direction::Encrypt, Cipher::Algorithm::AES, Cipher::Mode::ECB, true,
        platform::dataFromString(std::string("k") + std::string(15, '\0')), {},
        platform::Data { 0xFF, 0xFE, 0x00 });
    ASSERT_TRUE(raw);
    EXPECT_FALSE(AES128Decrypt(platform::DataEncoding::base64(*raw), "k"));
}

} // namespace
