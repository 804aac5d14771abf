#pragma once

#include "Platform/Foundation/Data.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace platform {

// Message digests (MD5, SHA-1, SHA-256) and HMAC over the system's crypto library: the one place the
// app's code reaches them. The one-shot class functions are thread-safe. A Digest object is an
// incremental digest for one thread at a time; it keeps its context, so hashing many small inputs
// (as a password-based key derivation does) costs no allocation per input.
class Digest {
public:
    enum class Algorithm { MD5, SHA1, SHA256 };
    static constexpr std::size_t kMaxLength = 32;

    static constexpr std::size_t length(Algorithm algorithm)
    {
        return algorithm == Algorithm::MD5 ? 16 : algorithm == Algorithm::SHA1 ? 20 : 32;
    }

    // The digest, or empty bytes in the unlikely case that the library cannot give it.
    static Data hash(Algorithm algorithm, const void* bytes, std::size_t size);
    static Data hash(Algorithm algorithm, std::string_view bytes)
    {
        return hash(algorithm, bytes.data(), bytes.size());
    }
    static Data hash(Algorithm algorithm, const Data& bytes)
    {
        return hash(algorithm, bytes.data(), bytes.size());
    }
    static Data md5(std::string_view bytes) { return hash(Algorithm::MD5, bytes); }
    static Data md5(const Data& bytes) { return hash(Algorithm::MD5, bytes); }
    static Data sha1(std::string_view bytes) { return hash(Algorithm::SHA1, bytes); }
    static Data sha1(const Data& bytes) { return hash(Algorithm::SHA1, bytes); }
    static Data sha256(std::string_view bytes) { return hash(Algorithm::SHA256, bytes); }
    static Data sha256(const Data& bytes) { return hash(Algorithm::SHA256, bytes); }

    // HMAC of `message` keyed with `key` (any length).
    static Data hmac(Algorithm algorithm, std::string_view key, std::string_view message);

    explicit Digest(Algorithm algorithm);
    ~Digest();
    Digest(Digest&&) noexcept;
    Digest& operator=(Digest&&) noexcept;
    Digest(const Digest&) = delete;
    Digest& operator=(const Digest&) = delete;

    Algorithm algorithm() const { return algorithm_; }
    void update(const void* bytes, std::size_t size);
    void update(std::string_view bytes) { update(bytes.data(), bytes.size()); }
    // Writes length() bytes to `out` and starts over for the next input; false when the library
    // failed (the bytes at `out` are then meaningless).
    [[nodiscard]] bool finish(std::uint8_t* out);
    // The digest, or empty bytes when the library failed.
    Data finish();

    // The digest of `first` followed by `second`, digested again `rounds - 1` times more, written to
    // `out` (length() bytes): the derivation of password-based encryption (PBES1). `rounds` below 1
    // counts as 1. False when the library failed.
    [[nodiscard]] bool iterate(
        std::string_view first, std::string_view second, int rounds, std::uint8_t* out);

private:
    struct Context;
    Algorithm algorithm_;
    std::unique_ptr<Context> context_;
};

} // namespace platform
