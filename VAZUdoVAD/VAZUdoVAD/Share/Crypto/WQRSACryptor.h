#pragma once

#include "Platform/Foundation/Data.h"

#include <memory>
#include <optional>
#include <string_view>

class KVRSAKey;

// The component's RSA routines: the shared chunked routines of the common library (245-byte chunks in,
// 256-byte blocks out for a 2048-bit key with PKCS #1 v1.5), with keys read from Base64 text in memory.
// One chunk that fails fails the whole operation: a cipher text with a block missing is never sent.
// Only the public-key side ships; no key files are written. Any thread.
class WQRSACryptor {
public:
    static constexpr int kPKCS1Padding = 1;

    static std::shared_ptr<const KVRSAKey> publicKeyWithBase64(std::string_view base64Key);
    static std::optional<platform::Data> encryptWithPublicKey(
        const KVRSAKey& key, int padding, const platform::Data& plainData);
    static std::optional<platform::Data> decryptWithPublicKey(
        const KVRSAKey& key, int padding, const platform::Data& cipherData);
};
