#pragma once

#include <string>

namespace sandbox {

class SandboxServer;

// The back end's three 2048-bit RSA key pairs kept in one home folder, each in an owner-only file: the
// wallet's (in the server's certificate folder), the login's (kLoginKeyFolder) and the payment server's
// (kPaymentKeyFolder), which PaymentServer serves from then on. Making a pair costs a good part of a
// second of processor time, so each is read, or made and stored, at its first use (the wallet's when the
// launch checks its patch, the login's at a sign-in, the payment server's at a payment): a launch pays
// only for what it uses, a host may make one ahead on a thread of its own, and a home that changes gets
// pairs of its own.
class SandboxKeys {
public:
    static constexpr const char* kLoginKeyFolder = "LoginKey";
    static constexpr const char* kPaymentKeyFolder = "PaymentKey";

    // False (and `error`) when a pair can be neither read nor made and stored.
    [[nodiscard]] static bool keepIn(
        SandboxServer& server, const std::string& folder, std::string* error = nullptr);
};

} // namespace sandbox
