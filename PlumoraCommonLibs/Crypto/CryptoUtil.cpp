#include "PlumoraCommonLibs/Crypto/CryptoUtil.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+MD5.h"
#include "KVCommonLibs/KVFoundation/Crypto/KVSymmetricCipher.h"
#include "Platform/Foundation/Cipher.h"
#include "Platform/Foundation/Digest.h"
#include "Platform/Foundation/SecureRandom.h"
#include "Platform/Foundation/Text.h"

#include <set>

namespace {

constexpr int kIterations = 50;

std::size_t keyLengthFor(std::uint32_t algorithm, std::size_t given)
{
    switch (algorithm) {
    case KVSymmetricCipher::AES128:
        return given <= 16 ? 16 : (given <= 24 ? 24 : 32);
    case KVSymmetricCipher::DES:
        return 8;
    case KVSymmetricCipher::TripleDES:
        return 24;
    case KVSymmetricCipher::CAST:
        return given <= 5 ? 5 : (given >= 16 ? 16 : given);
    case KVSymmetricCipher::RC4:
        return given >= 512 ? 512 : given;
    default:
        return given;
    }
}

std::optional<platform::Data> runCipher(bool encrypt, std::uint32_t algorithm, const platform::Data& data,
    platform::Data key, platform::Data vector, std::uint32_t options)
{
    key.resize(keyLengthFor(algorithm, key.size()), 0);
    vector.resize(key.size(), 0);
    return KVSymmetricCipher::run(encrypt, algorithm, options, key, vector, data);
}

} // namespace

bool CryptoUtil::deriveKeyMaterial(std::string_view password, std::string_view salt, KeyMaterial& material)
{
    // One digest context per thread, reused for every round of every derivation.
    thread_local platform::Digest md5(platform::Digest::Algorithm::MD5);
    return md5.iterate(password, salt, kIterations, material.data());
}

platform::Data CryptoUtil::deriveKeyMaterial(const std::string& password, const std::string& salt)
{
    KeyMaterial material {};
    if (!deriveKeyMaterial(password, salt, material))
        return {};
    platform::Data bytes(material.begin(), material.end());
    platform::Cipher::cleanse(material.data(), material.size());
    return bytes;
}

std::optional<platform::Data> CryptoUtil::encryptPBEData(
    const platform::Data& data, const std::string& password, const std::string& salt)
{
    platform::Data material = deriveKeyMaterial(password, salt);
    if (material.empty())
        return std::nullopt;
    platform::Data vector(material.begin() + 8, material.end());
    auto result = encryptedUsingAlgorithm(
        KVSymmetricCipher::DES, data, material, vector, KVSymmetricCipher::PKCS7Padding);
    platform::Cipher::cleanse(material.data(), material.size());
    return result;
}

std::optional<platform::Data> CryptoUtil::decryptPBEData(
    const platform::Data& data, const std::string& password, const std::string& salt)
{
    platform::Data material = deriveKeyMaterial(password, salt);
    if (material.empty())
        return std::nullopt;
    platform::Data vector(material.begin() + 8, material.end());
    auto result = decryptedDataUsingAlgorithm(
        KVSymmetricCipher::DES, data, material, vector, KVSymmetricCipher::PKCS7Padding);
    platform::Cipher::cleanse(material.data(), material.size());
    return result;
}

std::optional<std::string> CryptoUtil::encryptString(const std::optional<std::string>& text,
    const std::optional<std::string>& password, const std::optional<std::string>& salt)
{
    if (!text || !password || !salt)
        return std::nullopt;
    auto cipher = encryptPBEData(platform::dataFromString(*text), *password, *salt);
    if (!cipher)
        return std::nullopt;
    return hexStringForData(*cipher);
}

std::optional<std::string> CryptoUtil::decryptString(const std::optional<std::string>& hexText,
    const std::optional<std::string>& password, const std::optional<std::string>& salt)
{
    if (!hexText || !password || !salt)
        return std::nullopt;
    auto bytes = dataForHexString(*hexText);
    auto plain = decryptPBEData(*bytes, *password, *salt);
    if (!plain)
        return std::nullopt;
    std::string text = platform::stringFromData(*plain);
    if (!platform::Text::isValidUTF8(text))
        return std::nullopt;
    return text;
}

std::optional<platform::Data> CryptoUtil::encryptedUsingAlgorithm(std::uint32_t algorithm,
    const platform::Data& data, const platform::Data& key, const platform::Data& initializationVector,
    std::uint32_t options)
{
    return runCipher(true, algorithm, data, key, initializationVector, options);
}

std::optional<platform::Data> CryptoUtil::decryptedDataUsingAlgorithm(std::uint32_t algorithm,
    const platform::Data& data, const platform::Data& key, const platform::Data& initializationVector,
    std::uint32_t options)
{
    return runCipher(false, algorithm, data, key, initializationVector, options);
}

std::optional<std::string> CryptoUtil::hexStringForData(const std::optional<platform::Data>& data)
{
    return hexStringOfData(data);
}

std::optional<platform::Data> CryptoUtil::dataForHexString(const std::optional<std::string>& text)
{
    return dataOfHexString(text);
}

std::string CryptoUtil::generateRandomKey()
{
    // The pool in its fixed order: "0", "A", "a", "1", "B", "b", ... (digits only while i <= 9).
    std::string pool;
    for (int i = 0; i < 26; ++i) {
        if (i <= 9)
            pool += static_cast<char>('0' + i);
        pool += static_cast<char>('A' + i);
        pool += static_cast<char>('a' + i);
    }
    std::string key;
    std::set<char> drawn;
    while (key.size() < 16) {
        char c = pool[platform::SecureRandom::uniform(pool.size())];
        if (drawn.insert(c).second)
            key += c;
    }
    return key;
}
