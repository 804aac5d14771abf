#pragma once

#include <optional>
#include <string>
#include <string_view>

// Encrypts the first request of an order (the description with the client key) for the component's
// server: the UTF-8 bytes under the current environment's public key, chunked, as Base64 text. The key
// is read from the environment's Base64 text in memory at each call, so a change of environment takes
// effect at once. Nothing for an empty text, a key that does not parse or any chunk that fails.
class WQRSAWrapper {
public:
    static WQRSAWrapper& sharedWrapper();

    std::optional<std::string> encryptForData(std::string_view text) const;

private:
    WQRSAWrapper() = default;
};
