#pragma once

#include <optional>
#include <string>

// The request-data encryption of every service: the session's random key (read afresh from the
// object bound to KVUserInfoProtocol at each call) and the shared salt of KVCryptoSettings.
class KVPBEUtil {
public:
    // Upper-case hex; nothing when the text or the session key is missing.
    static std::optional<std::string> pbeEncodeString(const std::optional<std::string>& plainText);
    // Either case of hex; nothing when decryption fails or no session key is held.
    static std::optional<std::string> pbeDecryptString(const std::optional<std::string>& cipherText);
};
