#pragma once

#include "Platform/Foundation/Data.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform {

// Symmetric ciphers over the system's crypto library: the one place the app's code reaches them.
// AES (the key length picks 128, 192 or 256 bits), single DES, triple DES (three keys), CAST5 and RC4,
// in CBC or ECB mode (RC4 is a stream and has none), with or without PKCS #7 padding; and AES-256-GCM
// sealing for what is stored.
//
// Single DES, CAST5 and RC4 live in OpenSSL's legacy provider, which is loaded once on first use into
// a library context of this class's own (never into the process's default one, so nothing else, TLS
// included, can pick those algorithms); when it cannot be loaded those ciphers give nothing and
// providersReady() says why.
//
// A Cipher object is a keyed context for one thread at a time: it keeps the key schedule, so many
// messages under one key (each with its own vector) cost no new context. The class functions are
// thread-safe.
class Cipher {
public:
    enum class Algorithm { AES, DES, TripleDES, CAST5, RC4 };
    enum class Mode { CBC, ECB };
    enum class Direction { Encrypt, Decrypt };

    static constexpr std::size_t kGCMKeySize = 32;
    static constexpr std::size_t kGCMNonceSize = 12;
    static constexpr std::size_t kGCMTagSize = 16;

    // Whether the legacy provider is loaded (the default one loads by itself); `error` tells what is
    // missing.
    [[nodiscard]] static bool providersReady(std::string* error = nullptr);

    // A keyed context, or nullptr when the algorithm has no cipher of that key length (AES takes 16,
    // 24 or 32 bytes, DES 8, triple DES 24, CAST5 5 to 16, RC4 1 to 256) or the provider is missing.
    static std::unique_ptr<Cipher> create(Direction direction, Algorithm algorithm, Mode mode, bool padding,
        const std::uint8_t* key, std::size_t keySize);
    ~Cipher();
    Cipher(const Cipher&) = delete;
    Cipher& operator=(const Cipher&) = delete;

    // The vector length the mode uses (0 for ECB and RC4).
    std::size_t vectorSize() const;
    std::size_t blockSize() const;

    // One whole message: the vector (cut or zero-filled to vectorSize(); ignored when that is 0), then
    // the input; the context is ready for the next message afterwards. Nothing when a step fails: on
    // decryption a wrong key or damaged input shows as bad padding in the last step.
    std::optional<Data> run(
        const std::uint8_t* vector, std::size_t vectorSize, const std::uint8_t* input, std::size_t inputSize);
    std::optional<Data> run(const Data& vector, const Data& input)
    {
        return run(vector.data(), vector.size(), input.data(), input.size());
    }

    // One message with a context made for it.
    static std::optional<Data> run(Direction direction, Algorithm algorithm, Mode mode, bool padding,
        const Data& key, const Data& vector, const Data& input);

    // AES-256-GCM: the cipher text followed by the 16-byte tag, authenticated together with `associated`.
    // The key has kGCMKeySize bytes, the nonce kGCMNonceSize; a nonce must never repeat under one key.
    static std::optional<Data> seal(
        const std::uint8_t* key, const std::uint8_t* nonce, const Data& associated, const Data& plain);
    // The plain bytes, or nothing when the tag does not match (wrong key, damaged or altered bytes).
    static std::optional<Data> open(const std::uint8_t* key, const std::uint8_t* nonce,
        const Data& associated, const std::uint8_t* sealed, std::size_t sealedSize);

    // Overwrites secret bytes in a way the compiler does not drop.
    static void cleanse(void* bytes, std::size_t size);

private:
    struct Context;
    explicit Cipher(std::unique_ptr<Context> context);
    std::unique_ptr<Context> context_;
};

} // namespace platform
