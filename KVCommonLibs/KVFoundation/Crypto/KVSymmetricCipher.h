#pragma once

#include "Platform/Foundation/Data.h"

#include <cstdint>
#include <optional>
#include <string>

// The platform's symmetric ciphers behind one call with the cipher library's algorithm codes and
// option flags: AES, DES, triple DES, CAST and RC4, CBC or ECB, with or without PKCS #7 padding.
// Single DES, CAST and RC4 need OpenSSL's legacy provider; when it cannot be loaded those ciphers
// answer nothing and providersReady() says why, so the host can stop at start-up with a clear message.
// Keys must already have the cipher's lengths. Thread-safe: each call has its own context.
class KVSymmetricCipher {
public:
    // The platform library's algorithm codes and option flags.
    enum Algorithm : std::uint32_t { AES128 = 0, DES = 1, TripleDES = 2, CAST = 3, RC4 = 4 };
    enum Options : std::uint32_t { PKCS7Padding = 1, ECBMode = 2 };

    // Whether the default and legacy providers are loaded; `error` tells what is missing.
    [[nodiscard]] static bool providersReady(std::string* error = nullptr);

    // The whole output of one run, or nothing when the context cannot be made or a step fails (a
    // wrong key or damaged text shows as bad padding in the last step).
    static std::optional<platform::Data> run(bool encrypt, std::uint32_t algorithm, std::uint32_t options,
        const platform::Data& key, const platform::Data& initializationVector, const platform::Data& input);
};
