#pragma once

#include "Platform/Foundation/Data.h"

#include <optional>
#include <string>
#include <string_view>

// RSA for texts with a Base64 public key (the DER SubjectPublicKeyInfo text) kept in a key file of the
// key folder: encrypt a text for the key's owner, open data that the owner's private key produced,
// verify the owner's signature. Padding is PKCS #1 v1.5 throughout; cipher text is standard Base64
// without line breaks.
//
// The key file follows the key it is given: it is written when it is missing or holds another key, so
// a device that once stored a key never keeps using it after the configured key changed. A given key
// that does not parse leaves the file alone and the operation gives nothing. Any thread.
class RSAWrapper {
public:
    // Nothing for the empty text, an unusable key, or when a block fails.
    static std::optional<std::string> encryptForData(
        std::string_view plainText, std::string_view base64PublicKey, const std::string& keyFileName);
    // The plain bytes, or nothing (no Base64, no key, a failing block).
    static std::optional<platform::Data> decryptForData(
        std::string_view base64CipherText, const std::string& keyFileName, std::string_view backupKey);
    // YES only for a valid SHA-1 PKCS #1 v1.5 signature over the UTF-8 bytes of `text`.
    static bool verifyRSASign(std::string_view text, std::string_view base64Signature,
        std::string_view base64PublicKey, const std::string& keyFileName);

    // Writes the key file when it is missing or holds another key (the step each operation takes);
    // true when the file then holds the key, false for a key that does not parse or a failed write.
    static bool storeKeyIfChanged(std::string_view base64PublicKey, const std::string& keyFileName);
};
