#pragma once

#include <optional>
#include <string>
#include <string_view>

// AES of texts with Base64 cipher text (the string category "Encryption"). The key text's UTF-8 bytes
// fill a zeroed buffer of 16 bytes (AES-128) or 32 bytes (AES-256): a shorter key is padded with zero
// bytes, a longer one is cut to the buffer. AES-128 is ECB with PKCS #7 padding; AES-256 is CBC with
// PKCS #7 padding and an all-zero vector. Nothing for a wrong key, damaged input, or decrypted bytes that
// are no UTF-8 text. Pure functions; any thread.

std::optional<std::string> AES128Encrypt(std::string_view plainText, std::string_view key);
std::optional<std::string> AES128Decrypt(std::string_view base64CipherText, std::string_view key);

// Instance operations of the category: the receiver plays no part.
std::optional<std::string> AES256EncryptWithKey(
    std::string_view receiver, std::string_view plainText, std::string_view key);
std::optional<std::string> AES256DecryptWithKey(
    std::string_view receiver, std::string_view base64CipherText, std::string_view key);
