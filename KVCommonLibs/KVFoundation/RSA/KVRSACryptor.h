#pragma once

#include "Platform/Foundation/Data.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

// An RSA key read from a file or from Base64 text: public, or private (which also holds the public
// half). Opaque: the crypto library stays inside KVRSACryptor.cpp. Immutable, so it may be shared
// between threads; the library's key is released with the last reference.
class KVRSAKey {
public:
    ~KVRSAKey();
    KVRSAKey(const KVRSAKey&) = delete;
    KVRSAKey& operator=(const KVRSAKey&) = delete;

    bool isPrivate() const { return isPrivate_; }
    // The modulus size in bits (2048) and bytes (256).
    int bits() const;
    int size() const;

    struct Impl;
    KVRSAKey(std::unique_ptr<Impl> impl, bool isPrivate);
    const Impl& impl() const { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
    bool isPrivate_ = false;
};

// RSA over OpenSSL: key-pair generation, PEM key files in the key folder (KVRSAKeyDirectoryPath) and
// block-wise public- and private-key encryption and decryption with a padding code (OpenSSL's: 1 is
// PKCS #1 v1.5, the one the system uses). Stateless apart from the key files, which are written
// atomically and owner-only (0600). Any thread.
//
// Block-wise: encryption cuts the input into chunks of k - 11 bytes for padding 1 (k bytes for other
// codes), decryption into chunks of k bytes, k being the key's size in bytes; the results of the chunks
// are joined in order. Empty input gives nothing, and so does any failing chunk: a result with a
// block silently missing would be taken for the whole message.
class KVRSACryptor {
public:
    static constexpr int kPKCS1Padding = 1;
    static constexpr int kNoPadding = 3;

    // Generates a key (exponent 65537) and writes "<baseName>.priv" (PKCS #1 private key PEM) and
    // "<baseName>.pub" (PKCS #1 public key PEM) in the key folder. False, with nothing written, when
    // generation fails.
    static bool generateKeyPairWithKeySize(int keySize, const std::string& baseName);

    // Writes the key file: PEM armour around the Base64 text, its line breaks removed and broken again
    // after every 64 characters. False when the text is empty or the file cannot be written.
    static bool savePublicKeyBase64(std::string_view base64Key, const std::string& fileName);
    static bool savePrivateKeyBase64(std::string_view base64Key, const std::string& fileName);

    // Keys from the key folder's files: a public key file holds a SubjectPublicKeyInfo or a PKCS #1
    // public key, a private key file a PKCS #1 (or PKCS #8) private key. Nothing when the file is
    // missing or does not parse. File names must be plain names (no "/" and not "." or "..").
    static std::shared_ptr<const KVRSAKey> publicKeyWithContentsOfFile(const std::string& fileName);
    static std::shared_ptr<const KVRSAKey> privateKeyWithContentsOfFile(const std::string& fileName);

    // Keys from Base64 DER text in memory (line breaks allowed): the same forms as the files.
    static std::shared_ptr<const KVRSAKey> publicKeyWithBase64(std::string_view base64Key);
    static std::shared_ptr<const KVRSAKey> privateKeyWithBase64(std::string_view base64Key);

    // The Base64 text (no line breaks) inside a PEM file of the key folder, or nothing.
    static std::optional<std::string> base64OfKeyFile(const std::string& fileName);

    static std::optional<platform::Data> encryptWithPublicKey(
        const KVRSAKey& key, int padding, const platform::Data& plainData);
    static std::optional<platform::Data> encryptWithPrivateKey(
        const KVRSAKey& key, int padding, const platform::Data& plainData);
    static std::optional<platform::Data> decryptWithPrivateKey(
        const KVRSAKey& key, int padding, const platform::Data& cipherData);
    static std::optional<platform::Data> decryptWithPublicKey(
        const KVRSAKey& key, int padding, const platform::Data& cipherData);

    // Whether `signature` is a valid RSA signature (PKCS #1 v1.5 with SHA-1) over `data`.
    static bool verifySHA1Signature(
        const KVRSAKey& key, const platform::Data& data, const platform::Data& signature);

    // The path of a file in the key folder, or empty for a name that is no plain file name.
    static std::string keyFilePath(const std::string& fileName);
};
