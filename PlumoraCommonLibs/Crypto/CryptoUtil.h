#pragma once

#include "Platform/Foundation/Data.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Password-based encryption (PBES1: MD5 applied 50 times over password and salt, DES-CBC, PKCS #7),
// a front over the platform's symmetric ciphers with their key-length rules, hexadecimal text and
// the session's random keys. No state; any thread.
class CryptoUtil {
public:
    static std::optional<std::string> encryptString(const std::optional<std::string>& text,
        const std::optional<std::string>& password, const std::optional<std::string>& salt);
    // Nothing for missing input, a wrong password, damaged text or bytes that are no UTF-8.
    static std::optional<std::string> decryptString(const std::optional<std::string>& hexText,
        const std::optional<std::string>& password, const std::optional<std::string>& salt);

    static std::optional<platform::Data> encryptPBEData(
        const platform::Data& data, const std::string& password, const std::string& salt);
    static std::optional<platform::Data> decryptPBEData(
        const platform::Data& data, const std::string& password, const std::string& salt);

    // Algorithm codes and options as KVSymmetricCipher; key and vector padded or cut to the algorithm's
    // lengths.
    static std::optional<platform::Data> encryptedUsingAlgorithm(std::uint32_t algorithm,
        const platform::Data& data, const platform::Data& key, const platform::Data& initializationVector,
        std::uint32_t options);
    static std::optional<platform::Data> decryptedDataUsingAlgorithm(std::uint32_t algorithm,
        const platform::Data& data, const platform::Data& key, const platform::Data& initializationVector,
        std::uint32_t options);

    // Upper-case hex; nothing for no input.
    static std::optional<std::string> hexStringForData(const std::optional<platform::Data>& data);
    // Lenient: other characters count 0, an odd last digit is a high half.
    static std::optional<platform::Data> dataForHexString(const std::optional<std::string>& text);

    // 16 distinct characters of 0-9, A-Z, a-z drawn from the system's secure random source. The key
    // is a secret: callers keep it in memory only and never log it.
    static std::string generateRandomKey();

    // The 16 derived bytes: DES key then vector (empty bytes if the digest is unavailable).
    static platform::Data deriveKeyMaterial(const std::string& password, const std::string& salt);
    using KeyMaterial = std::array<std::uint8_t, 16>;
    // The same into a fixed buffer, without allocating; false if the digest is unavailable.
    [[nodiscard]] static bool deriveKeyMaterial(
        std::string_view password, std::string_view salt, KeyMaterial& material);
};
