#pragma once

#include "Platform/Foundation/Data.h"

#include <optional>
#include <string>
#include <string_view>

// The wallet's RSA with the server's public key of the current environment: the production key when
// KVRemoteAPIEnvObject's environment is 3 at first use, the test key otherwise. The choice is made once
// (the shell sets the environment before the first use); the key file "sec_qav_root.pub" follows the
// chosen key and is rewritten when it holds another. Thread-safe.
class PlumoraRSAWrapper {
public:
    static PlumoraRSAWrapper& shareInstance();

    // The Base64 public key in use.
    std::string ftisPublicKey() const;

    // Base64 cipher text for the server's private key; nothing for the empty text or a failing block.
    std::optional<std::string> encryptForData(std::string_view plainText) const;
    // Opens data the server's private key produced.
    std::optional<platform::Data> decryptForDataUsingPublicKey(std::string_view base64CipherText) const;
    // YES for the server's valid SHA-1 signature over the text.
    bool verifyRSASign(std::string_view text, std::string_view base64Signature) const;

    // Forgets the choice, so the next use reads the environment again (tests, a host switching
    // environments before anything was sent).
    void reset();

private:
    PlumoraRSAWrapper() = default;
    std::string keyInUse() const;
};
