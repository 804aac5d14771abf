/*
 * Checks the cipher class against known answers and against input it has to refuse. There are
 * three ways in: run handles a single message, create gives a keyed object that handles many, and
 * seal and open do authenticated encryption with GCM. A refusal comes back as an empty optional or
 * a null pointer. Keys, vectors and expected results are mostly written as hex and converted by
 * the two helpers.
 */
#include "Platform/Foundation/Cipher.h"

#include "Platform/Foundation/DataEncoding.h"

#include <gtest/gtest.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

#include <string>

namespace {

using platform::Cipher;
using platform::Data;

Data bytes(std::string_view hex)
{
    return platform::DataEncoding::dataFromHex(hex).value();
}

// An empty optional becomes a text that is no hex, so a refused operation shows up as an ordinary
// mismatch with the expected string.
std::string hex(const std::optional<Data>& data)
{
    return data ? platform::DataEncoding::hexString(*data, platform::DataEncoding::HexCase::Lower)
                : "(nothing)";
}

TEST(CipherTest, ProvidersAreLoaded)
{
    std::string error;
    EXPECT_TRUE(Cipher::providersReady(&error)) << error;
}

TEST(CipherTest, TheLegacyCiphersStayOutOfTheProcesssDefaultContext)
{
    // Single DES works through the class...
    Data key = bytes("0123456789abcdef");
    auto sealed = Cipher::run(Cipher::Direction::Encrypt, Cipher::Algorithm::DES, Cipher::Mode::ECB, false,
        key, {}, bytes("4e6f772069732074"));
    EXPECT_EQ(hex(sealed), "3fa40e8a984d4815");
    // ...while the default context, which TLS and every other fetch use, has no legacy provider.
    EXPECT_EQ(OSSL_PROVIDER_available(nullptr, "legacy"), 0);
    EVP_CIPHER* des = EVP_CIPHER_fetch(nullptr, "DES-CBC", nullptr);
    EXPECT_EQ(des, nullptr);
    // des is null when the check above holds, and EVP_CIPHER_free does nothing with a null
    // pointer.
    EVP_CIPHER_free(des);
    // The failed fetch leaves entries in OpenSSL's error queue for this thread, where a later call
    // could mistake them for its own.
    ERR_clear_error();
    // The modern ciphers still come from it.
    auto aes = Cipher::run(Cipher::Direction::Encrypt, Cipher::Algorithm::AES, Cipher::Mode::ECB, false,
        bytes("000102030405060708090a0b0c0d0e0f"), {}, bytes("00112233445566778899aabbccddeeff"));
    EXPECT_EQ(hex(aes), "69c4e0d86a7b0430d8cdb78070b4c55a");
}

// Published answers (FIPS 197, SP 800-38A, FIPS 81, RFC 2144, the classic RC4 example) and triple DES
// and AES-192-CBC with padding worked out with the openssl command; each is decrypted back as well.
TEST(CipherTest, KnownAnswersBothWays)
{
    struct Case {
        const char* name;
        Cipher::Algorithm algorithm;
        Cipher::Mode mode;
        // With padding off, a block cipher needs text that fills whole blocks, as the unpadded
        // block cipher rows below do.
        bool padding;
        const char* key;
        const char* vector;
        Data plain;
        const char* cipher;
    };
    // Padding shows in the lengths: the 19 bytes of the quick brown fox become 32 with AES and its
    // 16-byte blocks, and 24 with triple DES and its 8-byte blocks. RC4 is a stream cipher, so 9
    // bytes stay 9 and the CBC in its row only fills the field.
    const Case cases[] = {
        { "AES-128-ECB", Cipher::Algorithm::AES, Cipher::Mode::ECB, false, "000102030405060708090a0b0c0d0e0f",
            "", bytes("00112233445566778899aabbccddeeff"), "69c4e0d86a7b0430d8cdb78070b4c55a" },
        { "AES-192-ECB", Cipher::Algorithm::AES, Cipher::Mode::ECB, false,
            "000102030405060708090a0b0c0d0e0f1011121314151617", "", bytes("00112233445566778899aabbccddeeff"),
            "dda97ca4864cdfe06eaf70a0ec0d7191" },
        { "AES-256-ECB", Cipher::Algorithm::AES, Cipher::Mode::ECB, false,
            "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f", "",
            bytes("00112233445566778899aabbccddeeff"), "8ea2b7ca516745bfeafc49904b496089" },
        { "AES-128-CBC", Cipher::Algorithm::AES, Cipher::Mode::CBC, false, "2b7e151628aed2a6abf7158809cf4f3c",
            "000102030405060708090a0b0c0d0e0f", bytes("6bc1bee22e409f96e93d7e117393172a"),
            "7649abac8119b246cee98e9b12e9197d" },
        { "AES-192-CBC padded", Cipher::Algorithm::AES, Cipher::Mode::CBC, true,
            "000102030405060708090a0b0c0d0e0f1011121314151617", "0f0e0d0c0b0a09080706050403020100",
            platform::dataFromString("the quick brown fox"),
            "55e811acf960f19ba18959eeb9d6505e36c85a571ac8eff4c766a82c14c7e4c4" },
        { "DES-ECB", Cipher::Algorithm::DES, Cipher::Mode::ECB, false, "133457799bbcdff1", "",
            bytes("0123456789abcdef"), "85e813540f0ab405" },
        { "DES-CBC", Cipher::Algorithm::DES, Cipher::Mode::CBC, false, "0123456789abcdef", "1234567890abcdef",
            platform::dataFromString("Now is the time for all "),
            "e5c7cdde872bf27c43e934008c389c0f683788499a7c05f6" },
        { "DES-EDE3-CBC padded", Cipher::Algorithm::TripleDES, Cipher::Mode::CBC, true,
            "0123456789abcdeffedcba987654321089abcdef01234567", "0001020304050607",
            platform::dataFromString("the quick brown fox"),
            "3241288fb1162cd65c480a3c616349c6f7912a8acc2ab40c" },
        { "CAST5-ECB", Cipher::Algorithm::CAST5, Cipher::Mode::ECB, false, "0123456712345678234567893456789a",
            "", bytes("0123456789abcdef"), "238b4fe5847e44b2" },
        { "RC4", Cipher::Algorithm::RC4, Cipher::Mode::CBC, false, "4b6579", "",
            platform::dataFromString("Plaintext"), "bbf316e8d940af0ad3" },
    };
    for (const auto& c : cases) {
        Data key = bytes(c.key);
        Data vector = bytes(c.vector);
        auto cipher
            = Cipher::run(Cipher::Direction::Encrypt, c.algorithm, c.mode, c.padding, key, vector, c.plain);
        EXPECT_EQ(hex(cipher), c.cipher) << c.name;
        // Decryption starts from the expected cipher text and not from the result above, so an
        // error made alike in both directions can't cancel itself out.
        auto plain = Cipher::run(
            Cipher::Direction::Decrypt, c.algorithm, c.mode, c.padding, key, vector, bytes(c.cipher));
        EXPECT_EQ(plain, c.plain) << c.name;
    }
}

TEST(CipherTest, AKeyedContextRunsManyMessagesEachFromTheStart)
{
    const Data key = bytes("0123456789abcdef");
    auto encryptor = Cipher::create(
        Cipher::Direction::Encrypt, Cipher::Algorithm::DES, Cipher::Mode::CBC, true, key.data(), key.size());
    auto decryptor = Cipher::create(
        Cipher::Direction::Decrypt, Cipher::Algorithm::DES, Cipher::Mode::CBC, true, key.data(), key.size());
    ASSERT_TRUE(encryptor && decryptor);
    // DES works on blocks of 8 bytes, and a CBC vector is as long as one block.
    EXPECT_EQ(encryptor->vectorSize(), 8u);
    EXPECT_EQ(encryptor->blockSize(), 8u);
    const Data text = platform::dataFromString("a text of some length");
    // The first vector returns after a different one, so an object that carried chaining state
    // from one message into the next would no longer agree with the single run.
    for (const char* vector : { "1234567890abcdef", "0000000000000000", "1234567890abcdef" }) {
        Data iv = bytes(vector);
        auto once = Cipher::run(
            Cipher::Direction::Encrypt, Cipher::Algorithm::DES, Cipher::Mode::CBC, true, key, iv, text);
        auto reused = encryptor->run(iv, text);
        ASSERT_TRUE(once);
        EXPECT_EQ(reused, once) << vector;
        EXPECT_EQ(decryptor->run(iv, *reused), text) << vector;
    }
    // A failed decryption (bad padding) leaves the context fit for the next message.
    Data iv = bytes("1234567890abcdef");
    auto good = encryptor->run(iv, text);
    Data damaged = *good;
    // A change in the last cipher block garbles the whole last block of text, padding included.
    // That the padding then comes out invalid holds for this key and message; padding alone
    // doesn't reveal every change, as the GCM tag does.
    damaged.back() ^= 0x5A;
    EXPECT_EQ(decryptor->run(iv, damaged), std::nullopt);
    EXPECT_EQ(decryptor->run(iv, *good), text);
    EXPECT_EQ(decryptor->run(iv, Data {}), std::nullopt) << "no bytes hold no padding";

    // A stream cipher starts its key stream afresh for every message.
    const Data rc4Key = platform::dataFromString("Key");
    auto rc4 = Cipher::create(Cipher::Direction::Encrypt, Cipher::Algorithm::RC4, Cipher::Mode::CBC, false,
        rc4Key.data(), rc4Key.size());
    ASSERT_TRUE(rc4);
    EXPECT_EQ(hex(rc4->run(Data {}, platform::dataFromString("Plaintext"))), "bbf316e8d940af0ad3");
    EXPECT_EQ(hex(rc4->run(Data {}, platform::dataFromString("Plaintext"))), "bbf316e8d940af0ad3");
}

TEST(CipherTest, VectorsAreCutOrFilledAndWrongKeyLengthsAreRefused)
{
    const Data key(16, 0x11);
    const Data text = platform::dataFromString("sixteen bytes!!!");
    // AES in CBC mode needs a 16-byte vector. The 20-byte one is cut to its first 16, and the
    // 2-byte one is filled up with 14 zero bytes.
    Data longVector(20, 0x22);
    Data exactVector(16, 0x22);
    Data shortVector { 0x22, 0x22 };
    Data filledVector = shortVector;
    filledVector.resize(16, 0);
    auto run = [&](const Data& vector) {
        return Cipher::run(
            Cipher::Direction::Encrypt, Cipher::Algorithm::AES, Cipher::Mode::CBC, true, key, vector, text);
    };
    EXPECT_EQ(run(longVector), run(exactVector));
    EXPECT_EQ(run(shortVector), run(filledVector));
    EXPECT_NE(run(shortVector), run(exactVector));

    // An AES key has 16, 24 or 32 bytes and a DES key has 8, so 15 fits neither. Further down, the
    // first 8 bytes of this buffer are offered to triple DES, which needs more than one DES key,
    // and RC4 is given a length of 0.
    const Data fifteen(15, 1);
    EXPECT_EQ(Cipher::create(Cipher::Direction::Encrypt, Cipher::Algorithm::AES, Cipher::Mode::CBC, true,
                  fifteen.data(), fifteen.size()),
        nullptr);
    EXPECT_EQ(Cipher::create(Cipher::Direction::Encrypt, Cipher::Algorithm::DES, Cipher::Mode::CBC, true,
                  fifteen.data(), fifteen.size()),
        nullptr);
    EXPECT_EQ(Cipher::create(Cipher::Direction::Encrypt, Cipher::Algorithm::TripleDES, Cipher::Mode::ECB,
                  true, fifteen.data(), 8),
        nullptr);
    EXPECT_EQ(Cipher::create(Cipher::Direction::Encrypt, Cipher::Algorithm::RC4, Cipher::Mode::CBC, false,
                  fifteen.data(), 0),
        nullptr);
    // Without padding, a block cipher takes whole blocks only.
    EXPECT_EQ(Cipher::run(Cipher::Direction::Encrypt, Cipher::Algorithm::AES, Cipher::Mode::ECB, false, key,
                  {}, platform::dataFromString("short")),
        std::nullopt);
}

TEST(CipherTest, GCMSealsAndRefusesAlteredBytes)
{
    // The GCM specification's test cases 13 and 14: a zero key and nonce, no text or one zero block.
    const Data key(32, 0);
    // seal and open take the key and nonce as bare pointers without lengths, so the caller has to
    // make sure that enough bytes stand behind them; here there are 32 and 12.
    const Data nonce(12, 0);
    // Without text, the result is the 16-byte tag alone.
    EXPECT_EQ(hex(Cipher::seal(key.data(), nonce.data(), {}, {})), "530f8afbc74536b9a963b4f1c4cb738b");
    auto sealed = Cipher::seal(key.data(), nonce.data(), {}, Data(16, 0));
    // The tag follows the cipher text in one buffer, so 16 bytes of text give 32 sealed bytes.
    // open takes them in the same layout.
    EXPECT_EQ(hex(sealed), "cea7403d4d606b6e074ec5d3baf39d18d0d1c8a799996bf0265b98b5d48ab919");
    EXPECT_EQ(Cipher::open(key.data(), nonce.data(), {}, sealed->data(), sealed->size()), Data(16, 0));

    const Data associated = platform::dataFromString("WKC1");
    const Data plain = platform::dataFromString("a secret");
    auto withHeader = Cipher::seal(key.data(), nonce.data(), associated, plain);
    ASSERT_TRUE(withHeader);
    EXPECT_EQ(withHeader->size(), plain.size() + Cipher::kGCMTagSize);
    EXPECT_EQ(
        Cipher::open(key.data(), nonce.data(), associated, withHeader->data(), withHeader->size()), plain);
    EXPECT_EQ(
        Cipher::open(key.data(), nonce.data(), {}, withHeader->data(), withHeader->size()), std::nullopt)
        << "the associated bytes are authenticated";
    Data altered = *withHeader;
    // The tag covers the cipher text, so one flipped bit makes open return nothing at all instead
    // of altered text.
    altered[0] ^= 1;
    EXPECT_EQ(
        Cipher::open(key.data(), nonce.data(), associated, altered.data(), altered.size()), std::nullopt);
    Data otherKey(32, 1);
    EXPECT_EQ(Cipher::open(otherKey.data(), nonce.data(), associated, withHeader->data(), withHeader->size()),
        std::nullopt);
    // 15 bytes are one short of a tag, so this has to be refused before any length of text is
    // worked out by subtraction.
    EXPECT_EQ(Cipher::open(key.data(), nonce.data(), associated, withHeader->data(), 15), std::nullopt);
}

TEST(CipherTest, CleanseOverwritesTheBytes)
{
    std::uint8_t secret[8] = { 1, 2, 3, 4, 5, 6, 7, 8 };
    Cipher::cleanse(secret, sizeof secret);
    for (std::uint8_t byte : secret)
        EXPECT_EQ(byte, 0);
    // Nothing is compared here: a null pointer with length 0 passes if the call simply returns.
    Cipher::cleanse(nullptr, 0);
}

} // namespace
