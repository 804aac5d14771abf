#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The DES text cipher (the string categories "DES" and "KVAdditions"): single DES, CBC, PKCS #7, with
// the key text's first 8 bytes (zero-filled when shorter) and the fixed vector of KVCryptoSettings.
// Cipher text is Base64. Pure functions; any thread.

std::optional<std::string> encryptUseDES(std::string_view plainText, std::string_view key);
// Nothing for text that is no Base64, a wrong key, bad padding or bytes that are no UTF-8.
std::optional<std::string> decryptUseDES(std::string_view cipherText, std::string_view key);
// context 0 encrypts, 1 decrypts.
std::optional<std::string> doCipher(std::string_view text, std::string_view key, std::uint32_t context);
