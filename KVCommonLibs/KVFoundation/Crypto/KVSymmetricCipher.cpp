#include "KVCommonLibs/KVFoundation/Crypto/KVSymmetricCipher.h"

#include "Platform/Foundation/Cipher.h"

namespace {

std::optional<platform::Cipher::Algorithm> algorithmOf(std::uint32_t code)
{
    using Algorithm = platform::Cipher::Algorithm;
    switch (code) {
    case KVSymmetricCipher::AES128:
        return Algorithm::AES;
    case KVSymmetricCipher::DES:
        return Algorithm::DES;
    case KVSymmetricCipher::TripleDES:
        return Algorithm::TripleDES;
    case KVSymmetricCipher::CAST:
        return Algorithm::CAST5;
    case KVSymmetricCipher::RC4:
        return Algorithm::RC4;
    default:
        return std::nullopt;
    }
}

} // namespace

bool KVSymmetricCipher::providersReady(std::string* error)
{
    return platform::Cipher::providersReady(error);
}

std::optional<platform::Data> KVSymmetricCipher::run(bool encrypt, std::uint32_t algorithm,
    std::uint32_t options, const platform::Data& key, const platform::Data& initializationVector,
    const platform::Data& input)
{
    auto cipherAlgorithm = algorithmOf(algorithm);
    if (!cipherAlgorithm)
        return std::nullopt;
    using platform::Cipher;
    return Cipher::run(encrypt ? Cipher::Direction::Encrypt : Cipher::Direction::Decrypt, *cipherAlgorithm,
        (options & ECBMode) ? Cipher::Mode::ECB : Cipher::Mode::CBC, (options & PKCS7Padding) != 0, key,
        initializationVector, input);
}
