#pragma once

#include <string>

namespace sandbox {

class SandboxServer;

// The back end's three 2048-bit RSA key pairs kept in one home folder, each in an owner-only file: the
// wallet's (in the server's certificate folder), the login's (kLoginKeyFolder) and the payment server's
// (kPaymentKeyFolder), which PaymentServer serves from then on. Making a pair costs a good part of a
// second of processor time, so a new home makes the missing ones side by side, each on a thread of its
// own, and a reused home only reads them; a home that changes gets pairs of its own.
class SandboxKeys {
public:
    static constexpr const char* kLoginKeyFolder = "LoginKey";
    static constexpr const char* kPaymentKeyFolder = "PaymentKey";

    // False (and `error`) when a pair can be neither read nor made and stored.
    [[nodiscard]] static bool keepIn(
        SandboxServer& server, const std::string& folder, std::string* error = nullptr);
};

} // namespace sandbox
