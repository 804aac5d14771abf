#pragma once

#include "Platform/Foundation/Data.h"
#include "Sandbox/HostRole.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace sandbox {

class SandboxServer;

// The back end's 2048-bit wallet RSA key pair, whose public half the client is configured with. The
// private half opens what the client encrypts with the public key, signs texts (SHA-1, PKCS #1 v1.5) and
// encrypts data with the private key for the client to open with the public one, block by block
// (PKCS #1 v1.5: 245-byte chunks in, 256-byte blocks out). Immutable after loading; thread-safe.
class WalletKeyPair {
public:
    static constexpr const char* kFileName = "wallet-rsa-key.pem";
    static constexpr int kKeyBits = 2048;

    // The pair kept in `folder` (kFileName, owner-only), made there when missing or unreadable.
    static std::shared_ptr<const WalletKeyPair> ensure(
        const std::string& folder, std::string* error = nullptr);
    // A new pair held in memory only.
    static std::shared_ptr<const WalletKeyPair> generate(std::string* error = nullptr);
    // The pair kept in `folder`, read, or made and stored when missing (as `ensure` does), at its first
    // use: a launch that never uses it does not pay for reading or making it. A pair that can be neither
    // then answers an empty public key and opens, signs and seals nothing.
    static std::shared_ptr<const WalletKeyPair> ensureWhenUsed(const std::string& folder);
    // False until a pair of `ensureWhenUsed` is first used (read or made); true for the others.
    bool isMade() const;

    ~WalletKeyPair();
    WalletKeyPair(const WalletKeyPair&) = delete;
    WalletKeyPair& operator=(const WalletKeyPair&) = delete;

    // The Base64 text (392 characters) of the public key's DER SubjectPublicKeyInfo.
    const std::string& publicKeyBase64() const;

    // Opens the client's block-wise public-key cipher bytes; nothing when a block does not open.
    std::optional<platform::Data> decrypt(const platform::Data& cipher) const;
    std::optional<std::string> decryptBase64(std::string_view base64Cipher) const;
    // Block-wise private-key encryption, for the client's public-key decryption.
    std::optional<platform::Data> encryptWithPrivateKey(const platform::Data& plain) const;
    // The Base64 SHA-1 PKCS #1 v1.5 signature over the text's bytes.
    std::optional<std::string> signSHA1(std::string_view text) const;

    // A test operation on `path`: takes the form or query field "data" (Base64 cipher text of the
    // client's public-key encryption) and answers {"plain": <opened text>, "signature": <signature of
    // it>, "privateData": <Base64 of its private-key encryption>}; 400 with {"error": ...} when it does
    // not open.
    static void installEchoOperation(std::shared_ptr<const WalletKeyPair> keys, SandboxServer& server,
        HostRole role, const std::string& path);

    struct Impl;

private:
    explicit WalletKeyPair(std::unique_ptr<Impl> impl);
    explicit WalletKeyPair(std::string folder);
    void setKey(std::unique_ptr<Impl> impl) const;
    // The key, read or made on the first call for a pair that waits for its use; null when none.
    const Impl* key() const;

    // Set once (at construction, or by the first use of a waiting pair), then read only.
    mutable std::unique_ptr<Impl> impl_;
    mutable std::string publicKeyBase64_;
    // A waiting pair's folder and its first use.
    std::string folder_;
    mutable std::once_flag made_;
    mutable std::atomic<bool> isMade_ { false };
};

} // namespace sandbox
