/*
 * Encrypts text to Base64 and back with AES. The four entry points only pick direction, mode and
 * key size; encryptionRun does the work for them all. It fits the key to its size, runs the cipher
 * and converts between text, bytes and Base64, returning nothing when a step fails.
 */
#include "KVCommonLibs/KVFoundation/Additions/NSString+Encryption.h"

#include "Platform/Foundation/Cipher.h"
#include "Platform/Foundation/DataEncoding.h"
#include "Platform/Foundation/Text.h"

namespace {

// Counts bytes, not characters, so the cut of a long key can fall inside a multi-byte character.
platform::Data encryptionKeyBuffer(std::string_view key, std::size_t size)
{
    platform::Data buffer(size, 0);
    std::copy_n(key.begin(), std::min(key.size(), size), buffer.begin());
    return buffer;
}

// The key size alone decides between AES-128 (16 bytes) and AES-256 (32), as the algorithm passed
// on is the same for both.
std::optional<std::string> encryptionRun(platform::Cipher::Direction direction, platform::Cipher::Mode mode,
    std::size_t keySize, std::string_view input, std::string_view key)
{
    using platform::Cipher;
    platform::Data keyBytes = encryptionKeyBuffer(key, keySize);
    // The vector has the length of an AES block, 16 bytes for either key size.
    const platform::Data zeroVector(16, 0);
    std::optional<platform::Data> output;
    if (direction == Cipher::Direction::Encrypt) {
        output = Cipher::run(direction, Cipher::Algorithm::AES, mode, true, keyBytes, zeroVector,
            platform::dataFromString(input));
    } else if (auto cipherBytes = platform::DataEncoding::dataFromBase64(input)) {
        output
            = Cipher::run(direction, Cipher::Algorithm::AES, mode, true, keyBytes, zeroVector, *cipherBytes);
    }
    // Wipes the local key copy before the first return below, so failed runs clear it too. Input
    // that is no Base64 also gets here, with the output still empty.
    Cipher::cleanse(keyBytes.data(), keyBytes.size());
    if (!output)
        return std::nullopt;
    if (direction == Cipher::Direction::Encrypt)
        return platform::DataEncoding::base64(*output);
    std::string text = platform::stringFromData(*output);
    if (!platform::Text::isValidUTF8(text))
        return std::nullopt;
    return text;
}

} // namespace

std::optional<std::string> AES128Encrypt(std::string_view plainText, std::string_view key)
{
    using platform::Cipher;
    return encryptionRun(Cipher::Direction::Encrypt, Cipher::Mode::ECB, 16, plainText, key);
}

std::optional<std::string> AES128Decrypt(std::string_view base64CipherText, std::string_view key)
{
    using platform::Cipher;
    return encryptionRun(Cipher::Direction::Decrypt, Cipher::Mode::ECB, 16, base64CipherText, key);
}

std::optional<std::string> AES256EncryptWithKey(
    std::string_view, std::string_view plainText, std::string_view key)
{
    using platform::Cipher;
    return encryptionRun(Cipher::Direction::Encrypt, Cipher::Mode::CBC, 32, plainText, key);
}

std::optional<std::string> AES256DecryptWithKey(
    std::string_view, std::string_view base64CipherText, std::string_view key)
{
    using platform::Cipher;
    return encryptionRun(Cipher::Direction::Decrypt, Cipher::Mode::CBC, 32, base64CipherText, key);
}
