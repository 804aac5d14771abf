#pragma once

#include <optional>
#include <string>

// The request-data encryption of every service: the session's random key (read afresh from the
// object bound to KVUserInfoProtocol at each call) and the shared salt of KVCryptoSettings. Signed
// out, the session key is the empty text and the key is derived from the salt alone, so signed-out
// requests are still encrypted. The derived key is kept for the last (key, salt) and derived anew when
// either changes. Thread-safe: the main thread and the transport thread call it at once.
class KVPBEUtil {
public:
    // Upper-case hex; nothing when the text is missing or no user object is bound.
    static std::optional<std::string> pbeEncodeString(const std::optional<std::string>& plainText);
    // Either case of hex; nothing when decryption fails or no user object is bound.
    static std::optional<std::string> pbeDecryptString(const std::optional<std::string>& cipherText);
};
