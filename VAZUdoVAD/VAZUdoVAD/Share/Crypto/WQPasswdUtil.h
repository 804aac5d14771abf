#pragma once

#include "Platform/Foundation/Data.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The component's request encryption (password-based: MD5 applied 50 times over password and salt,
// DES-CBC, PKCS #7, upper-case hexadecimal text) and its small password routines: the login-password
// rules, the digits-only test and the masks of phone numbers and e-mail addresses. The default salt is
// the component's setting (VAZUdoVADSettings::payloadSalt). Stateless; any thread.
class WQPasswdUtil {
public:
    // Hex cipher text under the component salt; nothing when an argument is missing.
    static std::optional<std::string> encryptData(
        const std::optional<platform::Data>& plain, const std::optional<std::string>& password);
    // Plain text under the component salt; nothing when an argument is missing or the cipher fails.
    static std::optional<std::string> decryptData(
        const std::optional<platform::Data>& cipher, const std::optional<std::string>& password);
    static std::optional<std::string> encryptString(const std::optional<std::string>& plain,
        const std::optional<std::string>& password, const std::optional<std::string>& salt);
    static std::optional<std::string> decryptString(const std::optional<std::string>& hexCipher,
        const std::optional<std::string>& password, const std::optional<std::string>& salt);
    static std::optional<platform::Data> encryptPBEData(
        const platform::Data& plain, const std::string& password, const std::string& salt);
    static std::optional<platform::Data> decryptPBEData(
        const platform::Data& cipher, const std::string& password, const std::string& salt);

    // The platform cipher front (algorithm codes and options as KVSymmetricCipher's), key and vector cut
    // or padded to the algorithm's lengths.
    static std::optional<platform::Data> encryptedUsingAlgorithm(std::uint32_t algorithm,
        const platform::Data& data, const platform::Data& key, const platform::Data& initializationVector,
        std::uint32_t options);
    static std::optional<platform::Data> decryptedDataUsingAlgorithm(std::uint32_t algorithm,
        const platform::Data& data, const platform::Data& key, const platform::Data& initializationVector,
        std::uint32_t options);

    static std::optional<std::string> hexStringForData(const std::optional<platform::Data>& data);
    static std::optional<platform::Data> dataForHexString(const std::optional<std::string>& text);

    // 16 distinct letters and digits from the system's secure random source; in memory only.
    static std::string generateRandomKey();

    // 6 to 20 characters, not all digits, letters or listed symbols, no invalid character.
    static bool verifyLoginPassword(std::string_view text);
    // A character outside letters, digits, symbols and punctuation (a space, a control character, a
    // Chinese character).
    static bool stringContainsInvalidCharacter(std::string_view text);
    static bool isAllNum(std::string_view text);
    static bool isAllLetter(std::string_view text);
    static bool isAllFitSymbol(std::string_view text);
    static bool isEmail(std::string_view text);
    // "138******78" for 11 digits; the empty text otherwise.
    static std::string hidePhone(std::string_view text);
    // The part before "@" masked with "***"; the empty text for anything that is no e-mail address.
    static std::string hideEmail(std::string_view text);
    static std::string hideAccount(const std::optional<std::string>& account);
};
