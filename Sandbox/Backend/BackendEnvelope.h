#pragma once

#include "Platform/Foundation/Value.h"
#include "Sandbox/HostRole.h"
#include "Sandbox/SandboxReply.h"
#include "Sandbox/SandboxRequest.h"

#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace sandbox {

class SandboxServer;

// The back end's request envelope: `service`, `data` (the fields, encrypted with the caller's session
// key and the shared salt: MD5 applied 50 times, DES-CBC, PKCS #7, hex) and plain parameters. The
// envelope knows the session key of each caller (tests register it, as a sign-in would); the caller
// is named by the "JSESSIONID" cookie, "" when it sends none. A caller without a session key (signed
// out) encrypts with the empty key, that is with the key derived from the salt alone, and its requests
// and encrypted replies use that key. A request whose `data` cannot be opened with the caller's key is
// answered "errorCode" "5015", as the back end does for an expired session.
// Thread-safe: handlers call it from the servers' worker threads.
class BackendEnvelope {
public:
    static constexpr const char* kSalt = "qd731648";

    void registerSessionKey(const std::string& caller, const std::string& key);
    // A key that is live until `expiresAt` (seconds of platform::Clock's now); afterwards the caller
    // has no key, so its data no longer opens (5015).
    void registerSessionKey(const std::string& caller, const std::string& key, double expiresAt);
    void forgetSessionKey(const std::string& caller);
    void clear();
    std::optional<std::string> sessionKey(const SandboxRequest& request) const;
    // The key of the caller's envelope: its session key, or the empty key when it has none.
    std::string envelopeKey(const SandboxRequest& request) const;

    // Upper-case hex cipher text, or nothing (cipher unavailable).
    static std::optional<std::string> encrypt(
        const std::string& plainText, const std::string& key, const std::string& salt = kSalt);
    // Either case of hex; nothing for bad hex, a wrong key or bad padding.
    static std::optional<std::string> decrypt(
        const std::string& hexText, const std::string& key, const std::string& salt = kSalt);

    // The fields of `data`: a JSON object as it is, else "name=value" pairs split at "&" then at the first
    // "=". Nothing when the text does not open with the caller's envelope key or is no UTF-8 text.
    std::optional<platform::Value> openData(const SandboxRequest& request) const;

    // {"encryptFalg": "1", "responseContent": <content as JSON, encrypted with the caller's envelope key>}.
    SandboxReply encryptedReply(const SandboxRequest& request, const platform::Value& content) const;
    static SandboxReply sessionTimeout();

    // A test operation: opens `data` and answers {"responseCode": "0000", "responseMsg": "成功",
    // "service": ..., "fields": {...}}, encrypted when the plain parameter "encryptReply" is "1";
    // "5015" when the data does not open.
    void installEchoOperation(SandboxServer& server, HostRole role, const std::string& path);

private:
    mutable std::mutex mutex_;
    struct LiveKey {
        std::string key;
        double expiresAt = 0; // 0: no expiry
    };
    std::unordered_map<std::string, LiveKey> keys_;
};

} // namespace sandbox
